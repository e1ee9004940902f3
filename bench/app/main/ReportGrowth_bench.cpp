// Every report of the year at two sizes of the random books the agreement
// check draws (tests/app/main/RandomBooks.h), on both engines, with every
// other report of the menus' list (tests/support/MenuReports.h): each report's
// time per row it wrote and per document of the books, and the ratio of the
// large books' to the small books'. The books are typed once an engine: the
// large count's documents through the year, the reports timed when the small
// count's first documents are in (the small books are the large books' first
// weeks) and again when all are.
//
// A report whose time per row grows over 1.3x is marked "GROWS" when its time
// per document grows over 1.3x as well: a report that sums the books (the
// trial balance's few rows) costs the documents it reads, not its rows, and
// is sound while that holds. Each size runs the reports VELTRANO_GROWTH_RUNS
// times (2 unless told) and keeps each one's quickest.
//
// VELTRANO_GROWTH_SMALL and VELTRANO_GROWTH_LARGE give the two counts
// (10,000 and 100,000 unless told). VELTRANO_GROWTH_ONLY names the reports to
// time, by their keys as the table prints them and split by commas
// (VELTRANO_GROWTH_ONLY=R1003,R0263,mnu_balancesheet); the rest are not run,
// so a few reports can be timed many runs over on a machine shared with
// others. Not one of the suite's tests; run by hand:
//   build/bench/app/main/report_growth [--gtest_filter=*File*]
//
// Typing the large books takes the better part of half an hour on the file
// engine and of an hour on the server, so the typed books can be kept and
// timed again: VELTRANO_GROWTH_KEEP=<folder> copies the company file there as
// file-<count>.db once each size is typed, and dumps the server's database
// there as server-<count>.dump (pg_dump's own format); VELTRANO_GROWTH_BOOKS=
// <folder> types nothing and times the reports on copies of those instead
// (the generator draws the same masters, so the fixture's accounts are
// theirs), each copy brought up to this build's schema first as the
// program's opening of a company brings it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/schema/SchemaUpgrade.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/ServerArchive.h"
#include "tests/app/main/RandomBooks.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/MenuReports.h"

namespace veltrano::test {
namespace {

struct Sample {
    std::size_t rows = 0;
    double seconds = -1;  // none yet
};

std::size_t RowsOf(const std::string& written) {
    std::size_t rows = 0;
    for (std::size_t at = 0; at < written.size();) {
        const std::size_t end = std::min(written.find('\n', at), written.size());
        if (written.find_first_not_of(" \t\r,\"", at) < end) ++rows;
        at = end + 1;
    }
    return rows;
}

// The folder an environment variable names, empty when it names none.
std::filesystem::path FolderOf(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

class ReportGrowth : public RandomBooksTest {
protected:
    // Runs one of the server's programs with the cluster's socket and
    // superuser, from an argument list; fails the bench when it fails.
    void RunServerProgram(const std::string& program, std::vector<std::string> arguments) {
        auto& cluster = SharedPgCluster();
        std::vector<std::string> argv = {PgTestCluster::BinDir() + "/" + program, "--host=" + cluster.SocketDir(),
                                         "--port=" + std::to_string(cluster.Port()),
                                         "--username=" + cluster.SuperUser()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        ChildProgram child(argv);
        ASSERT_TRUE(child.Started()) << argv[0];
        ASSERT_EQ(child.Wait(), 0) << program << " failed";
    }

    // The company as it stands: the file, its log folded in first so that
    // the copy alone holds every typed document, or the server's dump.
    void Keep(const std::filesystem::path& folder, int count) {
        std::filesystem::create_directories(folder);
        std::filesystem::path kept;
        if (GetParam() == DbKind::File) {
            Db().Execute("PRAGMA wal_checkpoint(TRUNCATE)");
            kept = folder / ("file-" + std::to_string(count) + ".db");
            std::filesystem::copy_file(AddressOf(g.gConnectionString).file, kept,
                                       std::filesystem::copy_options::overwrite_existing);
        } else {
            kept = folder / ("server-" + std::to_string(count) + ".dump");
            std::filesystem::remove(kept);
            ServerTools tools;
            tools.dumpProgram = PgTestCluster::BinDir() + "/pg_dump";
            DumpServerDatabase(tools, AddressOf(g.gConnectionString), kept);
        }
        std::printf("[growth] kept %s\n", kept.c_str());
    }

    // A copy of the kept books of `count` documents opened in the company's
    // place: the reports' work never touches the kept books themselves.
    void OpenKept(const std::filesystem::path& folder, int count) {
        if (GetParam() == DbKind::File) {
            const auto kept = folder / ("file-" + std::to_string(count) + ".db");
            ASSERT_TRUE(std::filesystem::exists(kept)) << kept;
            const auto copy = out_ / ("books-" + std::to_string(count) + ".db");
            std::filesystem::copy_file(kept, copy, std::filesystem::copy_options::overwrite_existing);
            g.gConnectionString = "Provider=Veltrano.File;Data Source=" + copy.string();
        } else {
            const auto kept = folder / ("server-" + std::to_string(count) + ".dump");
            ASSERT_TRUE(std::filesystem::exists(kept)) << kept;
            keptDatabase_ = SharedPgCluster().UniqueName("growth");
            SharedPgCluster().CreateDatabase(keptDatabase_, DbContent::Empty);
            // Owners and grants stay behind: the bench reads as the superuser.
            RunServerProgram("pg_restore", {"--no-owner", "--no-privileges", "--jobs=4",
                                            "--dbname=" + keptDatabase_, kept.string()});
            if (HasFatalFailure()) return;
            g.gConnectionString = SharedPgCluster().ConnectionString(keptDatabase_);
        }
        kept_ = std::make_shared<Connection>(g.gConnectionString);
        kept_->Open();
        schema::BringCompanyDatabaseUpToDate(*kept_);
        g.gCompanyDb = kept_;
        ASSERT_EQ(g.LoadCompanyParameters(), ParLoad::Loaded);
        g.gUserLevel = 1;
    }

    void CloseKept() {
        if (kept_) kept_->Close();
        kept_.reset();
        if (!keptDatabase_.empty()) SharedPgCluster().DropDatabase(keptDatabase_);
        keptDatabase_.clear();
    }

    void TearDown() override {
        CloseKept();
        RandomBooksTest::TearDown();
    }

    std::shared_ptr<Connection> kept_;
    std::string keptDatabase_;  // the server's copy of kept books
};

TEST_P(ReportGrowth, TimePerRowOfEveryReportAtTwoSizes) {
    const int sizes[2] = {EnvOr("VELTRANO_GROWTH_SMALL", 10000), EnvOr("VELTRANO_GROWTH_LARGE", 100000)};
    const int runs = EnvOr("VELTRANO_GROWTH_RUNS", 2);
    ASSERT_LT(sizes[0], sizes[1]);
    if (const char* only = std::getenv("VELTRANO_GROWTH_ONLY")) {
        for (std::string_view rest = only; !rest.empty();) {
            const std::size_t comma = std::min(rest.find(','), rest.size());
            if (comma > 0) only_.emplace(rest.substr(0, comma));
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
    }
    // By the report's key and its turn among the runs of that key in one
    // pass (the cash book runs once for cash and once for the bank).
    std::map<std::string, Sample[2]> table;
    const std::filesystem::path keep = FolderOf("VELTRANO_GROWTH_KEEP");
    const std::filesystem::path books = FolderOf("VELTRANO_GROWTH_BOOKS");
    // The excise goods are typed in the books' first year, as the
    // agreement check types them, so the registers' reports have rows.
    firstYear_ = g.gYearCode;
    int typed = 0;
    for (int s = 0; s < 2; ++s) {
        const auto begun = std::chrono::steady_clock::now();
        if (books.empty()) {
            TypeTheYear(sizes[1], typed, sizes[s]);
        } else {
            CloseKept();
            OpenKept(books, sizes[s]);
        }
        if (HasFatalFailure()) return;
        typed = sizes[s];
        std::printf("[growth] %s: %d documents %s in %.0f s\n", KindCode(GetParam()).data(), typed,
                    books.empty() ? "typed" : "opened",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
        std::fflush(stdout);
        // The statistics the server's own upkeep would keep of books this
        // size (the benches' cluster runs none). The program keeps none of a
        // company file, and the file engine's plans rest on that: it is
        // timed without them, as a clerk's file is read (kept books of an
        // earlier bench may hold them).
        if (GetParam() == DbKind::File) {
            for (const char* table : {"sqlite_stat1", "sqlite_stat4"}) Db().Execute(std::string("DROP TABLE IF EXISTS ") + table);
        } else {
            Db().Execute("ANALYZE");
        }
        if (!keep.empty()) Keep(keep, typed);
        for (int run = 0; run < runs; ++run) {
            std::map<std::string, int> turns;
            ranReport_ = [&](const std::string& key, const std::string& written, double seconds) {
                char name[64];
                std::snprintf(name, sizeof name, "%s #%d", key.c_str(), ++turns[key]);
                Sample& sample = table[name][s];
                sample.rows = RowsOf(written);
                if (sample.seconds < 0 || seconds < sample.seconds) sample.seconds = seconds;
            };
            (void)YearReports();
            // The menus' reports the agreement check holds no figure of,
            // with the criteria their set-up gives.
            for (const auto& [key, report] : MenuReports()) {
                const int no = ReportNumberOf(key);
                if (no != 0 && !turns.count(key) && steps_.Find(no)) (void)ReportCsv(no);
            }
            ranReport_ = nullptr;
            if (HasFatalFailure()) return;
        }
        // Each size's figures as soon as they are in, should the large
        // books take longer than the run is given.
        for (const auto& [name, sample] : table)
            std::printf("[growth] %s %d documents: %-24s %8zu rows %12.6f s\n", KindCode(GetParam()).data(), typed,
                        name.c_str(), sample[s].rows, sample[s].seconds);
        std::fflush(stdout);
    }
    std::printf("\n[growth] %s engine, %d and %d documents: microseconds a row and a document\n",
                KindCode(GetParam()).data(), sizes[0], sizes[1]);
    std::printf("%-24s %8s %10s %8s %10s %9s %9s\n", "report", "rows", "us/row", "rows", "us/row", "row x",
                "doc x");
    int grows = 0;
    for (const auto& [name, sample] : table) {
        const auto perRow = [&](int s) {
            return sample[s].seconds * 1e6 / static_cast<double>(std::max<std::size_t>(sample[s].rows, 1));
        };
        const auto perDocument = [&](int s) { return sample[s].seconds * 1e6 / sizes[s]; };
        const double rowRatio = perRow(1) / perRow(0), documentRatio = perDocument(1) / perDocument(0);
        const bool grown = rowRatio > 1.3 && documentRatio > 1.3;
        grows += grown;
        std::printf("%-24s %8zu %10.2f %8zu %10.2f %9.2f %9.2f%s\n", name.c_str(), sample[0].rows, perRow(0),
                    sample[1].rows, perRow(1), rowRatio, documentRatio, grown ? "  GROWS" : "");
    }
    std::printf("[growth] %s: %d of %zu reports grow faster than their rows and their books\n",
                KindCode(GetParam()).data(), grows, table.size());
    std::fflush(stdout);
}

DA_ON_BOTH_ENGINES(ReportGrowth);

}  // namespace
}  // namespace veltrano::test
