// Late stock on a server installation set up as an office sets it up
// (OfficeDesks.h): the company's next year is made on the administrator's
// desk, and a joined desk, signing in to the server as its own role, types
// late documents into the closed year. Each reaches the next year's stock
// at once, as the next year's invoice reads it; one whose next year could
// not be reached is named to the clerk, listed for the administrator and
// carried by his run.
#include <algorithm>
#include <string>
#include <vector>

#include <QListWidget>

#include "app/core/ZRGBL_LedgerWork.h"
#include "app/settings/MaintenanceRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "tests/app/main/LateEntrySteps.h"
#include "tests/app/main/OfficeDesks.h"
#include "tests/app/main/ReportReading.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

class LateStockDesksTest : public LateEntrySteps<ReportReading<OfficeDesks>> {
protected:
    static constexpr const char* kDepot = "GD0002";

    // A second godown, the depot, made as the main godown is.
    void AddDepot() {
        Connection& db = *desk_.g.gCompanyDb;
        Recordset row = db.OpenRecordset("SELECT * FROM \"PartyMaster\" WHERE \"PartyCode\" = 'GD0001'", {},
                                         RecordsetType::Snapshot);
        ASSERT_FALSE(row.Eof());
        std::string columns, marks;
        Params values;
        for (int i = 0; i < row.FieldCount(); ++i) {
            const std::string name = row.FieldName(i);
            columns += (i ? ", " : "") + Dialect::QuoteIdentifier(name);
            marks += i ? ", ?" : "?";
            values.push_back(name == "PartyCode" ? Value(kDepot) : name == "PartyName" ? Value("Depot") : row.Field(i));
        }
        db.Execute("INSERT INTO \"PartyMaster\" (" + columns + ") VALUES (" + marks + ")", values);
    }

    // What the open year's invoice is offered of the bolts in the main godown.
    double BoltsInTheMainGodown() { return GetStockInHand(Current().g, "BOLT10", 1, "GD0001"); }

    // Whether a save's messages told of a copy that failed.
    static std::string CopyFailure(const std::vector<std::string>& said) {
        for (const std::string& m : said)
            if (m.find("could not be carried") != std::string::npos) return m;
        return {};
    }

    // The next year's database let in or kept out, as its server is started
    // or stopped for it.
    void LetIntoTheNextYear(bool allowed) {
        Connection super(Cluster().ConnectionString("postgres"));
        super.Open();
        super.Execute("ALTER DATABASE " + Dialect::QuoteIdentifier(Alias() + "0809") + " ALLOW_CONNECTIONS " +
                      (allowed ? "true" : "false"));
        super.Close();
    }

    // The New FY tab's list as Next Financial Year opens, the server
    // administrator's password typed where the menu asks it.
    std::vector<std::string> NextYearScreenLines() {
        std::vector<std::string> lines;
        prompt.QueueSecret(adminPassword_);
        WithNextFinancialYear([&](QDialog& dialog) {
            auto* list = Child<QListWidget>(dialog, "lstStatusNextFY");
            for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
        });
        return lines;
    }

    static bool Holds(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// Desk 1 makes the company, buys 100 bolts and makes the next year; desk 2
// joins and types into the closed year a purchase of 20, a challan cum
// invoice of 10 and an MTN Outward of 15 to the depot: the next year's
// invoice is offered 95 at once. With the next year's database kept out,
// a purchase of 5 is saved and named as not carried; the administrator
// finds it on Next Financial Year and in the stock check, his A/c Bal Trf
// carries it once the database is back, with its bill and the bill's value
// rows owed with it, so the next year values its 5 bolts at their cost of
// 45.00 as the closed year does; and the next year's invoice draws all 100.
TEST_P(LateStockDesksTest, LateStockTypedOnAJoinedDeskReachesTheNextYearsStock) {
    FirstDeskWithItsCompany();
    if (HasFatalFailure()) return;
    {
        ModalSteps steps;
        PurchaseBill(steps);
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
    }
    AddDepot();
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("the next year, made as the administrator");
        prompt.Clear();
        prompt.QueueSecret(adminPassword_);
        // The bolts in hand are not journaled as closing stock: the run asks
        // first, and the administrator goes on.
        const std::vector<std::string> made = JourneyTest::RunNextFinancialYear(Alias() + "0809", true, true);
        ASSERT_TRUE(Holds(made, "New Financial Year Created")) << prompt.LastMessage();
    }

    UseDesk(desk2_);
    JoinInstallation();
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("the closed year on desk 2");
        OpenOnTheSecondDesk("2007-2008");
    }
    if (HasFatalFailure()) return;
    for (const std::vector<std::string>& said :
         {LatePurchase("0002", "KS/2", QDate(2008, 3, 20), 20, 45), LateSale("0001", "25/03/2008", 10, 60),
          LateTransfer("0001", QDate(2008, 3, 28), kDepot, 15)}) {
        EXPECT_EQ(CopyFailure(said), "");
        EXPECT_FALSE(said.empty());
    }
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
    if (HasFatalFailure()) return;

    UseDesk(desk_);
    OpenYear("2008-2009");
    if (HasFatalFailure()) return;
    EXPECT_DOUBLE_EQ(BoltsInTheMainGodown(), 100 + 20 - 10 - 15);

    {
        SCOPED_TRACE("a late purchase while the next year is kept out");
        LetIntoTheNextYear(false);
        UseDesk(desk2_);
        const std::vector<std::string> said = LatePurchase("0003", "KS/3", QDate(2008, 3, 29), 5, 45);
        EXPECT_EQ(CopyFailure(said),
                  "The Purchase Invoice cum Challan 0003 of 29/03/2008 is saved, but it could not be carried into "
                  "2008-2009 yet: the next year's database could not be reached. It is kept as owed to 2008-2009 "
                  "and listed in Options > Next Financial Year; a level 99 user carries it there by running 3 A/c "
                  "Bal Trf once the next year's database can be reached.");
        EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
    }
    UseDesk(desk_);
    OpenYear("2007-2008");
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("what the administrator finds");
        const std::vector<std::string> listed = NextYearScreenLines();
        EXPECT_TRUE(Holds(listed, "Purchase Invoice cum Challan 0003 of 29/03/2008")) << ::testing::PrintToString(listed);
        MaintenanceRules rules(Current().g, folder.Path() / "copies");
        prompt.Clear();
        EXPECT_EQ(rules.CheckStock(), kStockDisagrees);
        ASSERT_FALSE(prompt.Entries().empty());
        EXPECT_NE(prompt.Entries().back().text.find("The Purchase Invoice cum Challan 0003 of 29/03/2008 is not yet in "
                                                    "2008-2009."),
                  std::string::npos)
            << prompt.Entries().back().text;
    }
    {
        SCOPED_TRACE("the administrator's run, the next year let in again");
        LetIntoTheNextYear(true);
        prompt.Clear();
        prompt.QueueSecret(adminPassword_);
        // The run asks of the unjournaled stock as New FY did: Yes.
        prompt.QueueAnswer(Answer::Yes);
        const std::vector<std::string> carried = RunTransferTabs({kAccBalTrf});
        EXPECT_TRUE(Holds(carried, "Carried into the next year: Purchase Invoice cum Challan 0003 of 29/03/2008"))
            << ::testing::PrintToString(carried);
        EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
        const std::vector<std::string> listed = NextYearScreenLines();
        EXPECT_FALSE(Holds(listed, "Purchase Invoice cum Challan 0003 of 29/03/2008")) << ::testing::PrintToString(listed);
        MaintenanceRules rules(Current().g, folder.Path() / "copies");
        prompt.Clear();
        EXPECT_EQ(rules.CheckStock(), "OK") << (prompt.Entries().empty() ? "" : prompt.Entries().back().text);
    }

    // The receipt reached the next year whole: its lines, its bill and the
    // bill's value rows, which its copy owed with it, at the cost it bore.
    std::string costHere;
    {
        SCOPED_TRACE("the late receipt and its bill in the next year");
        Connection& closed = *Current().g.gCompanyDb;
        Connection next(Cluster().ConnectionString(Alias() + "0809"));
        next.Open();
        const std::string receipt =
            closed.Scalar("SELECT \"StockID\" FROM \"Stock\" WHERE \"DocNo\" = '0003' AND \"DocType\" = '15'")
                .TextOr("");
        ASSERT_FALSE(receipt.empty());
        const auto rows = [&](Connection& db, const std::string& sql, const Params& params) {
            std::vector<std::string> out;
            for (Recordset rs = db.Query(sql, params); !rs.Eof(); rs.MoveNext()) {
                std::string row;
                for (int i = 0; i < rs.FieldCount(); ++i) row += rs.Field(i).TextOr("-") + " ";
                out.push_back(row);
            }
            return out;
        };
        const std::string lines = "SELECT \"StockItemId\", \"ItemCode\", \"Quantity\" FROM \"StockItem\""
                                  " WHERE \"StockId\" = ? ORDER BY 1";
        const std::string values = "SELECT v.\"StockItemId\", v.\"InvItemID\", v.\"Quantity\", v.\"BeforeTaxRate\","
                                   " v.\"AfterTaxRate\" FROM \"StockItemValue\" v JOIN \"StockItem\" i ON"
                                   " i.\"StockItemId\" = v.\"StockItemId\" WHERE i.\"StockId\" = ? ORDER BY 1, 2";
        const std::vector<std::string> valueRows = rows(closed, values, {Value(receipt)});
        ASSERT_EQ(valueRows.size(), 1u);
        const std::string bill = valueRows.front().substr(valueRows.front().find(' ') + 1);
        const std::string pinvId = bill.substr(0, bill.find('-'));
        const std::string header = "SELECT \"PInvID\", \"PNumber\", \"Total\" FROM \"PurchaseHeader\""
                                   " WHERE \"PInvID\" = ?";
        EXPECT_EQ(rows(next, lines, {Value(receipt)}), rows(closed, lines, {Value(receipt)}));
        EXPECT_EQ(rows(next, header, {Value(pinvId)}), rows(closed, header, {Value(pinvId)}));
        EXPECT_EQ(rows(next, values, {Value(receipt)}), valueRows);
        next.Close();
        costHere = CriteriaScreenFile("mnuRSStk", "R0263", [&](QWidget& s) { SetDate(s, "txtUptoDate", QDate(2008, 3, 31)); },
                                      "late-valuation-closed")
                       .file;
    }

    OpenYear("2008-2009");
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("the next year's valuation at cost of the late goods");
        const std::string costThere =
            CriteriaScreenFile("mnuRSStk", "R0263", [&](QWidget& s) { SetDate(s, "txtUptoDate", QDate(2008, 4, 1)); },
                               "late-valuation-next")
                .file;
        // The row that starts with `start`, without its line end.
        const auto row = [](const std::string& csv, const std::string& start) {
            const std::size_t at = csv.find("\n" + start);
            if (at == std::string::npos) return std::string();
            std::string line = csv.substr(at + 1, csv.find('\n', at + 1) - at - 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        };
        EXPECT_EQ(row(costHere, "0003,"), "0003,29/03/2008,5.00,0.00,5.00,45.00,225.00") << costHere;
        for (const char* start : {"0003,", "BOLT10,,Item total", "Total value"})
            EXPECT_EQ(row(costThere, start), row(costHere, start)) << costThere;
    }
    EXPECT_DOUBLE_EQ(BoltsInTheMainGodown(), 100);
    {
        SCOPED_TRACE("the next year's invoice of all of it");
        const std::vector<std::string> said = LateSale("0002", "15/04/2008", 100, 60);
        EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](const std::string& m) {
            return m.rfind("Challan cum Invoice # 0002 dt 15/04/2008 successfully created", 0) == 0;
        })) << ::testing::PrintToString(said);
    }
    EXPECT_DOUBLE_EQ(BoltsInTheMainGodown(), 0);
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, LateStockDesksTest, testing::Values(DbKind::Server), JourneyKindName);

}  // namespace
}  // namespace veltrano::test
