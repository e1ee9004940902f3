// The next record typed by the same keys as the last, through the program as
// main() assembles it, on both engines: a voucher typed and saved, its lines
// walked by Tab to their last cells as a clerk looks them over, then New and
// the next voucher by exactly the same keys (no Tab that searches for a
// cell): each box and cell holds what was typed into it, read back from the
// saved rows, and the screen emptied by its own save closes at Ctrl+F4
// without a question. By keys alone: the journal, the cash and bank
// payments and receipts, the account master, the goods receipt, the
// delivery challan, the sales invoice over those challans, the sales and
// purchase returns, the credit and debit notes, the services invoice, the
// sales order, the pro forma invoice, the product master and the product
// classification; where a row says so, the first record is shown by Inquiry
// before the second is typed. Purchase invoices cum challan with a bill
// shown by Inquiry between them, their lines by keys.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>

#include "app/accounts/CategoryTree.h"
#include "app/accounts/CategoryTreeView.h"
#include "app/accounts/JournalRules.h"
#include "app/accounts/NoteRules.h"
#include "app/accounts/VoucherGrid.h"
#include "app/orders/OrderRules.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/sales/ServicesRules.h"
#include "app/stock/StockInwardGrid.h"
#include "app/stock/StockOutwardGrid.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/KeyboardSteps.h"
#include "tests/support/ModalSteps.h"

namespace veltrano::test {
namespace {

// The pro forma grid's columns (app/sales/SalesProRules.h, whose namespace
// the purchase grid's shares in this program).
constexpr int kProItemCode = 1;
constexpr int kProQty = 6;
constexpr int kProRate = 9;

class NextRecordJourneyTest : public KeyboardSteps<JourneyTest> {
public:
    // The steps the table's rows take.
    using KeyboardSteps::FocusedGrid;
    using KeyboardSteps::FocusName;
    using KeyboardSteps::MenuByKeys;
    using KeyboardSteps::PressKey;
    using KeyboardSteps::TabOnToCell;
    using KeyboardSteps::TabOnTo;
    using KeyboardSteps::TypeKeys;
    using KeyboardSteps::WalkTreeTo;
    using KeyboardSteps::BackToWindow;
    using KeyboardSteps::Opened;
    using KeyboardSteps::SaveByKeys;
    using JourneyTest::prompt;
    using JourneyTest::Rows;
    using JourneyTest::Screen;
    // The grid with the keyboard stands on (col, row).
    void ExpectCell(int col, int row) {
        GridView* grid = FocusedGrid();
        ASSERT_NE(grid, nullptr) << "the keyboard is in " << FocusText();
        ASSERT_EQ(grid->Model().ActiveCol(), col) << "row " << grid->Model().ActiveRow();
        ASSERT_EQ(grid->Model().ActiveRow(), row);
    }
    void Tabs(int count) {
        for (int i = 0; i < count; ++i) PressKey(Qt::Key_Tab);
    }
    // Ctrl+F4 closes the screen emptied by its save without a question.
    void CloseByCtrlF4(const char* screen) {
        prompt.Clear();
        PressKey(Qt::Key_F4, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u) << prompt.LastMessage();
        EXPECT_EQ(Screen(screen), nullptr) << "the screen stayed";
    }
};

struct VoucherScreen {
    const char* what;
    const char* screen;
    std::function<void(NextRecordJourneyTest&)> open;
    // The voucher's keys from New on, with `amount` in its lines.
    std::function<void(NextRecordJourneyTest&, const QString& amount)> type;
    // The save's message without its serial ("" for the account's own code,
    // null for a save that names no number).
    const char* saved;
    const char* rows;   // its rows read back, the record's number first
    // The rows the three records add, without their numbers.
    std::vector<std::string> expected;
    // Between the first record and New: another shown by Inquiry, its boxes
    // read (none when empty).
    std::function<void(NextRecordJourneyTest&)> inquire = {};
};

// The document number of the record of `amount`: the first, second and
// third.
QString DocNoOf(const QString& amount) {
    return amount == "1250.50" ? "0001" : amount == "310.75" ? "0002" : "0003";
}

// The sales invoice over the delivery challan of `amount` to the buyer (the
// oldest still to invoice), every line of it taken from the list Insert
// opens on the challan cell, the
// rate typed, an exempt tax head picked where OK without one puts the
// keyboard.
void TypeInvoiceOverChallan(NextRecordJourneyTest& t, const QString& amount) {
    EXPECT_EQ(t.FocusName(), "txtInvoiceNo");
    t.Tabs(1);
    EXPECT_EQ(t.FocusName(), "txtInvoiceDate");
    t.TypeKeys("10042007");
    t.Tabs(1);
    EXPECT_EQ(t.FocusName(), "cmbSalesAccount");
    t.TypeKeys("Sales");
    t.Tabs(1);
    EXPECT_EQ(t.FocusName(), "txtaccount");
    t.TypeKeys("SD1");
    t.Tabs(1);
    t.PressKey(Qt::Key_1, Qt::AltModifier);
    t.ExpectCell(sicol::kChallanNo, 1);
    ModalSteps steps;
    // The challans still to invoice, oldest first: the one of `amount` is
    // the first row the list opens on.
    steps.On("frmExtLookup", [&t](QDialog& lookup) {
        NextRecordJourneyTest::Opened(lookup);
        EXPECT_EQ(t.FocusName(), "ssExtLookup");
        t.PressKey(Qt::Key_Return);
    });
    t.prompt.QueueAnswer(Answer::Yes);  // every line of the challan
    t.PressKey(Qt::Key_Insert);
    t.BackToWindow();
    // The challan's line above the entry row the pick leaves the grid on.
    t.ExpectCell(sicol::kChallanNo, 2);
    t.PressKey(Qt::Key_Up);
    t.TabOnToCell(sicol::kRate, 1);
    t.TypeKeys(amount == "1250.50" ? "4" : amount == "310.75" ? "5" : "6");
    t.Tabs(1);
    EXPECT_EQ(t.SaveByKeys(), "Please select a valid Sales Tax");
    ASSERT_EQ(t.FocusName(), "cmdlkupcode");  // the tax head's lookup button
    steps.On("frmExtLookup", [&t](QDialog& lookup) {
        NextRecordJourneyTest::Opened(lookup);
        // The list looks in the rates: the exempt head's.
        t.TypeKeys("0");
        t.PressKey(Qt::Key_Return);  // Filter, and back on the list's first row
        EXPECT_EQ(t.FocusName(), "ssExtLookup");
        t.PressKey(Qt::Key_Return);
    });
    t.PressKey(Qt::Key_Space);
    t.BackToWindow();
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
}

// Tab on to the box `name` and type `text` (nothing when empty).
void TypeInto(NextRecordJourneyTest& t, const char* name, const QString& text) {
    t.TabOnTo(name);
    if (!text.isEmpty()) t.TypeKeys(text);
}

// A sales return of the buyer's goods into the godown on his return challan
// of `amount`, naming no invoice, the line at the rate proposed.
void TypeSalesReturn(NextRecordJourneyTest& t, const QString& amount) {
    if (t.FocusName() == "txtDocNo") t.TypeKeys(DocNoOf(amount));
    TypeInto(t, "txtDocDate", "15042007");
    TypeInto(t, "cmbPurchaseAccount", "Sales");
    TypeInto(t, "txtInvoiceDate", "15042007");
    TypeInto(t, "txtConsigneeCode", "GD0001");
    TypeInto(t, "cmbConsignor", "B");  // Buyer
    TypeInto(t, "txtConsignorCode", "BY0001");
    TypeInto(t, "txtChallanNo", "RC " + amount);
    TypeInto(t, "txtChallanDate", "15042007");
    TypeInto(t, "txtaccount", "SD1");
    t.Tabs(1);
    t.PressKey(Qt::Key_G, Qt::AltModifier);  // Goto Items
    t.ExpectCell(ircol::kItemCode, 1);
    t.TypeKeys("BOLT10");
    t.TabOnToCell(ircol::kQty, 1);
    t.TypeKeys(amount);
    t.TabOnToCell(ircol::kRate, 1);
    t.Tabs(1);  // the rate as proposed, and the tax head the screen proposed
}

// A purchase return of `amount` from the godown to the supplier at the rate
// proposed, its stock drawn by Space on the line's stock cell, the exempt
// tax head picked.
void TypePurchaseReturn(NextRecordJourneyTest& t, const QString& amount) {
    // Numbered apart from the sales invoices, whose numbers its bill shares.
    if (t.FocusName() == "txtDocNo") t.TypeKeys("PR" + DocNoOf(amount));
    TypeInto(t, "txtDocDate", "20/04/2007");
    TypeInto(t, "txtConsignorCode", "GD0001");
    TypeInto(t, "cmbConsignee", "S");  // Supplier
    TypeInto(t, "txtConsigneeCode", "SP0001");
    TypeInto(t, "txtaccount", "SC1");
    TypeInto(t, "cmbSalesAccount", "Purchase");
    t.PressKey(Qt::Key_G, Qt::AltModifier);  // Goto Items
    t.ExpectCell(socol::kItemCode, 1);
    GridView* grid = t.FocusedGrid();
    ASSERT_NE(grid, nullptr);
    GridModel& items = grid->Model();
    t.TypeKeys("BOLT10");
    t.TabOnToCell(socol::kQty, 1);
    t.TypeKeys(amount);
    t.TabOnToCell(socol::kRate, 1);
    t.Tabs(1);  // the rate as proposed
    if (QApplication::focusWidget() != t.FocusedGrid()) t.PressKey(Qt::Key_Escape);
    for (int i = 0; i < 12 && items.ActiveCol() != socol::kStock; ++i)
        t.PressKey(items.ActiveCol() < socol::kStock ? Qt::Key_Right : Qt::Key_Left);
    ASSERT_EQ(items.ActiveCol(), socol::kStock);
    t.PressKey(Qt::Key_Space);
    EXPECT_EQ(items.Text(socol::kView, 1), "A") << "the stock was not drawn; " << t.prompt.LastMessage();
    // The screen proposes no tax head: OK says so and puts the keyboard on
    // its lookup button, where Space lists the heads.
    EXPECT_EQ(t.SaveByKeys({Answer::Yes}), "Please select a valid Sales Tax");
    ASSERT_EQ(t.FocusName(), "cmdlkupcode(2)");
    ModalSteps steps;
    steps.On("frmExtLookup", [&t](QDialog& lookup) {
        NextRecordJourneyTest::Opened(lookup);
        t.TypeKeys("Tax Exempt");
        t.PressKey(Qt::Key_Return);  // Filter
        t.PressKey(Qt::Key_Return);
    });
    t.PressKey(Qt::Key_Space);
    t.BackToWindow();
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
}

// A note to `party` against the first account whose title is like
// `against`, its reference and one row of `amount` typed along the grid.
void TypeNote(NextRecordJourneyTest& t, const QString& amount, const char* party, const char* against) {
    const auto account = t.Rows("SELECT MIN(\"Accountcode\") FROM \"AccountMaster\" WHERE \"Accounttitle\" LIKE ?",
                                {Value(std::string(against))});
    ASSERT_EQ(account.size(), 1u);
    TypeInto(t, "TxtDate", "10042007");
    TypeInto(t, "txtaccount", party);
    TypeInto(t, "txtAgainst", QString::fromStdString(account.front()));
    TypeInto(t, "txtRefNo", "N " + amount);
    t.Tabs(1);  // the reference date left blank
    t.TabOnTo("ssCrDrNote");
    t.TabOnToCell(ncol::kParticulars, 1);
    t.TypeKeys("Rate difference");
    t.Tabs(1);
    t.ExpectCell(ncol::kAmount, 1);
    t.TypeKeys(amount);
    t.Tabs(1);
}

// Enable Service Invoices ticked on the Sales page of the company's
// settings, by keys.
void ServicesOnByKeys(NextRecordJourneyTest& t) {
    ModalSteps steps;
    steps.On("Parameter", [&t](QDialog& dialog) {
        NextRecordJourneyTest::Opened(dialog);
        auto* tree = dialog.findChild<QTreeWidget*>("tvwPar");
        ASSERT_NE(tree, nullptr);
        for (int i = 0; i < 5 && QApplication::focusWidget() != tree; ++i) t.PressKey(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), tree) << t.FocusName().toStdString();
        const auto atSales = [tree] {
            QTreeWidgetItem* node = tree->currentItem();
            return node && node->text(0) == "Sales" && node->parent() && node->parent()->text(0) == "Company Settings";
        };
        t.WalkTreeTo(*tree, atSales, 60);
        ASSERT_TRUE(atSales());
        t.TabOnTo("chkEnableSerInv");
        t.PressKey(Qt::Key_Space);
        t.PressKey(Qt::Key_O, Qt::AltModifier);
    });
    t.MenuByKeys(Qt::Key_O, {Qt::Key_P});
    t.BackToWindow();
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
}

// A services invoice to SD1 of one job of `amount` typed along its grid,
// the service tax head picked where OK without one puts the keyboard.
void TypeServiceJob(NextRecordJourneyTest& t, const QString& amount) {
    EXPECT_EQ(t.FocusName(), "txtInvoiceNo");
    t.Tabs(1);
    EXPECT_EQ(t.FocusName(), "txtInvoiceDate");
    t.TypeKeys("10042007");
    t.Tabs(1);
    EXPECT_EQ(t.FocusName(), "cmbSalesAccount");
    t.TypeKeys("Sales");
    t.Tabs(1);
    EXPECT_EQ(t.FocusName(), "txtaccount");
    t.TypeKeys("SD1");
    t.Tabs(1);  // from the party into the lines
    t.ExpectCell(svcol::kParticulars, 1);
    t.TypeKeys("Survey " + amount);
    t.Tabs(1);
    t.ExpectCell(svcol::kQty, 1);
    t.TypeKeys("1");
    t.Tabs(1);
    t.TypeKeys("J");  // Job
    t.Tabs(1);
    t.TabOnToCell(svcol::kRate, 1);
    t.TypeKeys(amount);
    t.Tabs(1);
    ModalSteps steps;
    steps.On("frmExtLookup", [&t](QDialog& lookup) {
        NextRecordJourneyTest::Opened(lookup);
        t.TypeKeys("12.36");         // the list looks in its rates first
        t.PressKey(Qt::Key_Return);  // Filter, and back on the list's first row
        t.PressKey(Qt::Key_Return);
    });
    EXPECT_EQ(t.SaveByKeys(), "Please select a valid Sales / Service Tax");
    ASSERT_EQ(t.FocusName(), "cmdlkupcode");
    t.PressKey(Qt::Key_Space);
    t.BackToWindow();
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
}

// A bank voucher of the wizard's bank account, its one line `party`'s.
// The first stored record shown by Inquiry (Alt+Q, its number typed into
// `numberBox`, Tab): the screen `screenName`, or none where it is not there.
QWidget* ShowFirstByInquiry(NextRecordJourneyTest& t, const char* firstSql, const char* numberBox,
                            const char* screenName) {
    const auto first = t.Rows(firstSql);
    EXPECT_EQ(first.size(), 1u);
    if (first.size() != 1) return nullptr;
    t.PressKey(Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(t.FocusName(), numberBox);
    t.TypeKeys(QString::fromStdString(first.front()));
    t.Tabs(1);
    return t.Screen(screenName);
}

// A cash or bank voucher of `amount` on `account` against `party`, typed by
// keys from the date on.
void TypeCashBankVoucher(NextRecordJourneyTest& t, const QString& amount, const QString& account, const char* party) {
    EXPECT_EQ(t.FocusName(), "TxtDate");
    t.TypeKeys("10042007");
    t.Tabs(2);  // past the clearing number
    EXPECT_EQ(t.FocusName(), "txtaccount");
    t.TypeKeys(account);
    t.Tabs(2);  // past the account's balance
    EXPECT_EQ(t.FocusName(), "txtAmount");
    t.TypeKeys(amount);
    t.Tabs(2);  // past the narration
    t.ExpectCell(vcol::kAccount, 1);
    t.TypeKeys(party);
    t.TabOnToCell(vcol::kAmount, 1);
    t.TypeKeys(amount);
    t.Tabs(1);
}

void TypeBankVoucher(NextRecordJourneyTest& t, const QString& amount, const char* party) {
    const auto bank = t.Rows("SELECT \"Accountcode\" FROM \"AccountMaster\" WHERE \"Accounttitle\" LIKE 'State Bank%'");
    ASSERT_EQ(bank.size(), 1u);
    TypeCashBankVoucher(t, amount, QString::fromStdString(bank.front()), party);
}

// The class under Fasteners typed from the tree on: its name and, from
// `amount`, a prefix of its own.
void TypeClass(NextRecordJourneyTest& t, const QString& amount) {
    EXPECT_EQ(t.FocusName(), "outItemClass");
    auto* tree = qobject_cast<QTreeWidget*>(QApplication::focusWidget());
    ASSERT_NE(tree, nullptr) << t.FocusName().toStdString();
    t.WalkTreeTo(*tree, [tree] { return tree->currentItem() && tree->currentItem()->text(0) == "Fasteners"; }, 40);
    ASSERT_EQ(tree->currentItem()->text(0), "Fasteners");
    t.Tabs(1);
    EXPECT_EQ(t.FocusName(), "txtDesc");
    t.TypeKeys("Class " + amount);
    t.Tabs(1);
    EXPECT_EQ(t.FocusName(), "txtPrefix");
    t.TypeKeys(amount == "1250.50" ? "QA" : amount == "310.75" ? "QB" : "QC");
}

TEST_P(NextRecordJourneyTest, TheNextVoucherTypedByTheSameKeysFillsTheSameBoxesAndCells) {
    FirstRun();
    if (HasFatalFailure()) return;
    BackToWindow();
    MouseCounter mice(mouseEvents_);
    const std::vector<VoucherScreen> screens = {
        {"the journal", "frmJournal", [](NextRecordJourneyTest& t) { t.MenuByKeys(Qt::Key_T, {Qt::Key_J}); },
         [](NextRecordJourneyTest& t, const QString& amount) {
             EXPECT_EQ(t.FocusName(), "TxtDate");
             t.TypeKeys("10042007");
             t.Tabs(3);  // the narration, the TDS box, the lines
             int row = 1;
             for (const auto& [account, side] : {std::pair{"PU1", "Dr"}, std::pair{"SC1", "Cr"}}) {
                 t.ExpectCell(jcol::kAccount, row++);
                 t.TypeKeys(account);
                 t.Tabs(3);  // the kind, the narration, the amount
                 t.TypeKeys(amount);
                 t.Tabs(1);
                 t.TypeKeys(side);
                 t.Tabs(1);
             }
         },
         "The Voucher No. Is : J4/",
         "SELECT \"VoucherNo\", \"accountNo\", CAST(ROUND(\"Amount\" * 100) AS INTEGER) FROM \"JournalDetail\""
         " ORDER BY 1, \"EntryNo\"",
         {"PU1|125050", "SC1|125050", "PU1|31075", "SC1|31075", "PU1|4200", "SC1|4200"}},
        {"the cash payment", "zrcashbank",
         [](NextRecordJourneyTest& t) { t.MenuByKeys(Qt::Key_T, {Qt::Key_B, Qt::Key_P}); },
         [](NextRecordJourneyTest& t, const QString& amount) { TypeCashBankVoucher(t, amount, "CA1", "SC1"); },
         "The Voucher No. Is : C4/",
         "SELECT \"VoucherNo\", \"AccountNo\", CAST(ROUND(\"Amount\" * 100) AS INTEGER) FROM \"CashDetail\""
         " ORDER BY 1, \"EntryNo\"",
         {"SC1|125050", "SC1|31075", "SC1|4200"}},
        {"the cash receipt", "zrcashbank",
         [](NextRecordJourneyTest& t) { t.MenuByKeys(Qt::Key_T, {Qt::Key_B, Qt::Key_R}); },
         [](NextRecordJourneyTest& t, const QString& amount) { TypeCashBankVoucher(t, amount, "CA1", "SD1"); },
         "The Voucher No. Is : C4/",
         "SELECT \"VoucherNo\", \"AccountNo\", CAST(ROUND(\"Amount\" * 100) AS INTEGER) FROM \"CashDetail\""
         " ORDER BY 1, \"EntryNo\"",
         {"SD1|125050", "SD1|31075", "SD1|4200"}},
        {"the bank payment", "zrcashbank",
         [](NextRecordJourneyTest& t) { t.MenuByKeys(Qt::Key_T, {Qt::Key_B, Qt::Key_P}); },
         [](NextRecordJourneyTest& t, const QString& amount) { TypeBankVoucher(t, amount, "SC1"); },
         "The Voucher No. Is : B4/",
         "SELECT \"VoucherNo\", \"AccountNo\", CAST(ROUND(\"Amount\" * 100) AS INTEGER) FROM \"CashDetail\""
         " ORDER BY 1, \"EntryNo\"",
         {"SC1|125050", "SC1|31075", "SC1|4200"}},
        {"the bank receipt", "zrcashbank",
         [](NextRecordJourneyTest& t) { t.MenuByKeys(Qt::Key_T, {Qt::Key_B, Qt::Key_R}); },
         [](NextRecordJourneyTest& t, const QString& amount) { TypeBankVoucher(t, amount, "SD1"); },
         "The Voucher No. Is : B4/",
         "SELECT \"VoucherNo\", \"AccountNo\", CAST(ROUND(\"Amount\" * 100) AS INTEGER) FROM \"CashDetail\""
         " ORDER BY 1, \"EntryNo\"",
         {"SD1|125050", "SD1|31075", "SD1|4200"}},
        {"the account master", "zraccountmaster",
         [](NextRecordJourneyTest& t) {
             t.MenuByKeys(Qt::Key_M, {Qt::Key_A});
             QWidget* accounts = t.Screen("zraccountmaster");
             ASSERT_NE(accounts, nullptr);
             auto* tree = accounts->findChild<CategoryTreeView*>("tvwCategoryMaster");
             ASSERT_NE(tree, nullptr);
             // The first purchase sub-category, reached in the tree by keys.
             const auto node = t.Rows("SELECT \"Categorycode\", \"Subcategorycode\" FROM \"CategoryMaster\""
                                      " WHERE \"Accounttype\" = 5 ORDER BY 1, 2");
             ASSERT_FALSE(node.empty());
             const std::string category = node.front().substr(0, node.front().find('|'));
             const std::string sub = node.front().substr(node.front().find('|') + 1);
             t.TabOnTo("tvwCategoryMaster");
             const auto there = [tree, category, sub] {
                 const std::string key = tree->SelectedKey();
                 return LevelOfKey(key) == NodeLevel::SubCategory && CategoryCodeFromKey(key) == category &&
                        GetCodeFromKey(key) == sub;
             };
             t.WalkTreeTo(*tree, there, 200);
             ASSERT_TRUE(there()) << tree->SelectedKey();
         },
         [](NextRecordJourneyTest& t, const QString& amount) {
             EXPECT_EQ(t.FocusName(), "txtAccountTitle");
             t.TypeKeys("Next " + amount);
             t.TabOnTo("txtopeningbalance");
             t.TypeKeys(amount);
             t.Tabs(1);
             EXPECT_EQ(t.FocusName(), "cmbCrDr");
             t.TypeKeys("D");
         },
         "",
         "SELECT \"Accountcode\", \"Accounttitle\", CAST(ROUND(\"Openingbal\" * 100) AS INTEGER)"
         " FROM \"AccountMaster\" ORDER BY 1",
         {"Next 1250.50|125050", "Next 310.75|31075", "Next 42|4200"}},
        {"the goods receipt", "frmStockInward",
         [](NextRecordJourneyTest& t) { t.MenuByKeys(Qt::Key_T, {Qt::Key_K, Qt::Key_G}); },
         [](NextRecordJourneyTest& t, const QString& amount) {
             EXPECT_EQ(t.FocusName(), "txtDocNo");
             t.TypeKeys(DocNoOf(amount));
             t.Tabs(1);
             t.TypeKeys("10042007");
             t.TabOnTo("txtConsigneeCode");
             t.TypeKeys("GD0001");
             t.Tabs(1);
             t.TypeKeys("S");
             t.Tabs(1);
             t.TypeKeys("SP0001");
             t.Tabs(1);
             EXPECT_EQ(t.FocusName(), "txtChallanNo");
             t.TypeKeys("CH " + amount);
             t.Tabs(1);
             t.TypeKeys("10042007");
             t.PressKey(Qt::Key_G, Qt::AltModifier);  // Goto Items
             t.ExpectCell(ircol::kItemCode, 1);
             t.TypeKeys("BOLT10");
             t.TabOnToCell(ircol::kQty, 1);
             t.TypeKeys(amount);
             t.Tabs(1);
         },
         nullptr,
         "SELECT s.\"DocNo\", w.\"ChallanNo\", s.\"Consignee\", s.\"Consignor\", i.\"ItemCode\","
         " CAST(ROUND(i.\"Quantity\" * 100) AS INTEGER) FROM \"Stock\" s"
         " JOIN \"StockInward\" w ON w.\"StockID\" = s.\"StockID\""
         " JOIN \"StockItem\" i ON i.\"StockId\" = s.\"StockID\" WHERE s.\"DocType\" = '11' ORDER BY 1",
         {"CH 1250.50|GD0001|SP0001|BOLT10|125050", "CH 310.75|GD0001|SP0001|BOLT10|31075",
          "CH 42|GD0001|SP0001|BOLT10|4200"},
         // The first receipt shown by Inquiry, its lines walked to the right.
         [](NextRecordJourneyTest& t) {
             t.PressKey(Qt::Key_Q, Qt::AltModifier);
             EXPECT_EQ(t.FocusName(), "txtDocNo");
             t.TypeKeys("0001");
             t.Tabs(1);
             QWidget* screen = t.Screen("frmStockInward");
             ASSERT_NE(screen, nullptr);
             auto* lines = screen->findChild<GridView*>("ssStkRcpt");
             ASSERT_NE(lines, nullptr);
             ASSERT_EQ(lines->Model().Text(ircol::kItemCode, 1), "BOLT10");
             EXPECT_EQ(screen->findChild<QLineEdit*>("txtChallanNo")->text(), "CH 1250.50");
             t.PressKey(Qt::Key_2, Qt::AltModifier);
             for (int i = 0; i < 12; ++i) t.PressKey(Qt::Key_Right);
             ASSERT_GT(lines->Model().ActiveCol(), ircol::kRate);
         }},
        {"the delivery challan", "frmStockOutward",
         [](NextRecordJourneyTest& t) { t.MenuByKeys(Qt::Key_T, {Qt::Key_K, Qt::Key_D}); },
         [](NextRecordJourneyTest& t, const QString& amount) {
             EXPECT_EQ(t.FocusName(), "txtDocNo");
             t.TypeKeys(DocNoOf(amount));
             t.TabOnTo("txtDocDate");
             t.TypeKeys("10/04/2007");
             t.TabOnTo("txtConsignorCode");
             t.TypeKeys("GD0001");
             t.TabOnTo("txtConsigneeCode");
             t.TypeKeys("BY0001");
             t.PressKey(Qt::Key_G, Qt::AltModifier);  // Goto Items
             t.ExpectCell(socol::kItemCode, 1);
             t.TypeKeys("BOLT10");
             t.TabOnToCell(socol::kQty, 1);
             t.TypeKeys(amount);
             t.Tabs(1);
             // The stock cell, no stop of Tab, by the arrows; Space draws
             // the line from the godown.
             GridView* grid = t.FocusedGrid();
             if (!grid) {
                 t.PressKey(Qt::Key_Escape);
                 grid = t.FocusedGrid();
             }
             ASSERT_NE(grid, nullptr) << t.FocusName().toStdString();
             GridModel& items = grid->Model();
             for (int i = 0; i < 12 && items.ActiveCol() != socol::kStock; ++i)
                 t.PressKey(items.ActiveCol() < socol::kStock ? Qt::Key_Right : Qt::Key_Left);
             ASSERT_EQ(items.ActiveCol(), socol::kStock);
             t.PressKey(Qt::Key_Space);
             EXPECT_EQ(items.Text(socol::kView, 1), "A") << "the stock was not drawn";
         },
         nullptr,
         "SELECT s.\"DocNo\", s.\"Consignor\", s.\"Consignee\", i.\"ItemCode\","
         " CAST(ROUND(i.\"Quantity\" * 100) AS INTEGER) FROM \"Stock\" s"
         " JOIN \"StockItem\" i ON i.\"StockId\" = s.\"StockID\" WHERE s.\"DocType\" = '31' ORDER BY 1",
         {"GD0001|BY0001|BOLT10|125050", "GD0001|BY0001|BOLT10|31075", "GD0001|BY0001|BOLT10|4200"},
         // The first challan shown by Inquiry.
         [](NextRecordJourneyTest& t) {
             t.PressKey(Qt::Key_Q, Qt::AltModifier);
             EXPECT_EQ(t.FocusName(), "txtDocNo");
             t.TypeKeys("0001");
             t.Tabs(1);
             QWidget* screen = t.Screen("frmStockOutward");
             ASSERT_NE(screen, nullptr);
             auto* lines = screen->findChild<GridView*>("ssStkDspth");
             ASSERT_NE(lines, nullptr);
             EXPECT_EQ(lines->Model().Text(socol::kItemCode, 1), "BOLT10");
         }},
        {"the sales invoice over a challan", "frmSales",
         [](NextRecordJourneyTest& t) { t.MenuByKeys(Qt::Key_T, {Qt::Key_S, Qt::Key_I}); }, TypeInvoiceOverChallan,
         nullptr,
         "SELECT h.\"InvoiceNo\", h.\"PartyCode\", st.\"DocNo\", CAST(ROUND(d.\"Quantity\" * 100) AS INTEGER),"
         " CAST(ROUND(d.\"Rate\" * 100) AS INTEGER) FROM \"InvoiceHeader\" h"
         " JOIN \"InvoiceDetail\" d ON d.\"InvoiceNo\" = h.\"InvoiceNo\" AND d.\"Year\" = h.\"Year\""
         " JOIN \"StockItem\" si ON si.\"StockItemId\" = d.\"StockItemId\""
         " JOIN \"Stock\" st ON st.\"StockID\" = si.\"StockId\" ORDER BY 1, d.\"EntryNo\"",
         {"SD1|0001|125050|400", "SD1|0002|31075|500", "SD1|0003|4200|600"},
         // The first invoice shown by Inquiry.
         [](NextRecordJourneyTest& t) {
             QWidget* screen = ShowFirstByInquiry(
                 t, "SELECT MIN(\"InvoiceNo\") FROM \"InvoiceHeader\"", "txtInvoiceNo", "frmSales");
             ASSERT_NE(screen, nullptr);
             auto* lines = screen->findChild<GridView*>("ssSales");
             ASSERT_NE(lines, nullptr);
             EXPECT_EQ(lines->Model().Text(sicol::kChallanNo, 1), "0001") << t.prompt.LastMessage();
         }},
        {"the sales return", "frmStockInward",
         [](NextRecordJourneyTest& t) { t.MenuByKeys(Qt::Key_T, {Qt::Key_S, Qt::Key_R}); }, TypeSalesReturn, nullptr,
         "SELECT s.\"DocNo\", w.\"ChallanNo\", s.\"Consignee\", s.\"Consignor\", i.\"ItemCode\","
         " CAST(ROUND(i.\"Quantity\" * 100) AS INTEGER) FROM \"Stock\" s"
         " JOIN \"StockInward\" w ON w.\"StockID\" = s.\"StockID\""
         " JOIN \"StockItem\" i ON i.\"StockId\" = s.\"StockID\" WHERE s.\"DocType\" = '16' ORDER BY 1",
         {"RC 1250.50|GD0001|BY0001|BOLT10|125050", "RC 310.75|GD0001|BY0001|BOLT10|31075",
          "RC 42|GD0001|BY0001|BOLT10|4200"},
         // The first return shown by Inquiry.
         [](NextRecordJourneyTest& t) {
             QWidget* screen = ShowFirstByInquiry(
                 t, "SELECT MIN(\"DocNo\") FROM \"Stock\" WHERE \"DocType\" = '16'", "txtDocNo", "frmStockInward");
             ASSERT_NE(screen, nullptr);
             EXPECT_EQ(screen->findChild<QLineEdit*>("txtChallanNo")->text(), "RC 1250.50") << t.prompt.LastMessage();
         }},
        {"the purchase return", "frmStockOutward",
         [](NextRecordJourneyTest& t) { t.MenuByKeys(Qt::Key_T, {Qt::Key_P, Qt::Key_R}); }, TypePurchaseReturn,
         nullptr,
         "SELECT s.\"DocNo\", s.\"Consignor\", s.\"Consignee\", i.\"ItemCode\","
         " CAST(ROUND(i.\"Quantity\" * 100) AS INTEGER) FROM \"Stock\" s"
         " JOIN \"StockItem\" i ON i.\"StockId\" = s.\"StockID\" WHERE s.\"DocType\" = '38' ORDER BY 1",
         {"GD0001|SP0001|BOLT10|125050", "GD0001|SP0001|BOLT10|31075", "GD0001|SP0001|BOLT10|4200"},
         // The first return shown by Inquiry.
         [](NextRecordJourneyTest& t) {
             QWidget* screen = ShowFirstByInquiry(
                 t, "SELECT MIN(\"DocNo\") FROM \"Stock\" WHERE \"DocType\" = '38'", "txtDocNo", "frmStockOutward");
             ASSERT_NE(screen, nullptr);
             auto* lines = screen->findChild<GridView*>("ssStkDspth");
             ASSERT_NE(lines, nullptr);
             EXPECT_EQ(lines->Model().Text(socol::kQty, 1), "1250.50") << t.prompt.LastMessage();
         }},
        {"the credit note", "CrDrNote",
         [](NextRecordJourneyTest& t) { t.MenuByKeys(Qt::Key_T, {Qt::Key_C, Qt::Key_O}); },
         [](NextRecordJourneyTest& t, const QString& amount) { TypeNote(t, amount, "SD1", "Sales%"); }, nullptr,
         "SELECT h.\"VoucherNo\", h.\"AccountCode\", h.\"RefNo\", d.\"Particulars\","
         " CAST(ROUND(d.\"Amount\" * 100) AS INTEGER) FROM \"CrDrNoteHdr\" h JOIN \"CrDrNoteDtl\" d"
         " ON d.\"VoucherNo\" = h.\"VoucherNo\" AND d.\"Year\" = h.\"Year\" ORDER BY 1, d.\"EntryNo\"",
         {"SD1|N 1250.50|Rate difference|125050", "SD1|N 310.75|Rate difference|31075",
          "SD1|N 42|Rate difference|4200"}},
        {"the debit note", "CrDrNote",
         [](NextRecordJourneyTest& t) { t.MenuByKeys(Qt::Key_T, {Qt::Key_D, Qt::Key_O}); },
         [](NextRecordJourneyTest& t, const QString& amount) { TypeNote(t, amount, "SC1", "Purchase%"); }, nullptr,
         "SELECT h.\"VoucherNo\", h.\"AccountCode\", h.\"RefNo\", d.\"Particulars\","
         " CAST(ROUND(d.\"Amount\" * 100) AS INTEGER) FROM \"CrDrNoteHdr\" h JOIN \"CrDrNoteDtl\" d"
         " ON d.\"VoucherNo\" = h.\"VoucherNo\" AND d.\"Year\" = h.\"Year\" ORDER BY 1, d.\"EntryNo\"",
         {"SC1|N 1250.50|Rate difference|125050", "SC1|N 310.75|Rate difference|31075",
          "SC1|N 42|Rate difference|4200"}},
        {"the services invoice", "frmServices",
         [](NextRecordJourneyTest& t) {
             ServicesOnByKeys(t);
             t.MenuByKeys(Qt::Key_T, {Qt::Key_S, Qt::Key_S});
         },
         TypeServiceJob, nullptr,
         "SELECT h.\"InvoiceNo\", h.\"PartyCode\", s.\"Particulars\", CAST(ROUND(s.\"Quantity\" * 100) AS INTEGER),"
         " s.\"UOM\", CAST(ROUND(s.\"Rate\" * 100) AS INTEGER) FROM \"InvoiceHeader\" h"
         " JOIN \"InvoiceServices\" s ON s.\"InvoiceNo\" = h.\"InvoiceNo\" AND s.\"Year\" = h.\"Year\""
         " ORDER BY 1, s.\"ServicesID\"",
         {"SD1|Survey 1250.50|100|Job|125050", "SD1|Survey 310.75|100|Job|31075", "SD1|Survey 42|100|Job|4200"}},
        {"the sales order", "frmSalesOrder",
         [](NextRecordJourneyTest& t) { t.MenuByKeys(Qt::Key_T, {Qt::Key_S, Qt::Key_O}); },
         [](NextRecordJourneyTest& t, const QString& amount) {
             EXPECT_EQ(t.FocusName(), "txtSONo");  // numbered by hand
             t.TypeKeys("SO" + DocNoOf(amount));
             TypeInto(t, "txtSODate", "10042007");
             TypeInto(t, "txtPartyCode", "BY0001");
             TypeInto(t, "txtPartyPONo", "PO " + amount);
             // Tabbed into, the lines stand on their first stop past the
             // item code; Home goes back to it.
             t.TabOnTo("ssSO");
             t.PressKey(Qt::Key_Home);
             t.ExpectCell(ocol::kItemCode, 1);
             t.TypeKeys("BOLT10");
             t.TabOnToCell(ocol::kQty, 1);
             t.TypeKeys(amount);
             t.Tabs(1);
         },
         nullptr,
         "SELECT o.\"SONo\", o.\"PartyCode\", o.\"PartyPONo\", i.\"ItemCode\","
         " CAST(ROUND(i.\"Quantity\" * 100) AS INTEGER) FROM \"SO\" o JOIN \"SOItem\" i ON i.\"SOId\" = o.\"SOId\""
         " ORDER BY 1",
         {"BY0001|PO 1250.50|BOLT10|125050", "BY0001|PO 310.75|BOLT10|31075", "BY0001|PO 42|BOLT10|4200"}},
        {"the pro forma invoice", "frmSalesPro",
         [](NextRecordJourneyTest& t) { t.MenuByKeys(Qt::Key_T, {Qt::Key_S, Qt::Key_P}); },
         [](NextRecordJourneyTest& t, const QString& amount) {
             EXPECT_EQ(t.FocusName(), "txtInvoiceNo");
             TypeInto(t, "txtInvoiceDate", "10042007");
             TypeInto(t, "txtaccount", "BY0001");  // the buyer's party code
             t.TabOnTo("ssSalesPro");
             t.PressKey(Qt::Key_Home);
             t.ExpectCell(kProItemCode, 1);
             t.TypeKeys("BOLT10");
             t.TabOnToCell(kProQty, 1);
             t.TypeKeys(amount);
             t.TabOnToCell(kProRate, 1);
             t.TypeKeys(amount == "1250.50" ? "4" : amount == "310.75" ? "5" : "6");
             t.Tabs(1);
         },
         nullptr,
         "SELECT h.\"InvoiceNo\", h.\"PartyCode\", d.\"ItemCode\", CAST(ROUND(d.\"Quantity\" * 100) AS INTEGER),"
         " CAST(ROUND(d.\"Rate\" * 100) AS INTEGER) FROM \"ProInvHdr\" h JOIN \"ProInvDtl\" d"
         " ON d.\"InvoiceNo\" = h.\"InvoiceNo\" AND d.\"Year\" = h.\"Year\" ORDER BY 1, d.\"EntryNo\"",
         {"BY0001|BOLT10|125050|400", "BY0001|BOLT10|31075|500", "BY0001|BOLT10|4200|600"}},
        {"the product master", "frmItemMaster",
         [](NextRecordJourneyTest& t) { t.MenuByKeys(Qt::Key_M, {Qt::Key_P, Qt::Key_M}); },
         [](NextRecordJourneyTest& t, const QString& amount) {
             EXPECT_EQ(t.FocusName(), "txtItemCode");
             // The class: the tree before the code, Fasteners up from its end.
             t.PressKey(Qt::Key_Tab, Qt::ShiftModifier);
             auto* tree = qobject_cast<QTreeWidget*>(QApplication::focusWidget());
             ASSERT_NE(tree, nullptr) << t.FocusName().toStdString();
             t.PressKey(Qt::Key_End);
             for (int i = 0; i < 5 && tree->currentItem() && tree->currentItem()->text(0) != "Fasteners"; ++i)
                 t.PressKey(Qt::Key_Up);
             ASSERT_TRUE(tree->currentItem() && tree->currentItem()->text(0) == "Fasteners");
             t.Tabs(1);
             EXPECT_EQ(t.FocusName(), "txtItemCode");
             t.TypeKeys(amount == "1250.50" ? "NX1" : amount == "310.75" ? "NX2" : "NX3");
             t.Tabs(1);
             EXPECT_EQ(t.FocusName(), "txtDescription");
             t.TypeKeys("Item " + amount);
             t.Tabs(1);
             EXPECT_EQ(t.FocusName(), "cmbCategory");
             t.TypeKeys("H");
             t.Tabs(1);
             EXPECT_EQ(t.FocusName(), "cmbmeasurement");
             t.TypeKeys("N");
         },
         nullptr,
         "SELECT m.\"ItemCode\", m.\"ItemDesc\", a.\"AttributeValue\", m.\"UOM\", c.\"Description\""
         " FROM \"ItemMaster\" m JOIN \"ItemMasterClass\" c ON c.\"ICNo\" = m.\"ICNo\""
         " JOIN \"AttributeDtls\" a ON a.\"AttributeNo\" = m.\"AttributeNo\" ORDER BY 1",
         {"Item 1250.50|Hardware|Nos|Fasteners", "Item 310.75|Hardware|Nos|Fasteners",
          "Item 42|Hardware|Nos|Fasteners"}},
        {"the product classification", "frmItemClass",
         [](NextRecordJourneyTest& t) { t.MenuByKeys(Qt::Key_M, {Qt::Key_P, Qt::Key_C}); }, TypeClass, nullptr,
         "SELECT \"ICNo\", \"Description\", \"Prefix\" FROM \"ItemMasterClass\" ORDER BY 1",
         {"Class 1250.50|QA", "Class 310.75|QB", "Class 42|QC"},
         // The class just added chosen in the tree by keys.
         [](NextRecordJourneyTest& t) {
             t.PressKey(Qt::Key_Q, Qt::AltModifier);
             auto* tree = qobject_cast<QTreeWidget*>(QApplication::focusWidget());
             ASSERT_NE(tree, nullptr) << t.FocusName().toStdString();
             t.WalkTreeTo(*tree, [tree] { return tree->currentItem() && tree->currentItem()->text(0) == "Class 1250.50"; },
                          60);
             QWidget* screen = t.Screen("frmItemClass");
             ASSERT_NE(screen, nullptr);
             EXPECT_EQ(screen->findChild<QLineEdit*>("txtDesc")->text(), "Class 1250.50");
             EXPECT_EQ(screen->findChild<QLineEdit*>("txtPrefix")->text(), "QA");
         }},
    };
    // Each series' last serial: the cash payment and receipt share theirs.
    std::map<std::string, int> serials;
    for (const VoucherScreen& s : screens) {
        SCOPED_TRACE(s.what);
        s.open(*this);
        ASSERT_NE(Screen(s.screen), nullptr) << FocusText();
        const std::vector<std::string> before = Rows(s.rows);
        int& serial = serials[s.saved ? s.saved : "-"];
        for (const QString amount : {"1250.50", "310.75", "42"}) {
            SCOPED_TRACE(amount.toStdString());
            // New over a voucher just saved asks nothing.
            prompt.Clear();
            PressKey(Qt::Key_N, Qt::AltModifier);
            EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u) << prompt.LastMessage();
            s.type(*this, amount);
            if (HasFatalFailure()) return;
            // The clerk looks the lines over: Tab along them to the last
            // cells, where the grid stands when OK saves.
            for (int i = 0; i < 4 && FocusedGrid(); ++i) PressKey(Qt::Key_Tab);
            PressKey(Qt::Key_Tab, Qt::ShiftModifier);
            ++serial;
            std::string number = std::to_string(serial);
            number.insert(0, 3 - std::min<std::size_t>(number.size(), 3), '0');
            // Any question about the balance's side is answered Yes.
            const std::string told = SaveByKeys({Answer::Yes, Answer::Yes});
            if (!s.saved)
                ;  // the rows read back say what was kept
            else if (*s.saved)
                ASSERT_EQ(told, s.saved + number);
            else
                ASSERT_EQ(told.rfind("Account Number Is : ", 0), 0u) << told;
            if (s.inquire && amount == "1250.50") {
                s.inquire(*this);
                if (HasFatalFailure()) return;
            }
        }
        // The rows the three saves added, without their voucher numbers.
        std::vector<std::string> left = before;
        std::vector<std::string> lines;
        for (const std::string& row : Rows(s.rows)) {
            if (const auto old = std::find(left.begin(), left.end(), row); old != left.end()) {
                left.erase(old);
                continue;
            }
            lines.push_back(row.substr(row.find('|') + 1));
        }
        EXPECT_EQ(lines, s.expected);
        CloseByCtrlF4(s.screen);
    }
    EXPECT_EQ(mouseEvents_, 0) << "a mouse event reached the program";
}

// Purchase invoices cum challan one after another, the first shown by
// Inquiry in between with its lines walked to the right: each bill's lines,
// typed by the same keys from the item page on, are stored as typed. The
// header is filled as the other journeys fill it.
TEST_P(NextRecordJourneyTest, PurchaseInvoicesCumChallanTakeTheirLinesInTheCellsTypedInto) {
    FirstRun();
    if (HasFatalFailure()) return;
    BackToWindow();
    ModalSteps steps;
    steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "Tax Exempt"); });
    Menu("mnuTPInvoiceChallan");
    QWidget* screen = Screen("frmStockInward");
    ASSERT_NE(screen, nullptr);
    struct Bill {
        const char* docNo;
        const char* bill;
        const char* item;
        const char* qty;
        const char* rate;
    } const bills[] = {{"0001", "KS/1", "BOLT10", "100", "40"},
                       {"0002", "KS/2", "BOLT10", "250", "2.50"},
                       {"0003", "KS/3", "BOLT10", "30", "41"}};
    for (const Bill& b : bills) {
        SCOPED_TRACE(b.docNo);
        if (std::string(b.docNo) == "0002") {
            // The first bill shown by Inquiry, its lines walked to the right.
            PressKey(Qt::Key_Q, Qt::AltModifier);
            EXPECT_EQ(FocusName(), "txtDocNo");
            TypeKeys("0001");
            PressKey(Qt::Key_Tab);
            auto* lines = Child<GridView>(*screen, "ssStkRcpt");
            ASSERT_EQ(lines->Model().Text(ircol::kItemCode, 1), "BOLT10") << prompt.LastMessage();
            PressKey(Qt::Key_2, Qt::AltModifier);
            ASSERT_NE(FocusedGrid(), nullptr) << FocusText();
            for (int i = 0; i < 12; ++i) PressKey(Qt::Key_Right);
            ASSERT_GT(lines->Model().ActiveCol(), ircol::kRate);
        }
        StartSuppliersReceipt(*screen, b.docNo, b.bill);
        if (HasFatalFailure()) return;
        ExpectCell(ircol::kItemCode, 1);
        TypeKeys(b.item);
        Tabs(1);
        TypeKeys(b.qty);
        Tabs(1);
        TypeKeys(b.rate);
        Tabs(2);  // on along the line, where the grid stands at OK
        // The tax head: the charges page opens on its lookup's button.
        PressKey(Qt::Key_4, Qt::AltModifier);
        EXPECT_EQ(FocusName(), "cmdlkupcode2");
        PressKey(Qt::Key_Space);
        BackToWindow();
        const std::string told = SaveByKeys();
        ASSERT_EQ(Rows("SELECT COUNT(*) FROM \"Stock\" WHERE \"DocType\" = '15' AND \"DocNo\" = ?", {Value(std::string(b.docNo))}),
                  std::vector<std::string>{"1"})
            << told;
    }
    EXPECT_EQ(Rows("SELECT s.\"DocNo\", i.\"ItemCode\", CAST(ROUND(i.\"Quantity\" * 100) AS INTEGER),"
                   " CAST(ROUND(v.\"BaseRate\" * 100) AS INTEGER) FROM \"Stock\" s"
                   " JOIN \"StockItem\" i ON i.\"StockId\" = s.\"StockID\""
                   " JOIN \"StockItemValue\" v ON v.\"StockItemId\" = i.\"StockItemId\""
                   " WHERE s.\"DocType\" = '15' ORDER BY 1"),
              (std::vector<std::string>{"0001|BOLT10|10000|4000", "0002|BOLT10|25000|250", "0003|BOLT10|3000|4100"}));
    CloseByCtrlF4("frmStockInward");
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
}

JOURNEYS_ON_BOTH_ENGINES(NextRecordJourneyTest);

}  // namespace
}  // namespace veltrano::test
