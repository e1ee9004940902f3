// Every report the menus run has its verdict (tests/support/MenuReports.h):
// the Reports and MIS menus walked in the main window's menu map, each item
// that opens a report family's screen taken as the reports of its tree (read
// from the system database the program reads it from), every other item as
// the report screen it opens. The table is printed; a report of the menus
// without a verdict fails, and so does a verdict of a report the menus do
// not run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/reports/frmReportScreens.h"
#include "app/shell/MenuMap.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "tests/support/MenuReports.h"
#include "tests/support/TestDatabases.h"

namespace veltrano::test {
namespace {

// The menus a report is run from.
bool UnderReportMenus(const MenuEntry& e) {
    for (const MenuEntry* at = &e; at; at = FindMenuEntry(at->parent))
        if (at->parent.empty()) return at->name == "mnu_reports" || at->name == "mnuMIS";
    return false;
}

TEST(MenuReportsTest, EveryReportOfTheMenusHasItsVerdict) {
    char pattern[] = "/tmp/veltrano-menu-reports-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    const std::string path = (folder / "vossys.db").string();
    CreateFileTestDatabase(path, DbContent::System);
    Connection system("Provider=Veltrano.File;Data Source=" + path);
    system.Open();

    std::map<std::string, std::string> familyOf;  // menu item: its family's root
    for (const ReportMenuFamily& f : ReportMenuFamilies()) familyOf[std::string(f.menuItem)] = std::string(f.family);

    // Each report as the menus reach it, with the item that runs it.
    std::vector<std::pair<std::string, std::string>> run;  // report, "menu item" or "item > caption"
    for (const MenuEntry& e : MenuMapEntries()) {
        if (e.kind != MenuEntryKind::Item || !UnderReportMenus(e)) continue;
        const std::string item(e.name);
        const auto family = familyOf.find(item);
        if (family == familyOf.end()) {
            run.emplace_back(item, item);
            continue;
        }
        // The family's tree as the report screen lists it: the active rows
        // whose tree id starts with the root's.
        Recordset root = system.Query("SELECT \"TreeID\" FROM \"MstRptMenu\" WHERE \"ReportId\" = ? AND \"Status\" = 'A'",
                                      {Value(family->second)});
        ASSERT_FALSE(root.Eof()) << item << " opens the family " << family->second << ", which the tree lacks";
        const std::string tree = root.Field(0).TextOr("");
        int reports = 0;
        for (Recordset rs = system.Query("SELECT \"ReportId\", \"TreeID\", \"Description\" FROM \"MstRptMenu\""
                                         " WHERE \"Status\" = 'A' ORDER BY \"TreeID\"");
             !rs.Eof(); rs.MoveNext()) {
            const std::string key = rs.Field(0).TextOr("");
            if (rs.Field(1).TextOr("").rfind(tree, 0) != 0 || ReportNumberOf(key) == 0) continue;
            run.emplace_back(key, item + " > " + rs.Field(2).TextOr(""));
            ++reports;
        }
        EXPECT_GT(reports, 0) << item << " opens a family of no reports";
    }
    system.Close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);

    const std::map<std::string, MenuReport>& verdicts = MenuReports();
    std::map<ReportVerdict, int> counts;
    std::set<std::string> seen;
    std::cout << "[menu reports: " << run.size() << "]\n";
    for (const auto& [report, from] : run) {
        seen.insert(report);
        const auto found = verdicts.find(report);
        if (found == verdicts.end()) {
            std::cout << "  " << report << " (" << from << "): NO VERDICT\n";
            ADD_FAILURE() << report << " (" << from << ") is run by the menus and has no verdict";
            continue;
        }
        ++counts[found->second.verdict];
        std::cout << "  " << report << " (" << from << "): " << VerdictText(found->second.verdict) << ": "
                  << found->second.why
                  << (found->second.journey.empty() ? std::string() : " (in " + std::string(found->second.journey) + ")")
                  << "\n";
    }
    for (const auto& [verdict, n] : counts) std::cout << "  " << VerdictText(verdict) << ": " << n << "\n";
    std::cout.flush();
    for (const auto& [report, verdict] : verdicts)
        EXPECT_TRUE(seen.count(report)) << report << " has a verdict and the menus do not run it";
}

}  // namespace
}  // namespace veltrano::test
