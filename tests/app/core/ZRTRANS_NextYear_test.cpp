#include "app/core/ZRTRANS_NextYear.h"

#include <array>

#include "data/stock/StockFigures.h"
#include "data/stock/StockValue.h"
#include "data/system/CompanyAddress.h"
#include "platform/db/DatabaseAddress.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/support/DesksServer.h"
#include "tests/support/TestHelpers.h"
#include "tests/support/ScopedHome.h"

namespace veltrano::test {
namespace {

using namespace veltrano::ZRTRANS;

class NextYearTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The next year's record names the database; the desk, its server.
        if (GetParam() == DbKind::Server) NameDesksServer(SharedPgCluster());
        nextDb = std::make_unique<ScratchDatabase>(GetParam(), DbContent::Company);
        next = std::make_unique<Connection>(nextDb->ConnectionString());
        next->Open();
        g.gNextFYDB = nextDb->ConnectionString();
        RegisterNextYear(g.gNextFYDB);
    }
    void TearDown() override {
        next->Close();
        next.reset();
        nextDb.reset();
        CoreTest::TearDown();
    }

    // A receipt with two lines, a lot and an order link per line.
    void Receipt(const std::string& id) {
        Insert(*Company(), "Stock", {{"StockID", id}, {"DocNo", id}, {"DocType", "11"}, {"Consignee", "GD1"}});
        Insert(*Company(), "StockInward", {{"StockID", id}});
        for (const char* line : {"-01001", "-01002"}) {
            std::string item = id + line;
            Insert(*Company(), "StockItem", {{"StockItemId", item}, {"StockId", id}, {"ItemCode", "IT"}, {"Quantity", 5.0}});
            Insert(*Company(), "StockItemLot", {{"StockLotId", id + "-02" + (line + 3)}, {"StockItemId", item}, {"LotNo", "L1"}});
            Insert(*Company(), "StockItemPOItem", {{"StockItemId", item}, {"POItemId", "PO" + std::string(line)}});
        }
    }
    // A stock document of either year and a line of item IT1 on it.
    static void StockDocument(Connection& db, const char* id, const char* type, const char* from, const char* to,
                              SqlDate day) {
        Insert(db, "Stock", {{"StockID", id}, {"DocNo", id}, {"DocType", type}, {"Consignor", from}, {"Consignee", to},
                             {"DocDate", day}});
        Insert(db, type[0] == '1' ? "StockInward" : "StockOutward", {{"StockID", id}});
    }
    static void StockLine(Connection& db, const std::string& id, const char* doc, double qty) {
        Insert(db, "StockItem", {{"StockItemId", id}, {"StockId", doc}, {"ItemCode", "IT1"}, {"Quantity", qty}});
    }
    // The lines' stored figures brought up to their documents, as a save does.
    static void StockFigures(Connection& db, std::vector<std::string> lines) {
        db.Begin();
        MoveStockFigures(db, lines);
        db.Commit();
    }

    // A next year the register holds for this company that cannot be
    // reached (its file or database is gone).
    std::string UnreachableNextYear() {
        const std::string missing =
            GetParam() == DbKind::File
                ? std::string("/nonexistent/next.db")
                : RegisteredServerCompany(AddressOf(nextDb->ConnectionString()).database + "_missing");
        MoveRegisteredNextYear(missing);
        return missing;
    }
    void MoveRegisteredNextYear(const std::string& to) {
        g.gSystemDb->Execute("UPDATE \"Comp2FY\" SET \"ConnectionString\" = ? WHERE \"Comp2FYId\" = 'CF0002'", {to});
    }
    std::int64_t StockOf(Connection& db) { return db.Scalar("SELECT COUNT(*) FROM \"Stock\"").AsInt(); }

    ScopedHome home_;
    std::int64_t NextCount(const std::string& table) {
        return next->Scalar("SELECT COUNT(*) FROM \"" + table + "\"").AsInt();
    }

    std::unique_ptr<ScratchDatabase> nextDb;
    std::unique_ptr<Connection> next;
};

TEST_P(NextYearTest, CopiesAReceiptWithItsLinesLotsAndLinksOnce) {
    Receipt("R07100001");
    Receipt("R07100002");  // a neighbour that must stay behind
    NextYearCopyOutcome first = CopyToNextYear(g, NextYearDocument::StockReceipt, "R07100001");
    ASSERT_TRUE(first.ok) << first.message;
    EXPECT_TRUE(first.attempted);
    EXPECT_EQ(first.rowsCopied, 8);
    EXPECT_EQ(NextCount("Stock"), 1);
    EXPECT_EQ(NextCount("StockInward"), 1);
    EXPECT_EQ(NextCount("StockItem"), 2);
    EXPECT_EQ(NextCount("StockItemLot"), 2);
    EXPECT_EQ(NextCount("StockItemPOItem"), 2);

    // Running it again adds nothing and is no failure.
    NextYearCopyOutcome again = CopyToNextYear(g, NextYearDocument::StockReceipt, "R07100001");
    EXPECT_TRUE(again.ok) << again.message;
    EXPECT_EQ(again.rowsCopied, 0);
    EXPECT_EQ(NextCount("StockItem"), 2);
}

TEST_P(NextYearTest, CopiesAPurchaseInvoiceWithItsValueLines) {
    Insert(*Company(), "PurchaseHeader", {{"PNumber", "P1"}, {"Year", 708}, {"PInvID", "P07100001"}});
    Insert(*Company(), "StockItemValue", {{"StockItemId", "R1"}, {"InvItemID", "P07100001-01001"}});
    Insert(*Company(), "StockItemValue", {{"StockItemId", "R2"}, {"InvItemID", "P07100002-01001"}});
    EXPECT_TRUE(CopyPurchaseInvoiceToNextYear(g, "P07100001"));
    EXPECT_EQ(NextCount("PurchaseHeader"), 1);
    EXPECT_EQ(NextCount("StockItemValue"), 1);
}

TEST_P(NextYearTest, NoNextYearCopiesNothing) {
    Receipt("R07100001");
    g.gNextFYDB = "   ";
    NextYearCopyOutcome outcome = CopyToNextYear(g, NextYearDocument::StockReceipt, "R07100001");
    EXPECT_FALSE(outcome.attempted);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(NextCount("Stock"), 0);
}

// The save has committed before the copy runs: a copy that fails is reported
// on its own and takes nothing back from the saved document.
TEST_P(NextYearTest, FailureIsReportedSeparatelyAndTheSaveStands) {
    Receipt("R07100001");
    g.gNextFYDB = UnreachableNextYear();
    EXPECT_FALSE(CopyStockReceiptToNextYear(g, "R07100001"));
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u);
    EXPECT_NE(prompt.LastMessage().find("is saved, but it could not be carried into"), std::string::npos);
    EXPECT_EQ(Count(R"(FROM "Stock")"), 1);
    EXPECT_EQ(Count(R"(FROM "NextYearOwed" WHERE "DocKind" = 'R' AND "DocumentId" = 'R07100001')"), 1);

    g.gNextFYDB = nextDb->ConnectionString();
    MoveRegisteredNextYear(g.gNextFYDB);
    Db().Begin();
    NextYearCopyOutcome inside = CopyToNextYear(g, NextYearDocument::StockReceipt, "R07100001");
    Db().Rollback();
    EXPECT_FALSE(inside.ok);
    EXPECT_EQ(NextCount("Stock"), 0);

    // The next copy that gets through makes up the one owed and strikes it off.
    Receipt("R07100002");
    ASSERT_TRUE(CopyStockReceiptToNextYear(g, "R07100002"));
    EXPECT_EQ(NextCount("Stock"), 2);
    EXPECT_EQ(NextCount("StockItemLot"), 4);
    EXPECT_EQ(Count(R"(FROM "NextYearOwed")"), 0);
}

// The books' record of the next year decides, not what a desk read at its
// login: a desk logged in before the year-end run (nothing read) copies its
// late receipt into the next year and is told what carries the rest, the
// same as a desk logged in after it; books with no next year say nothing.
TEST_P(NextYearTest, ALateEntryReachesTheNextYearWhenTheDeskLoggedIn) {
    ASSERT_EQ(Count(R"(FROM "Par")"), 1);
    const std::string nextFyDb = g.gNextFYDB;
    g.gNextFYDB.clear();
    EXPECT_EQ(LateEntryNote(g), "");
    Db().Execute("UPDATE \"Par\" SET \"NextFYDB\" = ?", {nextFyDb});
    const struct {
        const char* desk;
        std::string readAtLogin;
        const char* receipt;
    } desks[] = {{"logged in before the run", "", "R07100001"}, {"logged in after it", nextFyDb, "R07100002"}};
    std::int64_t copied = 0;
    for (const auto& d : desks) {
        SCOPED_TRACE(d.desk);
        g.gNextFYDB = d.readAtLogin;
        Receipt(d.receipt);
        EXPECT_TRUE(CopyStockReceiptToNextYear(g, d.receipt));
        EXPECT_EQ(next->Scalar("SELECT COUNT(*) FROM \"Stock\" WHERE \"StockID\" = ?", {d.receipt}).AsInt(), 1);
        EXPECT_EQ(NextCount("StockItem"), copied += 2);
        EXPECT_NE(LateEntryNote(g).find("runs 3 A/c Bal Trf and 4 AR/AP Trf again"), std::string::npos);
    }
}

// Goods a buyer sends back late stand at what his despatch drew (100 before
// tax, 105 after), not at his own rates (150 and 157.50); the next year no
// longer holds that despatch, and the return copied there opens at the
// rates it stands at here.
TEST_P(NextYearTest, ALateBuyersReturnOpensInTheNextYearAtTheRatesItStandsAtHere) {
    const auto stock = [&](const char* id, const char* type, const char* from, const char* to, int day) {
        Insert(*Company(), "Stock", {{"StockID", id}, {"DocNo", id}, {"DocType", type}, {"Consignor", from},
                                     {"Consignee", to}, {"DocDate", SqlDate::Ymd(2008, 3, day)}});
        Insert(*Company(), type[0] == '1' ? "StockInward" : "StockOutward", {{"StockID", id}});
    };
    const auto line = [&](const std::string& id, const char* doc, double qty) {
        Insert(*Company(), "StockItem", {{"StockItemId", id}, {"StockId", doc}, {"ItemCode", "IT1"}, {"Quantity", qty}});
    };
    const auto value = [&](const std::string& id, const std::string& bill, double qty, double before, double after) {
        Insert(*Company(), "StockItemValue", {{"StockItemId", id}, {"InvItemID", bill}, {"Quantity", qty},
                                              {"BeforeTaxRate", before}, {"AfterTaxRate", after}, {"NetRate", after}});
    };
    stock("RS", "11", "SP1", "GD1", 1);
    line("RS-1", "RS", 4);
    value("RS-1", "PS-01001", 4, 100.0, 105.0);
    stock("DS", "34", "GD1", "BY1", 2);
    line("DS-1", "DS", 4);
    Insert(*Company(), "StockOut2In", {{"StockItemOutId", "DS-1"}, {"StockItemInId", "RS-1"}, {"Quantity", 4.0}});
    stock("RR", "16", "BY1", "GD1", 28);
    line("RR-1", "RR", 2);
    Insert(*Company(), "PurchaseHeader", {{"PNumber", "SR9"}, {"Year", 708}, {"PInvID", "PR"}});
    value("RR-1", "PR-01001", 2, 150.0, 157.5);
    const std::array<Value, 4> here = LineRates(Db(), "RR-1");
    ASSERT_NEAR(here[1].DoubleOr(-1), 100.0, 1e-9);
    ASSERT_NEAR(here[2].DoubleOr(-1), 105.0, 1e-9);

    ASSERT_TRUE(CopyStockReceiptToNextYear(g, "RR"));
    ASSERT_TRUE(CopyPurchaseInvoiceToNextYear(g, "PR"));
    const std::array<Value, 4> there = LineRates(*next, "RR-1");
    const char* const kRates[] = {"cost", "before tax", "after tax", "net"};
    for (std::size_t r = 0; r < here.size(); ++r)
        EXPECT_NEAR(there[r].DoubleOr(-1), here[r].DoubleOr(-2), 1e-9) << "the rate " << kRates[r];
}

// Despatches typed late drew 3 and then 2 of the 5 the closed year held in
// RA-1; the next year has drawn all 5 of RA-1 itself since and holds 4 more
// in RB-1, which came in before the despatches, and 4 in RC-1, which came
// in after them. Copied there, the first takes its 3 from RB-1 and the
// second the 1 left there, so no line holds less than nothing while another
// is open; RC-1 held nothing on their days, so the 1 left over stays where
// it was drawn, as the screen would have drawn them.
TEST_P(NextYearTest, ALateDespatchDrawsInTheNextYearOnWhatTheNextYearStillHolds) {
    const auto draw = [&](Connection& db, const char* out, const char* in, double qty) {
        Insert(db, "StockOut2In", {{"StockItemOutId", out}, {"StockItemInId", in}, {"Quantity", qty}});
    };
    for (Connection* db : {&Db(), next.get()}) {
        StockDocument(*db, "RA", "11", "SP1", "GD0001", SqlDate::Ymd(2008, 3, 1));
        StockLine(*db, "RA-1", "RA", 5);
    }
    StockDocument(*next, "RB", "11", "SP1", "GD0001", SqlDate::Ymd(2008, 3, 5));
    StockLine(*next, "RB-1", "RB", 4);
    StockDocument(*next, "RC", "11", "SP1", "GD0001", SqlDate::Ymd(2008, 4, 5));
    StockLine(*next, "RC-1", "RC", 4);
    StockDocument(*next, "DN", "34", "GD0001", "BY1", SqlDate::Ymd(2008, 4, 10));
    StockLine(*next, "DN-1", "DN", 5);
    draw(*next, "DN-1", "RA-1", 5);
    StockFigures(*next, {"RA-1", "RB-1", "RC-1"});
    StockDocument(Db(), "DL", "34", "GD0001", "BY1", SqlDate::Ymd(2008, 3, 28));
    StockLine(Db(), "DL-1", "DL", 3);
    draw(Db(), "DL-1", "RA-1", 3);
    StockDocument(Db(), "DM", "34", "GD0001", "BY1", SqlDate::Ymd(2008, 3, 29));
    StockLine(Db(), "DM-1", "DM", 2);
    draw(Db(), "DM-1", "RA-1", 2);
    StockFigures(Db(), {"RA-1"});

    const auto left = [&](const char* id) {
        return next->Scalar("SELECT \"QtyLeft\" FROM \"StockItem\" WHERE \"StockItemId\" = ?", {id}).DoubleOr(-99);
    };
    const auto drawn = [&](const char* out, const char* in) {
        return next->Scalar("SELECT SUM(\"Quantity\") FROM \"StockOut2In\" WHERE \"StockItemOutId\" = ? AND"
                            " \"StockItemInId\" = ?",
                            {out, in})
            .DoubleOr(0);
    };
    ASSERT_TRUE(CopyStockIssueToNextYear(g, "DL"));
    EXPECT_NEAR(left("RA-1"), 0, 1e-9);
    EXPECT_NEAR(left("RB-1"), 1, 1e-9);
    EXPECT_NEAR(drawn("DL-1", "RA-1"), 0, 1e-9);
    EXPECT_NEAR(drawn("DL-1", "RB-1"), 3, 1e-9);
    // Copying again changes nothing.
    ASSERT_TRUE(CopyStockIssueToNextYear(g, "DL"));
    EXPECT_NEAR(drawn("DL-1", "RB-1"), 3, 1e-9);
    EXPECT_NEAR(left("RB-1"), 1, 1e-9);

    ASSERT_TRUE(CopyStockIssueToNextYear(g, "DM"));
    EXPECT_NEAR(drawn("DM-1", "RB-1"), 1, 1e-9);
    EXPECT_NEAR(drawn("DM-1", "RA-1"), 1, 1e-9);
    EXPECT_NEAR(left("RB-1"), 0, 1e-9);
    EXPECT_NEAR(left("RA-1"), -1, 1e-9);
    EXPECT_NEAR(left("RC-1"), 4, 1e-9);
    for (const char* out : {"DL-1", "DM-1"}) EXPECT_NEAR(drawn(out, "RC-1"), 0, 1e-9) << out;
}

// A late despatch drew 4.0004 where 4 of the line was left, within the
// quantities' margin, which the despatch's check lets through: its copy
// leaves the line spent in the next year, as here, and draws nothing more
// from the next open line (it took 0.0004 of RB-1, the line less than
// nothing before).
TEST_P(NextYearTest, ALateDespatchWithinTheMarginDrawsNothingFromAnotherLine) {
    const auto draw = [&](Connection& db, const char* out, const char* in, double qty) {
        Insert(db, "StockOut2In", {{"StockItemOutId", out}, {"StockItemInId", in}, {"Quantity", qty}});
    };
    for (Connection* db : {&Db(), next.get()}) {
        StockDocument(*db, "RA", "11", "SP1", "GD0001", SqlDate::Ymd(2008, 3, 1));
        StockLine(*db, "RA-1", "RA", 10);
        StockDocument(*db, "DA", "34", "GD0001", "BY1", SqlDate::Ymd(2008, 3, 10));
        StockLine(*db, "DA-1", "DA", 6);
        draw(*db, "DA-1", "RA-1", 6);
    }
    StockDocument(*next, "RB", "11", "SP1", "GD0001", SqlDate::Ymd(2008, 3, 5));
    StockLine(*next, "RB-1", "RB", 4);
    StockFigures(*next, {"RA-1", "RB-1"});
    StockDocument(Db(), "DL", "34", "GD0001", "BY1", SqlDate::Ymd(2008, 3, 28));
    StockLine(Db(), "DL-1", "DL", 4.0004);
    draw(Db(), "DL-1", "RA-1", 4.0004);
    StockFigures(Db(), {"RA-1"});

    ASSERT_TRUE(CopyStockIssueToNextYear(g, "DL"));
    const auto left = [&](const char* id) {
        return next->Scalar("SELECT \"QtyLeft\" FROM \"StockItem\" WHERE \"StockItemId\" = ?", {id}).DoubleOr(-99);
    };
    EXPECT_EQ(left("RA-1"), 0);
    EXPECT_EQ(left("RB-1"), 4);
    EXPECT_EQ(next->Scalar("SELECT COUNT(*) FROM \"StockOut2In\" WHERE \"StockItemOutId\" = 'DL-1'").AsInt(), 1);
    EXPECT_EQ(next->Scalar("SELECT COUNT(*) FROM \"StockBalance\" WHERE \"QtyLeft\" < 0").AsInt(), 0);
}

// A buyer's return of the next year that names no invoice stands on his
// despatches of the item up to its day as the next year holds them. The
// next year sent him 5 of RA-1 (at 100) itself; a despatch typed late sent
// him 3 more of RA-1, which the next year no longer holds, so its copy
// draws them from RB-1 (at 160): the return then stands at what left those
// lines, (5 x 100 + 3 x 160) / 8, not at the 100 its own year's draw read.
TEST_P(NextYearTest, ANextYearReturnReadsALateDespatchAtTheLinesItsCopyDrewOn) {
    const auto value = [&](Connection& db, const std::string& id, double qty, double rate) {
        Insert(db, "StockItemValue", {{"StockItemId", id}, {"InvItemID", id + "-V"}, {"Quantity", qty},
                                      {"BeforeTaxRate", rate}, {"AfterTaxRate", rate}, {"NetRate", rate}});
    };
    for (Connection* db : {&Db(), next.get()}) {
        StockDocument(*db, "RA", "11", "SP1", "GD0001", SqlDate::Ymd(2008, 3, 1));
        StockLine(*db, "RA-1", "RA", 5);
        value(*db, "RA-1", 5, 100.0);
    }
    StockDocument(*next, "RB", "11", "SP1", "GD0001", SqlDate::Ymd(2008, 3, 5));
    StockLine(*next, "RB-1", "RB", 4);
    value(*next, "RB-1", 4, 160.0);
    StockDocument(*next, "DN", "34", "GD0001", "BY1", SqlDate::Ymd(2008, 4, 10));
    StockLine(*next, "DN-1", "DN", 5);
    Insert(*next, "StockOut2In", {{"StockItemOutId", "DN-1"}, {"StockItemInId", "RA-1"}, {"Quantity", 5.0}});
    StockDocument(*next, "RR", "16", "BY1", "GD0001", SqlDate::Ymd(2008, 7, 1));
    StockLine(*next, "RR-1", "RR", 2);
    StockFigures(*next, {"RA-1", "RB-1", "RR-1"});
    StockDocument(Db(), "DL", "34", "GD0001", "BY1", SqlDate::Ymd(2008, 3, 28));
    StockLine(Db(), "DL-1", "DL", 3);
    Insert(Db(), "StockOut2In", {{"StockItemOutId", "DL-1"}, {"StockItemInId", "RA-1"}, {"Quantity", 3.0}});
    StockFigures(Db(), {"RA-1"});

    ASSERT_NEAR(LineRates(*next, "RR-1")[0].DoubleOr(-1), 100.0, 1e-9);
    ASSERT_TRUE(CopyStockIssueToNextYear(g, "DL"));
    const std::array<Value, 4> rates = LineRates(*next, "RR-1");
    const char* const kRates[] = {"cost", "before tax", "after tax", "net"};
    for (std::size_t r = 0; r < rates.size(); ++r)
        EXPECT_NEAR(rates[r].DoubleOr(-1), 122.5, 1e-9) << "the rate " << kRates[r];
}

// A copy that cannot reach the next year names the document as the clerk
// typed it, by its kind, number and date, never by its internal id or in
// the engine's words; the document waits, listed by the same name.
TEST_P(NextYearTest, AFailedCopyNamesTheDocumentByItsKindAndNumber) {
    g.gFYFrom = *Date::FromParts(2007, 4, 1);
    g.gFYTo = *Date::FromParts(2008, 3, 31);
    g.gMemoCaption = "Retail Bill";
    const SqlDate day = SqlDate::Ymd(2008, 3, 28);
    struct Case {
        NextYearDocument kind;
        const char* id;
        const char* docType;  // nullptr: a purchase invoice
        const char* number;
        const char* name;
    };
    const Case cases[] = {
        {NextYearDocument::StockReceipt, "130700003", "13", "IW003", "MTN Inward IW003 of 28/03/2008"},
        {NextYearDocument::StockReceipt, "110700004", "11", "0004", "GRN (Fresh) 0004 of 28/03/2008"},
        {NextYearDocument::StockIssue, "350700001", "35", "0001", "Challan cum Invoice 0001 of 28/03/2008"},
        {NextYearDocument::StockIssue, "340700002", "34", "0002", "Retail Bill 0002 of 28/03/2008"},
        {NextYearDocument::PurchaseInvoice, "P07100005", nullptr, "P4/005", "Purchase Voucher P4/005 of 28/03/2008"},
        {NextYearDocument::StockIssue, "360700009", nullptr, nullptr, "stock despatch"},  // no longer in the books
    };
    for (const Case& c : cases) {
        if (c.docType) {
            StockDocument(Db(), c.id, c.docType, "GD1", "GD2", day);
            Db().Execute("UPDATE \"Stock\" SET \"DocNo\" = ? WHERE \"StockID\" = ?", {c.number, c.id});
        } else if (c.number) {
            Insert(*Company(), "PurchaseHeader",
                   {{"PNumber", c.number}, {"Year", 708}, {"PInvID", c.id}, {"PNumberDate", day}});
        }
    }
    g.gNextFYDB = UnreachableNextYear();
    std::vector<std::string> owed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.Clear();
        EXPECT_FALSE(CopyToNextYearAndReport(g, c.kind, c.id));
        EXPECT_EQ(prompt.LastMessage(),
                  "The " + std::string(c.name) +
                      " is saved, but it could not be carried into 2008-2009 yet: the next year's database could "
                      "not be reached. It is kept as owed to 2008-2009 and listed in Options > Next Financial Year; "
                      "a level 99 user carries it there by running 3 A/c Bal Trf once the next year's database can "
                      "be reached.");
        EXPECT_EQ(prompt.LastMessage().find(c.id), std::string::npos) << "the internal id is shown";
        EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
        owed.push_back(c.name);
    }
    // Listed receipts first, then the purchase invoices, then despatches.
    EXPECT_EQ(DocumentsOwedToNextYear(g),
              (std::vector<std::string>{owed[1], owed[0], owed[4], owed[3], owed[2], owed[5]}));

    // Carried as they stand once the next year is there again; struck off.
    g.gNextFYDB = nextDb->ConnectionString();
    MoveRegisteredNextYear(g.gNextFYDB);
    const OwedCarry carry = CarryOwedToNextYear(g);
    EXPECT_EQ(carry.carried.size(), owed.size());
    EXPECT_TRUE(carry.stillOwed.empty());
    EXPECT_TRUE(DocumentsOwedToNextYear(g).empty());
    EXPECT_EQ(NextCount("Stock"), 4);
    EXPECT_EQ(NextCount("PurchaseHeader"), 1);
}

// The next year's stock is this year's closing plus what the next year moved
// since its first day, per item and godown: a receipt of this year that
// never reached the next year shows as the difference, by item and godown.
TEST_P(NextYearTest, TheNextYearsStockIsComparedWithThisYearsClosingAndItsOwnMoves) {
    g.gFYFrom = *Date::FromParts(2007, 4, 1);
    g.gFYTo = *Date::FromParts(2008, 3, 31);
    const SqlDate old = SqlDate::Ymd(2008, 3, 20), late = SqlDate::Ymd(2008, 3, 28), april = SqlDate::Ymd(2008, 4, 10);
    // This year: 100 in, 20 out; carried as the next year's opening 80 on
    // the same receipt line, where April took 30 and brought in 5.
    for (Connection* db : {&Db(), next.get()}) {
        StockDocument(*db, "110700001", "11", "SUP", "GD1", old);
        StockLine(*db, "110700001-01001", "110700001", 100);
        StockDocument(*db, "310700001", "31", "GD1", "BUY", old);
        StockLine(*db, "310700001-01001", "310700001", 20);
        Insert(*db, "StockOut2In",
               {{"StockItemOutId", "310700001-01001"}, {"StockItemInId", "110700001-01001"}, {"Quantity", 20.0}});
    }
    StockDocument(*next, "310800001", "31", "GD1", "BUY", april);
    StockLine(*next, "310800001-01001", "310800001", 30);
    Insert(*next, "StockOut2In",
           {{"StockItemOutId", "310800001-01001"}, {"StockItemInId", "110700001-01001"}, {"Quantity", 30.0}});
    StockDocument(*next, "110800001", "11", "SUP", "GD1", april);
    StockLine(*next, "110800001-01001", "110800001", 5);
    StockFigures(Db(), {"110700001-01001"});
    StockFigures(*next, {"110700001-01001", "110800001-01001"});
    EXPECT_EQ(NextYearStockDifferences(g), std::vector<std::string>{});

    // A late receipt of 40 saved here that never reached the next year.
    StockDocument(Db(), "110700002", "11", "SUP", "GD1", late);
    StockLine(Db(), "110700002-01001", "110700002", 40);
    StockFigures(Db(), {"110700002-01001"});
    EXPECT_EQ(NextYearStockDifferences(g),
              std::vector<std::string>{"Item IT1 in godown GD1: 2008-2009 holds 55.000, but 2007-2008 closes at "
                                       "120.000 and 2008-2009 moved -25.000 since."});
    ASSERT_TRUE(CopyStockReceiptToNextYear(g, "110700002"));
    EXPECT_EQ(NextYearStockDifferences(g), std::vector<std::string>{});
}

// The books' record of their next year is the desks' to write, the company
// register the administrator's. A desk that points the record elsewhere
// sends no clerk's late document there: the document is kept owed and
// named, the books it names stay as they were, and the year-end run carries
// it to the registered next year once the record is mended.
TEST_P(NextYearTest, ALateCopyGoesOnlyToTheRegisteredNextYear) {
    ScratchDatabase other(GetParam(), DbContent::Company);
    RegisterNextYear(other.ConnectionString(), "C2007999", "CF0003");
    ScratchDatabase unregistered(GetParam(), DbContent::Company);
    const DatabaseAddress otherAt = AddressOf(other.ConnectionString());
    const struct {
        const char* what;
        std::string record;
    } cases[] = {
        {"another company's next year", other.ConnectionString()},
        {"the same by its bare name", GetParam() == DbKind::File ? otherAt.file : otherAt.database},
        {"a company database the register does not hold", unregistered.ConnectionString()},
        {"this company's own open year", Company()->ConnectionString()},
    };
    Receipt("R07100001");
    const std::string name = NextYearDocumentName(g, NextYearDocument::StockReceipt, "R07100001");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Db().Execute("UPDATE \"Par\" SET \"NextFYDB\" = ?", {c.record});
        prompt.Clear();
        EXPECT_FALSE(CopyStockReceiptToNextYear(g, "R07100001"));
        EXPECT_EQ(prompt.LastMessage(),
                  "The " + name + " is saved, but it could not be carried into 2008-2009 yet: the books name as the "
                  "next year a database that is not this company's registered next year. It is kept as owed to "
                  "2008-2009 and listed in Options > Next Financial Year; a level 99 user carries it there by running "
                  "3 A/c Bal Trf once the next year's database can be reached.");
        EXPECT_EQ(DocumentsOwedToNextYear(g), std::vector<std::string>{name});
        const OwedCarry carry = CarryOwedToNextYear(g);
        EXPECT_TRUE(carry.carried.empty());
        EXPECT_EQ(carry.stillOwed.size(), 1u);
        EXPECT_THROW(NextYearStockDifferences(g), Error);
    }
    for (const char* what : {"other", "unregistered"}) {
        Connection db(what == std::string("other") ? other.ConnectionString() : unregistered.ConnectionString());
        db.Open();
        EXPECT_EQ(StockOf(db), 0) << what << "'s books were written";
        db.Close();
    }
    EXPECT_EQ(Count(R"(FROM "Stock")"), 1);
    EXPECT_EQ(NextCount("Stock"), 0);

    // Mended, the year-end run's first step carries it to the registered year.
    Db().Execute("UPDATE \"Par\" SET \"NextFYDB\" = ?", {nextDb->ConnectionString()});
    const OwedCarry carry = CarryOwedToNextYear(g);
    EXPECT_EQ(carry.carried, std::vector<std::string>{name});
    EXPECT_TRUE(DocumentsOwedToNextYear(g).empty());
    EXPECT_EQ(NextCount("Stock"), 1);
}

DA_ON_BOTH_ENGINES(NextYearTest);

}  // namespace
}  // namespace veltrano::test
