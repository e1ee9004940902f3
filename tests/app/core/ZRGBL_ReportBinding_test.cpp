/*
 * Checks how a report is tied to the open company and how its layout file is chosen. Binding gives
 * each data file either the path of the company's database file or a table name qualified by the
 * server database, depending on the database kind in the context. The layout choice lists what is
 * valid on the document's day, lets a callback pick by index, and hands back the file name with
 * its number of data files. Preparing a report joins the steps: choice, folder and connection.
 */
#include "app/core/ZRGBL_ReportBinding.h"

#include "app/core/DocNoScheme_Stationery.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

using namespace veltrano::DocNoScheme;

TEST(ReportBinding, ServerLocationsQualifyByTheDatabase) {
    // A bare name gets the database and dbo in front. Otherwise the text before the first dot is
    // replaced by the database name and the rest is kept, so A.B.C.D becomes CO0708.B.C.D.
    struct Case {
        const char* table;
        const char* location;
    } cases[] = {{"Txn", "CO0708.dbo.Txn"}, {"OLDDB.dbo.Txn", "CO0708.dbo.Txn"}, {"dbo.Txn", "CO0708.Txn"},
                 {"A.B.C.D", "CO0708.B.C.D"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(ServerTableLocation("CO0708", c.table), c.location);
    }
}

TEST(ReportBinding, BothFacesOnBothKinds) {
    ZRGBL g;
    g.gDBType = "ACC";
    g.gConnectionString = "Provider=Veltrano.File;Data Source=/data/co0708.db";
    ReportRequest control;
    // Index 3 lies just past the count of 3 passed below, so this marker shows that binding stops
    // at index 2.
    control.SetDataFile(3, "untouched");
    BindReportControl(g, 3, control);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(control.DataFile(i), "/data/co0708.db");
    EXPECT_EQ(control.DataFile(3), "untouched");

    // The same context now turns to the server kind. The database name in the expected locations
    // is the one in the Database part of the connection string.
    g.gDBType = "SQL";
    g.gSqlServer = "srv";
    g.gConnectionString = "Provider=Veltrano.Server;Host=/run/pg;Database=CO0708;User ID=clerk";
    ReportRequest server;
    server.SetDataFile(0, "Txn");
    // A location saved for another database is moved to the current one, so a layout designed
    // against one company can print another.
    server.SetDataFile(1, "OLD.dbo.AccountMaster");
    BindReportControl(g, 2, server);
    EXPECT_EQ(server.DataFile(0), "CO0708.dbo.Txn");
    EXPECT_EQ(server.DataFile(1), "CO0708.dbo.AccountMaster");

    ReportRequest object;
    // Table locations count from 1 and data files from 0, so location 1 is read back as data file
    // 0.
    object.SetTableLocation(1, "Ledger");
    BindReportObject(g, 1, object);
    EXPECT_EQ(object.DataFile(0), "CO0708.dbo.Ledger");
}

class StationeryTest : public CoreTest {
protected:
    // Adds one layout line, and the document header the first time its number is seen. On later
    // calls with the same docId the docType and status arguments have no effect.
    void Layout(int docId, const char* docType, const char* status, int entry, const char* file, int priority,
                SqlDate from, SqlDate to) {
        if (Count(R"(FROM "DocHdr" WHERE "DocID" = ?)", {docId}) == 0) {
            Insert(*Company(), "DocHdr", {{"DocID", docId}, {"DocType", docType}, {"DocName", "Invoice"}, {"Status", status}});
        }
        Insert(*Company(), "DocDtl", {{"DocID", docId}, {"EntryNo", entry}, {"PaperType", "Plain"}, {"FileName", file},
                                      {"DBFileNumber", 3}, {"EffFrom", from}, {"EffTo", to}, {"Priority", priority}});
    }
};

TEST_P(StationeryTest, ListsValidLayoutsByPriorityAndBindsTheChoice) {
    // This is the last day on which inv-b.rpt is valid, so its being listed shows that the end
    // date is inclusive.
    const Date day = *Date::FromParts(2007, 6, 30);
    Exec(*Company(), "DELETE FROM \"DocDtl\"");  // the layouts a new company ships with
    Layout(1, "43", "A", 1, "inv-b.rpt", 2, SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2007, 6, 30));
    Layout(1, "43", "A", 2, "inv-a.rpt", 1, SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31));
    // Priority 0 would put this one first, and the same goes for the inactive one below; only the
    // start date and the header status keep them out.
    Layout(1, "43", "A", 3, "later.rpt", 0, SqlDate::Ymd(2007, 7, 1), SqlDate::Ymd(2008, 3, 31));
    Layout(2, "43", "D", 1, "inactive.rpt", 0, SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31));

    std::vector<StationeryLayout> seen;
    int tables = -1;
    // Keeps a copy of the list it was offered and answers with a zero-based index, so 1 means the
    // second layout.
    auto pickSecond = [&](const std::vector<StationeryLayout>& l) -> std::optional<std::size_t> {
        seen = l;
        return 1;
    };
    // inv-a.rpt has priority 1 and inv-b.rpt priority 2, so the lower number is listed first and
    // index 1 is inv-b.rpt, although it was stored first.
    EXPECT_EQ(ChoosePrintFormat(g, "43", day, tables, pickSecond), "inv-b.rpt");
    EXPECT_EQ(tables, 3);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].fileName, "inv-a.rpt");

    // "Find What" on a column lists the same layouts again, narrowed: a text
    // column by its beginning (its own wildcards match themselves), the
    // number of data files by the number.
    auto narrowed = [&](int lookIn, const char* findWhat) {
        std::vector<std::string> files;
        // Collects what refilter returns and then cancels, so the filter is examined without a
        // layout being chosen.
        auto look = [&](const StationeryList& l) -> std::optional<std::size_t> {
            for (const auto& layout : l.refilter({lookIn, findWhat})) files.push_back(layout.fileName);
            return std::nullopt;
        };
        ChoosePrintFormat(g, "43", day, tables, look);
        return files;
    };
    // Column 0 is the document name, 1 the paper type, 2 the file name and 3 the number of data
    // files. Text matches without regard to case, a blank search lists everything, and 3.5 finds
    // nothing instead of being cut down to 3.
    const struct {
        int lookIn;
        const char* findWhat;
        std::vector<std::string> files;
    } filters[] = {
        {2, "INV-B", {"inv-b.rpt"}},
        {0, "Inv", {"inv-a.rpt", "inv-b.rpt"}},
        {1, "Pre", {}},
        {3, "3", {"inv-a.rpt", "inv-b.rpt"}},
        {3, "2", {}},
        {3, "3.5", {}},
        {2, "inv%", {}},
        {2, "  ", {"inv-a.rpt", "inv-b.rpt"}},
    };
    for (const auto& f : filters) {
        SCOPED_TRACE(std::to_string(f.lookIn) + " " + f.findWhat);
        EXPECT_EQ(narrowed(f.lookIn, f.findWhat), f.files);
    }

    auto cancel = [](const std::vector<StationeryLayout>&) -> std::optional<std::size_t> { return std::nullopt; };
    // A cancelled choice gives an empty file name and a table count of 0, so no count from an
    // earlier choice is left behind.
    EXPECT_EQ(ChoosePrintFormat(g, "43", day, tables, cancel), "");
    EXPECT_EQ(tables, 0);

    g.gReportPath = "/reports/";
    g.gConnectionString = "Provider=Veltrano.File;Data Source=/data/co.db";
    ReportRequest report;
    EXPECT_TRUE(PrepareStationeryReport(g, "43", day, pickSecond, report));
    EXPECT_EQ(report.ReportFileName(), "inv-b.rpt");
    EXPECT_EQ(report.ReportFolder(), "/reports/");
    // The report works on the company connection itself, not on a second one to the same database.
    EXPECT_EQ(report.BoundConnection(), g.gCompanyDb.get());
    // Cancelling makes the call return false, which tells the caller that there is nothing to
    // print.
    EXPECT_FALSE(PrepareStationeryReport(g, "43", day, cancel, report));
}

DA_ON_BOTH_ENGINES(StationeryTest);

}  // namespace
}  // namespace veltrano::test
