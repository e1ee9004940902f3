// A return saved through its screen's rules is set against the bill it
// returns goods of: a buyer's return with value against his invoice of the
// number its bill names, a return to a supplier against his latest bill
// that brought its goods in. Bill Adjustment and the open items the bill lists read (the
// view OpenItems) then show each at what is still owed on it, the party's
// total unchanged; what a bill no longer owes stays open on the return. A
// change of the return moves what the bill owes, a deletion gives it back;
// the invoice keeps at least what its returns took off it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>
#include <string>

#include "app/accounts/BillSettlement.h"
#include "app/accounts/ReturnSetOff.h"
#include "app/shell/BillAdjustment.h"
#include "common/Numbers.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/stock/StockInwardFixture.h"
#include "tests/app/stock/StockOutwardFixture.h"

namespace veltrano::test {
namespace {

// What Bill Adjustment offers of `bill` (kind `kind`) to a line of
// `account`, "-" when it is not offered.
std::string Offered(Connection& db, const char* kind, const std::string& account, const std::string& bill,
                    int year) {
    for (const PendingBill& b : ListPendingBills(db, kind, account, "", year))
        if (b.billNo == bill) return FormatNumber(b.pending, "0.00");
    return "-";
}

// What the bill lists' open items hold of `doc` under `account` (the
// payables' bills as a credit, negative), "-" when it is not open.
std::string Listed(Connection& db, const std::string& doc, const std::string& account) {
    Recordset rs = db.Query("SELECT \"PendingAmount\" FROM \"OpenItems\" WHERE \"DocNo\" = ? AND \"AccountCode\" = ?",
                            {doc, account});
    return rs.Eof() ? "-" : FormatNumber(rs.Field(0).AsDouble(), "0.00");
}

// The party's open items in all, at paise, beyond `besides` (what the
// fixture's books hold of it).
std::string PartyTotal(Connection& db, const std::string& account, double besides = 0) {
    return FormatNumber(db.Scalar("SELECT " + Dialect(db).SumAmount("\"PendingAmount\"") +
                                      " FROM \"OpenItems\" WHERE \"AccountCode\" = ?",
                                  {account})
                                .DoubleOr(0) -
                            besides,
                        "0.00");
}
double Amount(const std::string& text) { return Val(text); }

class BuyersReturnSetOff : public StockInwardTest {
protected:
    // Sales invoice `number` of `party` dated `day`/04/2007 for `total`, of
    // which `received` is received.
    void Invoice(const char* number, const char* party, int day, double total, double received) {
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", number}, {"Year", g.gYearCode}, {"SInvID", std::string("4307040") + number[4]},
                {"InvoiceType", "43"}, {"PartyCode", party}, {"InvoiceDate", SqlDate::Ymd(2007, 4, day)},
                {"Total", total}, {"AmountReceived", received}});
    }
    void Receive(const char* invoice, const char* party, double amount) {
        TransactionGuard t(Db());
        ASSERT_FALSE(BillSettlement::Apply(Db(), {"S", invoice, g.gYearCode, amount, party}, "1",
                                           SettlingKinds::AllBills)
                         .Refused());
        t.Commit();
    }
    // The return's voucher number.
    std::string ReturnNo() { return Text("SELECT \"PNumber\" FROM \"PurchaseHeader\" WHERE \"InvoiceType\" = '25'"); }
    void DeleteReturn() {
        auto remove = Shown("Sales Return [With Value]", "0007", FormMode::Delete);
        prompt.QueueInput("entered twice");
        ASSERT_TRUE(remove->Ok()) << prompt.LastMessage();
    }
};

TEST_P(BuyersReturnSetOff, TheInvoiceItNamesListsWhatIsStillOwedAndTheRestStaysACredit) {
    // The return: 10 of IT1 at 100 and 18 %, 1,180.00, naming INV-7 of P1.
    const struct {
        const char* what;
        const char* number;
        const char* party;
        int day;
        double total, received;
        const char* invoiceOpen;  // Bill Adjustment's offer, then after the return
        const char* returnOpen;
    } cases[] = {
        {"a part return", "INV-7", "P1", 10, 5000, 0, "3820.00", "-"},
        {"a whole return", "INV-7", "P1", 10, 1180, 0, "-", "-"},
        {"a return beyond what the invoice owes", "INV-7", "P1", 10, 5000, 4000, "-", "180.00"},
        {"an invoice received in full before", "INV-7", "P1", 10, 5000, 5000, "-", "1180.00"},
        {"a return naming no invoice of the buyer", "INV-8", "P1", 10, 5000, 0, "5000.00", "1180.00"},
        {"the number of another party's invoice", "INV-7", "S1", 10, 5000, 0, "5000.00", "1180.00"},
        {"an invoice dated after the return", "INV-7", "P1", 20, 5000, 0, "5000.00", "1180.00"},
    };
    const double books = Amount(PartyTotal(Db(), "P1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Invoice(c.number, c.party, c.day, c.total, c.received);
        const std::string before = FormatNumber(c.total - c.received, "0.00");
        ASSERT_TRUE(NewReceipt("Sales Return [With Value]", {{"IT1", "10", "100"}})->Ok()) << prompt.LastMessage();
        const std::string ret = ReturnNo();
        EXPECT_EQ(Offered(Db(), "S", c.party, c.number, g.gYearCode), c.invoiceOpen);
        EXPECT_EQ(Offered(Db(), "P", "P1", ret, g.gYearCode), c.returnOpen);
        EXPECT_EQ(Listed(Db(), c.number, c.party), c.invoiceOpen);
        EXPECT_EQ(Listed(Db(), ret, "P1"),
                  std::string(c.returnOpen) == "-" ? "-" : "-" + std::string(c.returnOpen));
        // The party's items add up to its ledger: the invoice less the return.
        const double own = std::string(c.party) == "P1" ? c.total - c.received : 0;
        EXPECT_EQ(PartyTotal(Db(), "P1", books), FormatNumber(own - 1180, "0.00"));

        DeleteReturn();
        EXPECT_EQ(Listed(Db(), c.number, c.party), c.total == c.received ? "-" : before);
        EXPECT_EQ(Count("FROM \"ReturnSetOff\""), 0);
        Exec(*Company(), "DELETE FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = ?", {std::string(c.number)});
    }
}

TEST_P(BuyersReturnSetOff, AReceiptSettlesTheRestAndAChangedOrDeletedReturnMovesWhatTheInvoiceOwes) {
    const double books = Amount(PartyTotal(Db(), "P1"));
    Invoice("INV-7", "P1", 10, 5000, 0);
    ASSERT_TRUE(NewReceipt("Sales Return [With Value]", {{"IT1", "10", "100"}})->Ok()) << prompt.LastMessage();
    Receive("INV-7", "P1", 3820);
    EXPECT_EQ(Offered(Db(), "S", "P1", "INV-7", g.gYearCode), "-");
    EXPECT_EQ(Listed(Db(), "INV-7", "P1"), "-");
    EXPECT_EQ(PartyTotal(Db(), "P1", books), "0.00");

    // The return's set-off is no payment: it may still be changed. Halved,
    // it leaves half its goods owed on the invoice.
    auto change = Shown("Sales Return [With Value]", "0007", FormMode::Modify);
    ASSERT_TRUE(change->OkEnabled()) << prompt.LastMessage();
    change->Grid().Lines().SetText(ircol::kQty, 1, "5");
    change->ComputeTotals();
    ASSERT_TRUE(change->Ok()) << prompt.LastMessage();
    EXPECT_EQ(Offered(Db(), "S", "P1", "INV-7", g.gYearCode), "590.00");
    EXPECT_EQ(Offered(Db(), "P", "P1", ReturnNo(), g.gYearCode), "-");
    EXPECT_EQ(PartyTotal(Db(), "P1", books), "590.00");

    DeleteReturn();
    EXPECT_EQ(Offered(Db(), "S", "P1", "INV-7", g.gYearCode), "1180.00");
    EXPECT_EQ(Text("SELECT \"AmountReceived\" FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = 'INV-7'"),
              Text("SELECT 3820.0"));
    EXPECT_EQ(PartyTotal(Db(), "P1", books), "1180.00");
}

// A return naming no invoice stays a credit of the buyer, which Bill
// Adjustment offers under the return's own kind beside his invoice: one
// receipt sets them off, its return line on the other side.
TEST_P(BuyersReturnSetOff, AReturnNamingNoInvoiceIsACreditOneReceiptSetsAgainstHisInvoice) {
    const double books = Amount(PartyTotal(Db(), "P1"));
    Invoice("INV-8", "P1", 10, 5000, 0);
    ASSERT_TRUE(NewReceipt("Sales Return [With Value]", {{"IT1", "10", "100"}})->Ok()) << prompt.LastMessage();
    const std::string ret = ReturnNo();
    EXPECT_EQ(Offered(Db(), "S", "P1", "INV-8", g.gYearCode), "5000.00");
    EXPECT_EQ(Offered(Db(), "P", "P1", ret, g.gYearCode), "1180.00");
    {
        TransactionGuard t(Db());
        for (const SettlingRow& row : {SettlingRow{"S", "INV-8", g.gYearCode, 5000, "P1"},
                                       SettlingRow{"P", ret, g.gYearCode, 1180, "P1"}})
            ASSERT_FALSE(BillSettlement::Apply(Db(), row, "1", SettlingKinds::AllBills).Refused());
        t.Commit();
    }
    EXPECT_EQ(Offered(Db(), "S", "P1", "INV-8", g.gYearCode), "-");
    EXPECT_EQ(Offered(Db(), "P", "P1", ret, g.gYearCode), "-");
    EXPECT_EQ(PartyTotal(Db(), "P1", books), "0.00");
}

// Returns, receipts and deletions against one invoice, in any order, leave
// each figure as entering what still stands, in the order it was entered,
// would: INV-7 owes 2,000.00, each return (10 IT1 at 100 and 18 %) credits
// 1,180.00.
TEST_P(BuyersReturnSetOff, EveryFigureIsWhatEnteringWhatStandsWouldLeave) {
    const double books = Amount(PartyTotal(Db(), "P1"));
    // The returns' voucher numbers in the order entered.
    auto returns = [&] {
        std::vector<std::string> out;
        for (Recordset rs = Db().Query(
                 "SELECT \"PNumber\" FROM \"PurchaseHeader\" WHERE \"InvoiceType\" = '25' ORDER BY \"PInvID\"");
             !rs.Eof(); rs.MoveNext())
            out.push_back(rs.Field(0).TextOr(""));
        return out;
    };
    auto deleteReturn = [&](const char* docNo) {
        auto remove = Shown("Sales Return [With Value]", docNo, FormMode::Delete);
        prompt.QueueInput("entered twice");
        ASSERT_TRUE(remove->Ok()) << prompt.LastMessage();
    };
    auto halve = [&](const char* docNo) {
        auto change = Shown("Sales Return [With Value]", docNo, FormMode::Modify);
        change->Grid().Lines().SetText(ircol::kQty, 1, "5");
        change->ComputeTotals();
        ASSERT_TRUE(change->Ok()) << prompt.LastMessage();
    };
    const struct {
        const char* what;
        std::function<void()> steps;
        const char* invoiceOpen;
        std::vector<std::string> returnsOpen;  // of those that stand, in their order
    } cases[] = {
        // The second alone takes 1,180.00 of the 2,000.00.
        {"two returns, the first deleted",
         [&] {
             ASSERT_TRUE(NewReceipt("Sales Return [With Value]", {{"IT1", "10", "100"}}, "0007")->Ok());
             ASSERT_TRUE(NewReceipt("Sales Return [With Value]", {{"IT1", "10", "100"}}, "0008")->Ok());
             deleteReturn("0007");
         },
         "820.00", {"-"}},
        {"two returns, the second deleted",
         [&] {
             ASSERT_TRUE(NewReceipt("Sales Return [With Value]", {{"IT1", "10", "100"}}, "0007")->Ok());
             ASSERT_TRUE(NewReceipt("Sales Return [With Value]", {{"IT1", "10", "100"}}, "0008")->Ok());
             deleteReturn("0008");
         },
         "820.00", {"-"}},
        // 500.00 received, then the second return alone: 1,180.00 of 1,500.00.
        {"a receipt between, the first deleted",
         [&] {
             ASSERT_TRUE(NewReceipt("Sales Return [With Value]", {{"IT1", "10", "100"}}, "0007")->Ok());
             Receive("INV-7", "P1", 500);
             ASSERT_TRUE(NewReceipt("Sales Return [With Value]", {{"IT1", "10", "100"}}, "0008")->Ok());
             deleteReturn("0007");
         },
         "320.00", {"-"}},
        // 590.00 then 1,180.00 against 2,000.00.
        {"the first of two halved",
         [&] {
             ASSERT_TRUE(NewReceipt("Sales Return [With Value]", {{"IT1", "10", "100"}}, "0007")->Ok());
             ASSERT_TRUE(NewReceipt("Sales Return [With Value]", {{"IT1", "10", "100"}}, "0008")->Ok());
             halve("0007");
         },
         "230.00", {"-", "-"}},
        // Three of 1,180.00: the first two take 2,000.00; the third stays a
        // credit until the first goes, then takes what it gave back.
        {"three returns, the first deleted",
         [&] {
             ASSERT_TRUE(NewReceipt("Sales Return [With Value]", {{"IT1", "10", "100"}}, "0007")->Ok());
             ASSERT_TRUE(NewReceipt("Sales Return [With Value]", {{"IT1", "10", "100"}}, "0008")->Ok());
             ASSERT_TRUE(NewReceipt("Sales Return [With Value]", {{"IT1", "10", "100"}}, "0009")->Ok());
             deleteReturn("0007");
         },
         "-", {"-", "360.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Invoice("INV-7", "P1", 10, 2000, 0);
        c.steps();
        if (HasFatalFailure()) return;
        EXPECT_EQ(Offered(Db(), "S", "P1", "INV-7", g.gYearCode), c.invoiceOpen);
        const std::vector<std::string> standing = returns();
        ASSERT_EQ(standing.size(), c.returnsOpen.size());
        for (std::size_t i = 0; i < standing.size(); ++i) {
            EXPECT_EQ(Offered(Db(), "P", "P1", standing[i], g.gYearCode), c.returnsOpen[i]) << standing[i];
        }
        // The party's open items add up to the ledger's balance of it.
        double stands = 0;
        for (const std::string& n : standing)
            stands += Db().Scalar("SELECT \"Total\" FROM \"PurchaseHeader\" WHERE \"PNumber\" = ? AND \"Year\" = ?",
                                  {n, g.gYearCode})
                          .DoubleOr(0);
        const double received =
            Db().Scalar("SELECT \"AmountReceived\" FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = 'INV-7'").DoubleOr(0) -
            ReturnSetOff::SetOffAgainst(Db(), {"S", "INV-7", g.gYearCode});
        EXPECT_EQ(PartyTotal(Db(), "P1", books), FormatNumber(2000 - received - stands, "0.00"));
        for (std::size_t left = standing.size(); left > 0; --left) {
            auto remove = Shown("Sales Return [With Value]",
                                Text("SELECT s.\"DocNo\" FROM \"Stock\" s WHERE s.\"DocType\" = '16' ORDER BY "
                                     "s.\"StockID\"")
                                    .c_str(),
                                FormMode::Delete);
            prompt.QueueInput("entered twice");
            ASSERT_TRUE(remove->Ok()) << prompt.LastMessage();
        }
        Exec(*Company(), "DELETE FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = 'INV-7'");
        Exec(*Company(), "DELETE FROM \"ReturnSetOff\"");
    }
}

// A return for more than the invoice it names sold the buyer is refused in
// the screen's words, what his earlier returns brought back counted; the
// same goods under an invoice that sold them are taken.
TEST_P(BuyersReturnSetOff, AReturnBeyondWhatTheInvoiceSoldIsRefused) {
    Invoice("INV-7", "P1", 10, 1416, 0);
    const std::string line = "350704009-01001";
    Insert(*Company(), "Stock", {{"StockID", "350704009"}, {"DocNo", "CI/9"}, {"DocType", "35"},
                                 {"DocDate", SqlDate::Ymd(2007, 4, 10)}, {"Consignor", "GD1"}, {"Consignee", "BY1"}});
    Insert(*Company(), "StockItem", {{"StockItemId", line}, {"StockId", "350704009"}, {"ItemCode", "IT1"},
                                     {"Quantity", 10.0}});
    Insert(*Company(), "InvoiceDetail", {{"InvoiceNo", "INV-7"}, {"Year", g.gYearCode}, {"StockItemId", line},
                                         {"SInvItemID", line}, {"EntryNo", 1}, {"Quantity", 10.0}, {"Rate", 120.0},
                                         {"PerUnitOfMeasure", 1.0}});
    auto beyond = NewReceipt("Sales Return [With Value]", {{"IT1", "15", "120"}});
    EXPECT_FALSE(beyond->Ok());
    EXPECT_EQ(prompt.LastMessage(), "Item in Row No. :1 is returned beyond what Invoice No. INV-7 sold: 10.00 sold, "
                                    "0.00 returned before, 15.00 on this return. Nothing was saved.");
    EXPECT_EQ(Count("FROM \"PurchaseHeader\" WHERE \"InvoiceType\" = '25'"), 0);
    // Two lines of the item together count as one.
    auto split = NewReceipt("Sales Return [With Value]", {{"IT1", "6", "120"}, {"IT1", "6", "120"}});
    EXPECT_FALSE(split->Ok());
    EXPECT_EQ(prompt.LastMessage(), "Item in Row No. :2 is returned beyond what Invoice No. INV-7 sold: 10.00 sold, "
                                    "0.00 returned before, 12.00 on this return. Nothing was saved.");
    ASSERT_TRUE(NewReceipt("Sales Return [With Value]", {{"IT1", "6", "120"}})->Ok()) << prompt.LastMessage();
    auto more = NewReceipt("Sales Return [With Value]", {{"IT1", "5", "120"}}, "0008");
    EXPECT_FALSE(more->Ok());
    EXPECT_EQ(prompt.LastMessage(), "Item in Row No. :1 is returned beyond what Invoice No. INV-7 sold: 10.00 sold, "
                                    "6.00 returned before, 5.00 on this return. Nothing was saved.");
    ASSERT_TRUE(NewReceipt("Sales Return [With Value]", {{"IT1", "4", "120"}}, "0008")->Ok()) << prompt.LastMessage();
    // The first changed to all ten now passes the invoice with the second.
    auto change = Shown("Sales Return [With Value]", "0007", FormMode::Modify);
    change->Grid().Lines().SetText(ircol::kQty, 1, "7");
    change->ComputeTotals();
    EXPECT_FALSE(change->Ok());
    EXPECT_EQ(prompt.LastMessage(), "Item in Row No. :1 is returned beyond what Invoice No. INV-7 sold: 10.00 sold, "
                                    "4.00 returned before, 7.00 on this return. Nothing was saved.");
}

class SuppliersReturnSetOff : public StockOutwardTest {
protected:
    // Purchase bill `number` (P12/00n) of `party` dated `day`/04/2007 for
    // `total`, covering the receipt line `line` when given.
    void Bill(const char* party, double total, const std::string& line, const std::string& number = "P12/001",
              int day = 1) {
        const std::string id = "2407040" + number.substr(5);
        Insert(*Company(), "PurchaseHeader",
               {{"PNumber", number}, {"Year", g.gYearCode}, {"PInvID", id}, {"InvoiceType", "24"},
                {"PartyCode", party}, {"PNumberDate", SqlDate::Ymd(2007, 4, day)}, {"Total", total}});
        if (!line.empty())
            Insert(*Company(), "PurchaseDetail",
                   {{"PNumber", number}, {"Year", g.gYearCode}, {"PInvItemID", id + "-01001"}, {"EntryNo", 1},
                    {"StockItemID", line}, {"Quantity", 30.0}});
    }
    // Ten of F1 at 100 and 18 % back to CU1: 1,180.00, its stock id.
    std::string Return() {
        StockOutwardRules r(g, "38");
        Begin(r);
        r.header.consigneeCode = "S1";
        Line(r, "F1", 10, 100);
        EXPECT_TRUE(r.Ok()) << LastMessage();
        return r.SavedStockID();
    }
    void DeleteReturn(const std::string& stockId) {
        StockOutwardRules remove(g, "38");
        remove.SetMode(FormMode::Delete);
        ASSERT_TRUE(remove.DisplayRecordThruQL(stockId));
        EXPECT_TRUE(remove.OkEnabled()) << LastMessage();
        prompt.QueueAnswer(Answer::No);
        prompt.QueueInput("entered twice");
        ASSERT_TRUE(remove.Ok()) << LastMessage();
    }
};

TEST_P(SuppliersReturnSetOff, TheBillThatBroughtItsGoodsListsWhatIsStillOwed) {
    const std::string line = Receive("01/04/2007", 30);
    const double books = Amount(PartyTotal(Db(), "CU1"));
    const struct {
        const char* what;
        const char* party;
        double total;
        bool covers;
        const char* billOpen;
        const char* returnOpen;
    } cases[] = {
        {"a whole return", "CU1", 1180, true, "-", "-"},
        {"a part return", "CU1", 3540, true, "2360.00", "-"},
        {"another supplier's bill", "S1", 3540, true, "3540.00", "1180.00"},
        {"goods no bill of his covers", "CU1", 3540, false, "3540.00", "1180.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bill(c.party, c.total, c.covers ? line : std::string());
        const std::string stockId = Return();
        EXPECT_EQ(Offered(Db(), "P", c.party, "P12/001", g.gYearCode), c.billOpen);
        const std::string ret =
            Db().Scalar("SELECT \"InvoiceNo\" FROM \"InvoiceHeader\" WHERE \"InvoiceType\" = '47'").TextOr("");
        EXPECT_EQ(Offered(Db(), "S", "CU1", ret, g.gYearCode), c.returnOpen);
        EXPECT_EQ(Listed(Db(), "P12/001", c.party),
                  std::string(c.billOpen) == "-" ? "-" : "-" + std::string(c.billOpen));
        EXPECT_EQ(Listed(Db(), ret, "CU1"), c.returnOpen);
        const double own = std::string(c.party) == "CU1" ? c.total : 0;
        EXPECT_EQ(PartyTotal(Db(), "CU1", books), FormatNumber(1180 - own, "0.00"));

        DeleteReturn(stockId);
        EXPECT_EQ(Offered(Db(), "P", c.party, "P12/001", g.gYearCode), FormatNumber(c.total, "0.00"));
        EXPECT_EQ(Count("FROM \"ReturnSetOff\""), 0);
        Exec(*Company(), "DELETE FROM \"PurchaseDetail\"");
        Exec(*Company(), "DELETE FROM \"PurchaseHeader\"");
    }
}

// The goods came in on three bills of the supplier: the return (dated
// 10/04) goes against the latest bill up to the return, whatever receipt
// its stock was drawn from (first in, first out: the oldest), and what that
// bill no longer owes against the one before it; a bill dated after the
// return takes nothing.
TEST_P(SuppliersReturnSetOff, TheLatestBillOfTheGoodsIsSetOffFirstThenTheOneBefore) {
    const std::string oldest = Receive("01/04/2007", 30), later = Receive("05/04/2007", 30),
                      after = Receive("12/04/2007", 30);
    Bill("CU1", 3540, oldest, "P12/001", 1);
    Bill("CU1", 590, later, "P12/002", 5);
    Bill("CU1", 3540, after, "P12/003", 12);
    Return();
    EXPECT_EQ(Offered(Db(), "P", "CU1", "P12/003", g.gYearCode), "3540.00");
    EXPECT_EQ(Offered(Db(), "P", "CU1", "P12/002", g.gYearCode), "-");
    EXPECT_EQ(Offered(Db(), "P", "CU1", "P12/001", g.gYearCode), "2950.00");
    EXPECT_EQ(Count("FROM \"ReturnSetOff\""), 2);
}

// Goods go back to the supplier no more than his bills of them bought, less
// what his earlier returns sent back of them, refused in the screen's words
// like a buyer's; a receipt holding more than his bill billed is no licence
// to send back more.
TEST_P(SuppliersReturnSetOff, AReturnBeyondWhatHisBillsBoughtIsRefused) {
    const std::string line = Receive("01/04/2007", 50);
    Bill("CU1", 3540, line);  // 30 of the 50
    const auto sendBack = [&](double qty) {
        StockOutwardRules r(g, "38");
        Begin(r);
        r.header.consigneeCode = "S1";
        Line(r, "F1", qty, 100);
        return r.Ok() ? r.SavedStockID() : std::string();
    };
    EXPECT_EQ(sendBack(40), "");
    EXPECT_EQ(LastMessage(), "Item in Row No. :1 is returned beyond what Bill No. P12/001 bought: 30.00 bought, "
                             "0.00 returned before, 40.00 on this return. Nothing was saved.");
    EXPECT_EQ(Count("FROM \"InvoiceHeader\" WHERE \"InvoiceType\" = '47'"), 0);
    const std::string first = sendBack(20);
    ASSERT_NE(first, "") << LastMessage();
    EXPECT_EQ(sendBack(15), "");
    EXPECT_EQ(LastMessage(), "Item in Row No. :1 is returned beyond what Bill No. P12/001 bought: 30.00 bought, "
                             "20.00 returned before, 15.00 on this return. Nothing was saved.");
    ASSERT_NE(sendBack(10), "") << LastMessage();
    // The first made 21 passes the bill with the second.
    StockOutwardRules change(g, "38");
    change.SetMode(FormMode::Modify);
    ASSERT_TRUE(change.DisplayRecordThruQL(first));
    change.EnterQuantity(1, 21);
    change.StockButton(1);
    prompt.QueueAnswer(Answer::Yes);  // the supplier's own tax type is another
    EXPECT_FALSE(change.Ok());
    EXPECT_EQ(LastMessage(), "Item in Row No. :1 is returned beyond what Bill No. P12/001 bought: 30.00 bought, "
                             "10.00 returned before, 21.00 on this return. Nothing was saved.");
    EXPECT_EQ(Count("FROM \"InvoiceHeader\" WHERE \"InvoiceType\" = '47'"), 2);
}

TEST_P(SuppliersReturnSetOff, APaymentSettlesTheRestAndAChangedOrDeletedReturnMovesWhatTheBillOwes) {
    const std::string line = Receive("01/04/2007", 30);
    const double books = Amount(PartyTotal(Db(), "CU1"));
    Bill("CU1", 3540, line);
    const std::string stockId = Return();
    {
        TransactionGuard t(Db());
        ASSERT_FALSE(BillSettlement::Apply(Db(), {"P", "P12/001", g.gYearCode, 2360, "CU1"}, "1",
                                           SettlingKinds::AllBills)
                         .Refused());
        t.Commit();
    }
    EXPECT_EQ(Offered(Db(), "P", "CU1", "P12/001", g.gYearCode), "-");
    EXPECT_EQ(PartyTotal(Db(), "CU1", books), "0.00");

    // Halved, the return leaves half its goods owed on the bill.
    StockOutwardRules change(g, "38");
    change.SetMode(FormMode::Modify);
    ASSERT_TRUE(change.DisplayRecordThruQL(stockId));
    EXPECT_TRUE(change.OkEnabled()) << LastMessage();
    change.EnterQuantity(1, 5);
    change.StockButton(1);
    prompt.QueueAnswer(Answer::Yes);  // the supplier's own tax type is another
    ASSERT_TRUE(change.Ok()) << LastMessage();
    EXPECT_EQ(Offered(Db(), "P", "CU1", "P12/001", g.gYearCode), "590.00");
    EXPECT_EQ(PartyTotal(Db(), "CU1", books), "-590.00");

    DeleteReturn(stockId);
    EXPECT_EQ(Offered(Db(), "P", "CU1", "P12/001", g.gYearCode), "1180.00");
    EXPECT_EQ(PartyTotal(Db(), "CU1", books), "-1180.00");
}

// Two returns to the supplier against his bill of 2,000.00: the first
// deleted, the second stands as it would alone, 1,180.00 of the bill.
TEST_P(SuppliersReturnSetOff, ADeletedReturnLeavesTheOtherAsItWouldStandAlone) {
    const std::string line = Receive("01/04/2007", 30);
    const double books = Amount(PartyTotal(Db(), "CU1"));
    Bill("CU1", 2000, line);
    const std::string first = Return();
    Return();
    auto returnNos = [&] {
        std::vector<std::string> out;
        for (Recordset rs = Db().Query("SELECT \"InvoiceNo\" FROM \"InvoiceHeader\" WHERE \"InvoiceType\" = '47'"
                                       " ORDER BY \"SInvID\"");
             !rs.Eof(); rs.MoveNext())
            out.push_back(rs.Field(0).TextOr(""));
        return out;
    };
    const std::vector<std::string> both = returnNos();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(Offered(Db(), "P", "CU1", "P12/001", g.gYearCode), "-");
    EXPECT_EQ(Offered(Db(), "S", "CU1", both[1], g.gYearCode), "360.00");

    DeleteReturn(first);
    EXPECT_EQ(Offered(Db(), "P", "CU1", "P12/001", g.gYearCode), "820.00");
    EXPECT_EQ(Offered(Db(), "S", "CU1", both[1], g.gYearCode), "-");
    EXPECT_EQ(PartyTotal(Db(), "CU1", books), "-820.00");
}

// An invoice a buyer's return took 118.00 off: the return's set-off is no
// receipt (the invoice is shown open to change), but the invoice is not
// deleted from under the return, nor made less than what was taken off it.
TEST_P(SuppliersReturnSetOff, AnInvoiceAReturnWasSetAgainstStaysAtLeastWhatTheReturnTook) {
    Receive("01/04/2007", 30);
    StockOutwardRules invoice(g, "35");
    Begin(invoice);
    Line(invoice, "F1", 5, 100);
    prompt.QueueAnswer(Answer::Yes);  // the buyer's own tax type is another
    ASSERT_TRUE(invoice.Ok()) << LastMessage();
    const std::string stockId = invoice.SavedStockID();
    const std::string number =
        Db().Scalar("SELECT \"InvoiceNo\" FROM \"InvoiceHeader\" WHERE \"InvoiceType\" = '43'").TextOr("");
    Insert(*Company(), "PurchaseHeader",
           {{"PNumber", "T4/001"}, {"Year", g.gYearCode}, {"PInvID", "250704001"}, {"InvoiceType", "25"},
            {"PartyCode", "CU1"}, {"Total", 118.0}});
    {
        TransactionGuard t(Db());
        ASSERT_DOUBLE_EQ(ReturnSetOff::SetOff(Db(), {"P", "T4/001", g.gYearCode}, "CU1", {{"S", number, g.gYearCode}}),
                         118.0);
        t.Commit();
    }

    StockOutwardRules remove(g, "35");
    remove.SetMode(FormMode::Delete);
    ASSERT_TRUE(remove.DisplayRecordThruQL(stockId));
    EXPECT_TRUE(remove.OkEnabled()) << LastMessage();
    prompt.QueueAnswer(Answer::No);  // delete, not cancel
    prompt.QueueInput("entered twice");
    EXPECT_FALSE(remove.Ok());
    EXPECT_EQ(LastMessage(), "Sales Return Voucher # T4/001 took 118.00 off this invoice. Delete the return first; "
                             "nothing was deleted.");

    StockOutwardRules change(g, "35");
    change.SetMode(FormMode::Modify);
    ASSERT_TRUE(change.DisplayRecordThruQL(stockId));
    change.Items().SetText(socol::kRate, 1, "10");
    prompt.QueueAnswer(Answer::Yes);  // the buyer's own tax type is another
    EXPECT_FALSE(change.Ok());
    EXPECT_EQ(LastMessage(), "Sales Return Voucher # T4/001 took 118.00 off this invoice: its total cannot be less "
                             "than what was received and returned against it. Nothing was saved.");
    EXPECT_EQ(Offered(Db(), "S", "CU1", number, g.gYearCode), "472.00");
    EXPECT_EQ(Offered(Db(), "P", "CU1", "T4/001", g.gYearCode), "-");
}

DA_ON_BOTH_ENGINES(BuyersReturnSetOff);
DA_ON_BOTH_ENGINES(SuppliersReturnSetOff);

}  // namespace
}  // namespace veltrano::test
