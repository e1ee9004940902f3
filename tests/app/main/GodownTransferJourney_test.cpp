// A maker who sends what he makes from his factory to his depot, on a new
// company that has never sold, typed through the screens of the assembled
// program on both engines: fabric bought in a lot, the lot broken and a part
// issued to production, shirts brought into the factory by a discrepancy
// memo (no bill: the shirt's purchase price when they were made is their
// cost, whatever it is changed to after), 30 sent to the depot by MTN
// Outward and received there by MTN Inward, 10 sold to a buyer from the
// depot, 10 more sent on and still on the way at the year's end,
// where the printed stock valuation and the closing stock the final
// accounts propose count them; after Next Financial Year the new year's MTN
// Inward is offered that transfer and receives it at the value it left
// with. The stock of each godown is read after every document. And an order
// delivered in two parts by challans picked from it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/orders/OrderRules.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/stock/BreakLotRules.h"
#include "app/stock/LotRules.h"
#include "app/stock/StockInwardGrid.h"
#include "app/stock/StockOutwardGrid.h"
#include "app/stock/StockOutwardRules.h"
#include "common/Numbers.h"
#include "tests/app/main/ReportReading.h"

namespace veltrano::test {
namespace {

class GodownTransferJourneyTest : public ReportReading<JourneyTest> {
protected:
    std::string One(const std::string& sql, const Params& params = {}) {
        const auto found = Rows(sql, params);
        return found.empty() ? std::string() : found.front();
    }
    std::string PartyCodeOf(const char* party) {
        return One("SELECT \"PartyCode\" FROM \"PartyMaster\" WHERE \"PartyName\" = ?", {std::string(party)});
    }

    // What the factory and the depot hold of the item, "factory|depot".
    std::string Held() {
        const auto of = [&](const std::string& godown) {
            const std::string q = One("SELECT \"QtyLeft\" FROM \"StockBalance\" WHERE \"ItemCode\" = ? AND \"Consignee\" = ?",
                                      {item_, godown});
            return q.empty() ? std::string("0") : FormatNumber(Val(q), "0");
        };
        return of(factory_) + "|" + of(depot_);
    }

    // The wizard's company with a supplier, a buyer and two godowns, the
    // factory and the depot; the first item of the template is the shirt.
    void Start() {
        UseAlias(CaseAlias());
        ModalSteps steps;
        LogInAs(steps, "ADMIN", kAdminPassword);
        WizardSteps(steps);
        steps.On("frmPartyMaster", [this](QDialog& step) {
            WizardParty(step, "Supplier", "Kumar Steel", "", true);
            WizardParty(step, "Buyer", "Sharma Stores", "27123", true);
            WizardParty(step, "Godown", "Factory", "", false);
            WizardParty(step, "Godown", "Depot", "", false);
            WizardParty(step, "Godown", "Shop", "", false);
            Click(step, "cmdNext");
        });
        steps.On("frmCompany", [&](QDialog& chooser) {
            prompt.Clear();
            Click(chooser, "cmdNew");
            ClickEntry(*Child<QListWidget>(chooser, "lvwCompany"), kCompanyName);
            Click(chooser, "cmdSelect");
        });
        StartProgram(steps);
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
        EXPECT_EQ(partyMessages_, std::vector<std::string>(5, "Party added Successfully"));
        ASSERT_TRUE(Current().window->CompanyOpen()) << prompt.LastMessage();
        CheckStep("first run");
        factory_ = PartyCodeOf("Factory");
        depot_ = PartyCodeOf("Depot");
        shop_ = PartyCodeOf("Shop");
        supplier_ = PartyCodeOf("Kumar Steel");
        buyer_ = PartyCodeOf("Sharma Stores");
        item_ = One("SELECT \"ItemCode\" FROM \"ItemMaster\" ORDER BY \"ItemCode\"");
        ASSERT_FALSE(factory_.empty() || depot_.empty() || item_.empty());
    }

    // `qty` shirts made, brought into the factory by the discrepancy memo
    // `docNo` (no value).
    void Made(const char* docNo, int qty) {
        Menu("mnuTStkDMemo");
        QWidget* screen = Screen("frmStockInward");
        ASSERT_NE(screen, nullptr);
        StartReceipt(*screen, docNo, QDate(2007, 4, 12), QString::fromStdString(factory_), "Supplier",
                     QString::fromStdString(supplier_));
        TypeAndLeave(*screen, "txtChallanNo", "PROD-1");
        SetDate(*screen, "txtChallanDate", QDate(2007, 4, 12));
        ClickTab(*screen, "tabSR", "&2 Item");
        auto& lines = *Child<GridView>(*screen, "ssStkRcpt");
        TypeInCell(lines, ircol::kItemCode, 1, QString::fromStdString(item_));
        TypeInCell(lines, ircol::kQty, 1, QString::number(qty));
        prompt.Clear();
        Click(*screen, "cmdOK");
        EXPECT_NE(prompt.LastMessage().find("successfully created"), std::string::npos) << prompt.LastMessage();
        CancelAsked(*screen);
        CheckStep("the discrepancy memo");
    }

    // A despatch of `menu` numbered `docNo` of `day` from `from` to `to`: one
    // line of `qty` of the item, its stock drawn by the stock cell, OK; the
    // message it gave.
    std::string Despatch(const char* menu, const char* docNo, const QDate& day, const std::string& from,
                         const char* consigneeType, const std::string& to, double qty,
                         const std::function<void(QWidget&, GridView&)>& bill = {}) {
        // `bill` fills what an invoice asks beyond the goods; its buyer's own
        // tax type is another than the head's, and the question is told Yes.
        Menu(menu);
        QWidget* screen = Screen("frmStockOutward");
        EXPECT_NE(screen, nullptr);
        if (!screen) return {};
        Click(*screen, "cmdNew");
        TypeAndLeave(*screen, "txtDocNo", docNo);
        TypeAndLeave(*screen, "txtDocDate", day.toString("dd/MM/yyyy"));
        TypeAndLeave(*screen, "txtConsignorCode", QString::fromStdString(from));
        if (consigneeType) Choose(*Child<QComboBox>(*screen, "cmbConsignee"), consigneeType);
        TypeAndLeave(*screen, "txtConsigneeCode", QString::fromStdString(to));
        ClickTab(*screen, "tabSD", "&2 Item");
        auto& items = *Child<GridView>(*screen, "ssStkDspth");
        TypeInCell(items, socol::kItemCode, 1, QString::fromStdString(item_));
        TypeInCell(items, socol::kQty, 1, QString::number(qty));
        ClickCell(items, socol::kStock, 1);
        EXPECT_EQ(items.Model().Text(socol::kView, 1), "A") << "the stock was not drawn; " << prompt.LastMessage();
        if (bill) bill(*screen, items);
        prompt.Clear();
        if (bill) prompt.QueueAnswer(Answer::Yes);
        Click(*screen, "cmdOK");
        const std::string said = prompt.LastMessage();
        CancelAsked(*screen);
        CheckStep(std::string(menu) + " " + docNo);
        return said;
    }

    // The list opens on every document it offers: the row holding `text` is
    // clicked, OK; Cancel when none holds it. Whether one did.
    static bool PickRowHolding(QDialog& lookup, const QString& text) {
        auto* list = lookup.findChild<QAbstractItemView*>("ssExtLookup");
        EXPECT_NE(list, nullptr);
        if (!list) return false;
        QAbstractItemModel* model = list->model();
        QModelIndex found;
        for (int r = 0; r < model->rowCount() && !found.isValid(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->index(r, c).data().toString().trimmed() == text) found = model->index(r, c);
        if (!found.isValid()) {
            Click(lookup, "cmdCancel");
            return false;
        }
        list->scrollTo(found);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found).center());
        Click(lookup, "cmdOK");
        return true;
    }

    // A delivery challan `docNo` from the factory picked from the sales
    // order numbered `order` (Pick Using), its quantity typed to `qty`, the
    // stock drawn, OK; the quantity the pick offered, none when the order
    // was not offered.
    std::optional<double> ChallanPickedFrom(const char* order, const char* docNo, const QDate& day, double qty) {
        Menu("mnuTStkDC");
        QWidget* screen = Screen("frmStockOutward");
        EXPECT_NE(screen, nullptr);
        if (!screen) return std::nullopt;
        Click(*screen, "cmdNew");
        TypeAndLeave(*screen, "txtDocNo", docNo);
        TypeAndLeave(*screen, "txtDocDate", day.toString("dd/MM/yyyy"));
        ModalSteps steps;
        bool offered = false;
        steps.On("frmExtLookup", [&](QDialog& lookup) { offered = PickRowHolding(lookup, order); });
        Click(*screen, "cmdPick");
        QCoreApplication::processEvents();
        if (!offered) {
            CancelAsked(*screen);
            return std::nullopt;
        }
        TypeAndLeave(*screen, "txtConsignorCode", QString::fromStdString(factory_));
        // The order names no party to dispatch to: the buyer is typed.
        Choose(*Child<QComboBox>(*screen, "cmbConsignee"), "Buyer");
        TypeAndLeave(*screen, "txtConsigneeCode", QString::fromStdString(buyer_));
        ClickTab(*screen, "tabSD", "&2 Item");
        auto& items = *Child<GridView>(*screen, "ssStkDspth");
        const double picked = items.Model().Value(socol::kQty, 1);
        TypeInCell(items, socol::kQty, 1, QString::number(qty));
        ClickCell(items, socol::kStock, 1);
        EXPECT_EQ(items.Model().Text(socol::kView, 1), "A") << "the stock was not drawn; " << prompt.LastMessage();
        prompt.Clear();
        Click(*screen, "cmdOK");
        EXPECT_EQ(prompt.LastMessage().rfind(std::string("Delivery Challan # ") + docNo, 0), 0u) << prompt.LastMessage();
        CancelAsked(*screen);
        CheckStep(std::string("challan ") + docNo);
        return picked;
    }

    // The MTN Inward `docNo` of `day` of the transfer numbered `outward`,
    // picked from the list the outward button offers; the number, date and
    // the challan that came with the goods typed after the pick, or with
    // `typedFirst` before it, when the pick must leave them as typed. The
    // message OK gave, or what stopped it.
    std::string ReceiveTransfer(const char* docNo, const QDate& day, const char* outward, bool typedFirst = false) {
        Menu("mnuTStkMTNInward");
        QWidget* screen = Screen("frmStockInward");
        EXPECT_NE(screen, nullptr);
        if (!screen) return {};
        Click(*screen, "cmdNew");
        const auto typeHeader = [&] {
            TypeAndLeave(*screen, "txtDocNo", docNo);
            SetDate(*screen, "txtDocDate", day);
            TypeAndLeave(*screen, "txtChallanNo", outward);
            SetDate(*screen, "txtChallanDate", day);
        };
        if (typedFirst) typeHeader();
        else SetDate(*screen, "txtDocDate", day);
        ModalSteps steps;
        bool offered = false;
        steps.On("frmExtLookup", [&](QDialog& lookup) { offered = PickRowHolding(lookup, outward); });
        Click(*screen, "cmdLookup4");
        QCoreApplication::processEvents();
        EXPECT_TRUE(offered) << prompt.LastMessage();
        if (!offered) return prompt.LastMessage();
        if (typedFirst) {
            EXPECT_EQ(Child<QLineEdit>(*screen, "txtDocNo")->text(), docNo);
            EXPECT_EQ(Child<QDateTimeEdit>(*screen, "txtDocDate")->date(), day);
            EXPECT_EQ(Child<QLineEdit>(*screen, "txtChallanNo")->text(), outward);
            EXPECT_EQ(Child<QLineEdit>(*screen, "txtOutwardRefNo")->text(), outward);
        } else {
            typeHeader();
        }
        prompt.Clear();
        Click(*screen, "cmdOK");
        const std::string said = prompt.LastMessage();
        CancelAsked(*screen);
        CheckStep(std::string("MTN Inward ") + docNo + " of " + outward);
        return said;
    }

    // The Stock Valuation at cost on `upto`, as the CSV its screen writes.
    std::string ValuationAtCost(const QDate& upto, const std::string& stem) {
        return CriteriaScreenFile("mnuRSStk", "R0263", [&](QWidget& s) { SetDate(s, "txtUptoDate", upto); }, stem).file;
    }

    // The shirt's purchase price typed in the product master, the cost of
    // the materials of one shirt.
    void PriceTheShirt(const char* price) {
        Menu("mnuMIMaster");
        QWidget* screen = Screen("frmItemMaster");
        ASSERT_NE(screen, nullptr);
        Press(*screen, "cmdModify");
        TypeAndLeave(*screen, "txtItemCode", QString::fromStdString(item_));
        TypeAndLeave(*screen, "txtPurchasePrice", price);
        Press(*screen, "cmdOK");
        EXPECT_EQ(Val(One("SELECT \"PurchasePrice\" FROM \"ItemMaster\" WHERE \"ItemCode\" = ?", {item_})), Val(price))
            << prompt.LastMessage();
        CancelAsked(*screen);
        CheckStep("the shirt priced");
    }

    // What the godown-wise statement up to the year's end shows of the item
    // in the factory, the depot and the shop, "factory|depot|shop".
    std::string StatementHolds() {
        const std::vector<GodownQuantity> rows =
            ReadGodownQuantities(QDate(2008, 3, 31), "godowns-" + std::to_string(++statements_));
        const auto of = [&](const std::string& godown) {
            double held = 0;
            for (const GodownQuantity& r : rows)
                if (r.item == item_ && r.godown.rfind(godown, 0) == 0) held += r.balance;
            return FormatNumber(held, "0");
        };
        return of(factory_) + "|" + of(depot_) + "|" + of(shop_);
    }

    std::string item_, factory_, depot_, shop_, supplier_, buyer_;
    int statements_ = 0;
};

// Goods sent on from godown to godown, the factory to the depot and the
// depot to the shop: each MTN Outward's message names the godown whose MTN
// Inward the goods wait for, and until it is saved they are in neither
// godown; each inward keeps the number and date typed before its outward
// was picked. The godown-wise statement is read after every document.
TEST_P(GodownTransferJourneyTest, GoodsSentOnThroughThreeGodownsStandWhereTheStatementSays) {
    Start();
    if (HasFatalFailure()) return;
    Made("0001", 40);
    EXPECT_EQ(StatementHolds(), "40|0|0");

    std::string said = Despatch("mnuTStkMTNOutward", "0001", QDate(2007, 4, 15), factory_, nullptr, depot_, 30);
    EXPECT_EQ(said.rfind("MTN Outward # 0001", 0), 0u) << said;
    EXPECT_NE(said.find(TransferWaitsText("0001", depot_, "Depot")), std::string::npos) << said;
    EXPECT_EQ(StatementHolds(), "10|0|0");
    said = ReceiveTransfer("0005", QDate(2007, 4, 17), "0001", true);
    EXPECT_NE(said.find("MTN Inward # 0005"), std::string::npos) << said;
    EXPECT_EQ(StatementHolds(), "10|30|0");

    said = Despatch("mnuTStkMTNOutward", "0002", QDate(2007, 4, 20), depot_, nullptr, shop_, 12);
    EXPECT_NE(said.find(TransferWaitsText("0002", shop_, "Shop")), std::string::npos) << said;
    EXPECT_EQ(StatementHolds(), "10|18|0");
    said = ReceiveTransfer("0006", QDate(2007, 4, 21), "0002", true);
    EXPECT_NE(said.find("MTN Inward # 0006"), std::string::npos) << said;
    EXPECT_EQ(StatementHolds(), "10|18|12");
    EXPECT_EQ(Rows("SELECT \"DocNo\" FROM \"Stock\" WHERE \"DocType\" = '13' ORDER BY \"DocNo\""),
              (std::vector<std::string>{"0005", "0006"}));
}

TEST_P(GodownTransferJourneyTest, GoodsMadeInTheFactoryReachTheDepotAndATransferOnTheWayCrossesTheYear) {
    Start();
    if (HasFatalFailure()) return;
    EXPECT_EQ(One("SELECT COUNT(*) FROM \"InvoiceHeader\""), "0");  // the company has never sold

    // The fabric bought in lots: ten of the paint tins stand for it, lot P1
    // into the factory on the supplier's bill; P1 broken into P1 and P2 (4);
    // P2 issued to production by a discrepancy memo (- Qty).
    {
        ModalSteps receipt;
        PaintReceipt(receipt);
    }
    if (HasFatalFailure()) return;
    const auto lots = [&] {
        return Rows("SELECT l.\"LotNo\", l.\"QtyLeft\" FROM \"StockItemLot\" l JOIN \"StockItem\" si ON si.\"StockItemId\" ="
                    " l.\"StockItemId\" WHERE si.\"ItemCode\" = 'PAINT1L' ORDER BY l.\"LotNo\"");
    };
    {
        ModalSteps steps;
        steps.On("frmBreakLot", [&](QDialog& screen) {
            steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "Factory"); });
            Click(screen, "cmdGodown");
            steps.On("frmItemLkUp", [](QDialog& lookup) { PickInLookup(lookup, "PAINT1L"); });
            Click(screen, "cmdItem");
            steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "P1"); });
            Click(screen, "cmdLot");
            auto& parts = *Child<GridView>(screen, "ssBreakLot");
            TypeInCell(parts, breakcol::kLotNo, 1, "P2");
            TypeInCell(parts, breakcol::kQty, 1, "4");
            prompt.Clear();
            Click(screen, "cmdOK");
            EXPECT_TRUE(prompt.Entries().empty()) << prompt.LastMessage();
            Click(screen, "cmdCancel");
        });
        Menu("mnuTStkBrkLot");
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
        CheckStep("the lot broken");
    }
    EXPECT_EQ(lots(), (std::vector<std::string>{"P1|6", "P2|4"}));
    {
        Menu("mnuTStkDMemoOutward");
        QWidget* screen = Screen("frmStockOutward");
        ASSERT_NE(screen, nullptr);
        Click(*screen, "cmdNew");
        TypeAndLeave(*screen, "txtDocNo", "0001");
        TypeAndLeave(*screen, "txtDocDate", "12/04/2007");
        TypeAndLeave(*screen, "txtConsignorCode", QString::fromStdString(factory_));
        TypeAndLeave(*screen, "txtConsigneeCode", QString::fromStdString(buyer_));
        ClickTab(*screen, "tabSD", "&2 Item");
        auto& items = *Child<GridView>(*screen, "ssStkDspth");
        TypeInCell(items, socol::kItemCode, 1, "PAINT1L");
        TypeInCell(items, socol::kQty, 1, "4");
        ModalSteps steps;
        steps.On("frmLot", [&](QDialog& dialog) {
            // P2 rather than the oldest lot the window comes drawn on.
            auto& open = *Child<GridView>(dialog, "ssLot");
            for (int r = 1; r < open.Model().MaxRows(); ++r)
                TypeInCell(open, lotcol::kQty, r, open.Model().Text(lotcol::kIssueLotNo, r) == "P2" ? "4" : "0");
            Click(dialog, "cmdClose");
        });
        ClickCell(items, socol::kStock, 1);
        EXPECT_EQ(items.Model().Text(socol::kView, 1), "A") << "the lot was not drawn; " << prompt.LastMessage();
        prompt.Clear();
        Click(*screen, "cmdOK");
        EXPECT_NE(prompt.LastMessage().find("successfully created"), std::string::npos) << prompt.LastMessage();
        CancelAsked(*screen);
        CheckStep("the fabric issued");
    }
    EXPECT_EQ(lots(), (std::vector<std::string>{"P1|6", "P2|0"}));

    // The shirts made: 40 into the factory by a discrepancy memo, no value
    // (the memos of both kinds count in one series).
    Made("0002", 40);
    EXPECT_EQ(Held(), "40|0");

    // 30 sent to the depot: no tax head asked of a transfer.
    std::string said = Despatch("mnuTStkMTNOutward", "0001", QDate(2007, 4, 15), factory_, nullptr, depot_, 30);
    EXPECT_EQ(said.rfind("MTN Outward # 0001", 0), 0u) << said;
    EXPECT_EQ(Held(), "10|0");
    said = ReceiveTransfer("0001", QDate(2007, 4, 16), "0001");
    EXPECT_NE(said.find("successfully created"), std::string::npos) << said;
    EXPECT_EQ(Held(), "10|30");

    // 10 sold to the buyer from the depot on a challan cum invoice, exempt.
    said = Despatch("mnuTSChallan_cum_Invoice", "0001", QDate(2007, 4, 20), depot_, "Buyer", buyer_, 10,
                    [&](QWidget& screen, GridView& items) {
                        TypeAndLeave(screen, "txtaccount",
                                     QString::fromStdString(One(
                                         "SELECT \"AccountCode\" FROM \"PartyMaster\" WHERE \"PartyCode\" = ?", {buyer_})));
                        ChooseHolding(*Child<QComboBox>(screen, "cmbSalesAccount"), "Sales");
                        TypeInCell(items, socol::kRate, 1, "250");
                        ClickTab(screen, "tabSD", "&4 Charges");
                        ModalSteps steps;
                        steps.On("frmExtLookup", [](QDialog& lookup) {
                            Choose(*Child<QComboBox>(lookup, "cmbFindWhat"), "Sales Tax");
                            PickInLookup(lookup, "Tax Exempt");
                        });
                        QPushButton* taxLookup = screen.findChild<QPushButton*>("cmdlkupcode(2)");
                        ASSERT_NE(taxLookup, nullptr);
                        taxLookup->click();
                        QCoreApplication::processEvents();
                    });
    EXPECT_EQ(said.rfind("Challan cum Invoice # 0001", 0), 0u) << said;
    EXPECT_EQ(Held(), "10|20");

    // The last 10 on the way when the year ends: after the sale as before
    // it, the transfer asks no tax head nor a tax type of the depot.
    said = Despatch("mnuTStkMTNOutward", "0002", QDate(2008, 3, 30), factory_, nullptr, depot_, 10);
    EXPECT_EQ(said.rfind("MTN Outward # 0002", 0), 0u) << said;
    EXPECT_EQ(Held(), "0|20");

    // The 10 on the way are still stock on 31/03, counted on the memo they
    // left and named below the total with both godowns, at the shirt's
    // purchase price when the memo was saved (the memo is no bill).
    const QDate yearEnd(2008, 3, 31);
    const std::string shirt = One("SELECT \"ItemDesc\" FROM \"ItemMaster\" WHERE \"ItemCode\" = ?", {item_});
    const std::string unit = One("SELECT \"UOM\" FROM \"ItemMaster\" WHERE \"ItemCode\" = ?", {item_});
    const double listed = Val(One("SELECT \"PurchasePrice\" FROM \"ItemMaster\" WHERE \"ItemCode\" = ?", {item_}));
    const auto money = [](double v) {
        const std::string text = FormatNumber(v, "#,##0.00");
        return text.find(',') == std::string::npos ? text : "\"" + text + "\"";
    };
    const auto onTheWay = [&](const char* day, double price) {
        return std::string("Goods in transit on ") + day + ", counted at the cost they left with: 0002 of 30/03/2008 " +
               "from Factory to Depot, " + shirt + " 10.00, " + FormatNumber(10 * price, "#,##0.00") + ".";
    };
    // 20 in the depot, 10 on the way, all of the memo of 40.
    // The item's total: its balance and value under their headings.
    const auto shirts = [&](double price) { return item_ + ",,Item total,,30.00,," + money(30 * price); };
    std::string valuation = ValuationAtCost(yearEnd, "valuation-listed");
    EXPECT_NE(valuation.find(onTheWay("31/03/2008", listed)), std::string::npos) << valuation;
    EXPECT_NE(valuation.find(shirts(listed)), std::string::npos) << valuation;
    // Priced again after they were made, at nil or at the materials' cost,
    // they stay at the cost they came in at wherever they are: no change of
    // the master moves the value of stock already received, nor the closing
    // stock the final accounts propose.
    for (const char* price : {"0", "150"}) {
        PriceTheShirt(price);
        if (HasFatalFailure()) return;
        valuation = ValuationAtCost(yearEnd, std::string("valuation-priced-") + price);
        EXPECT_NE(valuation.find(onTheWay("31/03/2008", listed)), std::string::npos) << price << "\n" << valuation;
        EXPECT_NE(valuation.find(shirts(listed)), std::string::npos) << price << "\n" << valuation;
        EXPECT_EQ(valuation.find("Held at no cost"), std::string::npos) << price << "\n" << valuation;
    }
    const double paint = 6 * 60.0;  // what is left of the lot bought at 60.00
    const std::string closing = "stock on hand on 31/03/2008 at " + FormatNumber(30 * listed + paint, "#,##0.00") + ".";
    const FinalAccountsFigures accounts = ReadFinalAccounts(yearEnd);
    EXPECT_NE(accounts.trading.file.find(closing), std::string::npos) << closing << "\n" << accounts.trading.file;
    EXPECT_NE(accounts.trading.file.find(onTheWay("31/03/2008", listed)), std::string::npos) << accounts.trading.file;

    // No closing stock is journaled: the run asks, and goes on with Yes.
    const std::vector<std::string> lines = RunNextFinancialYear(true);
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.back(), "New Financial Year Created") << prompt.LastMessage();
    OpenYear("2008-2009");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Held(), "0|20");
    EXPECT_EQ(lots(), (std::vector<std::string>{"P1|6", "P2|0"}));
    // The new year opens with the 10 still on the way, at the same value.
    valuation = ValuationAtCost(QDate(2008, 4, 1), "valuation-carried");
    EXPECT_NE(valuation.find(onTheWay("01/04/2008", listed)), std::string::npos) << valuation;
    EXPECT_NE(valuation.find(shirts(listed)), std::string::npos) << valuation;
    // (The year's first inward number is held by the old year's inward that
    // came with the depot's stock.)
    said = ReceiveTransfer("0002", QDate(2008, 4, 2), "0002");
    EXPECT_NE(said.find("successfully created"), std::string::npos) << said;
    EXPECT_EQ(Held(), "0|30");
    // Received, the 10 stand in the depot at the value they left with.
    valuation = ValuationAtCost(QDate(2008, 4, 2), "valuation-received");
    EXPECT_NE(valuation.find("0002,02/04/2008,10.00,0.00,10.00," + FormatNumber(listed, "0.00") + "," + money(10 * listed)), std::string::npos) << valuation;
    EXPECT_NE(valuation.find(shirts(listed)), std::string::npos) << valuation;
    EXPECT_EQ(valuation.find("Goods in transit"), std::string::npos) << valuation;
}

// A sales order of 10 delivered as 6 then 4 by two challans picked from it
// (Pick Using), the first lowered to 6 before OK: the order is pending 4
// after the first (as the order-status reports read it), the second is
// offered those 4, and then the order is offered no more; the invoice over
// the first challan takes the 6 it holds.
TEST_P(GodownTransferJourneyTest, AnOrderOfTenDeliveredAsSixThenFourStaysPendingForTheRest) {
    Start();
    if (HasFatalFailure()) return;
    Made("0001", 20);
    {
        Menu("mnuTSOrder");
        QWidget* screen = Screen("frmSalesOrder");
        ASSERT_NE(screen, nullptr);
        Press(*screen, "cmdNew");
        TypeAndLeave(*screen, "txtSONo", "0001");
        SetDate(*screen, "txtSODate", QDate(2007, 4, 14));
        TypeAndLeave(*screen, "txtPartyCode", QString::fromStdString(buyer_));
        auto& items = *Child<GridView>(*screen, "ssSO");
        TypeInCell(items, ocol::kItemCode, 1, QString::fromStdString(item_));
        TypeInCell(items, ocol::kQty, 1, "10");
        TypeInCell(items, ocol::kRate, 1, "250");
        prompt.Clear();
        Press(*screen, "cmdOK");
        EXPECT_EQ(prompt.LastMessage(), "Sales Order # 0001 successfully created");
        CancelAsked(*screen);
        CheckStep("the sales order");
    }
    const auto pending = [&] {
        return One("SELECT \"OrderQty\" - \"RcdQty\" FROM \"SOStatus\" WHERE \"SONo\" = '0001'");
    };
    EXPECT_EQ(ChallanPickedFrom("0001", "0001", QDate(2007, 4, 16), 6), std::optional<double>(10));
    EXPECT_EQ(pending(), "4");
    EXPECT_EQ(ChallanPickedFrom("0001", "0002", QDate(2007, 4, 18), 4), std::optional<double>(4));
    EXPECT_EQ(pending(), "0");
    EXPECT_EQ(ChallanPickedFrom("0001", "0003", QDate(2007, 4, 19), 1), std::nullopt);
    EXPECT_EQ(Held(), "10|0");

    // The first challan invoiced: the invoice takes the 6 it holds.
    {
        Menu("mnuTSInvoice");
        QWidget* screen = Screen("frmSales");
        ASSERT_NE(screen, nullptr);
        Press(*screen, "cmdNew");
        TypeAndLeave(*screen, "txtInvoiceNo", "0001");
        SetDate(*screen, "txtInvoiceDate", QDate(2007, 4, 20));
        TypeAndLeave(*screen, "txtaccount", QString::fromStdString(One(
                                                 "SELECT \"AccountCode\" FROM \"PartyMaster\" WHERE \"PartyCode\" = ?",
                                                 {buyer_})));
        ChooseHolding(*Child<QComboBox>(*screen, "cmbSalesAccount"), "Sales");
        ModalSteps steps;
        steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "0001"); });
        prompt.QueueAnswer(Answer::Yes);  // every line of the challan
        Press(*screen, "cmdAddRow");
        auto& lines = *Child<GridView>(*screen, "ssSales");
        EXPECT_EQ(lines.Model().Value(sicol::kQty, 1), 6);
        TypeInCell(lines, sicol::kRate, 1, "250");
        ClickTab(*screen, "tabSales", "&2 Charges");
        steps.On("frmExtLookup", [](QDialog& lookup) {
            Choose(*Child<QComboBox>(lookup, "cmbFindWhat"), "Sales Tax");
            PickInLookup(lookup, "Tax Exempt");
        });
        QPushButton* taxLookup = nullptr;
        for (QPushButton* b : screen->findChildren<QPushButton*>("cmdlkupcode"))
            if (b->property("index").toInt() == 2) taxLookup = b;
        ASSERT_NE(taxLookup, nullptr);
        QTest::mouseClick(taxLookup, Qt::LeftButton);
        QCoreApplication::processEvents();
        prompt.Clear();
        prompt.QueueAnswer(Answer::Yes);  // the buyer's own tax type is another
        Press(*screen, "cmdOK");
        EXPECT_EQ(prompt.LastMessage().rfind("Sales Invoice # 0001 dt 20/04/2007 successfully created", 0), 0u)
            << prompt.LastMessage();
        CancelAsked(*screen);
        CheckStep("the invoice");
    }
    EXPECT_EQ(One("SELECT SUM(d.\"Quantity\") FROM \"InvoiceDetail\" d JOIN \"StockItem\" si ON si.\"StockItemId\" ="
                  " d.\"StockItemId\" JOIN \"Stock\" s ON s.\"StockID\" = si.\"StockId\" WHERE s.\"DocType\" = '31'"
                  " AND s.\"DocNo\" = '0001'"),
              "6");
    EXPECT_EQ(pending(), "0");
}

JOURNEYS_ON_BOTH_ENGINES(GodownTransferJourneyTest);

}  // namespace
}  // namespace veltrano::test
