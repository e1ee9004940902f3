// The opening stock step's rules on both engines: a challan saved as one
// receipt with its lines, lots and values; the refusals that write nothing
// and keep the grids; and the stock value brought into the closing stock
// account and its vouchers when it differs from the trading step's.
#include <gtest/gtest.h>

#include <optional>

#include "platform/grid/GridModel.h"
#include "tests/wizard/WizardFixture.h"
#include "wizard/OpeningStockRules.h"
#include "wizard/PartyStepRules.h"
#include "wizard/TradingRules.h"
#include "wizard/WizardAccounts.h"

namespace veltrano::test {
namespace {

namespace ic = wizard::itemcol;
namespace pc = wizard::partycol;

class OpeningStockTest : public WizardTest {
protected:
    // The trading company with the default supplier and godown.
    wizard::COMPGBL Company(double closingStock = 1250.5) {
        // May come back without a company, so the parties are made only if there is one and the
        // test's own ASSERT_TRUE reports the failure.
        auto step = TradingCompany(closingStock);
        if (step.gCompanyCommon) {
            // EXPECT and not ASSERT: the ASSERT macros return without a value and so cannot be
            // used in a function that returns one.
            EXPECT_TRUE(wizard::CreateDefaultParties(step.gCompanyCommon, true, true));
        }
        // Messages from setting up the company are dropped, so that LastMessage in a test speaks
        // of the test's own calls.
        prompt.Clear();
        return step;
    }
    // The screen's change events as the window wires them.
    static void Wire(wizard::OpeningStock& stock) {
        // The handlers hold the stock by reference, so it must outlive its grids' events. Wire has
        // to run before anything is typed: the item's description, lot cells and value are filled
        // in by these change events.
        stock.Items().Events().change = [&stock](int col, int row) { stock.ItemChanged(col, row); };
        stock.Party().Events().change = [&stock](int col, int) { stock.HeaderChanged(col, true); };
    }
    static void Header(wizard::OpeningStock& stock, const char* godown, const char* supplier, const char* challan) {
        stock.Party().TypeText(pc::kConsignee, 1, godown);
        stock.Party().TypeText(pc::kConsignor, 1, supplier);
        stock.Party().TypeText(pc::kChallan, 1, challan);
    }
    // Types one row into the entry row: item, quantity, lot, lot quantity
    // and rate (empty cells left alone).
    static void Line(wizard::OpeningStock& stock, const std::vector<std::string>& cells) {
        GridModel& items = stock.Items();
        // The last row is the empty entry row. Typing an item there makes the grid grow, so the
        // row number is taken once, before the first cell is typed.
        const int row = items.MaxRows();
        items.SetActiveCell(ic::kItem, row);
        // The item goes first because its change event sets the lot cells and proposes the rate;
        // the cells typed afterwards then stand over what was proposed.
        items.TypeText(ic::kItem, row, cells[0]);
        const int cols[] = {ic::kQty, ic::kLotNo, ic::kLotQty, ic::kRate};
        // cells[0] is the item, hence the shift by one into cols. A row may be shorter than five
        // cells but not longer, as cols has four entries.
        for (std::size_t i = 1; i < cells.size(); ++i) {
            // An empty cell is skipped and not typed as blank, so that a proposed rate or the
            // locked "NA" stays. The text "0" is typed and counts as a rate of nil.
            if (!cells[i].empty()) items.TypeText(cols[i - 1], row, cells[i]);
        }
    }
    void Revalued(double entered, bool save, const Lines& vouchers);
    // Finds a line by its beginning. The lead should end with the bar: "CK1|" cannot match CK10,
    // while "CK1" could. No match gives an empty string, which then fails the caller's comparison.
    static std::string LineOf(const Lines& lines, const std::string& lead) {
        for (const auto& line : lines) {
            if (line.rfind(lead, 0) == 0) return line;
        }
        return {};
    }
    // Puts the rows of the five stock tables into one list, in a fixed table order and sorted
    // within each table, so a single comparison shows whether any of them has changed.
    Lines Stock(daCommon& company) {
        Lines all;
        const auto add = [&](const std::string& sql) {
            for (auto& line : RowsOn(company, sql, {})) all.push_back(std::move(line));
        };
        add("SELECT \"StockID\", \"DocNo\", \"DocType\", \"Consignor\", \"Consignee\" FROM \"Stock\" ORDER BY 1");
        add("SELECT \"StockID\", \"ChallanNo\" FROM \"StockInward\" ORDER BY 1");
        add("SELECT \"StockItemId\", \"ItemCode\", \"Quantity\" FROM \"StockItem\" ORDER BY 1");
        add("SELECT \"StockLotId\", \"StockItemId\", \"LotNo\", \"Quantity\" FROM \"StockItemLot\" ORDER BY 1");
        add("SELECT \"StockItemId\", \"InvItemID\", \"Quantity\", \"BaseRate\", \"NetRate\" FROM \"StockItemValue\" "
            "ORDER BY 1");
        return all;
    }
};

TEST_P(OpeningStockTest, ChallanBecomesOneReceiptWithLotsAndValues) {
    auto step = Company();
    ASSERT_TRUE(step.gCompanyCommon);
    auto& company = *step.gCompanyCommon;
    // The receipt is dated the day before the company's first day: the books begin on 1 April
    // 2007, so the stock comes in on 31 March.
    wizard::OpeningStock stock(step.gCompanyCommon, step.company.from.AddDays(-1));
    Wire(stock);
    // The leading blank and the small letters are deliberate: the header's change event must turn
    // " gd0001" into the stored code GD0001 before it can find the godown's name.
    Header(stock, " gd0001", "SP0001", "OB/1");
    EXPECT_EQ(stock.Party().TabText(1, 1, 5, 1), "GD0001\tMain Godown\tSP0001\tDefault Supplier\tOB/1");
    Line(stock, {"bolt10", "25", "", "", "10"});
    // A FIFO item's lot is "NA", locked; a batch item's cells are open.
    EXPECT_EQ(stock.Items().TabText(1, 1, 7, 1), "BOLT10\tBolt 10 mm\t25.00\tNA\t\t10.0000\t250.00");
    EXPECT_TRUE(stock.Items().IsLocked(ic::kLotNo, 1));
    Line(stock, {"PAINT1L", "6", "L1", "6", "50"});
    EXPECT_FALSE(stock.Items().IsLocked(ic::kLotNo, 2));
    Line(stock, {"PAINT1L", "4", "L2", "4", "50"});
    // Three typed rows and the new entry row below them.
    ASSERT_EQ(stock.Items().MaxRows(), 4);
    // ValidateStock returns the first problem, so an empty result means the challan may be saved.
    EXPECT_FALSE(stock.ValidateStock());
    ASSERT_TRUE(stock.Save()) << testing::PrintToString(MessagesShown());
    // A successful save clears the screen for the next challan: only the entry row is left and the
    // challan number is blank.
    EXPECT_EQ(stock.Items().MaxRows(), 1);
    EXPECT_EQ(stock.Party().Text(pc::kChallan, 1), "");
    EXPECT_EQ(Stock(company),
              (Lines{"110703001|110703001|11|SP0001|GD0001", "110703001|OB/1", "110703001-01001|BOLT10|25",
                     "110703001-01002|PAINT1L|6", "110703001-01003|PAINT1L|4",
                     "110703001-02001|110703001-01001|NA|0", "110703001-02002|110703001-01002|L1|6",
                     "110703001-02003|110703001-01003|L2|4", "110703001-01001|110703001-01001|25|10|10",
                     "110703001-01002|110703001-01002|6|50|50", "110703001-01003|110703001-01003|4|50|50"}));
    EXPECT_EQ(RowsOn(company, "SELECT \"DocNo\" FROM \"Stock\" WHERE \"DocDate\" = ?",
                     {Value(SqlDate::Ymd(2007, 3, 31))}),
              (Lines{"110703001"}));
    // 25 at 10 is 250, 6 at 50 is 300 and 4 at 50 is 200, together 750.
    EXPECT_EQ(wizard::SavedStockValue(company), 750);
}

// A refusal may come from ValidateStock or from Save, and the loop accepts either so long as the
// text is right. Afterwards the tables must be as before and the grids as typed, so that the clerk
// can correct the entry and try again.
TEST_P(OpeningStockTest, RefusedChallansWriteNothingAndKeepTheGrids) {
    auto step = Company();
    ASSERT_TRUE(step.gCompanyCommon);
    auto& company = *step.gCompanyCommon;
    struct Case {
        const char* name;
        const char* consignee;
        std::vector<std::vector<std::string>> lines;
        std::string message;
        bool refuseThirdLot = false;
    };
    // SP0001 exists, but as a supplier, so it is no answer for the godown. In the second case 10
    // are entered against a lot of 8; in the third the bolts in row 1 are in order and the message
    // must name row 2.
    const Case cases[] = {
        {"supplier as godown", "SP0001", {{"BOLT10", "25", "", "", "10"}}, "Please enter valid PartyCode"},
        {"lot short", "GD0001", {{"PAINT1L", "10", "L1", "8", "50"}},
         "Qty and lot qty does not match In. Row No. : 1"},
        {"batch item as NA", "GD0001", {{"BOLT10", "1", "", "", "10"}, {"PAINT1L", "10", "NA", "", "50"}},
         "Item PAINT1L is kept lot-wise: please enter its LotNo (not NA) in Row No. : 2"},
        {"lot refused", "GD0001",
         {{"BOLT10", "25", "", "", "10"}, {"PAINT1L", "6", "L1", "6", "50"}, {"PAINT1L", "4", "L2", "4", "50"}},
         " Error in adding Stock", true},
    };
    // Taken once for the whole table: as no case may write anything, the same rows must still be
    // there after each of them.
    const Lines before = Stock(company);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wizard::OpeningStock stock(step.gCompanyCommon, step.company.from.AddDays(-1));
        Wire(stock);
        Header(stock, c.consignee, "SP0001", "OB/9");
        for (const auto& line : c.lines) Line(stock, line);
        // Read back from the grid after the change events have formatted the cells, since the raw
        // texts in the table would not compare equal: "25" is shown as "25.00".
        const std::string typed = stock.Items().TabText(1, 1, 7, stock.Items().MaxRows());
        if (c.refuseThirdLot) {
            // The database itself refuses lot L2, the last of the challan. Validation has nothing
            // to object to, so this reaches the failure inside Save, where rows already written
            // must be rolled back.
            RefuseInsert(company, "StockItemLot", "NEW.\"LotNo\" = 'L2'");
        }
        prompt.Clear();
        const auto problem = stock.ValidateStock();
        if (problem) {
            EXPECT_EQ(problem->message, c.message);
        } else {
            EXPECT_FALSE(stock.Save());
            EXPECT_EQ(prompt.LastMessage(), c.message);
        }
        // Lifted before the checks, so that the refusal does not outlast its case.
        if (c.refuseThirdLot) AllowInserts(company, "StockItemLot");
        EXPECT_EQ(Stock(company), before);
        EXPECT_FALSE(company.InTransaction());
        EXPECT_EQ(stock.Items().TabText(1, 1, 7, stock.Items().MaxRows()), typed);
        EXPECT_EQ(stock.Party().Text(pc::kChallan, 1), "OB/9");
    }
}

// A product the clerk makes in the step: a new batch-wise class takes its
// lots in the same challan as a template product, an existing class's
// method decides the lot cells; the refusals write no class and no product.
TEST_P(OpeningStockTest, OwnProductMadeInTheStepTakesItsOpeningLots) {
    auto step = Company();
    ASSERT_TRUE(step.gCompanyCommon);
    auto& company = *step.gCompanyCommon;
    wizard::OpeningStock stock(step.gCompanyCommon, step.company.from.AddDays(-1));
    Wire(stock);
    Header(stock, "GD0001", "SP0001", "OB/1");
    // Queries afresh at each call, for the two codes this test makes. The join brings in the
    // class, so a product is listed only when its class exists too.
    const auto products = [&] {
        return RowsOn(company,
                      "SELECT i.\"ItemCode\", i.\"ItemDesc\", i.\"UOM\", c.\"Description\", c.\"LotwiseStkMgmt\" "
                      "FROM \"ItemMaster\" i JOIN \"ItemMasterClass\" c ON c.\"ICNo\" = i.\"ICNo\" "
                      "WHERE i.\"ItemCode\" IN ('PRIMER1L', 'WASHER')",
                      {});
    };
    // The count is kept because a refused product with a new class could leave that class behind
    // even when no product is made.
    const Lines classesBefore = RowsOn(company, "SELECT COUNT(*) FROM \"ItemMasterClass\"", {});
    struct Refused {
        wizard::OwnProduct product;
        const char* message;
    };
    // Each entry spoils one answer of an otherwise good product. The fourth value is the class,
    // where 0 asks for a new one named by the fifth; 0 with an empty name is therefore no choice
    // at all. "paint1l" shows that the code is compared without regard to case.
    const Refused refusals[] = {
        {{" ", "Primer", "Ltr", 0, "Primers", "B"}, "Product Code Cannot Be Blank. Use A Valid Product Code"},
        {{"paint1l", "Primer", "Ltr", 0, "Primers", "B"}, "Product Code Already Present. Use Another Product Code"},
        {{"PRIMER1L", " ", "Ltr", 0, "Primers", "B"}, "Product Description cannot be blank"},
        {{"PRIMER1L", "Primer", "Ltr", 0, "", "B"}, "Please choose the product's class, or name a new class"},
        {{"PRIMER1L", "Primer", "Ltr", 0, "Primers", "X"},
         "Please choose how the new class keeps its stock: FIFO, batch-wise lots or serial numbers"},
    };
    for (const Refused& r : refusals) {
        SCOPED_TRACE(r.message);
        prompt.Clear();
        EXPECT_FALSE(stock.AddOwnProduct(1, r.product));
        EXPECT_EQ(prompt.LastMessage(), r.message);
        EXPECT_EQ(products(), Lines{});
        EXPECT_EQ(RowsOn(company, "SELECT COUNT(*) FROM \"ItemMasterClass\"", {}), classesBefore);
        // A refused product fills no row, so the grid has not grown beyond its entry row.
        EXPECT_EQ(stock.Items().MaxRows(), 1);
    }

    // Into a new batch-wise class: the row is filled, its lot cells open,
    // and the grid grows as for a typed code.
    prompt.Clear();
    ASSERT_TRUE(stock.AddOwnProduct(1, {" primer1l", "Primer 1 Ltr", "Ltr", 0, "Primers", "B"}))
        << prompt.LastMessage();
    EXPECT_EQ(stock.Items().TabText(1, 1, 2, 1), "PRIMER1L\tPrimer 1 Ltr");
    EXPECT_FALSE(stock.Items().IsLocked(ic::kLotNo, 1));
    EXPECT_EQ(stock.Items().MaxRows(), 2);
    // The grid has grown to two rows, but the cursor stays on the product's row, where the
    // quantity is still to be typed.
    EXPECT_EQ(stock.Items().ActiveRow(), 1);
    // Typed directly into row 1, because Line would write to the last row, which is already the
    // next entry row.
    for (const auto& [col, text] : std::vector<std::pair<int, std::string>>{
             {ic::kQty, "8"}, {ic::kLotNo, "R1"}, {ic::kLotQty, "8"}, {ic::kRate, "75"}}) {
        stock.Items().TypeText(col, 1, text);
    }
    // Into the class of an existing FIFO product: "NA", locked.
    const int fifoClass = static_cast<int>(
        company.Connection()->Scalar("SELECT \"ICNo\" FROM \"ItemMaster\" WHERE \"ItemCode\" = 'BOLT10'").IntOr(0));
    ASSERT_TRUE(stock.AddOwnProduct(2, {"WASHER", "Washer 10 mm", "Nos", fifoClass, "", "N"})) << prompt.LastMessage();
    EXPECT_EQ(stock.Items().TabText(1, 2, 4, 2), "WASHER\tWasher 10 mm\t\tNA");
    EXPECT_TRUE(stock.Items().IsLocked(ic::kLotNo, 2));
    stock.Items().TypeText(ic::kQty, 2, "100");
    stock.Items().TypeText(ic::kRate, 2, "1.5");
    // The entry row is now row 3, so this template product joins the two new ones in the same
    // challan.
    Line(stock, {"PAINT1L", "4", "L2", "4", "50"});
    ASSERT_TRUE(stock.Save()) << testing::PrintToString(MessagesShown());
    // The class name comes from the bolts' own record; the washer must show the same one. front()
    // relies on BOLT10 being there.
    const std::string bolts = RowsOn(company,
                                     "SELECT c.\"Description\" FROM \"ItemMasterClass\" c JOIN \"ItemMaster\" i "
                                     "ON i.\"ICNo\" = c.\"ICNo\" WHERE i.\"ItemCode\" = 'BOLT10'",
                                     {})
                                  .front();
    EXPECT_EQ(products(), (Lines{"PRIMER1L|Primer 1 Ltr|Ltr|Primers|B", "WASHER|Washer 10 mm|Nos|" + bolts + "|N"}));
    // Ordered by the item line's id, so the rows come back in the order they stood in the grid.
    // The washer's lot is "NA" with quantity 0, as for the other FIFO items.
    EXPECT_EQ(RowsOn(company,
                     "SELECT i.\"ItemCode\", l.\"LotNo\", l.\"Quantity\" FROM \"StockItem\" i JOIN \"StockItemLot\" l "
                     "ON l.\"StockItemId\" = i.\"StockItemId\" ORDER BY i.\"StockItemId\"",
                     {}),
              (Lines{"PRIMER1L|R1|8", "WASHER|NA|0", "PAINT1L|L2|4"}));
    // 600 for the primer, 150 for the washers and 200 for the paint: 950 in all.
    EXPECT_EQ(wizard::SavedStockValue(company), 8 * 75 + 100 * 1.5 + 4 * 50);
    const std::vector<wizard::ProductClassChoice> classes = wizard::ProductClasses(company);
    // The new class must be offered as a choice the next time, with the stock method it was made
    // with.
    EXPECT_TRUE(std::any_of(classes.begin(), classes.end(),
                            [](const auto& c) { return c.description == "Primers" && c.method == "B"; }));
}

// Brings the stock to the trading step's vouchers after a closing stock of
// `entered` and, when `save`, a challan worth 750.00; the vouchers' lines
// must then be `vouchers` and the closing stock account open at the stock.
void OpeningStockTest::Revalued(double entered, bool save, const Lines& vouchers) {
    auto step = Company(entered);
    ASSERT_TRUE(step.gCompanyCommon);
    auto& company = *step.gCompanyCommon;
    if (save) {
        wizard::OpeningStock stock(step.gCompanyCommon, step.company.from.AddDays(-1));
        Wire(stock);
        Header(stock, "GD0001", "SP0001", "OB/1");
        // 25 at 10 is 250 and 10 at 50 is 500, which gives the 750 checked below.
        Line(stock, {"BOLT10", "25", "", "", "10"});
        Line(stock, {"PAINT1L", "10", "L1", "10", "50"});
        ASSERT_TRUE(stock.Save()) << testing::PrintToString(MessagesShown());
    }
    const double x = wizard::SavedStockValue(company);
    EXPECT_EQ(x, save ? 750 : 0);
    // ValueOpeningStock is run through SaveStep like the other steps' writes, and openingStock
    // tells it which accounts and vouchers the trading step made.
    ASSERT_TRUE(wizard::SaveStep(step.gCompanyCommon, [&] {
        return wizard::ValueOpeningStock(step.gCompanyCommon, step.company, x, step.openingStock);
    })) << prompt.LastMessage();
    EXPECT_EQ(RowsOn(company,
                     "SELECT \"VoucherNo\", \"accountNo\", \"Amount\", \"Crdr\" FROM \"JournalDetail\" "
                     "ORDER BY 1, \"EntryNo\"",
                     {}),
              vouchers);
    const std::string amount = save ? "750.00" : "0.00";
    EXPECT_EQ(LineOf(Accounts(company), "CK1|"), "CK1|Closing Stock|" + amount + "|Dr");
    // The account opens with the stock as a debit and its voucher credits the same amount, so it
    // closes at nil whatever the stock is worth.
    EXPECT_EQ(LineOf(Closings(company), "CK1|"), "CK1|0.00|Cr");
    // Compares the code and the amount but not the side: 4 is the length of "OP1|", so for
    // "750.00" the first 10 characters are taken.
    EXPECT_EQ(LineOf(Closings(company), "OP1|").substr(0, 4 + amount.size()), "OP1|" + amount);
    // The remembered value must follow the stock, because later comparisons with the closing stock
    // start from it.
    EXPECT_EQ(step.openingStock.value, x);
}

// True is a credit. The closing stock account is CK1 here, as no other account has taken that code
// before the trading step. CS1 is debited and then credited with 750, so it nets to nil.
const Lines kVouchersAt750{"J4/001|CK1|750|True", "J4/001|CS1|750|False", "J4/002|CS1|750|True",
                           "J4/002|OP1|750|False"};

// 1250.50 was entered and 750 is found: the two vouchers keep their numbers and take the new
// amount.
TEST_P(OpeningStockTest, DifferingStockRewritesTheVouchers) { Revalued(1250.5, true, kVouchersAt750); }

// With 0 entered the trading step made no vouchers, so they are written now and the numbering
// starts at J4/001.
TEST_P(OpeningStockTest, StockWithoutVouchersMakesThem) { Revalued(0, true, kVouchersAt750); }

// The stock found is 0, and a nil amount has no voucher, so the two made for 1250.50 must go.
TEST_P(OpeningStockTest, NoStockRemovesTheVouchers) { Revalued(1250.5, false, {}); }

// The stock is valued at cost: the item's purchase price is proposed, an
// item without one waits for its rate, which then becomes its purchase
// price; New Product takes a purchase price of its own.
TEST_P(OpeningStockTest, EachRowTakesTheItemsCostAndAnItemWithoutOneIsAsked) {
    auto step = Company();
    ASSERT_TRUE(step.gCompanyCommon);
    auto& company = *step.gCompanyCommon;
    // Gives "price|units": the price is kept for a number of units, so the cost of one is the
    // first divided by the second.
    const auto price = [&](const char* code) {
        return RowsOn(company, "SELECT \"PurchasePrice\", \"PurchasePricePerUOM\" FROM \"ItemMaster\" WHERE \"ItemCode\" = ?",
                      {Value(std::string(code))});
    };
    // The bolts are bought at 10.00 the unit: 50.00 for 5.
    company.GetRecordset(
        "UPDATE \"ItemMaster\" SET \"PurchasePrice\" = 50, \"PurchasePricePerUOM\" = 5 WHERE \"ItemCode\" = 'BOLT10'");
    wizard::OpeningStock stock(step.gCompanyCommon, step.company.from.AddDays(-1));
    Wire(stock);
    Header(stock, "GD0001", "SP0001", "OB/1");
    // No rate is typed, so the item's own cost must appear: 50 / 5 = 10.0000, and 20 of them are
    // worth 200.00.
    Line(stock, {"BOLT10", "20"});
    EXPECT_EQ(stock.Items().TabText(ic::kQty, 1, ic::kValue, 1), "20.00\tNA\t\t10.0000\t200.00");

    const int fifoClass = static_cast<int>(
        company.Connection()->Scalar("SELECT \"ICNo\" FROM \"ItemMaster\" WHERE \"ItemCode\" = 'BOLT10'").IntOr(0));
    prompt.Clear();
    // The last text is the purchase price as typed by the clerk. It is checked before anything is
    // written, which is why the same code BASIN is still free for the next call.
    wizard::OwnProduct bad{"BASIN", "Wash basin", "Nos", fifoClass, "", "N", "eight hundred"};
    EXPECT_FALSE(stock.AddOwnProduct(2, bad));
    EXPECT_EQ(prompt.LastMessage(), "Please enter the purchase price as a number, or leave it empty");
    EXPECT_EQ(price("BASIN"), Lines{});
    // Without a purchase price the row's rate stays empty and is asked for.
    ASSERT_TRUE(stock.AddOwnProduct(2, {"BASIN", "Wash basin", "Nos", fifoClass, "", "N"})) << prompt.LastMessage();
    stock.Items().TypeText(ic::kQty, 2, "20");
    // An empty rate is not the same as nil: the cell stays blank and the row counts as 0.00 until
    // the cost is known, so the screen's value is still that of the bolts alone.
    EXPECT_EQ(stock.Items().TabText(ic::kRate, 2, ic::kValue, 2), "\t0.00");
    EXPECT_EQ(stock.ScreenValue(), 200);
    EXPECT_TRUE(stock.HoldsUnsavedRows());
    // Saving now would hold 20 basins at no cost, so the row is refused and the problem names the
    // rate's column as well as the row.
    const auto problem = stock.ValidateStock();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->message, "Please enter the item's cost (Rate) in Row No. : 2");
    EXPECT_EQ(problem->col, ic::kRate);
    stock.Items().TypeText(ic::kRate, 2, "790");
    // 200 + 15800 = 16000; the change event has valued the row at once, before any save.
    EXPECT_EQ(stock.ScreenValue(), 200 + 20 * 790);
    ASSERT_TRUE(stock.Save()) << testing::PrintToString(MessagesShown());
    EXPECT_FALSE(stock.HoldsUnsavedRows());
    EXPECT_EQ(wizard::SavedStockValue(company), 200 + 20 * 790);
    // The rate typed became the basin's purchase price; the bolt's own stays.
    EXPECT_EQ(price("BASIN"), (Lines{"790|1"}));
    EXPECT_EQ(price("BOLT10"), (Lines{"50|5"}));
    Header(stock, "GD0001", "SP0001", "OB/2");
    // The price learned from the first challan is now proposed: 2 at 790 make 1580.00.
    Line(stock, {"BASIN", "2"});
    EXPECT_EQ(stock.Items().TabText(ic::kRate, 1, ic::kValue, 1), "790.0000\t1580.00");
    // A rate typed over the proposal is the row's cost; the item keeps its price.
    stock.Items().TypeText(ic::kRate, 1, "800");
    ASSERT_TRUE(stock.Save()) << testing::PrintToString(MessagesShown());
    EXPECT_EQ(price("BASIN"), (Lines{"790|1"}));
    EXPECT_EQ(wizard::SavedStockValue(company), 200 + 20 * 790 + 2 * 800);

    // New Product's purchase price is the item's, proposed on its row.
    Header(stock, "GD0001", "SP0001", "OB/3");
    // The price text may have blanks around it, and it is stored for one unit.
    ASSERT_TRUE(stock.AddOwnProduct(1, {"TAP", "Tap", "Nos", fifoClass, "", "N", " 125.5"})) << prompt.LastMessage();
    EXPECT_EQ(price("TAP"), (Lines{"125.5|1"}));
    EXPECT_EQ(stock.Items().Text(ic::kRate, 1), "125.5000");
    stock.Items().TypeText(ic::kQty, 1, "1");
    // A nil typed is the clerk's own: the row is held at no cost, and the
    // item is given no price by it.
    Line(stock, {"PAINT1L", "3", "L9", "3", "0"});
    ASSERT_TRUE(stock.Save()) << testing::PrintToString(MessagesShown());
    EXPECT_EQ(price("PAINT1L"), (Lines{"0|1"}));
    // 16000 + 1600 + 125.5 = 17725.5; the three tins of paint add nothing.
    EXPECT_EQ(wizard::SavedStockValue(company), 200 + 20 * 790 + 2 * 800 + 125.5);
}

// Closing Stock typed again from the step moves the closing stock account
// and both vouchers; a refused text changes nothing.
TEST_P(OpeningStockTest, ClosingStockCorrectedFromTheStepMovesItsAccountAndVouchers) {
    auto step = Company(1250.5);
    ASSERT_TRUE(step.gCompanyCommon);
    auto& company = *step.gCompanyCommon;
    const Lines before = Accounts(company);
    // "-5" is a number, and the trading step's ClosingStockValue lets it stand, but a correction
    // made from this step refuses it like a text that is no number.
    for (const char* refused : {"abc", "-5"}) {
        SCOPED_TRACE(refused);
        prompt.Clear();
        EXPECT_FALSE(wizard::ChangeClosingStock(step.gCompanyCommon, step.company, refused, step.openingStock));
        EXPECT_EQ(prompt.LastMessage(), "Please enter correct Balance");
        EXPECT_EQ(Accounts(company), before);
        EXPECT_EQ(step.openingStock.value, 1250.5);
    }
    // Called without SaveStep, unlike ValueOpeningStock: the function has to see to its own
    // transaction, and the next check makes sure none is left open.
    ASSERT_TRUE(wizard::ChangeClosingStock(step.gCompanyCommon, step.company, "750", step.openingStock))
        << prompt.LastMessage();
    EXPECT_FALSE(company.InTransaction());
    EXPECT_EQ(step.openingStock.value, 750);
    EXPECT_EQ(LineOf(Accounts(company), "CK1|"), "CK1|Closing Stock|750.00|Dr");
    // The result is the same four lines as after a revaluation to 750, although no challan has
    // been saved here: the amount entered decides, not the stock.
    EXPECT_EQ(RowsOn(company,
                     "SELECT \"VoucherNo\", \"accountNo\", \"Amount\", \"Crdr\" FROM \"JournalDetail\" "
                     "ORDER BY 1, \"EntryNo\"",
                     {}),
              kVouchersAt750);
}

TEST(StockValueQuestionTest, NamesBothValuesTheDifferenceAndWhatToDo) {
    // 1250.50 - 750 = 500.50 short. The wording follows the direction: stock that is short can be
    // made up by a further challan, so that is suggested first.
    EXPECT_EQ(wizard::StockValueQuestion(750, 1250.5),
              "Opening stock is valued at 750.00 but Closing Stock was entered as 1,250.50: the stock is short by "
              "500.50.\nSave a further challan for the stock not yet entered, or press Closing Stock to correct the "
              "value entered there. No returns to the step.\n\nMake the opening stock vouchers 750.00?");
    // 16000 - 1600 = 14400 over. Another challan would only widen this gap, so the text points to
    // the closing stock and adds that saved challans stay. Amounts have thousands separators.
    EXPECT_EQ(wizard::StockValueQuestion(16000, 1600),
              "Opening stock is valued at 16,000.00 but Closing Stock was entered as 1,600.00: the stock is over "
              "by 14,400.00.\nPress Closing Stock to correct the value entered there; challans already saved "
              "stay. No returns to the step.\n\nMake the opening stock vouchers 16,000.00?");
}

TEST(StockValueLineTest, ShowsTheStockBesideTheClosingStockEntered) {
    // The closing stock is optional: without one the second line is left out altogether, which is
    // not the same as comparing with 0. The other cases cover agreed, short and over.
    const struct {
        double saved, onScreen;
        std::optional<double> closing;
        const char* line;
    } cases[] = {
        {0, 0, std::nullopt, "Stock value: 0.00 (saved 0.00 + on the screen 0.00)"},
        {12000, 4000, 16000,
         "Stock value: 16,000.00 (saved 12,000.00 + on the screen 4,000.00)\nClosing Stock entered: 16,000.00, "
         "agreed"},
        {12000, 0, 16000,
         "Stock value: 12,000.00 (saved 12,000.00 + on the screen 0.00)\nClosing Stock entered: 16,000.00, the "
         "stock short by 4,000.00"},
        {0.1, 0.2, 0.25,
         "Stock value: 0.30 (saved 0.10 + on the screen 0.20)\nClosing Stock entered: 0.25, the stock over by "
         "0.05"},
    };
    // The last case guards the rounding: in binary 0.1 + 0.2 is slightly more than 0.3, yet the
    // line must read 0.30 and the difference from 0.25 must read 0.05.
    for (const auto& c : cases) EXPECT_EQ(wizard::StockValueLine(c.saved, c.onScreen, c.closing), c.line);
}

// Runs the parameterized tests of this suite, including the three short ones that go through
// Revalued; the two question and line tests need no database and stand outside it.
DA_ON_BOTH_ENGINES(OpeningStockTest);

}  // namespace
}  // namespace veltrano::test
