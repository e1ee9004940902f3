// A trading company's year through the assembled program on both engines,
// typed as a clerk types it: the wizard's openings (bank, two customers with
// their opening bills, a supplier, opening stock in two items), then a
// second godown, a VAT head that posts, the purchase side from order to
// bill and the sales side from quotation to invoice and a cash memo, the
// cash and bank vouchers and notes (one credit note typed under the
// invoice's own number and saved again, the invoice's tax staying in the
// VAT account's ledger), the reports a user reads written to files, and the
// year closed into the next. Every figure compared is worked
// out by YearBooks from what was typed; what was compared is printed.
#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/accounts/CategoryTreeView.h"
#include "app/orders/OrderRules.h"
#include "app/purchase/PurchaseGrids.h"
#include "app/sales/QuotationRules.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/stock/LotRules.h"
#include "app/stock/StockInwardGrid.h"
#include "app/stock/StockOutwardGrid.h"
#include "common/Numbers.h"
#include "platform/db/Dialect.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/ReportReading.h"
#include "tests/app/main/VoucherSteps.h"
#include "tests/app/main/YearBooks.h"
#include "tests/support/TestHelpers.h"
#include "wizard/OpeningStockRules.h"
#include "wizard/invokeQVInstallKit.h"

namespace veltrano::test {
namespace {

class YearJourneyTest : public VoucherSteps<ReportReading<JourneyTest>> {
protected:
    // --- the wizard ---

    // The company's openings as typed into the wizard.
    static constexpr double kCash = 50000, kBank = 100000;
    struct OpeningBill {
        const char* number;
        const char* date;
        double total;
        double received;
    };
    struct Customer {
        const char* name;
        const char* account;  // the code the wizard gives its ledger account
        OpeningBill bill;
    };
    static constexpr Customer kCustomers[] = {
        {"Sharma Stores", "SD1", {"S/55", "10/03/2007", 30000, 5000}},
        {"Gupta Traders", "SD2", {"G/12", "20/02/2007", 18000, 0}},
    };
    struct OpeningStockLine {
        const char* item;
        double qty;
        const char* lot;  // "" for an item kept without lots
        double rate;
    };
    static constexpr OpeningStockLine kOpeningStock[] = {
        {"BOLT10", 500, "", 10},
        {"PAINT1L", 20, "L1", 50},
    };

    static std::string Text(double amount) { return FormatNumber(amount, "0.##"); }

    // The capital that makes the openings tally.
    static double Capital() {
        double assets = kCash + kBank + StockValue();
        for (const Customer& c : kCustomers) assets += c.bill.total - c.bill.received;
        return assets;
    }
    static double StockValue() {
        double value = 0;
        for (const OpeningStockLine& l : kOpeningStock) value += l.qty * l.rate;
        return value;
    }

    // The wizard's steps for this company, over the journeys' own: the
    // capital, the cash and the bank, the stock's value on the trading step, the parties with their
    // opening bills through the party step's tabs, and the opening challan.
    void YearWizard(ModalSteps& steps) {
        WizardSteps(steps);
        OpeningsSteps(steps, Capital(), kCash, "MG Road", "0012345", kBank);
        steps.On("frmTrading", [this](QDialog& step) {
            TypeAndLeave(step, "TxtClosingStock", AmountText(StockValue()));
            // One sales and one purchase account: both questions answered No.
            prompt.QueueAnswer(Answer::No);
            prompt.QueueAnswer(Answer::No);
            Press(step, "cmdOK");
            prompt.Clear();
        });
        steps.On("frmPartyMaster", [this](QDialog& step) {
            const auto party = [&](const char* kind, const char* name, const OpeningBill* bill, const QString& tab,
                                   const char* field, const QString& text) {
                ClickTab(step, "ssCustInfo", "&1 Address");
                Choose(*Child<QComboBox>(step, "cmbPartyType"), kind);
                TypeAndLeave(step, "txtPartyName", name);
                if (QString(kind) == "Buyer") Choose(*Child<QComboBox>(step, "cmbRegion"), "Others");
                Press(step, "chkAddAccount");
                if (bill) {
                    TypeAndLeave(step, "txtopeningbalance", AmountText(bill->total - bill->received));
                    Press(step, "cmdOpnInvoices");
                    auto& bills = *Child<GridView>(step, "ssPartyMaster");
                    TypeInCell(bills, 1, 1, bill->number);
                    TypeInCell(bills, 2, 1, bill->date);
                    TypeInCell(bills, 3, 1, "SA1");
                    TypeInCell(bills, 4, 1, AmountText(bill->total));
                    if (bill->received != 0) TypeInCell(bills, 5, 1, AmountText(bill->received));
                }
                // Another tab in front when the party is added.
                ClickTab(step, "ssCustInfo", tab);
                TypeAndLeave(step, field, text);
                Press(step, "cmdSave");
                partyMessages_.push_back(prompt.LastMessage());
            };
            party("Supplier", "Kumar Steel", nullptr, "&3 Contacts", "txttelephone", "020-2555");
            party("Buyer", kCustomers[0].name, &kCustomers[0].bill, "&5 Sales Tax", "txtVATTIN", "27123");
            party("Buyer", kCustomers[1].name, &kCustomers[1].bill, "&3 Contacts", "txttelephone", "020-2777");
            ClickTab(step, "ssCustInfo", "&1 Address");
            Choose(*Child<QComboBox>(step, "cmbPartyType"), "Godown");
            TypeAndLeave(step, "txtPartyName", "Main Godown");
            Press(step, "cmdSave");
            partyMessages_.push_back(prompt.LastMessage());
            Press(step, "cmdNext");
        });
        steps.On("frmOpeningStock", [this](QDialog& step) {
            auto& party = *Child<GridView>(step, "ssParty");
            TypeInCell(party, wizard::partycol::kConsignee, 1, "GD0001");
            TypeInCell(party, wizard::partycol::kConsignor, 1, "SP0001");
            TypeInCell(party, wizard::partycol::kChallan, 1, "OB/1");
            auto& items = *Child<GridView>(step, "ssItem");
            int row = 1;
            for (const OpeningStockLine& l : kOpeningStock) {
                TypeInCell(items, wizard::itemcol::kItem, row, l.item);
                TypeInCell(items, wizard::itemcol::kQty, row, AmountText(l.qty));
                if (*l.lot) {
                    TypeInCell(items, wizard::itemcol::kLotNo, row, l.lot);
                    TypeInCell(items, wizard::itemcol::kLotQty, row, AmountText(l.qty));
                }
                TypeInCell(items, wizard::itemcol::kRate, row, AmountText(l.rate));
                ++row;
            }
            Press(step, "cmdSave");
            openingStockMessage_ = prompt.LastMessage();
            prompt.Clear();
            Press(step, "cmdFinish");
        });
    }

    // The first run to the open company, the wizard making it.
    void FirstYearRun() {
        UseAlias(CaseAlias());
        ModalSteps steps;
        LogInAs(steps, "ADMIN", kAdminPassword);
        YearWizard(steps);
        std::string closing;
        NewCompanyChosen(steps, kCompanyName, closing);
        StartProgram(steps);
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
        EXPECT_EQ(closing, wizard::kCreatedText) << "the opening stock's save said: " << openingStockMessage_;
        EXPECT_EQ(partyMessages_, (std::vector<std::string>(4, "Party added Successfully")));
        ASSERT_TRUE(Current().window->CompanyOpen()) << prompt.LastMessage();
        CheckStep("the wizard");
        RecordOpenings();
    }

    // What the wizard was told, in the model: the openings, the two
    // vouchers that carry the opening stock into the trading account, the
    // customers' bills and the stock in the main godown.
    void RecordOpenings() {
        books_.Open("CP1", Capital(), true);
        books_.Open("CA1", kCash, false);
        books_.Open("BK1", kBank, false);
        books_.Open("CK1", StockValue(), false);
        for (const Customer& c : kCustomers) {
            books_.Open(c.account, c.bill.total - c.bill.received, false);
            books_.AddBill(c.account, c.bill.number, c.bill.date, c.bill.total, c.bill.received);
        }
        books_.Post("J4/001", {{"CS1", StockValue()}, {"CK1", -StockValue()}});
        books_.Post("J4/002", {{"OP1", StockValue()}, {"CS1", -StockValue()}});
        for (const OpeningStockLine& l : kOpeningStock) books_.StockIn(l.item, "GD0001", l.qty, l.rate);
    }

    // --- masters typed into the screens ---

    // The second godown, made in the party explorer: the Godown node, the
    // list's pop-up menu, New Godown, the name typed and OK.
    void SecondGodown() {
        Menu("mnuMParty");
        QWidget* screen = Screen("frmParty");
        ASSERT_NE(screen, nullptr);
        ClickNode(*Child<QTreeWidget>(*screen, "tvw"), "Godown");
        std::string code;
        NewPartyInExplorer(*screen, "New Godown", [&](QDialog& dialog) {
            auto* codeBox = Child(dialog, "txtPartyCode");
            if (codeBox->isEnabled() && codeBox->text().isEmpty()) TypeAndLeave(dialog, "txtPartyCode", "GD0002");
            TypeAndLeave(dialog, "txtPartyName", "City Store");
            Click(dialog, "cmdOK");
            code = Child(dialog, "txtPartyCode")->text().toStdString();
        });
        EXPECT_EQ(code, "GD0002") << prompt.LastMessage();
        CloseMaster(*screen);
        CheckStep("the second godown");
    }

    // The sub-category node of the chart's tree ("CT" and its keys).
    std::string SubCategoryKey(const std::string& category, const std::string& sub) {
        const auto rows = Rows("SELECT \"Crdr\", \"Categorycode\", \"Subcategorycode\" FROM \"CategoryMaster\" "
                               "WHERE \"Categorycode\" = ? AND \"Subcategorycode\" = ?",
                               {Value(category), Value(sub)});
        if (rows.size() != 1) return {};
        std::string key = rows.front();
        std::replace(key.begin(), key.end(), '|', ',');
        return "CT" + key;
    }

    // A new ledger account in the ledger account screen, under the
    // sub-category `sub` of `category`: its node clicked, New, the title, OK.
    void NewLedgerAccount(const std::string& category, const std::string& sub, const char* title,
                          const std::string& code) {
        Menu("mnu_account");
        QWidget* screen = Screen("zraccountmaster");
        ASSERT_NE(screen, nullptr);
        auto* tree = screen->findChild<CategoryTreeView*>();
        ASSERT_NE(tree, nullptr);
        ASSERT_TRUE(tree->ClickKey(SubCategoryKey(category, sub))) << SubCategoryKey(category, sub);
        Click(*screen, "cmdNew");
        EXPECT_EQ(Child(*screen, "txtCode")->text().toStdString(), code);
        TypeAndLeave(*screen, "txtAccountTitle", title);
        Click(*screen, "cmdOK");
        EXPECT_EQ(prompt.LastMessage(), "Account Number Is : " + code);
        CancelAsked(*screen);
        CheckStep(std::string("the account ") + title);
    }

    // A new entry of the general masters under the node `node` (of the
    // group `group`): the node clicked, the list's pop-up menu and its New
    // entry; `dialog` fills the window that opens, `lookup` (when given)
    // the lookup that window opens.
    void NewInGeneralMasters(const QString& group, const QString& node, const std::string& dialogName,
                             const std::function<void(QDialog&)>& dialog,
                             const std::function<void(QDialog&)>& lookup = {}) {
        Menu("mnu_MAttributesNew");
        QWidget* screen = Screen("frmAttributesMaster");
        ASSERT_NE(screen, nullptr);
        auto* tree = Child<QTreeWidget>(*screen, "tvw");
        ClickNode(*tree, node, group);
        if (HasFatalFailure()) return;
        ModalSteps steps;
        steps.On(dialogName, dialog);
        std::vector<std::string> expected{dialogName};
        if (lookup) {
            steps.On("zrlookup", lookup);
            expected.push_back("zrlookup");
        }
        auto listed = std::make_shared<std::string>();
        ChooseInNextPopup("New " + node, listed);
        QWidget* list = Child<QTreeWidget>(*screen, "lvw")->viewport();
        QTest::mousePress(list, Qt::RightButton, {}, QPoint(10, 10));
        QCoreApplication::processEvents();
        EXPECT_EQ(*listed, "chosen");
        EXPECT_EQ(steps.Seen(), expected) << prompt.LastMessage();
        EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
        CloseMaster(*screen);
        CheckStep("new " + node.toStdString());
    }

    // The signatory a purchase order is signed by.
    void Signatory() {
        NewInGeneralMasters("Terms & Conditions", "Signatory", "frmAttribute", [](QDialog& dialog) {
            TypeAndLeave(dialog, "txtAttributeValue", "R. Kumar");
            Click(dialog, "cmdOK");
        });
    }

    // The VAT head at 5 % that posts its tax to the VAT account: Post Txn
    // Yes and the account picked through the lookup beside its box.
    void VatHead() {
        std::string accountName;
        NewInGeneralMasters(
            "Sales & Service Tax", "VAT", "frmST",
            [&](QDialog& dialog) {
                TypeAndLeave(dialog, "txtTaxCode", kVatHead);
                TypeAndLeave(dialog, "txtTaxDesc", "VAT 5%");
                TypeAndLeave(dialog, "txtTaxPercent", AmountText(kVatRate));
                Choose(*Child<QComboBox>(dialog, "cmbPostTxn"), "Yes");
                Press(dialog, "cmdlkupcode(0)");
                accountName = Child(dialog, "txtPostTxnAccName")->text().toStdString();
                Click(dialog, "cmdOK");
            },
            [](QDialog& lookup) { PickInLookup(lookup, kVatAccount); });
        EXPECT_EQ(accountName, "Output VAT");
    }

    // --- the purchase side ---

    // Every message the program showed since `from`, for a failure's text.
    std::string ShownSince(std::size_t from) const {
        std::string shown;
        const auto& entries = prompt.Entries();
        for (std::size_t i = from; i < entries.size(); ++i) shown += "[" + entries[i].text + "]";
        return shown;
    }

    static constexpr double kOrdered = 1000, kBoughtRate = 10;

    // The purchase order for a thousand bolts at the opening stock's rate,
    // so that the stock's value is the same whichever lot it is drawn from.
    void PurchaseOrder() {
        Menu("mnuTPOrder");
        QWidget* screen = Screen("frmPurchaseOrder");
        ASSERT_NE(screen, nullptr);
        const std::size_t from = prompt.Entries().size();
        Click(*screen, "cmdNew");
        TypeAndLeave(*screen, "txtPONo", "0001");
        SetDate(*screen, "txtPODate", QDate(2007, 4, 5));
        TypeAndLeave(*screen, "txtPartyCode", "SP0001");
        auto& items = *Child<GridView>(*screen, "ssPO");
        TypeInCell(items, ocol::kItemCode, 1, "BOLT10");
        TypeInCell(items, ocol::kQty, 1, AmountText(kOrdered));
        TypeInCell(items, ocol::kRate, 1, AmountText(kBoughtRate));
        Choose(*Child<QComboBox>(*screen, "cmbSignatory"), "R. Kumar");
        Click(*screen, "cmdOK");
        purchaseOrder_ = prompt.LastMessage();
        EXPECT_EQ(purchaseOrder_, "Purchase Order # 0001 successfully created") << ShownSince(from);
        CancelAsked(*screen);
        CheckStep("the purchase order");
    }

    // The goods received against the order into the second godown: the
    // line's order cell opens the order set-off, where the thousand are set
    // against the order.
    void GoodsReceived() {
        Menu("mnuTStkGRNFresh");
        QWidget* screen = Screen("frmStockInward");
        ASSERT_NE(screen, nullptr);
        const std::size_t from = prompt.Entries().size();
        StartReceipt(*screen, "0001", QDate(2007, 4, 8), "GD0002", "Supplier", "SP0001");
        TypeAndLeave(*screen, "txtChallanNo", "KS/C1");
        SetDate(*screen, "txtChallanDate", QDate(2007, 4, 8));
        ClickTab(*screen, "tabSR", "&2 Item");
        auto& lines = *Child<GridView>(*screen, "ssStkRcpt");
        TypeInCell(lines, ircol::kItemCode, 1, "BOLT10");
        TypeInCell(lines, ircol::kQty, 1, AmountText(kOrdered));
        ModalSteps steps;
        std::vector<std::string> orders;
        steps.On("frmLot", [&](QDialog& dialog) {
            auto& set = *Child<GridView>(dialog, "ssLot");
            orders.push_back(set.Model().Text(lotcol::kOrderNo, 1) + "|" + set.Model().Text(lotcol::kOrderBalance, 1));
            TypeInCell(set, lotcol::kOrderQty, 1, AmountText(kOrdered));
            Click(dialog, "cmdClose");
        });
        const QModelIndex orderCell = lines.IndexOf(ircol::kPO, 1);
        lines.scrollTo(orderCell);
        QTest::mouseClick(lines.viewport(), Qt::LeftButton, {}, lines.visualRect(orderCell).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(orders, (std::vector<std::string>{"0001|1000.00"})) << ShownSince(from);
        Click(*screen, "cmdOK");
        goodsReceived_ = prompt.LastMessage();
        EXPECT_NE(goodsReceived_.find("GRN (Fresh) # 0001 successfully created"), std::string::npos) << ShownSince(from);
        EXPECT_TRUE(steps.Unexpected().empty()) << ShownSince(from);
        CancelAsked(*screen);
        CheckStep("the goods received");
        books_.StockIn("BOLT10", "GD0002", kOrdered, kBoughtRate);
    }

    // The supplier's bill over the goods received: the challan picked in
    // the bill's challan list, its line priced at the order's rate.
    void PurchaseBillOverTheChallan() {
        Menu("mnuTPInvoice");
        QWidget* screen = Screen("frmPurchase");
        ASSERT_NE(screen, nullptr);
        const std::size_t from = prompt.Entries().size();
        Click(*screen, "cmdNew");
        SetDate(*screen, "txtNumberDate", QDate(2007, 4, 10));
        TypeAndLeave(*screen, "txtaccount", "SC1");
        TypeAndLeave(*screen, "txtInvoiceNo", "KS/101");
        SetDate(*screen, "txtInvoiceDate", QDate(2007, 4, 10));
        ChooseHolding(*Child<QComboBox>(*screen, "cmbPurchaseAccount"), "Purchase");
        ModalSteps steps;
        steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "KS/C1"); });
        prompt.QueueAnswer(Answer::Yes);  // every line of the challan
        Click(*screen, "cmdAddRow");
        auto& lines = *Child<GridView>(*screen, "ssPurchase");
        EXPECT_EQ(lines.Model().Text(pcol::kItemCode, 1), "BOLT10") << ShownSince(from);
        TypeInCell(lines, pcol::kRate, 1, AmountText(kBoughtRate));
        ClickTab(*screen, "tabPurchase", "&2 Charges");
        steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "Tax Exempt"); });
        Click(*screen, "cmdlkupcode2");
        Click(*screen, "cmdOK");
        purchaseBill_ = prompt.LastMessage();
        EXPECT_EQ(purchaseBill_.rfind("Purchase Voucher No. P4/001 dated 10/04/2007 successfully created.", 0), 0u)
            << ShownSince(from);
        EXPECT_TRUE(steps.Unexpected().empty()) << ShownSince(from);
        CancelAsked(*screen);
        CheckStep("the purchase bill");
        books_.Post("P4/001", {{"PU1", kOrdered * kBoughtRate}, {"SC1", -kOrdered * kBoughtRate}});
        books_.AddBill("SC1", "P4/001", "10/04/2007", kOrdered * kBoughtRate);
    }

    std::string purchaseOrder_, goodsReceived_, purchaseBill_;

    // --- the sales side ---

    static constexpr double kQuoted = 300, kSoldRate = 15;
    static constexpr double kMemoQty = 100, kMemoRate = 16;

    // The quotation to the first customer for three hundred bolts.
    void Quotation() {
        Menu("mnuTSQuotation");
        QWidget* screen = Screen("frmQuotation");
        ASSERT_NE(screen, nullptr);
        const std::size_t from = prompt.Entries().size();
        Click(*screen, "cmdNew");
        TypeAndLeave(*screen, "txtQuotationNo", "0001");
        SetDate(*screen, "txtQuotationDate", QDate(2007, 4, 12));
        TypeAndLeave(*screen, "txtPartyCode", "BY0001");
        auto& items = *Child<GridView>(*screen, "ssQuotation");
        TypeInCell(items, qcol::kItemCode, 1, "BOLT10");
        TypeInCell(items, qcol::kQty, 1, AmountText(kQuoted));
        TypeInCell(items, qcol::kRate, 1, AmountText(kSoldRate));
        ClickTab(*screen, "tabQuotation", "&4 Drafting");
        Choose(*Child<QComboBox>(*screen, "cmbSignatory"), "R. Kumar");
        Click(*screen, "cmdOK");
        quotation_ = prompt.LastMessage();
        EXPECT_EQ(quotation_, "Quotaion # 0001 successfully created") << ShownSince(from);
        CancelAsked(*screen);
        CheckStep("the quotation");
    }

    // The customer's order, picked from the quotation (the pick starts the
    // order afresh from it: party and lines), then numbered and dated.
    void SalesOrder() {
        Menu("mnuTSOrder");
        QWidget* screen = Screen("frmSalesOrder");
        ASSERT_NE(screen, nullptr);
        const std::size_t from = prompt.Entries().size();
        Click(*screen, "cmdNew");
        ModalSteps steps;
        steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "0001"); });
        Click(*screen, "cmdPick");
        EXPECT_EQ(Child(*screen, "txtPartyCode")->text(), "BY0001") << ShownSince(from);
        auto& items = *Child<GridView>(*screen, "ssSO");
        EXPECT_EQ(items.Model().Text(ocol::kItemCode, 1), "BOLT10") << ShownSince(from);
        TypeAndLeave(*screen, "txtSONo", "0001");
        SetDate(*screen, "txtSODate", QDate(2007, 4, 14));
        Click(*screen, "cmdOK");
        salesOrder_ = prompt.LastMessage();
        EXPECT_EQ(salesOrder_, "Sales Order # 0001 successfully created") << ShownSince(from);
        EXPECT_TRUE(steps.Unexpected().empty()) << ShownSince(from);
        CancelAsked(*screen);
        CheckStep("the sales order");
    }

    // A tax head picked by its name: Look In set to the name column (the
    // lookup keeps the column of its last search), the name typed into Find
    // What and filtered, its row clicked, OK.
    static void PickHeadByName(QDialog& lookup, const QString& name) {
        Choose(*Child<QComboBox>(lookup, "cmbFindWhat"), "Sales Tax");
        PickInLookup(lookup, name);
    }

    // The delivery challan of the ordered bolts from the main godown: the
    // order cell sets them against the order, the stock cell draws them.
    void Challan() {
        Menu("mnuTStkDC");
        QWidget* screen = Screen("frmStockOutward");
        ASSERT_NE(screen, nullptr);
        const std::size_t from = prompt.Entries().size();
        Click(*screen, "cmdNew");
        TypeAndLeave(*screen, "txtDocNo", "0001");
        TypeAndLeave(*screen, "txtDocDate", "16/04/2007");
        TypeAndLeave(*screen, "txtConsignorCode", "GD0001");
        TypeAndLeave(*screen, "txtConsigneeCode", "BY0001");
        ClickTab(*screen, "tabSD", "&2 Item");
        auto& items = *Child<GridView>(*screen, "ssStkDspth");
        TypeInCell(items, socol::kItemCode, 1, "BOLT10");
        TypeInCell(items, socol::kQty, 1, AmountText(kQuoted));
        ModalSteps steps;
        std::vector<std::string> orders;
        steps.On("frmLot", [&](QDialog& dialog) {
            auto& set = *Child<GridView>(dialog, "ssLot");
            orders.push_back(set.Model().Text(lotcol::kOrderNo, 1) + "|" + set.Model().Text(lotcol::kOrderBalance, 1));
            TypeInCell(set, lotcol::kOrderQty, 1, AmountText(kQuoted));
            Click(dialog, "cmdClose");
        });
        ClickCell(items, socol::kSO, 1);
        EXPECT_EQ(orders, (std::vector<std::string>{"0001|300.00"})) << ShownSince(from);
        ClickCell(items, socol::kStock, 1);
        EXPECT_EQ(items.Model().Text(socol::kView, 1), "A") << "the stock was not drawn; " << ShownSince(from);
        Click(*screen, "cmdOK");
        challan_ = prompt.LastMessage();
        EXPECT_EQ(challan_.rfind("Delivery Challan # 0001 dt 16/04/2007 successfully created", 0), 0u) << ShownSince(from);
        EXPECT_TRUE(steps.Unexpected().empty()) << ShownSince(from);
        CancelAsked(*screen);
        CheckStep("the challan");
        books_.StockOut("BOLT10", "GD0001", kQuoted);
    }

    // The invoice over the challan, taxed at the VAT head that posts.
    void InvoiceOverTheChallan() {
        Menu("mnuTSInvoice");
        QWidget* screen = Screen("frmSales");
        ASSERT_NE(screen, nullptr);
        const std::size_t from = prompt.Entries().size();
        Click(*screen, "cmdNew");
        TypeAndLeave(*screen, "txtInvoiceNo", QString::fromStdString(invoiceNo_));
        SetDate(*screen, "txtInvoiceDate", QDate(2007, 4, 18));
        TypeAndLeave(*screen, "txtaccount", "SD1");
        ChooseHolding(*Child<QComboBox>(*screen, "cmbSalesAccount"), "Sales");
        ModalSteps steps;
        steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "0001"); });
        prompt.QueueAnswer(Answer::Yes);  // every line of the challan
        Click(*screen, "cmdAddRow");
        auto& lines = *Child<GridView>(*screen, "ssSales");
        EXPECT_EQ(lines.Model().Text(sicol::kItemCode, 1), "BOLT10") << ShownSince(from);
        // The challan carries no price: the quoted rate typed over the list price.
        TypeInCell(lines, sicol::kRate, 1, AmountText(kSoldRate));
        ClickTab(*screen, "tabSales", "&2 Charges");
        steps.On("frmExtLookup", [](QDialog& lookup) { PickHeadByName(lookup, "VAT 5%"); });
        QPushButton* taxLookup = nullptr;
        for (QPushButton* b : screen->findChildren<QPushButton*>("cmdlkupcode")) {
            if (b->property("index").toInt() == 2) taxLookup = b;
        }
        ASSERT_NE(taxLookup, nullptr);
        taxLookup->click();
        QCoreApplication::processEvents();
        invoiceTotal_ = Child(*screen, "txtTotalAmt")->text().toStdString();
        Click(*screen, "cmdOK");
        invoice_ = prompt.LastMessage();
        EXPECT_EQ(invoice_.rfind("Sales Invoice # 0001 dt 18/04/2007 successfully created", 0), 0u) << ShownSince(from);
        EXPECT_TRUE(steps.Unexpected().empty()) << ShownSince(from);
        CancelAsked(*screen);
        CheckStep("the invoice");
        const double goods = kQuoted * kSoldRate, tax = YearBooks::ToRupees(YearBooks::ToPaise(goods * kVatRate / 100));
        books_.Post(invoiceNo_, {{"SD1", goods + tax}, {"SA1", -goods}, {kVatAccount, -tax}});
        books_.AddBill("SD1", invoiceNo_, "18/04/2007", goods + tax);
        books_.SalesTax(kVatRate, goods, tax);
        books_.AddSale(invoiceNo_, "SD1", goods, tax);
    }

    // A cash memo from the second godown, untaxed.
    void CashMemo() {
        Menu("mnuTSCashMemo");
        QWidget* screen = Screen("frmStockOutward");
        ASSERT_NE(screen, nullptr);
        const std::size_t from = prompt.Entries().size();
        Click(*screen, "cmdNew");
        // The memo shares the invoices' numbers.
        TypeAndLeave(*screen, "txtDocNo", "0002");
        TypeAndLeave(*screen, "txtDocDate", "20/04/2007");
        TypeAndLeave(*screen, "txtConsignorCode", "GD0002");
        TypeAndLeave(*screen, "txtConsigneeCode", "BY0002");
        TypeAndLeave(*screen, "txtaccount", "CA1");
        ChooseHolding(*Child<QComboBox>(*screen, "cmbSalesAccount"), "Sales");
        ClickTab(*screen, "tabSD", "&2 Item");
        auto& items = *Child<GridView>(*screen, "ssStkDspth");
        TypeInCell(items, socol::kItemCode, 1, "BOLT10");
        TypeInCell(items, socol::kQty, 1, AmountText(kMemoQty));
        TypeInCell(items, socol::kRate, 1, AmountText(kMemoRate));
        ClickCell(items, socol::kStock, 1);
        EXPECT_EQ(items.Model().Text(socol::kView, 1), "A") << "the stock was not drawn; " << ShownSince(from);
        ClickTab(*screen, "tabSD", "&4 Charges");
        ModalSteps steps;
        steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "Tax Exempt"); });
        QPushButton* taxLookup = screen->findChild<QPushButton*>("cmdlkupcode(2)");
        ASSERT_NE(taxLookup, nullptr);
        taxLookup->click();
        QCoreApplication::processEvents();
        // The consignee's own tax type is another: the screen asks whether
        // to go on, and is told Yes.
        prompt.QueueAnswer(Answer::Yes);
        Click(*screen, "cmdOK");
        cashMemo_ = prompt.LastMessage();
        EXPECT_EQ(cashMemo_.rfind("Cash Memo # 0002 dt 20/04/2007 successfully created", 0), 0u) << ShownSince(from);
        EXPECT_TRUE(steps.Unexpected().empty()) << ShownSince(from);
        CancelAsked(*screen);
        CheckStep("the cash memo");
        books_.StockOut("BOLT10", "GD0002", kMemoQty);
        books_.Post("0002", {{"CA1", kMemoQty * kMemoRate}, {"SA1", -kMemoQty * kMemoRate}});
        books_.SalesTax(0, kMemoQty * kMemoRate, 0);
        books_.AddSale("0002", "CA1", kMemoQty * kMemoRate, 0);
    }

    std::string quotation_, salesOrder_, challan_, invoice_, invoiceTotal_, cashMemo_;
    std::string invoiceNo_ = "0001";

    // --- the vouchers and notes ---

    static constexpr const char* kRentAccount = "EX1";

    // What each voucher's save said, for the log.
    std::vector<std::string> voucherMessages_;

    void Saved(const std::string& what, const SavedVoucher& saved) {
        voucherMessages_.push_back(what + " " + saved.number + ": " + saved.message);
        EXPECT_EQ(saved.message, "The Voucher No. Is : " + saved.number) << what;
        EXPECT_EQ(saved.billBoxesAfterSave, 0) << what << ": Bill Adjustment opened again after the save";
        CheckStep(what);
    }

    // The bank receipt from the first customer settles his opening bill
    // whole and the invoice in part; the payment pays part of the
    // supplier's bill, ticked in Bill Adjustment, and the rent; the journal puts cash into the bank; the notes
    // carry VAT at the head that posts, split out of their totals.
    void Vouchers() {
        const double partOfInvoice = 2725;
        const CashBankEntry receipt{QDate(2007, 4, 25), "BK1",
                                    {{"SD1", 0, "", "S", {{"S/55", 25000}, {invoiceNo_, partOfInvoice}}}},
                                    "Bills of March and April", "445566"};
        const SavedVoucher received = BankReceipt(receipt);
        Saved("bank receipt", received);
        if (HasFatalFailure()) return;
        books_.Post(received.number, {{"BK1", receipt.Total()}, {"SD1", -receipt.Total()}});
        books_.Settle("SD1", "S/55", 25000);
        books_.Settle("SD1", invoiceNo_, partOfInvoice);

        const CashBankEntry payment{QDate(2007, 4, 30), "BK1",
                                    {{"SC1", 0, "", "P", {{"P4/001", 6000}}}, {kRentAccount, 2000, "", "", {}}},
                                    "", "778899"};
        const SavedVoucher paid = Payment(payment);
        Saved("payment", paid);
        if (HasFatalFailure()) return;
        books_.Post(paid.number, {{"SC1", 6000}, {kRentAccount, 2000}, {"BK1", -payment.Total()}});
        books_.Settle("SC1", "P4/001", 6000);

        // A journal takes no bank or cash account: the month's rent the
        // owner paid from his own pocket comes in through his capital.
        const JournalEntry journal{QDate(2007, 5, 5), {{kRentAccount, 500, "Dr", "", {}}, {"CP1", 500, "Cr", "", {}}},
                                   "Rent paid by the owner"};
        const SavedVoucher journaled = Journal(journal);
        Saved("journal", journaled);
        if (HasFatalFailure()) return;
        books_.Post(journaled.number, {{kRentAccount, 500}, {"CP1", -500}});

        const struct {
            bool credit;
            NoteEntry note;
        } notes[] = {
            {true, {QDate(2007, 5, 10), "SD2", "SA1", "VAT 5%", {{"Goods returned", 525, ""}}, "R/1"}},
            {false, {QDate(2007, 5, 12), "SC1", "PU1", "VAT 5%", {{"Short supply", 1050, ""}}, ""}},
        };
        for (const auto& n : notes) {
            const SavedVoucher saved = n.credit ? CreditNote(n.note) : DebitNote(n.note);
            Saved(n.credit ? "credit note" : "debit note", saved);
            if (HasFatalFailure()) return;
            const double total = n.note.Total();
            const double tax = RoundPaiseHalfAway(total - total / (1 + kVatRate / 100));
            EXPECT_EQ(saved.shownTax, Amount(tax));
            // The party on its side; the account set against it and the VAT
            // head's account share the total.
            const double side = n.credit ? 1 : -1;
            books_.Post(saved.number, {{n.note.party, -side * total}, {n.note.against, side * (total - tax)},
                                       {kVatAccount, side * tax}});
        }
        Print("vouchers", voucherMessages_);
    }

    // A clerk who numbers notes from printed books types a credit note to
    // the second customer under the number of the invoice, and then saves
    // it again unchanged from Modify. The invoice's postings stay as they
    // were: the VAT account's ledger, read as the user reads it, shows the
    // invoice's tax beside the notes', each as typed.
    void TypedNoteBesideTheInvoice() {
        // Small enough to leave the year with a net profit, as the reports
        // below are worked out for.
        const NoteEntry typed{QDate(2007, 5, 15), "SD2", "SA1", "VAT 5%", {{"Rate difference", 21, ""}}, ""};
        const SavedVoucher saved = CreditNote(typed, {}, invoiceNo_);
        Saved("credit note typed " + invoiceNo_, saved);
        if (HasFatalFailure()) return;
        ASSERT_EQ(saved.number, invoiceNo_);
        const double total = typed.Total();
        const double tax = RoundPaiseHalfAway(total - total / (1 + kVatRate / 100));
        books_.Post(invoiceNo_, {{"SD2", -total}, {"SA1", total - tax}, {kVatAccount, tax}});
        const std::string postings = "SELECT \"Type\", \"Entryno\", \"Accountno\", \"Amount\", \"Crdr\" FROM " +
                                     Dialect::QuoteIdentifier(Dialect(*Current().g.gCompanyDb).PostingTable()) +
                                     " WHERE \"Voucherno\" = ? ORDER BY \"Type\", \"Entryno\"";
        const std::vector<std::string> stored = Rows(postings, {invoiceNo_});
        ASSERT_EQ(stored.size(), 6u) << "the invoice's and the note's three postings each";

        const SavedVoucher again = NoteSavedAgain("mnuTCrOutward", invoiceNo_);
        EXPECT_EQ(again.shownTotal, Amount(total));
        CheckStep("the typed credit note saved again");
        EXPECT_EQ(Rows(postings, {invoiceNo_}), stored);

        const std::vector<std::string> node = Rows(
            "SELECT \"Categoryname\", \"Subcategoryname\" FROM \"CategoryMaster\" c JOIN \"AccountMaster\" a"
            " ON a.\"Categorycode\" = c.\"Categorycode\" AND a.\"Subcategorycode\" = c.\"Subcategorycode\""
            " WHERE a.\"Accountcode\" = ?",
            {std::string(kVatAccount)});
        ASSERT_EQ(node.size(), 1u);
        const std::string category = node.front().substr(0, node.front().find('|'));
        const std::string sub = node.front().substr(node.front().find('|') + 1);
        SCOPED_TRACE("the VAT account's ledger");
        const LedgerFigures ledger = ReadLedger(QString::fromStdString(category), QString::fromStdString(sub),
                                                "Output VAT", "vatledger");
        std::vector<std::string> log;
        missed_ = false;
        const auto& entries = books_.EntriesOf(kVatAccount);
        EXPECT_EQ(ledger.rows.size(), entries.size()) << ledger.file;
        for (std::size_t i = 0; i < entries.size() && i < ledger.rows.size(); ++i) {
            EXPECT_EQ(ledger.rows[i].voucher, entries[i].document) << "row " << i + 1;
            Figure(log, std::string(kVatAccount) + " row " + std::to_string(i + 1) + " " + entries[i].document,
                   entries[i].amount, ledger.rows[i].debit - ledger.rows[i].credit);
        }
        Figure(log, std::string(kVatAccount) + " closing", books_.ClosingOf(kVatAccount), ledger.SignedClosing());
        Print("VAT account's ledger", log);
        if (missed_) std::cout << ledger.file << "\n";
    }

    // --- the reports ---

    // A figure compared, and printed with what it was compared with.
    // A report's file is printed too when any of its figures did not hold.
    void Figure(std::vector<std::string>& log, const std::string& what, YearBooks::Paise expected, double shown) {
        const bool held = YearBooks::ToPaise(shown) == expected;
        log.push_back(what + ": " + Amount(YearBooks::ToRupees(expected)) + (held ? " held" : " but shown " + Amount(shown)));
        EXPECT_TRUE(held) << what << ": expected " << Amount(YearBooks::ToRupees(expected)) << ", shown " << Amount(shown);
        if (!held) missed_ = true;
    }
    bool missed_ = false;

    void CompareReports() {
        const QDate yearEnd(2008, 3, 31);
        {
            SCOPED_TRACE("stock statement");
            const StockFigures stock = ReadStockStatement();
            std::vector<std::string> log;
            missed_ = false;
            // The statement names each godown.
            const std::map<std::string, std::string> godowns{{"GD0001", "Main Godown"}, {"GD0002", "City Store"}};
            for (const auto& [item, godown] : books_.StockPlaces()) {
                const StockRow* row = stock.Row(item, godowns.at(godown));
                const double qty = books_.QtyOf(item, godown), shown = row ? row->closing : 0;
                log.push_back(item + " in " + godown + ": " + Text(qty) +
                              (shown == qty ? " held" : " but shown " + Text(shown)));
                EXPECT_EQ(shown, qty) << item << " in " << godown;
                if (shown != qty) missed_ = true;
                Figure(log, item + " in " + godown + " value", books_.StockValueOf(item, godown), row ? row->value : 0);
            }
            Figure(log, "value", books_.ClosingStock(), stock.totalValue);
            Print("stock statement", log);
            if (missed_) std::cout << stock.file << "\n";
        }
        {
            SCOPED_TRACE("final accounts before the closing stock is posted");
            // Stock on hand and no closing stock posted: each statement says
            // so at the stock's value, where it would show a loss.
            const FinalAccountsFigures fa = ReadFinalAccounts(yearEnd);
            const std::string asked = "stock valuation puts the cost of the stock on hand on 31/03/2008 at " +
                                      FormatNumber(YearBooks::ToRupees(books_.ClosingStock()), "#,##0.00") + ".";
            std::vector<std::string> log;
            for (const auto& [name, statement] : {std::pair{"trading account", &fa.trading},
                                                  std::pair{"profit and loss", &fa.profitLoss},
                                                  std::pair{"balance sheet", &fa.balanceSheet}}) {
                const bool said = statement->file.find(asked) != std::string::npos;
                log.push_back(std::string(name) + " asks for the closing stock of " +
                              Amount(YearBooks::ToRupees(books_.ClosingStock())) + (said ? ": held" : ": but does not"));
                EXPECT_TRUE(said) << asked << "\n" << statement->file;
            }
            Print("final accounts before the closing stock", log);
        }
        ClosingStockJournal(yearEnd);
        if (HasFatalFailure()) return;
        {
            SCOPED_TRACE("trial balance");
            const TrialBalanceFigures tb = ReadTrialBalance();
            const YearBooks::Trial expected = books_.TrialBalance();
            std::vector<std::string> log;
            missed_ = false;
            for (const std::string& account : books_.Accounts()) {
                const TrialBalanceRow* row = tb.Row(account);
                Figure(log, account + " closing", books_.ClosingOf(account), row ? row->Closing() : 0);
            }
            // An account nothing typed touched stays at nil.
            const std::set<std::string> known = books_.Accounts();
            for (const TrialBalanceRow& row : tb.rows) {
                if (!known.count(row.code)) Figure(log, row.code + " closing", 0, row.Closing());
            }
            Figure(log, "total debit", expected.debit, tb.total.closingDr);
            Figure(log, "total credit", expected.credit, tb.total.closingCr);
            EXPECT_FALSE(tb.difference) << tb.file;
            Print("trial balance", log);
            if (missed_) std::cout << tb.file << "\n";
        }
        {
            SCOPED_TRACE("final accounts");
            const FinalAccountsFigures fa = ReadFinalAccounts(yearEnd);
            std::vector<std::string> log;
            missed_ = false;
            Figure(log, "closing stock", books_.ClosingStock(), fa.closingStock.value_or(0));
            Figure(log, "gross profit", books_.GrossProfit(), fa.grossProfit.value_or(-fa.grossLoss.value_or(0)));
            Figure(log, "net profit", books_.NetProfit(), fa.netProfit.value_or(-fa.netLoss.value_or(0)));
            Figure(log, "balance sheet, liabilities", books_.LiabilitiesTotal(), fa.balanceSheet.LeftTotal());
            Figure(log, "balance sheet, assets", books_.AssetsTotal(), fa.balanceSheet.RightTotal());
            EXPECT_FALSE(fa.balanceSheetDifference) << fa.balanceSheet.file;
            // The closing stock is posted: no statement asks for it.
            for (const StatementFigures* statement : {&fa.trading, &fa.profitLoss, &fa.balanceSheet}) {
                EXPECT_EQ(statement->file.find("Closing stock is not posted"), std::string::npos) << statement->file;
            }
            Print("final accounts", log);
            if (missed_) std::cout << fa.trading.file << "\n" << fa.profitLoss.file << "\n" << fa.balanceSheet.file << "\n";
        }
        {
            SCOPED_TRACE("customer's ledger");
            const LedgerFigures ledger = ReadLedger("Assets", "Sundry Debtors", "Sharma");
            std::vector<std::string> log;
            missed_ = false;
            Figure(log, "SD1 opening", books_.OpeningOf("SD1"), ledger.openingDr - ledger.openingCr);
            Figure(log, "SD1 closing", books_.ClosingOf("SD1"), ledger.SignedClosing());
            Figure(log, "SD1 debits less credits", books_.MovementOf("SD1"), ledger.totalDebit - ledger.totalCredit);
            // Row by row: each document's line on the account, in order.
            const auto& entries = books_.EntriesOf("SD1");
            EXPECT_EQ(ledger.rows.size(), entries.size()) << ledger.file;
            for (std::size_t i = 0; i < entries.size() && i < ledger.rows.size(); ++i) {
                EXPECT_EQ(ledger.rows[i].voucher, entries[i].document) << "row " << i + 1;
                Figure(log, "SD1 row " + std::to_string(i + 1) + " " + entries[i].document, entries[i].amount,
                       ledger.rows[i].debit - ledger.rows[i].credit);
            }
            Print("customer's ledger " + ledger.account, log);
            if (missed_) std::cout << ledger.file << "\n";
        }
        {
            SCOPED_TRACE("receivables ageing");
            // At the end of April, after the last settlement, the bills
            // stand in different columns.
            const AgeingFigures ageing = ReadReceivablesAgeing(QDate(2007, 4, 30));
            std::vector<std::string> log;
            missed_ = false;
            for (const char* party : {"SD1", "SD2"}) {
                const AgeingParty* shown = ageing.Party(party);
                for (const YearBooks::Bill& bill : books_.BillsOf(party)) {
                    if (bill.Pending() == 0) continue;
                    const AgeingRow* row = nullptr;
                    if (shown) {
                        for (const AgeingRow& r : shown->bills) {
                            if (r.bill == bill.number) row = &r;
                        }
                    }
                    const std::string name = std::string(party) + " bill " + bill.number;
                    Figure(log, name + " pending", bill.Pending(), row ? row->pending : 0);
                    // Without credit days a bill falls due on its date.
                    const int column = YearBooks::AgeingColumn(bill.date, "30/04/2007");
                    const double columns[] = {row ? row->upTo30 : 0, row ? row->upTo60 : 0, row ? row->upTo90 : 0,
                                              row ? row->upTo180 : 0, row ? row->over180 : 0};
                    const char* captions[] = {"0-30", "31-60", "61-90", "91-180", "over 180"};
                    Figure(log, name + " " + captions[column] + " days", bill.Pending(), columns[column]);
                }
                Figure(log, std::string(party) + " pending", books_.PendingOf(party), shown ? shown->total.pending : 0);
            }
            Print("receivables ageing", log);
            if (missed_) std::cout << ageing.file << "\n";
        }
        {
            SCOPED_TRACE("sales book");
            const SalesBookFigures book = ReadSalesBook();
            std::vector<std::string> log;
            missed_ = false;
            for (const YearBooks::Sale& sale : books_.Sales()) {
                SalesBookRow shown;
                for (const SalesBookRow& row : book.rows) {
                    if (row.invoiceNo == sale.number) shown = row;
                }
                Figure(log, "invoice " + sale.number + " goods", sale.goods, shown.subTotal);
                Figure(log, "invoice " + sale.number + " tax", sale.tax, shown.tax);
                Figure(log, "invoice " + sale.number + " total", sale.Total(), shown.total);
            }
            Figure(log, "total", books_.SalesTotal(), book.total);
            Print("sales book", log);
            if (missed_) std::cout << book.file << "\n";
        }
        {
            SCOPED_TRACE("VAT report");
            const VatFigures vat = ReadVatReport();
            std::vector<std::string> log;
            missed_ = false;
            for (const auto& [rate, tax] : books_.TaxByRate()) {
                if (tax.tax == 0) continue;
                double taxable = 0, shownTax = 0;
                for (const VatRow& row : vat.rows) {
                    if (row.invoiceNo == invoiceNo_) {
                        taxable += row.taxable;
                        shownTax += row.tax;
                    }
                }
                Figure(log, "taxable at " + Amount(YearBooks::ToRupees(rate)) + " %", tax.taxable, taxable);
                Figure(log, "tax at " + Amount(YearBooks::ToRupees(rate)) + " %", tax.tax, shownTax);
            }
            Figure(log, "tax total", books_.TaxTotal(), vat.tax);
            Print("VAT report", log);
            if (missed_) std::cout << vat.file << "\n";
        }
    }

    // The closing stock brought in as the user brings it: a journal on the
    // year's last day at the value the stock statement gave, the stock
    // account debited and the trading account's closing stock credited.
    void ClosingStockJournal(const QDate& day) {
        const double value = YearBooks::ToRupees(books_.ClosingStock());
        const JournalEntry journal{day, {{"CK1", value, "Dr", "", {}}, {"CS1", value, "Cr", "", {}}}, "Closing stock"};
        Saved("closing stock journal", Journal(journal));
        if (HasFatalFailure()) return;
        books_.PostClosingStock("CK1", "CS1");
    }

    // --- the year end ---

    // Next Financial Year from its menu, the new year opened, and its trial
    // balance: every balance sheet account opens at its closing balance,
    // the closing stock becomes the opening stock and the net profit stands
    // in NP1.
    void CloseTheYear() {
        const std::vector<std::string> lines = RunNextFinancialYear();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "New Financial Year Created") << prompt.LastMessage();
        if (lines.back() != "New Financial Year Created") return;
        OpenYear("2008-2009");
        if (HasFatalFailure()) return;
        const TrialBalanceFigures tb = ReadTrialBalance("trial-balance-next-year");
        const std::map<std::string, YearBooks::Paise> openings = books_.NextYearOpenings("CK1", "NP1");
        std::vector<std::string> log;
        missed_ = false;
        YearBooks::Paise debit = 0, credit = 0;
        for (const auto& [account, expected] : openings) {
            const TrialBalanceRow* row = tb.Row(account);
            Figure(log, account + " opening", expected, row ? row->Opening() : 0);
            (expected > 0 ? debit : credit) += expected > 0 ? expected : -expected;
        }
        for (const TrialBalanceRow& row : tb.rows) {
            if (!openings.count(row.code)) Figure(log, row.code + " opening", 0, row.Opening());
        }
        Figure(log, "opening debit", debit, tb.total.openingDr);
        Figure(log, "opening credit", credit, tb.total.openingCr);
        Print("next year's trial balance", log);
        if (missed_) std::cout << tb.file << "\n";

        // The carried bills, notes and advances are the customers' openings:
        // the new year's ageing lists them all and agrees with the ledger.
        const AgeingFigures ageing = ReadReceivablesAgeing(QDate(2009, 3, 31), "receivables-ageing-next-year");
        for (const NoteLine& n : ReadNoteLines(ageing.file)) {
            std::cout << "[year] next year's ageing note: " << n.text << "\n";
            EXPECT_NE(n.kind, NoteLine::Kind::Unaccounted) << n.text << "\n" << ageing.file;
            EXPECT_EQ(n.text.find("opening balances not entered bill by bill"), std::string::npos)
                << n.text << "\n" << ageing.file;
        }
    }

    static constexpr const char* kVatAccount = "CU1";
    static constexpr const char* kVatHead = "VAT5";
    static constexpr double kVatRate = 5;

    // Prints a compared figure and compares it.
    void Compare(const std::string& what, YearBooks::Paise expected, double shown) {
        std::cout << "[year] " << what << ": expected " << FormatNumber(YearBooks::ToRupees(expected), "#,##0.00")
                  << ", shown " << FormatNumber(shown, "#,##0.00") << "\n";
        EXPECT_EQ(expected, YearBooks::ToPaise(shown)) << what;
    }

    YearBooks books_;
    std::string openingStockMessage_;
};

// A trading company's year through the screens, on both engines: the
// wizard's openings, the masters, the purchase and sales documents, the
// vouchers and notes, then every report a user reads written to a file and
// read back, each figure compared with what YearBooks works out from what
// was typed; then Next Financial Year and the new year's trial balance,
// which opens on the closing balances with the year's profit carried.
TEST_P(YearJourneyTest, AYearTypedThroughTheScreensComesOutInEveryReportAndClosesIntoTheNext) {
    FirstYearRun();
    if (HasFatalFailure()) return;
    SecondGodown();
    if (HasFatalFailure()) return;
    NewLedgerAccount("LB", "CU", "Output VAT", kVatAccount);
    if (HasFatalFailure()) return;
    NewLedgerAccount("PL", "EX", "Shop Rent", kRentAccount);
    if (HasFatalFailure()) return;
    VatHead();
    if (HasFatalFailure()) return;
    Signatory();
    if (HasFatalFailure()) return;
    PurchaseOrder();
    if (HasFatalFailure()) return;
    GoodsReceived();
    if (HasFatalFailure()) return;
    PurchaseBillOverTheChallan();
    if (HasFatalFailure()) return;
    Quotation();
    if (HasFatalFailure()) return;
    SalesOrder();
    if (HasFatalFailure()) return;
    Challan();
    if (HasFatalFailure()) return;
    InvoiceOverTheChallan();
    if (HasFatalFailure()) return;
    CashMemo();
    if (HasFatalFailure()) return;
    Print("documents", {purchaseOrder_, goodsReceived_, purchaseBill_, quotation_, salesOrder_, challan_,
                        invoice_ + " total " + invoiceTotal_, cashMemo_});
    Vouchers();
    if (HasFatalFailure()) return;
    TypedNoteBesideTheInvoice();
    if (HasFatalFailure()) return;
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
    CompareReports();
    if (HasFatalFailure()) return;
    ExpectTheBooksAgree("the year journey", books_.ClosingStock());
    if (HasFatalFailure()) return;
    CloseTheYear();
}

JOURNEYS_ON_BOTH_ENGINES(YearJourneyTest);

}  // namespace
}  // namespace veltrano::test
