// The fixture of the New FY run's tests: the session context of the global
// routines' tests (a fresh company, year 2007-08) with a fresh system
// database in which that company year is registered, and a place for the
// next year on the same engine: a file in a temporary folder, or a database
// name on the throwaway cluster (dropped, with its work and backup names,
// when the case ends).
// Read next: tests/app/core/CoreFixture.h.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/yearend/NewYearRun.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/support/DesksServer.h"
#include "tests/support/ScopedHome.h"
#include "tests/support/TestDatabases.h"

namespace veltrano::test {

class YearEndTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The desk names the cluster its server companies live on.
        if (GetParam() == DbKind::Server) NameDesksServer(SharedPgCluster());
        g.gSystemDb = System()->Connection();
        g.gConnectionString = Company()->ConnectionString();
        g.gDBType = std::string(KindCode(GetParam()));
        g.gComp2FYId = "CF0001";
        Insert(*System(), "MstFY", {{"FYId", "F200708001"}, {"FYName", "2007-2008"},
                                    {"FYFromDate", SqlDate::Ymd(2007, 4, 1)}, {"FYToDate", SqlDate::Ymd(2008, 3, 31)},
                                    {"Status", "A"}});
        Insert(*System(), "Comp2FY", {{"Comp2FYId", "CF0001"}, {"CompanyId", "C2007001"}, {"FYId", "F200708001"},
                                      {"ConnectionString", g.gConnectionString}, {"Status", "A"},
                                      {"DBType", g.gDBType}});
        if (GetParam() == DbKind::File) {
            char pattern[] = "/tmp/veltrano-ye-XXXXXX";
            ASSERT_NE(mkdtemp(pattern), nullptr);
            folder = pattern;
            target = (folder / "next.db").string();
        } else {
            target = SharedPgCluster().UniqueName("ny");
        }
    }
    void TearDown() override {
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
        if (GetParam() == DbKind::Server) {
            for (const char* suffix : {"", "_part", "_bak"}) SharedPgCluster().DropDatabase(target + suffix);
        }
        CoreTest::TearDown();
    }

    ScopedHome home_;

    yearend::NewYearRequest Request() {
        yearend::NewYearRequest r;
        r.year = {*Date::FromParts(2008, 4, 1), *Date::FromParts(2009, 3, 31)};
        r.target = target;
        r.emptyTemplate = FileTemplatePath(DbContent::Company);
        r.adminConnectionString = SharedPgCluster().ConnectionString();
        return r;
    }

    yearend::RunOutcome Run(const yearend::RunHooks& hooks = {}) {
        yearend::RunHooks h = hooks;
        if (!h.status) h.status = [this](const std::string& line) { lines.push_back(line); };
        return yearend::RunNewYear(g, Request(), h);
    }

    // A connection to the next year as made.
    std::unique_ptr<Connection> OpenNext(const std::string& name) {
        const std::string cs = GetParam() == DbKind::File ? "Provider=Veltrano.File;Data Source=" + name
                                                          : SharedPgCluster().ConnectionString(name);
        auto db = std::make_unique<Connection>(cs);
        db->Open();
        return db;
    }

    bool NextExists(const std::string& name) {
        if (GetParam() == DbKind::File) return std::filesystem::exists(name);
        Connection admin(SharedPgCluster().ConnectionString());
        admin.Open();
        return !admin.Query("SELECT 1 FROM pg_database WHERE datname = ?", {name}).Eof();
    }

    // Every row of every table of a database, sorted: equal fingerprints
    // mean equal contents. The marks the server kind keeps of the saves
    // themselves (CommitMarks) are left out: they tell which saves were
    // stored, not what the books hold, and a run that undoes what it
    // stored leaves the mark of its last save.
    static std::string Fingerprint(Connection& db) {
        const bool file = db.Kind() == DbKind::File;
        Recordset tables = db.Query(file ? "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"
                                         : "SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                           "'public' AND table_type = 'BASE TABLE' ORDER BY table_name");
        std::string out;
        for (; !tables.Eof(); tables.MoveNext()) {
            const std::string table = tables.Field(0).TextOr("");
            if (table == "CommitMarks") continue;
            Recordset rs = db.Query("SELECT * FROM " + Dialect::QuoteIdentifier(table));
            std::vector<std::string> rows;
            for (; !rs.Eof(); rs.MoveNext()) {
                std::string row;
                for (int i = 0; i < rs.FieldCount(); ++i) row += rs.Field(i).TextOr("<null>") + "|";
                rows.push_back(row);
            }
            std::sort(rows.begin(), rows.end());
            out += table + ":\n";
            for (const auto& r : rows) out += r + "\n";
        }
        return out;
    }

    std::filesystem::path folder;
    std::string target;
    std::vector<std::string> lines;
};

}  // namespace veltrano::test
