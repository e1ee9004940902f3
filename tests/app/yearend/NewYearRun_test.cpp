#include "app/yearend/NewYearRun.h"

#include "app/accounts/NoteRules.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "app/ledger/TrialBalanceExtract.h"
#include "app/reports/LedgerNotes.h"
#include "app/yearend/ArApTransfer.h"
#include "app/yearend/BalanceTransfer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <tuple>
#include <utility>

#include "business/security/boUserSecurity.h"

#include "common/Numbers.h"
#include "data/accounts/LedgerPosting.h"
#include "data/stock/StockDraws.h"
#include "data/stock/StockValue.h"
#include "data/system/ServerAdministration.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/yearend/YearEndFixture.h"
#include "tests/support/ItemsListedTwice.h"

namespace veltrano::test {
namespace {

using yearend::RunOutcome;
using yearend::RunStep;

struct Balance {
    const char* code;
    const char* category;  // "01" liabilities, "02" assets, "03" trading, "04" profit and loss
    double closing;        // credit positive
};

// The year 2007-08 of the worked example: its trial balance, open and
// settled bills, a settled and a pending order, and stock partly drawn.
class NewYearRunTest : public YearEndTest {
protected:
    void SetUp() override {
        YearEndTest::SetUp();
        if (HasFailure()) return;
        Exec(*Company(), "DELETE FROM " + Dialect::QuoteIdentifier("CategoryMaster"));
        const struct {
            const char* code;
            int crdr;
        } categories[] = {{"01", 0}, {"02", -1}, {"03", 2}, {"04", 1}};
        for (const auto& c : categories) {
            Insert(*Company(), "CategoryMaster", {{"Categorycode", c.code}, {"Categoryname", c.code},
                                                  {"Subcategorycode", "01"}, {"Subcategoryname", c.code},
                                                  {"Crdr", c.crdr}});
        }
        const Balance balances[] = {
            {"CP1", "01", 100000.00}, {"NP1", "01", 5000.00},    {"SC1", "01", 10000.00},  {"CA1", "02", -30000.00},
            {"SD1", "02", -20000.00}, {"FA1", "02", -90000.00},  {"CK1", "02", -12345.678}, {"SA1", "03", 80000.00},
            {"PU1", "03", -45000.00}, {"CS1", "03", 12345.68},   {"OP1", "03", -10000.00},
        };
        for (const Balance& b : balances) {
            Insert(*Company(), "AccountMaster",
                   {{"Categorycode", b.category}, {"Subcategorycode", "01"}, {"Accountcode", b.code},
                    {"Accounttitle", b.code}, {"Closingbal", b.closing}, {"Cbcrdr", b.closing >= 0},
                    {"Turnovercr", 500.0}, {"Turnoverdr", 250.0}});
        }
        Insert(*Company(), "Transaction", {{"Voucherno", "1"}, {"Year", 708}, {"Entryno", 1}, {"Accountno", "CA1"},
                                           {"Amount", 10.0}, {"Type", "C"}});
        Insert(*Company(), "PartyMaster", {{"PartyCode", "P1"}, {"PartyName", "Party One"}});

        // Bills: one owing 0.004 (settled), one owing 1.00 with its line.
        Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "1"}, {"Year", 708}, {"SInvID", "S1"}, {"PartyCode", "P1"},
                                             {"Total", 100.0}, {"AmountReceived", 99.996}});
        Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "2"}, {"Year", 708}, {"SInvID", "S2"}, {"PartyCode", "P1"},
                                             {"Total", 50.0}, {"AmountReceived", 49.0}});
        Insert(*Company(), "InvoiceDetail", {{"InvoiceNo", "2"}, {"Year", 708}, {"SInvItemID", "S2-1"}, {"EntryNo", 1}});
        Insert(*Company(), "PurchaseHeader", {{"PNumber", "1"}, {"Year", 708}, {"PInvID", "B1"}, {"PartyCode", "P1"},
                                              {"Total", 70.0}, {"AmountPaid", 20.0}});

        // Orders: one line of 10 received 6 + 4 (settled), one received 6.
        for (const char* po : {"PO1", "PO2"}) {
            Insert(*Company(), "PO", {{"POId", po}, {"PONo", po}});
            Insert(*Company(), "POItem", {{"POItemId", std::string(po) + "-1"}, {"POId", po}, {"Quantity", 10.0}});
        }
        Insert(*Company(), "StockItemPOItem", {{"StockItemId", "X1"}, {"POItemId", "PO1-1"}, {"Quantity", 6.0}});
        Insert(*Company(), "StockItemPOItem", {{"StockItemId", "X2"}, {"POItemId", "PO1-1"}, {"Quantity", 4.0}});
        Insert(*Company(), "StockItemPOItem", {{"StockItemId", "X3"}, {"POItemId", "PO2-1"}, {"Quantity", 6.0}});

        // Stock: receipt RA of 10 (lot LA) fully drawn; receipt RB of 10; a
        // despatch line of 15 drawing 10 from RA and 5 from RB.
        Receipt("RA", 10.0);
        Receipt("RB", 10.0);
        Insert(*Company(), "Stock", {{"StockID", "DB"}, {"DocNo", "DB"}, {"DocType", "31"}, {"Consignor", "GD1"}});
        Insert(*Company(), "StockOutward", {{"StockID", "DB"}});
        Insert(*Company(), "StockItem", {{"StockItemId", "DB-1"}, {"StockId", "DB"}, {"ItemCode", "IT1"}, {"Quantity", 15.0}});
        Insert(*Company(), "StockItemValue", {{"StockItemId", "DB-1"}, {"InvItemID", "V1"}});
        Insert(*Company(), "StockOut2In", {{"StockItemOutId", "DB-1"}, {"StockItemInId", "RA-1"}, {"Quantity", 10.0}});
        Insert(*Company(), "StockOut2In", {{"StockItemOutId", "DB-1"}, {"StockItemInId", "RB-1"}, {"Quantity", 5.0}});
        Insert(*Company(), "StockOutItemLot",
               {{"StockItemOutId", "DB-1"}, {"StockLotID", "RA-L"}, {"StockItemInId", "RA-1"}, {"Quantity", 10.0}});
        Insert(*Company(), "StockOutItemLot",
               {{"StockItemOutId", "DB-1"}, {"StockLotID", "RB-L"}, {"StockItemInId", "RB-1"}, {"Quantity", 5.0}});
    }

    void Receipt(const std::string& id, double quantity) {
        Insert(*Company(), "Stock", {{"StockID", id}, {"DocNo", id}, {"DocType", "11"}, {"Consignee", "GD1"}});
        Insert(*Company(), "StockInward", {{"StockID", id}});
        Insert(*Company(), "StockItem",
               {{"StockItemId", id + "-1"}, {"StockId", id}, {"ItemCode", "IT1"}, {"Quantity", quantity}});
        Insert(*Company(), "StockItemLot",
               {{"StockLotId", id + "-L"}, {"StockItemId", id + "-1"}, {"LotNo", id}, {"Quantity", quantity}});
    }

    static std::int64_t CountOf(Connection& db, const std::string& fromWhere, const Params& params = {}) {
        return db.Scalar("SELECT COUNT(*) FROM " + fromWhere, params).AsInt();
    }
    static std::string T(const char* name) { return Dialect::QuoteIdentifier(name); }
    // Statements that change one account of the open year.
    static std::string Closing(const char* code, double closing) {
        return "UPDATE " + T("AccountMaster") + " SET " + T("Closingbal") + " = " + NumberText(closing) + " WHERE " +
               T("Accountcode") + " = '" + code + "'";
    }
    static std::string Recoded(const char* code, const char* to) {
        return "UPDATE " + T("AccountMaster") + " SET " + T("Accountcode") + " = '" + to + "' WHERE " +
               T("Accountcode") + " = '" + code + "'";
    }

    // The open year and the system database, as they stand.
    std::string Everything() { return Fingerprint(Db()) + "--system--\n" + Fingerprint(*g.gSystemDb); }

    // The register as another session sees it (committed rows only).
    struct Register {
        bool listed = false;      // the new year is offered to open
        bool registered = false;  // some row names the new year's database
    };
    Register SeenFromOutside() {
        Connection other(g.gSystemDb->ConnectionString());
        other.Open();
        Register out;
        out.listed = CountOf(other, T("MstFY") + " f INNER JOIN " + T("Comp2FY") + " c ON f." + T("FYId") + " = c." +
                                        T("FYId") + " WHERE f." + T("Status") + " = 'A' AND c." + T("Status") +
                                        " = 'A' AND c." + T("CompanyId") + " = 'C2007001' AND f." + T("FYName") +
                                        " = '2008-2009'") > 0;
        const yearend::NextYearAddress at = yearend::AddressOfTarget(g, target);
        Recordset rs = other.Query("SELECT " + T("ConnectionString") + " FROM " + T("Comp2FY"));
        for (; !rs.Eof(); rs.MoveNext()) out.registered = out.registered || yearend::SamePlace(at, rs.Field(0).TextOr(""));
        other.Close();
        return out;
    }

    static constexpr RunStep kEverySteps[] = {RunStep::Registering, RunStep::Filled, RunStep::StockPruned,
                                              RunStep::Proving,     RunStep::Placed, RunStep::Recording};
};

TEST_P(NewYearRunTest, OpensTheNextYearWithBalancesOpenBillsPendingOrdersAndStock) {
    std::vector<std::string> progress;
    yearend::RunHooks hooks;
    hooks.progress = [&](const std::string& line) { progress.push_back(line); };
    const RunOutcome outcome = Run(hooks);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    // Each stock document as judged, receipts first (these carry no date),
    // then the running line emptied.
    EXPECT_EQ(progress, (std::vector<std::string>{"RA  ... Delete!", "RB  ... Skip!", "DB  ... Skip!", ""}));
    EXPECT_TRUE(outcome.checkFailures.empty());
    // The steps as the list shows them: the server's build opens no file,
    // keeps no saved queries and renames no work file.
    const bool file = GetParam() == DbKind::File;
    std::vector<std::string> steps{"Register New Database", "Copy current database to new database"};
    steps.push_back(file ? "Open new database" : "Create new database");
    for (const char* line : {"Update Bills Receivable", "Update Bills Payable", "Update Pending Purchase Order",
                             "Update parameter"})
        steps.push_back(line);
    if (file) steps.push_back("Update Account Master");
    for (const char* line : {"Update Net Profit", "Update Document detail"}) steps.push_back(line);
    if (file) steps.push_back("Update Queries");
    for (const char* line : {"Transfer Balance Stock", "Remove Out2In Link - StockOut2In",
                             "Remove Out2In Link - StockOutItemLot", "Remove Out2In Link - StockOutItemMfgDoc",
                             "Remove Out2In Link - StockItem", "Check new database"})
        steps.push_back(line);
    if (file) steps.push_back("Clear temp files");
    for (const char* line : {"Add the new year to the list of companies", "The new year is in the list of companies",
                             "New Financial Year Created"})
        steps.push_back(line);
    EXPECT_EQ(lines, steps);
    auto next = OpenNext(target);

    // Balances: balance-sheet accounts at their closing (at paise), NP1 with
    // the year's result, the trading and profit and loss accounts at zero
    // but for the old closing stock, which opens as the opening stock OP1
    // and leaves CK1.
    const struct {
        const char* code;
        double opening;  // credit positive
    } expected[] = {{"CP1", 100000.00}, {"NP1", 42345.68}, {"SC1", 10000.00}, {"CA1", -30000.00},
                    {"SD1", -20000.00}, {"FA1", -90000.00}, {"CK1", 0},         {"SA1", 0},
                    {"PU1", 0},         {"CS1", 0},         {"OP1", -12345.68}};
    double total = 0;
    for (const auto& e : expected) {
        Recordset rs = next->Query("SELECT * FROM " + T("AccountMaster") + " WHERE " + T("Accountcode") + " = ?",
                                   {e.code});
        ASSERT_FALSE(rs.Eof()) << e.code;
        const double opening = (rs["Obcrdr"].AsBool() ? 1 : -1) * rs["Openingbal"].AsDouble();
        EXPECT_EQ(FormatNumber(opening, "0.00"), FormatNumber(e.opening, "0.00")) << e.code;
        EXPECT_EQ(FormatNumber(rs["Closingbal"].AsDouble(), "0.00"), FormatNumber(e.opening, "0.00")) << e.code;
        EXPECT_EQ(rs["Turnovercr"].AsDouble() + rs["Turnoverdr"].AsDouble(), 0) << e.code;
        total += rs["Closingbal"].AsDouble();
    }
    EXPECT_EQ(FormatNumber(total, "0.00"), "0.00");
    EXPECT_EQ(CountOf(*next, T(Dialect(*next).PostingTable().c_str())), 0);

    // Bills: 0.004 owing is settled, 1.00 owing stays whole with its line.
    EXPECT_EQ(CountOf(*next, T("InvoiceHeader") + " WHERE " + T("SInvID") + " = 'S1'"), 0);
    Recordset kept = next->Query("SELECT * FROM " + T("InvoiceHeader") + " WHERE " + T("SInvID") + " = 'S2'");
    ASSERT_FALSE(kept.Eof());
    EXPECT_EQ(kept["Total"].AsDouble(), 50.0);
    EXPECT_EQ(kept["AmountReceived"].AsDouble(), 49.0);
    // The open invoice's line comes with it, for a return against it.
    EXPECT_EQ(CountOf(*next, T("InvoiceDetail")), 1);
    EXPECT_EQ(CountOf(*next, T("InvoiceDetail") + " WHERE " + T("SInvItemID") + " = 'S2-1'"), 1);
    EXPECT_EQ(CountOf(*next, T("PurchaseHeader")), 1);

    // Orders: received in full by two parts it goes; received 6 of 10 it
    // stays with its link.
    EXPECT_EQ(CountOf(*next, T("PO")), 1);
    EXPECT_EQ(CountOf(*next, T("PO") + " WHERE " + T("POId") + " = 'PO2'"), 1);
    EXPECT_EQ(CountOf(*next, T("POItem")), 1);
    EXPECT_EQ(CountOf(*next, T("StockItemPOItem") + " WHERE " + T("POItemId") + " = 'PO2-1'"), 1);
    EXPECT_EQ(CountOf(*next, T("StockItemPOItem")), 1);

    // Stock: RA drawn in full goes with its lot; the despatch keeps 5 from RB.
    EXPECT_EQ(CountOf(*next, T("Stock") + " WHERE " + T("StockID") + " = 'RA'"), 0);
    EXPECT_EQ(CountOf(*next, T("StockItemLot") + " WHERE " + T("StockLotId") + " = 'RA-L'"), 0);
    EXPECT_EQ(CountOf(*next, T("StockOutItemLot")), 1);
    EXPECT_EQ(next->Scalar("SELECT " + T("Quantity") + " FROM " + T("StockItem") + " WHERE " + T("StockItemId") +
                           " = 'DB-1'")
                  .AsDouble(),
              5.0);
    EXPECT_EQ(CountOf(*next, T("StockOut2In")), 1);
    const std::string balance = "SELECT SUM(" + T("BalanceQty") + ") FROM " + T("OverallStockWithRGNonRGBrkup");
    EXPECT_EQ(next->Scalar(balance).AsDouble(), 5.0);
    EXPECT_EQ(Db().Scalar(balance).AsDouble(), 5.0);

    // The new year's dates and no successor; the open year names it.
    Recordset par = next->Query("SELECT * FROM " + T("Par"));
    EXPECT_EQ(par["financialyearfrom"].AsDate().Iso().substr(0, 10), "2008-04-01");
    EXPECT_EQ(par["financialyearto"].AsDate().Iso().substr(0, 10), "2009-03-31");
    EXPECT_EQ(par["NextFYDB"].TextOr(""), "");
    next->Close();
    EXPECT_EQ(Db().Scalar("SELECT " + T("NextFYDB") + " FROM " + T("Par")).TextOr(""), outcome.nextFyDb);
    EXPECT_EQ(g.gNextFYDB, outcome.nextFyDb);
    EXPECT_EQ(outcome.nextFyDb.find("assword"), std::string::npos);
    EXPECT_EQ(yearend::TargetTextOf(outcome.nextFyDb), target);

    // Registered: the year F200809001 and one company-year of this kind.
    Connection& system = *g.gSystemDb;
    EXPECT_EQ(system.Scalar("SELECT " + T("FYName") + " FROM " + T("MstFY") + " WHERE " + T("FYId") + " = 'F200809001'")
                  .TextOr(""),
              "2008-2009");
    Recordset year = system.Query("SELECT * FROM " + T("Comp2FY") + " WHERE " + T("FYId") + " = 'F200809001'");
    ASSERT_EQ(year.RecordCount(), 1);
    EXPECT_EQ(year["DBType"].TextOr(""), GetParam() == DbKind::File ? "ACC" : "SQL");
    EXPECT_EQ(year["CompanyId"].TextOr(""), "C2007001");
    EXPECT_EQ(year["ConnectionString"].TextOr(""), outcome.nextFyDb);

    // Made again: the old next year is kept aside, the register row reused.
    const RunOutcome again = Run();
    ASSERT_TRUE(again.ok) << again.message;
    EXPECT_EQ(CountOf(system, T("Comp2FY") + " WHERE " + T("FYId") + " = 'F200809001'"), 1);
    EXPECT_EQ(CountOf(system, T("MstFY")), 2);
    EXPECT_TRUE(NextExists(GetParam() == DbKind::File ? target + ".bak" : target + "_bak"));
}

// The settled stock documents stay behind with every row hanging on them,
// whatever kind of row it is; what stays keeps its lines, lots,
// manufacturer's documents, values and the draws on what stayed.
// The stock the new year opens with stands at the cost it closed at, though
// the bill its cost was read from (paid, so left behind) is gone: RB's 10
// were billed at 101.10 with VAT 10.00 and a surcharge of 1.00 on it, both
// posted to the tax account, so they cost 100.00 each.
// The old closing stock S (CS1's credit at paise) opens as OP1's debit and
// CK1 gives it up, whatever else the stock accounts hold; without OP1 or CK1,
// or with CS1 no credit, nothing moves and the lines say so. Every opening
// is balanced, and the proof agrees with the rule (the run is made).
TEST_P(NewYearRunTest, TheOldClosingStockOpensAsTheNewYearsOpeningStock) {
    const std::string advice = yearend::kClosingStockAdvice;
    const struct {
        const char* name;
        std::vector<std::string> changes;  // to the open year, which still balances
        double op1, ck1;  // the new year's openings, credit positive
        std::vector<std::string> notes;
    } cases[] = {
        {"journal agreed", {}, -12345.68, 0, {}},
        {"CK1 short of CS1", {Closing("CK1", -12000), Closing("CA1", -30345.678)}, -12345.68, 345.68,
         {"Balance of Closing Stock Account (Asset) - CK1 - does not match with CS1 (Trading Account)!", advice}},
        {"CS1 not credited", {Closing("CS1", 0), Closing("SA1", 92345.68)}, 0, -12345.68,
         {"Balance of Closing Stock Account - CS1 - is either zero or in debit!",
          "Balance of Closing Stock Account (Asset) - CK1 - does not match with CS1 (Trading Account)!", advice}},
        {"OP1 missing", {Recoded("OP1", "OP9")}, 0, -12345.68,
         {"Opening Stock Account - OP1 - does not exist!",
          "The closing stock of 12,345.68 is not carried as the new year's opening stock: it needs both accounts OP1 "
          "and CK1."}},
        {"CK1 missing", {Recoded("CK1", "CK9")}, 0, 0,
         {"Closing Stock Account - CK1 - does not exist!",
          "The closing stock of 12,345.68 is not carried as the new year's opening stock: it needs both accounts OP1 "
          "and CK1.",
          advice}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransactionGuard change(Db());
        for (const std::string& sql : c.changes) Db().Execute(sql);
        const yearend::Openings openings = yearend::OpeningsOf({&Db(), ""});
        change.Rollback();
        const auto figure = [&](const char* code) {
            const auto found = openings.byAccount.find(code);
            return found == openings.byAccount.end() ? 0.0 : found->second;
        };
        EXPECT_EQ(FormatNumber(figure("OP1"), "0.00"), FormatNumber(c.op1, "0.00"));
        EXPECT_EQ(FormatNumber(figure("CK1"), "0.00"), FormatNumber(c.ck1, "0.00"));
        EXPECT_EQ(figure("CS1"), 0);
        std::int64_t total = 0;
        for (const auto& [code, opening] : openings.byAccount) total += ToPaise(opening);
        EXPECT_EQ(total, 0);
        EXPECT_EQ(openings.notes, c.notes);
    }
    // The run's status list and its proof follow the rule.
    for (const std::string& sql : cases[1].changes) Exec(*Company(), sql);
    const RunOutcome outcome = Run();
    ASSERT_TRUE(outcome.ok) << outcome.message;
    const auto mismatch = std::find(lines.begin(), lines.end(),
                                    "Balance of Closing Stock Account (Asset) - CK1 - does not match with CS1 (Trading Account)!");
    ASSERT_NE(mismatch, lines.end());
    ASSERT_NE(mismatch + 1, lines.end());
    EXPECT_EQ(*(mismatch + 1), advice);
    auto next = OpenNext(target);
    EXPECT_EQ(FormatNumber(next->Scalar("SELECT \"Closingbal\" FROM \"AccountMaster\" WHERE \"Accountcode\" = 'OP1'")
                               .AsDouble(),
                           "0.00"),
              "-12345.68");
    next->Close();
}

TEST_P(NewYearRunTest, TheCarriedStockOpensAtTheCostItClosedAt) {
    Insert(*Company(), "SalesTaxMaster",
           {{"TaxID", "VP"}, {"SalesTax", "VAT 1%"}, {"Rate", 1.0}, {"PostTxn", "Y"}, {"PostTxnAccCode", "CA1"}});
    Insert(*Company(), "PurchaseHeader", {{"PNumber", "9"}, {"Year", 708}, {"PInvID", "B9"}, {"PartyCode", "P1"},
                                          {"SalesTaxId", "VP"}, {"SalesTaxRate", 10.0}, {"STSurcharge", 1.0},
                                          {"Total", 1011.0}, {"AmountPaid", 1011.0}});
    Insert(*Company(), "PurchaseDetail", {{"PNumber", "9"}, {"Year", 708}, {"EntryNo", 1}, {"PInvItemID", "B9-1"},
                                          {"StockItemID", "RB-1"}, {"Quantity", 10.0}});
    Insert(*Company(), "StockItemValue", {{"StockItemId", "RB-1"}, {"InvItemID", "B9-1"}, {"Quantity", 10.0},
                                          {"BeforeTaxRate", 100.0}, {"AfterTaxRate", 101.0}, {"NetRate", 101.1},
                                          {"SalesTaxID", "VP"}});
    const std::string cost = "SELECT " + T("CostRate") + " FROM " + T("StockLineRate") + " WHERE " + T("StockItemId") +
                             " = 'RB-1'";
    EXPECT_NEAR(Db().Scalar(cost).AsDouble(), 100.0, 1e-9);
    const RunOutcome outcome = Run();
    ASSERT_TRUE(outcome.ok) << outcome.message;
    auto next = OpenNext(target);
    EXPECT_EQ(CountOf(*next, T("PurchaseHeader") + " WHERE " + T("PNumber") + " = '9'"), 0);
    // A bill paid in full leaves its lines behind with it.
    EXPECT_EQ(CountOf(*next, T("PurchaseDetail")), 0);
    EXPECT_NEAR(next->Scalar(cost).AsDouble(), 100.0, 1e-9);
}

// The services office's open notes: two debit notes and a credit note on a
// customer stand in the new year's receivables as the AR/AP run would carry
// them (the credit note as an advance, in the ageing all the same), the
// ageing agrees with the customer's ledger, and that run, run next, finds
// nothing to change.
TEST_P(NewYearRunTest, TheNewYearCarriesTheOpenNotesAsTheArApRunDoes) {
    Insert(*Company(), "CategoryMaster", {{"Categorycode", "21"}, {"Categoryname", "Debtors"},
                                          {"Subcategorycode", "01"}, {"Subcategoryname", "Debtors"},
                                          {"Crdr", -1}, {"Accounttype", 3}});
    // The customer owes what its open notes leave: 5,000.00 + 2,003.40 - 700.00.
    Insert(*Company(), "AccountMaster", {{"Categorycode", "21"}, {"Subcategorycode", "01"}, {"Accountcode", "CU1"},
                                         {"Accounttitle", "Customer"}, {"Closingbal", -6303.40}, {"Cbcrdr", false}});
    Insert(*Company(), "AccountMaster", {{"Categorycode", "01"}, {"Subcategorycode", "01"}, {"Accountcode", "SR1"},
                                         {"Accounttitle", "Service Income Reserve"}, {"Closingbal", 6303.40},
                                         {"Cbcrdr", true}});
    const struct {
        const char* no;
        bool credit;
        double adjustable, adjusted;
    } notes[] = {{"DN1", false, 5000.00, 0}, {"DN2", false, 2303.40, 300.00}, {"CN1", true, 700.00, 0},
                 {"DN3", false, 100.00, 100.00}};
    for (const auto& n : notes) {
        Insert(*Company(), "CrDrNoteHdr",
               {{"VoucherNo", n.no}, {"Year", 708}, {"VoucherDate", SqlDate::Ymd(2008, 3, 20)}, {"AccountCode", "CU1"},
                {"againstcode", "SA1"}, {"CrDr", n.credit}, {"Total", n.adjustable}, {"AdjustableAmt", n.adjustable},
                {"AdjustedAmt", n.adjusted}});
    }
    const RunOutcome outcome = Run();
    ASSERT_TRUE(outcome.ok) << outcome.message;
    const auto carried = [&] {
        auto next = OpenNext(target);
        std::vector<std::string> out;
        Recordset rs = next->Query("SELECT " + T("InvoiceNo") + ", " + T("Year") + ", " + T("PendingAmount") + " FROM " +
                                   T("AccRcbl") + " WHERE " + T("AccountCode") + " = 'CU1' ORDER BY " + T("InvoiceNo"));
        for (; !rs.Eof(); rs.MoveNext()) {
            out.push_back(rs.Field(0).AsText() + "/" + rs.Field(1).AsText() + " " + NumberText(rs.Field(2).AsDouble()));
        }
        Recordset adv = next->Query("SELECT " + T("VoucherNo") + ", " + T("Amount") + " FROM " + T("Advances"));
        for (; !adv.Eof(); adv.MoveNext()) {
            out.push_back("advance " + adv.Field(0).AsText() + " " + NumberText(adv.Field(1).AsDouble()));
        }
        return out;
    };
    const std::vector<std::string> expected{"CN1/708 -700", "DN1/708 5000", "DN2/708 2003.4", "advance CN1 700"};
    EXPECT_EQ(carried(), expected);
    PartiesNoteCriteria customer;
    customer.yearCode = 809;
    customer.upto = *Date::FromParts(2009, 3, 31);
    customer.account = "CU1";
    EXPECT_EQ(PartiesLedgerNote(*OpenNext(target), customer),
              LedgerNote{"Ledger balance of the accounts listed: 6,303.40 Dr"});

    yearend::TransferRequest request;
    request.target = GetParam() == DbKind::File ? target : std::string();
    const yearend::TransferOutcome arap = yearend::RunArApTransfer(g, request, {});
    ASSERT_TRUE(arap.ok) << arap.message;
    EXPECT_EQ(carried(), expected);

    // In the new year the credit note is set against a new invoice of
    // 1,000.00: the invoice stands open at 300.00 and the ageing still
    // agrees with the ledger.
    auto next = OpenNext(target);
    next->Execute("INSERT INTO " + T("InvoiceHeader") + " (" + T("InvoiceNo") + ", " + T("Year") + ", " + T("SInvID") +
                      ", " + T("InvoiceDate") + ", " + T("InvoiceType") + ", " + T("PartyCode") + ", " + T("Total") +
                      ", " + T("AmountReceived") + ") VALUES ('N1', 809, 'SN1', ?, '41', 'CU1', 1000, 700)",
                  {SqlDate::Ymd(2008, 5, 1)});
    next->Execute("INSERT INTO " + Dialect::QuoteIdentifier(Dialect(*next).PostingTable()) + " (" + T("Voucherno") + ", " + T("Year") + ", " +
                      T("Entryno") + ", " + T("Date") + ", " + T("Accountno") + ", " + T("Amount") + ", " + T("Crdr") +
                      ", " + T("Type") + ") VALUES ('N1', 809, 1, ?, 'CU1', 1000, ?, 'S')",
                  {SqlDate::Ymd(2008, 5, 1), false});
    next->Execute("UPDATE " + T("Advances") + " SET " + T("TransType") + " = 'S', " + T("PendingVoucherNo") + " = 'N1', " +
                  T("PVoucherYear") + " = 809 WHERE " + T("VoucherNo") + " = 'CN1'");
    EXPECT_EQ(PartiesLedgerNote(*next, customer), LedgerNote{"Ledger balance of the accounts listed: 7,303.40 Dr"});
}

// Entries made in the old year after the new year exists, each followed by
// the balance and AR/AP transfers run again: the new year then opens as a
// first run on the old year as it stands would open it, and its balance
// sheet has no difference.
TEST_P(NewYearRunTest, EachTransferRunAgainAfterALateEntryOpensTheYearAsAFirstRunWould) {
    Insert(*Company(), "CategoryMaster", {{"Categorycode", "21"}, {"Categoryname", "Debtors"},
                                          {"Subcategorycode", "01"}, {"Subcategoryname", "Debtors"},
                                          {"Crdr", -1}, {"Accounttype", 3}});
    Insert(*Company(), "AccountMaster", {{"Categorycode", "21"}, {"Subcategorycode", "01"}, {"Accountcode", "CU1"},
                                         {"Accounttitle", "Customer"}});
    ASSERT_TRUE(Run().ok);
    const std::string nextFyDb = g.gNextFYDB;
    const std::string first = target;

    // What a year opens with: balances, open bills, advances and stock.
    const auto openings = [&](const std::string& name) {
        auto next = OpenNext(name);
        std::vector<std::string> out;
        std::int64_t difference = 0;
        Recordset a = next->Query("SELECT " + T("Accountcode") + ", " + T("Openingbal") + ", " + T("Obcrdr") +
                                  " FROM " + T("AccountMaster") + " ORDER BY " + T("Accountcode"));
        for (; !a.Eof(); a.MoveNext()) {
            const double signed_ = a.Field(2).AsBool() ? a.Field(1).AsDouble() : -a.Field(1).AsDouble();
            difference += ToPaise(signed_);
            out.push_back(a.Field(0).AsText() + " " + NumberText(signed_));
        }
        out.push_back("difference " + NumberText(FromPaise(difference)));
        for (const char* sql : {"SELECT \"InvoiceNo\", \"Year\", \"InvoiceType\", \"Total\", \"AmountReceived\""
                                " FROM \"InvoiceHeader\" ORDER BY 1, 2",
                                "SELECT \"PNumber\", \"Year\", \"InvoiceType\", \"Total\", \"AmountPaid\""
                                " FROM \"PurchaseHeader\" ORDER BY 1, 2",
                                "SELECT \"VoucherNo\", \"Year\", \"AccountNo\", \"CrDr\", \"Amount\""
                                " FROM \"Advances\" ORDER BY 1, 2",
                                "SELECT \"InvoiceNo\", \"Year\", \"PendingAmount\" FROM \"AccRcbl\" ORDER BY 1, 2",
                                "SELECT \"ItemCode\", \"Consignee\", \"BalanceQty\" FROM"
                                " \"OverallStockWithRGNonRGBrkup\" ORDER BY 1, 2",
                                "SELECT \"StockItemId\", \"StockId\", \"Quantity\" FROM \"StockItem\" ORDER BY 1",
                                "SELECT \"StockLotId\", \"StockItemId\", \"Quantity\" FROM \"StockItemLot\""
                                " ORDER BY 1",
                                "SELECT \"StockItemId\", \"InvItemID\", \"BeforeTaxRate\" FROM \"StockItemValue\""
                                " ORDER BY 1, 2"}) {
            Recordset rs = next->Query(sql);
            for (; !rs.Eof(); rs.MoveNext()) {
                std::string row;
                for (int i = 0; i < rs.FieldCount(); ++i) row += rs.Field(i).TextOr("-") + " ";
                out.push_back(row);
            }
        }
        return out;
    };
    std::string typedNote;  // the number the note screen's rules gave
    // A late voucher's two postings, through the posting routine.
    int lateVouchers = 0;
    const auto post = [&](const char* debit, const char* credit, double amount) {
        Connection& books = *Company()->Connection();
        TransactionGuard late(books);
        const std::string voucher = "J3/9" + std::to_string(++lateVouchers);
        const Date day = *Date::FromParts(2008, 3, 30);
        ledger::PostToLedger(books, 708, voucher, day, 1, 1, amount, debit, "J", false, "");
        ledger::PostToLedger(books, 708, voucher, day, 2, 2, amount, credit, "J", true, "");
        late.Commit();
    };
    const struct {
        const char* name;
        std::function<void()> enter;
    } entries[] = {
        {"journal", [&] { post("CA1", "SA1", 500.00); }},
        {"invoice",
         [&] {
             Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "9"}, {"Year", 708}, {"SInvID", "S9"},
                                                  {"InvoiceDate", SqlDate::Ymd(2008, 3, 30)}, {"InvoiceType", "41"},
                                                  {"PartyCode", "CU1"}, {"Total", 11236.00}, {"AmountReceived", 0.0}});
             post("CU1", "SA1", 11236.00);
         }},
        // A supplier's bill for services, nothing received on it.
        {"purchase bill",
         [&] {
             Insert(*Company(), "PurchaseHeader", {{"PNumber", "11"}, {"Year", 708}, {"PInvID", "PB11"},
                                                   {"PNumberDate", SqlDate::Ymd(2008, 3, 30)}, {"InvoiceType", "22"},
                                                   {"PartyCode", "CU1"}, {"Total", 4500.00}, {"AmountPaid", 0.0}});
             post("PU1", "CU1", 4500.00);
         }},
        {"receipt",
         [&] {
             Insert(*Company(), "CashHeader", {{"VoucherNo", "R9"}, {"Year", 708},
                                               {"VoucherDate", SqlDate::Ymd(2008, 3, 31)}, {"AccountCode", "CA1"}});
             Insert(*Company(), "CashDetail", {{"VoucherNo", "R9"}, {"Year", 708}, {"EntryNo", 1}, {"AccountNo", "CU1"},
                                               {"TransType", "N"}, {"Amount", 3000.00}, {"CrDr", true}});
             post("CA1", "CU1", 3000.00);
         }},
        {"note",
         [&] {
             Insert(*Company(), "CrDrNoteHdr", {{"VoucherNo", "DN9"}, {"Year", 708},
                                                {"VoucherDate", SqlDate::Ymd(2008, 3, 31)}, {"AccountCode", "CU1"},
                                                {"againstcode", "SA1"}, {"CrDr", false}, {"AdjustableAmt", 250.00}});
             post("CU1", "SA1", 250.00);
         }},
        // A debit note typed at the note screen's rules on a desk that logged
        // in before the next year was made: saved, and the clerk told.
        {"note on a desk logged in before",
         [&] {
             g.gNextFYDB.clear();
             NoteRules note(g, NoteKind{false, false});
             note.mode = FormMode::New;
             note.header.date = *Date::FromParts(2008, 3, 31);
             note.header.party = "CU1";
             note.header.against = "SA1";
             note.Model().SetMaxRows(1);
             const int row = note.AppendRow();
             note.Write(ncol::kType, row, "N");
             note.Write(ncol::kAmount, row, "400.00");
             note.CalculateTotals(true);
             note.DateLeft();
             prompt.Clear();
             ASSERT_TRUE(note.Ok()) << prompt.LastMessage();
             typedNote = note.SavedVoucherNo();
             const std::string told = ZRTRANS::LateEntryNote(g);
             ASSERT_FALSE(told.empty());
             bool said = false;
             for (const auto& e : prompt.Entries()) said = said || e.text == told;
             EXPECT_TRUE(said);
         }},
        // Goods bought on a bill: the save copies the receipt and its bill
        // into the next year at once, as the receipt screen's save does.
        {"stock receipt",
         [&] {
             Receipt("RL", 7.0);
             Insert(*Company(), "StockItemValue", {{"StockItemId", "RL-1"}, {"InvItemID", "PL-01001"},
                                                   {"Quantity", 7.0}, {"BeforeTaxRate", 100.0},
                                                   {"AfterTaxRate", 100.0}, {"NetRate", 100.0}});
             Insert(*Company(), "PurchaseHeader", {{"PNumber", "9"}, {"Year", 708}, {"PInvID", "PL"},
                                                   {"PNumberDate", SqlDate::Ymd(2008, 3, 31)}, {"PartyCode", "CU1"},
                                                   {"Total", 700.00}, {"AmountPaid", 0.0}});
             post("PU1", "CU1", 700.00);
             for (const auto& [kind, id] : {std::pair{ZRTRANS::NextYearDocument::StockReceipt, "RL"},
                                            std::pair{ZRTRANS::NextYearDocument::PurchaseInvoice, "PL"}}) {
                 const ZRTRANS::NextYearCopyOutcome copied = ZRTRANS::CopyToNextYear(g, kind, id);
                 ASSERT_TRUE(copied.ok) << copied.message;
                 EXPECT_GT(copied.rowsCopied, 0);
             }
         }},
        // Money taken on account, carried as an advance; then, late again,
        // set against a bill of the customer, which the advance may no
        // longer stand beside.
        {"receipt on account",
         [&] {
             Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "10"}, {"Year", 708}, {"SInvID", "S10"},
                                                  {"InvoiceDate", SqlDate::Ymd(2008, 3, 29)}, {"InvoiceType", "41"},
                                                  {"PartyCode", "CU1"}, {"Total", 5000.00}, {"AmountReceived", 0.0}});
             post("CU1", "SA1", 5000.00);
             Insert(*Company(), "CashHeader", {{"VoucherNo", "R8"}, {"Year", 708},
                                               {"VoucherDate", SqlDate::Ymd(2008, 3, 30)}, {"AccountCode", "CA1"}});
             Insert(*Company(), "CashDetail", {{"VoucherNo", "R8"}, {"Year", 708}, {"EntryNo", 1}, {"AccountNo", "CU1"},
                                               {"TransType", "N"}, {"Amount", 2000.00}, {"CrDr", true}});
             post("CA1", "CU1", 2000.00);
         }},
        {"receipt on account set against a bill",
         [&] {
             Exec(*Company(), "UPDATE " + T("CashDetail") + " SET " + T("TransType") + " = 'S', " +
                                  T("pendingvoucherno") + " = '10', " + T("PVoucherYear") + " = 708 WHERE " +
                                  T("VoucherNo") + " = 'R8'");
             Exec(*Company(), "UPDATE " + T("InvoiceHeader") + " SET " + T("AmountReceived") + " = 2000 WHERE " +
                                  T("InvoiceNo") + " = '10'");
         }},
        // Documents deleted after the transfers carried them.
        {"note deleted at its screen",
         [&] {
             const int level = g.gUserLevel;
             g.gUserLevel = 1;  // a clerk who may delete
             NoteRules note(g, NoteKind{false, false});
             note.mode = FormMode::Delete;
             ASSERT_TRUE(note.DisplayHeader(typedNote)) << prompt.LastMessage();
             prompt.QueueInput("typed twice");
             const bool deleted = note.Ok();
             g.gUserLevel = level;
             ASSERT_TRUE(deleted) << prompt.LastMessage();
         }},
        {"invoice deleted",
         [&] {
             Exec(*Company(), "DELETE FROM " + T("InvoiceHeader") + " WHERE " + T("InvoiceNo") + " = '9'");
             post("SA1", "CU1", 11236.00);
         }},
        {"purchase bill deleted",
         [&] {
             Exec(*Company(), "DELETE FROM " + T("PurchaseHeader") + " WHERE " + T("PInvID") + " = 'PB11'");
             post("CU1", "PU1", 4500.00);
         }},
        {"receipt deleted",
         [&] {
             for (const char* table : {"CashDetail", "CashHeader"})
                 Exec(*Company(), "DELETE FROM " + T(table) + " WHERE " + T("VoucherNo") + " = 'R9'");
             post("CU1", "CA1", 3000.00);
         }},
    };
    int copies = 0;
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.name);
        entry.enter();
        g.gNextFYDB = nextFyDb;
        target = first;
        yearend::TransferRequest request;
        request.target = GetParam() == DbKind::File ? first : std::string();
        for (const auto& transfer : {yearend::RunBalanceTransfer, yearend::RunArApTransfer}) {
            const yearend::TransferOutcome outcome = transfer(g, request, {});
            ASSERT_TRUE(outcome.ok) << outcome.message;
        }
        const std::vector<std::string> rerun = openings(first);
        // Each bill, note and sum on account stands in the next year's
        // receivables once.
        EXPECT_EQ(ItemsListedTwice(*OpenNext(first), "AccRcbl"), std::vector<std::string>{});
        if (std::string(entry.name) == "note on a desk logged in before") {
            // It stands open in the next year's receivables.
            ASSERT_FALSE(typedNote.empty());
            EXPECT_NE(std::find(rerun.begin(), rerun.end(), typedNote + " 708 400 "), rerun.end());
        }
        if (std::string(entry.name) == "stock receipt") {
            // The late goods are in the next year, with their lot and value.
            for (const char* row : {"RL-1 RL ", "RL-L RL-1 ", "RL-1 PL-01001 "}) {
                EXPECT_NE(std::find_if(rerun.begin(), rerun.end(), [&](const std::string& r) { return r.rfind(row, 0) == 0; }),
                          rerun.end())
                    << row;
            }
        }

        target = GetParam() == DbKind::File ? (folder / ("copy" + std::to_string(++copies) + ".db")).string()
                                            : first + "_c" + std::to_string(++copies);
        const RunOutcome copy = Run();
        const std::string copyName = target;
        target = first;
        g.gNextFYDB = nextFyDb;
        ASSERT_TRUE(copy.ok) << copy.message;
        // The copy took the year's registration and the books' record of
        // their next year; the next entry goes to the first.
        Exec(*System(), "UPDATE " + T("Comp2FY") + " SET " + T("ConnectionString") + " = ? WHERE " + T("Comp2FYId") +
                            " <> 'CF0001'",
             {nextFyDb});
        Exec(*Company(), "UPDATE " + T("Par") + " SET " + T("NextFYDB") + " = ?", {nextFyDb});
        EXPECT_EQ(rerun, openings(copyName));
        EXPECT_NE(std::find(rerun.begin(), rerun.end(), "difference 0"), rerun.end());
        if (GetParam() == DbKind::Server) SharedPgCluster().DropDatabase(copyName);
    }
}

// Goods a buyer sent back stand at the rates of what his despatch drew (100
// before tax, 105 after), not at his own (150 and 157.50), and the new year,
// which no longer holds that despatch, opens them at the same rates.
TEST_P(NewYearRunTest, ABuyersReturnOpensAtTheRatesItClosedAt) {
    const auto stock = [&](const char* id, const char* type, const char* from, const char* to, int day) {
        Insert(*Company(), "Stock", {{"StockID", id}, {"DocNo", id}, {"DocType", type}, {"Consignor", from},
                                     {"Consignee", to}, {"DocDate", SqlDate::Ymd(2007, 5, day)}});
        Insert(*Company(), type[0] == '1' ? "StockInward" : "StockOutward", {{"StockID", id}});
    };
    const auto line = [&](const std::string& id, const char* doc, double qty, double before, double after) {
        Insert(*Company(), "StockItem", {{"StockItemId", id}, {"StockId", doc}, {"ItemCode", "IT1"}, {"Quantity", qty}});
        if (before > 0)
            Insert(*Company(), "StockItemValue", {{"StockItemId", id}, {"InvItemID", id}, {"Quantity", qty},
                                                  {"BeforeTaxRate", before}, {"AfterTaxRate", after},
                                                  {"NetRate", after}});
    };
    stock("RS", "11", "SP1", "GD1", 1);
    line("RS-1", "RS", 4, 100.0, 105.0);
    stock("DS", "34", "GD1", "BY1", 2);
    line("DS-1", "DS", 4, 0, 0);
    Insert(*Company(), "StockOut2In", {{"StockItemOutId", "DS-1"}, {"StockItemInId", "RS-1"}, {"Quantity", 4.0}});
    stock("RR", "16", "BY1", "GD1", 3);
    line("RR-1", "RR", 2, 150.0, 157.5);
    const std::string rates = "SELECT " + T("BeforeTaxRate") + ", " + T("AfterTaxRate") + " FROM " +
                              T("StockLineRate") + " WHERE " + T("StockItemId") + " = 'RR-1'";
    const auto expectRates = [&](Connection& db, const char* year) {
        Recordset rs = db.Query(rates);
        ASSERT_FALSE(rs.Eof()) << year;
        EXPECT_NEAR(rs.Field(0).DoubleOr(-1), 100.0, 1e-9) << year;
        EXPECT_NEAR(rs.Field(1).DoubleOr(-1), 105.0, 1e-9) << year;
    };
    expectRates(Db(), "closing");
    const RunOutcome outcome = Run();
    ASSERT_TRUE(outcome.ok) << outcome.message;
    auto next = OpenNext(target);
    EXPECT_EQ(CountOf(*next, T("Stock") + " WHERE " + T("StockID") + " = 'DS'"), 0);
    expectRates(*next, "opening");
}

TEST_P(NewYearRunTest, SettledStockStaysBehindWithEverythingHangingOnIt) {
    auto document = [&](const std::string& id, const char* type, const char* side) {
        Insert(*Company(), "Stock", {{"StockID", id}, {"DocNo", id}, {"DocType", type}, {side, "GD1"}});
        Insert(*Company(), type[0] == '1' ? "StockInward" : "StockOutward", {{"StockID", id}});
    };
    auto line = [&](const std::string& id, const std::string& doc, double quantity) {
        Insert(*Company(), "StockItem", {{"StockItemId", id}, {"StockId", doc}, {"ItemCode", "IT1"}, {"Quantity", quantity}});
    };
    auto draw = [&](const std::string& out, const std::string& in, double quantity) {
        Insert(*Company(), "StockOut2In", {{"StockItemOutId", out}, {"StockItemInId", in}, {"Quantity", quantity}});
    };
    // RC: one line drawn in full, one not drawn, so it stays; DC draws the
    // first. RE: a receipt of no lines. RD: drawn in full by DD alone, under
    // a manufacturer's document. DN: a despatch drawing nothing.
    document("RC", "11", "Consignee");
    line("RC-1", "RC", 10);
    line("RC-2", "RC", 4);
    Insert(*Company(), "StockItemLot", {{"StockLotId", "RC-L"}, {"StockItemId", "RC-1"}, {"LotNo", "RC"}, {"Quantity", 10.0}});
    document("RE", "11", "Consignee");
    document("RD", "11", "Consignee");
    line("RD-1", "RD", 6);
    Insert(*Company(), "StockItemLot", {{"StockLotId", "RD-L"}, {"StockItemId", "RD-1"}, {"LotNo", "RD"}, {"Quantity", 6.0}});
    for (const auto& [doc, in, lot] : {std::tuple{"MD-D", "RD-1", "RD-L"}, std::tuple{"MD-B", "RB-1", "RB-L"}}) {
        Insert(*Company(), "StockItemMfgDoc", {{"StockMfgDocId", doc}, {"StockItemId", in}});
        Insert(*Company(), "StockItemMfgDocLot", {{"StockMfgDocId", doc}, {"StockLotId", lot}, {"Quantity", 1.0}});
    }
    document("DC", "31", "Consignor");
    line("DC-1", "DC", 10);
    draw("DC-1", "RC-1", 10);
    Insert(*Company(), "StockOutItemLot",
           {{"StockItemOutId", "DC-1"}, {"StockLotID", "RC-L"}, {"StockItemInId", "RC-1"}, {"Quantity", 10.0}});
    document("DD", "31", "Consignor");
    line("DD-1", "DD", 6);
    draw("DD-1", "RD-1", 6);
    Insert(*Company(), "StockOutItemLot",
           {{"StockItemOutId", "DD-1"}, {"StockLotID", "RD-L"}, {"StockItemInId", "RD-1"}, {"Quantity", 6.0}});
    document("DN", "31", "Consignor");
    line("DN-1", "DN", 3);
    const struct {
        const char* out;
        const char* doc;
        const char* in;
    } mfgDraws[] = {{"DD-1", "MD-D", "RD-1"}, {"DB-1", "MD-B", "RB-1"}, {"DC-1", "MD-D", "RD-1"}};
    for (const auto& d : mfgDraws) {
        Insert(*Company(), "StockOutItemMfgDoc",
               {{"StockItemOutId", d.out}, {"StockMfgDocId", d.doc}, {"StockItemInId", d.in}, {"Quantity", 1.0}});
    }
    // MT: a transfer to another godown drawing RT in full, not yet received,
    // goes on in transit with RT and its value. MR: one drawing RR in full,
    // received by RI, stays behind with RR; RI holds the goods.
    document("RT", "14", "Consignee");
    line("RT-1", "RT", 5);
    document("MT", "36", "Consignor");
    line("MT-1", "MT", 5);
    draw("MT-1", "RT-1", 5);
    // Transfer `out` of `qty` drawn from line `from`, received by `in`.
    auto received = [&](const std::string& out, const std::string& from, const std::string& in, double qty) {
        document(out, "36", "Consignor");
        line(out + "-1", out, qty);
        draw(out + "-1", from, qty);
        document(in, "13", "Consignee");
        line(in + "-1", in, qty);
        Exec(*Company(), "UPDATE " + T("StockInward") + " SET " + T("OutwardStockID") + " = ? WHERE " + T("StockID") + " = ?",
             {Value(out), Value(in)});
    };
    document("RR", "11", "Consignee");
    line("RR-1", "RR", 3);
    received("MR", "RR-1", "RI", 3);
    // MS: a transfer drawing on RS, which stays, received by RJ, whose goods
    // DJ took on: the transfer goes on, so its inward goes with it (else the
    // new year would take the goods for still on the way), and DJ with RJ.
    document("RS", "11", "Consignee");
    line("RS-1", "RS", 8);
    received("MS", "RS-1", "RJ", 3);
    document("DJ", "31", "Consignor");
    line("DJ-1", "DJ", 3);
    draw("DJ-1", "RJ-1", 3);
    for (const auto& [line, value] : {std::pair{"RB-1", "V2"}, std::pair{"RD-1", "V3"}, std::pair{"DD-1", "V4"},
                                      std::pair{"RT-1", "V5"}, std::pair{"RR-1", "V6"}}) {
        Insert(*Company(), "StockItemValue", {{"StockItemId", line}, {"InvItemID", value}});
    }

    const RunOutcome outcome = Run();
    ASSERT_TRUE(outcome.ok) << outcome.message;
    auto next = OpenNext(target);
    // The rows of a table, each its key's columns joined by "/", sorted.
    auto rows = [&](const char* table, std::initializer_list<const char*> key) {
        std::string columns;
        for (const char* c : key) columns += (columns.empty() ? "" : ", ") + T(c);
        std::vector<std::string> out;
        for (Recordset rs = next->Query("SELECT " + columns + " FROM " + T(table)); !rs.Eof(); rs.MoveNext()) {
            std::string row;
            for (int i = 0; i < rs.FieldCount(); ++i) row += (i ? "/" : "") + rs.Field(i).TextOr("");
            out.push_back(row);
        }
        std::sort(out.begin(), out.end());
        std::string text;
        for (const std::string& row : out) text += (text.empty() ? "" : " ") + row;
        return text;
    };
    const struct {
        const char* table;
        std::initializer_list<const char*> key;
        const char* kept;
    } expected[] = {
        {"Stock", {"StockID"}, "DB DC DJ MS MT RB RC RI RJ RS RT"},
        {"StockInward", {"StockID"}, "RB RC RI RJ RS RT"},
        {"StockOutward", {"StockID"}, "DB DC DJ MS MT"},
        {"StockItem", {"StockItemId", "Quantity"}, "DB-1/5 DC-1/10 DJ-1/3 MS-1/3 MT-1/5 RB-1/10 RC-1/10 RC-2/4 RI-1/3 RJ-1/3 RS-1/8 "
                                                    "RT-1/5"},
        {"StockItemLot", {"StockLotId"}, "RB-L RC-L"},
        {"StockItemMfgDoc", {"StockMfgDocId"}, "MD-B"},
        {"StockItemMfgDocLot", {"StockMfgDocId", "StockLotId"}, "MD-B/RB-L"},
        {"StockItemValue", {"StockItemId", "InvItemID"}, "DB-1/V1 RB-1/V2 RT-1/V5"},
        {"StockOut2In", {"StockItemOutId", "StockItemInId"}, "DB-1/RB-1 DC-1/RC-1 DJ-1/RJ-1 MS-1/RS-1 MT-1/RT-1"},
        {"StockOutItemLot", {"StockItemOutId", "StockLotID"}, "DB-1/RB-L DC-1/RC-L"},
        {"StockOutItemMfgDoc", {"StockItemOutId", "StockMfgDocId"}, "DB-1/MD-B"},
    };
    for (const auto& e : expected) EXPECT_EQ(rows(e.table, e.key), e.kept) << e.table;
    std::vector<std::string> onTheWay;
    for (const StockInTransitLine& l : StockInTransit(*next, std::nullopt)) onTheWay.push_back(l.docNo);
    EXPECT_EQ(onTheWay, std::vector<std::string>{"MT"});
    next->Close();
}

// A despatch may draw within the quantities' margin beyond what a receipt
// line holds (6 and 4.0004 of 10): the draw check lets it through, and the
// year judges the line at that same margin, spent, so it stays behind and
// the next year holds no stock less than nothing. QO keeps its 5 open.
TEST_P(NewYearRunTest, ADrawWithinTheMarginBeyondALineLeavesNoNegativeStockInTheNextYear) {
    auto document = [&](const std::string& id, const char* type, const char* side) {
        Insert(*Company(), "Stock", {{"StockID", id}, {"DocNo", id}, {"DocType", type}, {side, "GD1"}});
        Insert(*Company(), type[0] == '1' ? "StockInward" : "StockOutward", {{"StockID", id}});
    };
    auto line = [&](const std::string& id, const std::string& doc, double quantity) {
        Insert(*Company(), "StockItem", {{"StockItemId", id}, {"StockId", doc}, {"ItemCode", "IT1"}, {"Quantity", quantity}});
    };
    document("QS", "11", "Consignee");
    line("QS-1", "QS", 10);
    document("QO", "11", "Consignee");
    line("QO-1", "QO", 5);
    document("QA", "31", "Consignor");
    line("QA-1", "QA", 6);
    document("QB", "31", "Consignor");
    line("QB-1", "QB", 4.0004);
    Insert(*Company(), "StockOut2In", {{"StockItemOutId", "QA-1"}, {"StockItemInId", "QS-1"}, {"Quantity", 6.0}});
    Insert(*Company(), "StockOut2In", {{"StockItemOutId", "QB-1"}, {"StockItemInId", "QS-1"}, {"Quantity", 4.0004}});
    {
        // What a despatch's save does: the re-check, which moves the figures.
        TransactionGuard guard(Db());
        const std::vector<std::string> lines{"QS-1", "QO-1"};
        ASSERT_NO_THROW(RecheckStockDraws(Db(), lines));
        guard.Commit();
    }
    EXPECT_EQ(CountOf(Db(), T("StockItem") + " WHERE " + T("QtyLeft") + " < 0"), 0);

    const RunOutcome outcome = Run();
    ASSERT_TRUE(outcome.ok) << outcome.message;
    auto next = OpenNext(target);
    EXPECT_EQ(CountOf(*next, T("StockItem") + " WHERE " + T("QtyLeft") + " < 0"), 0);
    EXPECT_EQ(CountOf(*next, T("StockBalance") + " WHERE " + T("QtyLeft") + " < 0"), 0);
    EXPECT_EQ(CountOf(*next, T("Stock") + " WHERE " + T("StockID") + " IN ('QS', 'QA', 'QB')"), 0);
    EXPECT_DOUBLE_EQ(next->Scalar("SELECT " + T("QtyLeft") + " FROM " + T("StockItem") + " WHERE " + T("StockItemId") +
                                  " = 'QO-1'")
                         .DoubleOr(-1),
                     5.0);
    next->Close();
}

// The administrator keeps every right in the year he makes, while a right
// the security manager narrowed in the company stays narrowed and a user in
// no group still gets nothing.
TEST_P(NewYearRunTest, TheNewYearGivesAdminsGroupEveryRightAndNobodyElseAny) {
    for (const char* user : {"ADMIN", "CLERK0"}) {
        Insert(*System(), "MstUser", {{"sUserID", user}, {"sUserName", user}, {"sPassword", "x"},
                                      {"Level", std::string(user) == "ADMIN" ? 99 : 0}, {"Status", "A"}});
    }
    Insert(*System(), "MstGroup", {{"GroupID", "G200701"}, {"GroupName", "Owners"}, {"Status", "A"}});
    Insert(*System(), "Group2User", {{"GroupID", "G200701"}, {"sUserID", "ADMIN"}, {"Status", "A"}});
    Insert(*System(), "Comp2Group2Prog", {{"CompanyId", "C2007001"}, {"GroupId", "G200701"}, {"ProgId", "M0003"},
                                          {"Permission", "IP"}, {"Status", "A"}});
    const RunOutcome outcome = Run();
    ASSERT_TRUE(outcome.ok) << outcome.message;

    const auto letters = [&](const char* user, const char* program) {
        boUserSecurity rights;
        rights.Initial(System());
        rights.ReadPermission(program, user, "C2007001", "F200809001");
        std::string held;
        for (char letter : std::string("NMDIPE")) {
            if (rights.HasRight(std::string(1, letter))) held += letter;
        }
        return held;
    };
    EXPECT_EQ(letters("ADMIN", "M0002"), "NMDIP");  // the chart of accounts
    EXPECT_EQ(letters("ADMIN", "T0044"), "NMDIP");
    EXPECT_EQ(letters("ADMIN", "R0110"), "IPE");
    EXPECT_EQ(letters("ADMIN", "M0003"), "IP");
    EXPECT_EQ(letters("CLERK0", "M0002"), "");
    // No second group was made: ADMIN's own got the rows.
    EXPECT_EQ(CountOf(*g.gSystemDb, T("MstGroup")), 1);
}

// The groups that worked in the open year work in the next one with the
// same letters, an inactive admission stays inactive, and making the year
// again neither doubles a row nor undoes a change made to it since.
TEST_P(NewYearRunTest, EveryGroupKeepsItsRightsInTheNewYearAndARerunAddsNothingTwice) {
    const struct {
        const char* user;
        const char* group;
        const char* yearLetters;
        const char* yearStatus;
        const char* programLetters;
    } clerks[] = {
        {"CLERK1", "G200702", "NMI", "A", "NMDI"},
        {"CLERK2", "G200703", "IP", "A", "IP"},
        {"CLERK3", "G200704", "NMDIP", "I", "NMDIP"},
    };
    Insert(*System(), "MstUser", {{"sUserID", "ADMIN"}, {"sUserName", "ADMIN"}, {"sPassword", "x"}, {"Level", 99},
                                  {"Status", "A"}});
    Insert(*System(), "MstGroup", {{"GroupID", "G200701"}, {"GroupName", "Owners"}, {"Status", "A"}});
    Insert(*System(), "Group2User", {{"GroupID", "G200701"}, {"sUserID", "ADMIN"}, {"Status", "A"}});
    for (const auto& c : clerks) {
        Insert(*System(), "MstUser",
               {{"sUserID", c.user}, {"sUserName", c.user}, {"sPassword", "x"}, {"Level", 0}, {"Status", "A"}});
        Insert(*System(), "MstGroup", {{"GroupID", c.group}, {"GroupName", c.user}, {"Status", "A"}});
        Insert(*System(), "Group2User", {{"GroupID", c.group}, {"sUserID", c.user}, {"Status", "A"}});
        Insert(*System(), "Comp2FY2Group", {{"Comp2FYId", "CF0001"}, {"GroupID", c.group},
                                            {"Permission", c.yearLetters}, {"Status", c.yearStatus}});
        Insert(*System(), "Comp2Group2Prog", {{"CompanyId", "C2007001"}, {"GroupId", c.group}, {"ProgId", "M0002"},
                                              {"Permission", c.programLetters}, {"Status", "A"}});
    }
    const auto letters = [&](const char* user, const char* year) {
        boUserSecurity rights;
        rights.Initial(System());
        rights.ReadPermission("M0002", user, "C2007001", year);
        std::string held;
        for (char letter : std::string("NMDIPE")) {
            if (rights.HasRight(std::string(1, letter))) held += letter;
        }
        return held;
    };
    const auto admission = [&](const std::string& comp2FYId, const char* group) {
        Recordset rs = g.gSystemDb->Query("SELECT " + T("Permission") + ", " + T("Status") + " FROM " +
                                              T("Comp2FY2Group") + " WHERE " + T("Comp2FYId") + " = ? AND " +
                                              T("GroupID") + " = ?",
                                          {comp2FYId, std::string(group)});
        std::string out;
        for (; !rs.Eof(); rs.MoveNext()) out += rs.Field(0).TextOr("") + "/" + rs.Field(1).TextOr("") + ";";
        return out;
    };

    const RunOutcome first = Run();
    ASSERT_TRUE(first.ok) << first.message;
    const std::string made = g.gSystemDb
                                 ->Scalar("SELECT " + T("Comp2FYId") + " FROM " + T("Comp2FY") + " WHERE " +
                                              T("FYId") + " = ?",
                                          {std::string("F200809001")})
                                 .TextOr("");
    ASSERT_FALSE(made.empty());
    ASSERT_NE(made, "CF0001");
    for (const auto& c : clerks) {
        EXPECT_EQ(admission(made, c.group), admission("CF0001", c.group)) << c.user;
        EXPECT_EQ(letters(c.user, "F200809001"), letters(c.user, "F200708001")) << c.user;
    }
    EXPECT_EQ(letters("CLERK1", "F200809001"), "NMI");
    EXPECT_EQ(letters("CLERK2", "F200809001"), "IP");
    EXPECT_EQ(letters("CLERK3", "F200809001"), "");
    EXPECT_EQ(letters("ADMIN", "F200809001"), "NMDIP");

    // The security manager narrows a clerk in the new year; the year is made again.
    g.gSystemDb->Execute("UPDATE " + T("Comp2FY2Group") + " SET " + T("Permission") + " = ? WHERE " +
                             T("Comp2FYId") + " = ? AND " + T("GroupID") + " = ?",
                         {std::string("I"), made, std::string("G200702")});
    const std::int64_t rows = CountOf(*g.gSystemDb, T("Comp2FY2Group"));
    const RunOutcome second = Run();
    ASSERT_TRUE(second.ok) << second.message;
    EXPECT_EQ(CountOf(*g.gSystemDb, T("Comp2FY2Group")), rows);
    EXPECT_EQ(CountOf(*g.gSystemDb, T("Comp2FY2Group") + " WHERE " + T("Comp2FYId") + " = ?", {made}), 4);
    EXPECT_EQ(admission(made, "G200702"), "I/A;");
    EXPECT_EQ(letters("CLERK1", "F200809001"), "I");
    EXPECT_EQ(letters("CLERK2", "F200809001"), "IP");
}

TEST_P(NewYearRunTest, ReusesARegisteredYearOfTheSameDays) {
    Insert(*System(), "MstFY", {{"FYId", "F200809004"}, {"FYName", "2008-2009"},
                                {"FYFromDate", SqlDate::Ymd(2008, 4, 1)}, {"FYToDate", SqlDate::Ymd(2009, 3, 31)}});
    ASSERT_TRUE(Run().ok);
    EXPECT_EQ(g.gSystemDb->Scalar("SELECT " + T("FYId") + " FROM " + T("Comp2FY") + " WHERE " + T("Comp2FYId") +
                                  " <> 'CF0001'")
                  .TextOr(""),
              "F200809004");
}

// A failure anywhere leaves no new database, work name or register row,
// and the open year exactly as it was.
TEST_P(NewYearRunTest, AFailurePartWayLeavesNothingBehind) {
    const std::string before = Everything();
    const std::string nextBefore = g.gNextFYDB;
    for (RunStep failing : kEverySteps) {
        yearend::RunHooks hooks;
        hooks.atStep = [failing](RunStep step, Connection&, const std::string&) {
            if (step == failing) throw Error(3051, "test", "injected failure");
        };
        const RunOutcome outcome = Run(hooks);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.number, 3051);
        EXPECT_FALSE(NextExists(target)) << static_cast<int>(failing);
        EXPECT_FALSE(NextExists(GetParam() == DbKind::File ? target + ".part" : target + "_part"));
        EXPECT_EQ(Everything(), before) << static_cast<int>(failing);
        EXPECT_EQ(g.gNextFYDB, nextBefore);
    }
}

// Whenever the run stops (a failure at any step, or the machine going down
// there), the register offers the new year only with its database complete,
// and a database under the new year's name is never left unregistered.
TEST_P(NewYearRunTest, TheNewYearIsListedOnlyWhenItsDatabaseIsComplete) {
    for (RunStep failing : kEverySteps) {
        yearend::RunHooks hooks;
        hooks.atStep = [&](RunStep step, Connection&, const std::string&) {
            const Register now = SeenFromOutside();
            EXPECT_FALSE(now.listed) << static_cast<int>(step);
            if (NextExists(target)) {
                EXPECT_TRUE(now.registered) << static_cast<int>(step);
            }
            if (step == failing) throw Error(3051, "test", "injected failure");
        };
        const RunOutcome outcome = Run(hooks);
        EXPECT_EQ(outcome.number, 3051) << static_cast<int>(failing);
        const Register after = SeenFromOutside();
        EXPECT_FALSE(after.listed) << static_cast<int>(failing);
        EXPECT_FALSE(after.registered) << static_cast<int>(failing);
        EXPECT_FALSE(NextExists(target)) << static_cast<int>(failing);
    }
    ASSERT_TRUE(Run().ok);
    EXPECT_TRUE(SeenFromOutside().listed);
    EXPECT_TRUE(NextExists(target));
}

// A database the administrator made (setting MFYTRANSFER "Y") is filled
// where it stands; a run failing after the fill, at the registration, leaves
// it exactly as it was.
TEST_P(NewYearRunTest, AGivenDatabaseIsFilledInPlaceOrLeftAsItWas) {
    if (GetParam() == DbKind::File) {
        CreateFileTestDatabase(target, DbContent::Company);
    } else {
        SharedPgCluster().CreateDatabase(target, DbContent::Company);
    }
    auto given = [&] {
        auto db = OpenNext(target);
        return Fingerprint(*db);
    };
    const std::string made = given();
    const std::string before = Everything();
    yearend::NewYearRequest request = Request();
    request.givenDatabase = true;
    for (RunStep failing : {RunStep::Registering, RunStep::Recording}) {
        yearend::RunHooks hooks;
        hooks.atStep = [failing](RunStep step, Connection&, const std::string&) {
            if (step == failing) throw Error(3051, "test", "injected failure");
        };
        const RunOutcome outcome = yearend::RunNewYear(g, request, hooks);
        EXPECT_EQ(outcome.number, 3051);
        EXPECT_EQ(given(), made) << static_cast<int>(failing);
        EXPECT_EQ(Everything(), before) << static_cast<int>(failing);
    }

    const RunOutcome outcome = yearend::RunNewYear(g, request, {});
    ASSERT_TRUE(outcome.ok) << outcome.message;
    auto next = OpenNext(target);
    EXPECT_EQ(CountOf(*next, T("InvoiceHeader")), 1);
    EXPECT_EQ(CountOf(*g.gSystemDb, T("Comp2FY") + " WHERE " + T("FYId") + " = 'F200809001'"), 1);
    if (GetParam() == DbKind::Server) {
        EXPECT_FALSE(NextExists(target + "_bak"));
        // It keeps the company-year its register row names.
        EXPECT_EQ(next->Scalar("SELECT \"Comp2FYId\" FROM \"OwnCompanyYear\"").TextOr(""),
                  g.gSystemDb->Scalar("SELECT \"Comp2FYId\" FROM \"Comp2FY\" WHERE \"FYId\" = 'F200809001'")
                      .TextOr("-"));
    }
}

// The proof compares the new year with the open one: a carried bill that
// changed on the way stops the run.
TEST_P(NewYearRunTest, ACarriedAmountThatChangedIsStoppedByTheProof) {
    const std::string before = Everything();
    yearend::RunHooks hooks;
    hooks.atStep = [](RunStep step, Connection& db, const std::string& prefix) {
        if (step != RunStep::Proving) return;
        db.Execute("UPDATE " + prefix + T("InvoiceHeader") + " SET " + T("AmountReceived") + " = 40 WHERE " +
                   T("SInvID") + " = 'S2'");
    };
    const RunOutcome outcome = Run(hooks);
    EXPECT_FALSE(outcome.ok);
    ASSERT_EQ(outcome.checkFailures.size(), 1u);
    EXPECT_EQ(outcome.checkFailures[0], "Check failed: invoices of party P1: 1 for 1.00 / 1 for 10.00");
    EXPECT_NE(std::find(lines.begin(), lines.end(), outcome.checkFailures[0]), lines.end());
    EXPECT_FALSE(NextExists(target));
    EXPECT_EQ(Everything(), before);
}

// Refused before anything is written, naming the account and the place the
// chart gives it: the sub-category NP where there is one, else the
// liabilities' category.
TEST_P(NewYearRunTest, AResultWithoutTheNetProfitAccountStopsTheRun) {
    Exec(*Company(), "DELETE FROM " + T("AccountMaster") + " WHERE " + T("Accountcode") + " = 'NP1'");
    const std::string before = Everything();
    const std::string lead =
        "The net profit account NP1 does not exist, so the year's net profit of 37,345.68 has no account to go to. ";
    const std::string tail = ". Then run New FY again; nothing has been written.";
    const RunOutcome outcome = Run();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, lead +
                                   "In the chart of accounts add the sub-category NP \"Net Profit\" to the category 01 "
                                   "\"01\" (a balance sheet liability), then add the account \"Net Profit\" to it as its "
                                   "first account, which takes the code NP1" +
                                   tail);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(NextExists(target));
    EXPECT_EQ(Everything(), before);

    Insert(*Company(), "CategoryMaster", {{"Categorycode", "01"}, {"Categoryname", "Capital"}, {"Subcategorycode", "NP"},
                                          {"Subcategoryname", "Result"}, {"Crdr", 0}});
    EXPECT_EQ(Run().message, lead +
                                 "In the chart of accounts add the account \"Net Profit\" to the sub-category NP "
                                 "\"Result\" of the category 01 \"Capital\" as its account NP1" +
                                 tail);
}

// Refused before anything is written.
TEST_P(NewYearRunTest, RefusesTargetsAndYearsThatWouldLoseAYear) {
    const std::string before = Everything();
    auto refusal = [&](auto change) {
        yearend::NewYearRequest r = Request();
        change(r);
        return yearend::RefusalOf(g, r);
    };
    const std::string own = GetParam() == DbKind::File ? AddressOf(g.gConnectionString).file
                                                       : AddressOf(g.gConnectionString).database;
    EXPECT_EQ(refusal([&](auto& r) { r.target = own; }), "The open year's own database cannot be the next year's.");
    EXPECT_NE(refusal([](auto& r) { r.year.to = *Date::FromParts(2008, 3, 31); }), "");
    EXPECT_NE(refusal([](auto& r) { r.year.from = *Date::FromParts(2008, 3, 31); }), "");
    EXPECT_EQ(refusal([](auto& r) { r.target = ""; }), "Choose the next year's database.");

    // A next year that already holds a posting of its own year.
    ASSERT_TRUE(Run().ok);
    {
        auto next = OpenNext(target);
        next->Execute("INSERT INTO " + T(Dialect(*next).PostingTable().c_str()) + " (" + T("Voucherno") + ", " +
                          T("Year") + ", " + T("Entryno") + ", " + T("Accountno") + ", " + T("Type") +
                          ") VALUES ('9', 809, 1, 'CA1', 'C')");
        next->Close();
    }
    const std::string made = Everything();
    const RunOutcome outcome = Run();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, yearend::kHoldsOwnEntries);
    EXPECT_EQ(Everything(), made);
    EXPECT_NE(made, before);
}

// The run's reads of the open year make a work table of the session's own
// inside a transaction they roll back; the reports the clerk runs next on
// that session set the session up again and must come out as on a session
// that never ran the year-end.
TEST_P(NewYearRunTest, ReportsOnTheSessionThatOpenedTheNextYearEqualThoseOfAFreshSession) {
    const auto reports = [](ZRGBL& on) {
        Connection& db = *on.gCompanyDb;
        const auto rows = [&](const std::string& sql) {
            std::string out;
            for (Recordset rs = db.Query(sql, {"YE"}); !rs.Eof(); rs.MoveNext()) {
                for (int i = 0; i < rs.FieldCount(); ++i) out += rs.Field(i).TextOr("<null>") + "|";
                out += "\n";
            }
            return out;
        };
        TrialBalanceExtraction e;
        e.sessionKey = "YE";
        e.accounts = {"CP1", "NP1", "SC1", "CA1", "SD1", "FA1", "CK1", "SA1", "PU1", "CS1", "OP1"};
        ExtractTrialBalance(on, e);
        LedgerBuild b;
        b.sessionKey = "YE";
        b.fromDate = *Date::FromParts(2007, 4, 1);
        b.toDate = *Date::FromParts(2008, 3, 31);
        b.accountCode = "CA1";
        BuildLedgerTables(on, b);
        return rows(R"(SELECT "AccountCode", "TrialBalance", "TBOpeningBal", "TBOBCrDr", "turnovercr", "turnoverdr")"
                    R"( FROM "TrialBalanceWork" WHERE "SessionKey" = ? ORDER BY "AccountCode")") +
               rows(R"(SELECT "AccountNo", "OpeningBal", "crdr" FROM "LedgerOB" WHERE "SessionKey" = ?)") +
               rows(R"(SELECT "accountno", "voucherno", "amount", "crdr" FROM "Ledger" WHERE "SessionKey" = ? ORDER BY "SrNo")") +
               NumberText(StockOnHandValue(db, *Date::FromParts(2008, 3, 31)));
    };
    const RunOutcome outcome = Run();
    ASSERT_TRUE(outcome.ok) << outcome.message;
    std::string afterRun;
    ASSERT_NO_THROW(afterRun = reports(g));
    EXPECT_NE(afterRun.find("CA1|"), std::string::npos) << afterRun;
    auto fresh = OtherClerk(2);
    EXPECT_EQ(afterRun, reports(*fresh));
    // And again on the same session, after the other reports.
    EXPECT_EQ(reports(g), afterRun);
    fresh->gCompanyDb->Close();
}

// The run's work files go with it: beside the new year's file only that
// file is left, as on the server only the new year's database.
TEST_P(NewYearRunTest, LeavesNothingOfItsWorkBesideTheNewYear) {
    const RunOutcome outcome = Run();
    ASSERT_TRUE(outcome.ok) << outcome.message;
    if (GetParam() == DbKind::File) {
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, std::vector<std::string>{"next.db"});
    } else {
        EXPECT_TRUE(NextExists(target));
        EXPECT_FALSE(NextExists(target + "_part"));
    }
}

DA_ON_BOTH_ENGINES(NewYearRunTest);

class NewYearOnServerTest : public NewYearRunTest {};

// A next year's database on the server is in use while another program is
// connected to it, and only then: the server's helpers working on that
// program's query are no programs of their own. New FY counts the sessions
// a restore counts.
TEST_P(NewYearOnServerTest, TheNextYearIsInUseWhileAnotherProgramIsConnectedNotForTheServersHelpers) {
    ASSERT_TRUE(Run().ok);
    EXPECT_EQ(yearend::RefusalOf(g, Request()), "");
    std::atomic<bool> querying{false};
    std::string failure;
    std::thread busy([&] {
        try {
            auto other = OpenNext(target);
            // One query handed to a helper of the server for as long as it sleeps.
            other->ExecuteScript(
                "SET force_parallel_mode = on; SET parallel_setup_cost = 0; SET parallel_tuple_cost = 0");
            querying = true;
            other->Scalar("SELECT pg_sleep(2)");
            other->Close();
        } catch (const Error& e) {
            failure = e.Description();
        }
        querying = true;
    });
    Connection admin(SharedPgCluster().ConnectionString());
    admin.Open();
    long helpers = 0;
    for (int wait = 0; wait < 150 && helpers == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (querying)
            helpers = admin.Scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ?"
                                   " AND backend_type = 'parallel worker'",
                                   {target})
                          .AsInt();
    }
    const long whileHelped = OtherClientSessions(admin, target);
    const std::string refusedWhileHelped = yearend::RefusalOf(g, Request());
    busy.join();
    ASSERT_EQ(failure, "");
    EXPECT_GT(helpers, 0) << "the server handed the query to no helper";
    EXPECT_EQ(whileHelped, 1);
    EXPECT_EQ(refusedWhileHelped, "The database " + target + " is in use.");
    // The server ends the other program's session a moment after it left.
    for (int wait = 0; wait < 200 && OtherClientSessions(admin, target) > 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    admin.Close();
    EXPECT_EQ(yearend::RefusalOf(g, Request()), "");
}

INSTANTIATE_TEST_SUITE_P(Server, NewYearOnServerTest, testing::Values(DbKind::Server), DaKindName);

}  // namespace
}  // namespace veltrano::test
