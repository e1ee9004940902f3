// Every program id the program checks a right on is a row of the program list
// (MstProg of a new system database): an id missing there can never be
// granted, so its screen stays locked for everybody while the security switch
// is on. The ids are gathered from the source tree, as the screens write them:
// each program-id literal outside comments in the program's own code, and
// every report of the report menus (its program is "R" and its number in four
// digits). Removing a row that the code uses, or checking an id the list does
// not hold, fails here.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include <unistd.h>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "tests/support/TestDatabases.h"

namespace veltrano::test {
namespace {

namespace fs = std::filesystem;

// The folders holding the program's code (tests and benchmarks use ids of
// their own).
constexpr const char* kCodeFolders[] = {"app", "business", "controls", "platform", "security", "wizard", "backup"};

// A program id as the code writes it: a master, document, report or print
// program ("M0002", "T0044", "R0110", "P0001"), or a user-defined one
// ("UM001", "UR001", "UI001", "UT001").
const std::regex kProgramIdLiteral(R"re("((?:[MTRP][0-9]{4})|(?:U[MRIT][0-9]{3}))")re");

// A line without its "//" comment (a "//" inside a string is kept).
std::string WithoutComment(const std::string& line) {
    bool inString = false;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] == '\\' && inString) {
            ++i;
        } else if (line[i] == '"') {
            inString = !inString;
        } else if (!inString && line[i] == '/' && line[i + 1] == '/') {
            return line.substr(0, i);
        }
    }
    return line;
}

// Each program-id literal of the code, with the first place that writes it.
std::map<std::string, std::string> ProgramIdsInCode() {
    std::map<std::string, std::string> ids;
    const fs::path root = VELTRANO_SOURCE_DIR;
    for (const char* folder : kCodeFolders) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const std::string code = WithoutComment(line);
                for (auto it = std::sregex_iterator(code.begin(), code.end(), kProgramIdLiteral);
                     it != std::sregex_iterator(); ++it) {
                    ids.emplace((*it)[1].str(), fs::relative(entry.path(), root).string() + ":" +
                                                    std::to_string(number));
                }
            }
        }
    }
    return ids;
}

class ProgramListTest : public testing::Test {
protected:
    void SetUp() override {
        path_ = fs::temp_directory_path() / ("program-list-" + std::to_string(::getpid()) + ".db");
        fs::remove(path_);
        CreateFileTestDatabase(path_.string(), DbContent::System);
        db_ = std::make_unique<Connection>("Provider=Veltrano.File;Data Source=" + path_.string());
        db_->Open();
    }
    void TearDown() override {
        db_->Close();
        fs::remove(path_);
    }
    std::set<std::string> Column(const std::string& sql) {
        std::set<std::string> out;
        for (Recordset rs = db_->Query(sql, {}); !rs.Eof(); rs.MoveNext()) out.insert(rs.Field(0).AsText());
        return out;
    }

    fs::path path_;
    std::unique_ptr<Connection> db_;
};

TEST_F(ProgramListTest, EveryProgramIdTheCodeChecksIsListedWithAName) {
    const std::set<std::string> listed = Column("SELECT \"ProgId\" FROM \"MstProg\" WHERE \"Status\" = 'A'");
    const std::map<std::string, std::string> used = ProgramIdsInCode();
    // The scan itself works: the chart of accounts and the ledger's modes.
    for (const char* known : {"M0002", "T0044", "R0106", "R0107", "R0110", "R0121", "T0021"})
        EXPECT_TRUE(used.count(known)) << known << " not found in the code: the scan lost its way";
    for (const auto& [id, where] : used) EXPECT_TRUE(listed.count(id)) << id << " (" << where << ") is not in MstProg";
    EXPECT_TRUE(Column("SELECT \"ProgId\" FROM \"MstProg\" WHERE \"ProgramName\" IS NULL OR \"ProgramName\" = ''")
                    .empty());
}

TEST_F(ProgramListTest, EveryReportOfTheMenusIsListed) {
    const std::set<std::string> listed = Column("SELECT \"ProgId\" FROM \"MstProg\" WHERE \"Status\" = 'A'");
    const std::set<std::string> reports =
        Column("SELECT \"ReportId\" FROM \"MstRptMenu\" WHERE \"ParentReportId\" <> 'ROOT'");
    ASSERT_FALSE(reports.empty());
    for (const std::string& key : reports) {
        // The menu's key names the report; its rights are those of "R" and
        // the number in four digits, but for the valuation with added detail,
        // which is granted with the valuation's own program.
        const int number = std::stoi(key.substr(1));
        char program[16];
        std::snprintf(program, sizeof program, "R%04d", number == 295 ? 209 : number);
        EXPECT_TRUE(listed.count(program)) << key << " needs " << program << " in MstProg";
    }
}

}  // namespace
}  // namespace veltrano::test
