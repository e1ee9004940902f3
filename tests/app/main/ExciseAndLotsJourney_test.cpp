// Two trades a new user sets up through the wizard and types through the
// screens of the assembled program, on both engines, every figure computed
// here from what was typed:
//
// - an excise dealer: a tariff of his trade added and given to the
//   products' class, purchases from two manufacturers into the RG23D
//   register (the duties the item page works out carried onto the bill and
//   the supplier's payable), excise invoices drawing on the register with
//   their duty worked out whole, and Annexure D and Form 2 shown in the
//   window;
// - a paint shop selling by lots: opening lots from the wizard, purchases
//   adding lots, cash memos to walk-in buyers drawing one lot or two, one
//   sale returned, the stock by lot after each document, and the final
//   accounts with the closing stock posted: its gross profit.
//
// Each figure is printed typed, expected and shown, so the log carries what
// held.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include "app/accounts/JournalRules.h"
#include "app/purchase/PurchaseGrids.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/sales/ServicesRules.h"
#include "app/stock/LotRules.h"
#include "app/stock/StockInwardGrid.h"
#include "app/stock/StockOutwardGrid.h"
#include "app/stock/frmStockOutward.h"
#include "business/parties/boParty.h"
#include "common/Numbers.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/KeyboardSteps.h"
#include "tests/app/main/ReportReading.h"
#include "tests/app/main/VoucherSteps.h"
#include "wizard/OpeningStockRules.h"

namespace veltrano::test {
namespace {

std::string Money(double v) { return FormatNumber(RoundPaiseHalfAway(v), "0.00"); }

// A report's text with every run of blanks one blank, as its columns read.
std::string Squeezed(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

// The part of a purchase's duties `drawn` of its `received` carry, each
// duty rounded to the paisa; a later drawing's part is the rounded share of
// all drawn with it less that of what was drawn `before` it (the register's
// order: by the outward documents' days).
double ShareOf(double duty, double cess, double she, double drawn, double received, double before = 0) {
    const auto part = [&](double amount) {
        return RoundPaiseHalfAway(amount * ((before + drawn) / received)) - RoundPaiseHalfAway(amount * (before / received));
    };
    return RoundPaiseHalfAway(part(duty) + part(cess) + part(she));
}

// One figure of a journey: what was typed, what this test expects and what
// the program shows, printed and compared at paise.
void Figure(const std::string& what, const std::string& typed, double expected, double shown) {
    std::printf("  %-46s typed %-34s expected %12s shown %12s\n", what.c_str(), typed.c_str(), Money(expected).c_str(),
                Money(shown).c_str());
    EXPECT_EQ(Money(shown), Money(expected)) << what;
}

// A report file's lines by their label (the last text before the amounts),
// each with its amounts in order.
std::map<std::string, std::vector<double>> LabelledAmounts(const std::string& file) {
    std::map<std::string, std::vector<double>> out;
    for (const auto& row : CsvRecords(file)) {
        std::string label;
        for (const std::string& cell : row) {
            if (const auto amount = CellAmount(cell)) {
                if (!label.empty()) out[label].push_back(*amount);
            } else if (!TrimmedCell(cell).empty()) {
                label = TrimmedCell(cell);
                out[label].clear();
            }
        }
    }
    return out;
}

// The amount `at` of the line `label`, -1 where there is none.
double AmountOn(const std::map<std::string, std::vector<double>>& lines, const std::string& label,
                std::size_t at = 0) {
    const auto found = lines.find(label);
    return found == lines.end() || found->second.size() <= at ? -1.0 : found->second[at];
}

class ExciseAndLotsJourneyTest : public KeyboardSteps<VoucherSteps<ReportReading<JourneyTest>>> {
protected:
    // --- the wizard ---

    // The party step as the standard journey has it, with the trade's own
    // parties: two manufacturers with their accounts, the buyer's ECC No.
    // on his Excise page (where the step says an excise invoice needs it),
    // a walk-in buyer without an account.
    void Parties(ModalSteps& steps, bool excise) {
        steps.On("frmPartyMaster", [this, excise](QDialog& step) {
            const auto party = [&](const char* kind, const char* name, bool account, const char* ecc) {
                ClickTab(step, "ssCustInfo", "&1 Address");
                Choose(*Child<QComboBox>(step, "cmbPartyType"), kind);
                Type(step, "txtPartyName", name);
                if (QString(kind) == "Buyer") Choose(*Child<QComboBox>(step, "cmbRegion"), "Others");
                if (ecc) {
                    ClickTab(step, "ssCustInfo", "&6 Excise");
                    auto* need = Child<QLabel>(step, "lblECCNeed");
                    ASSERT_NE(need, nullptr);
                    EXPECT_TRUE(need->isVisible());
                    EXPECT_EQ(need->text().toStdString(), kEccNeedText);
                    TypeAndLeave(step, "txtECCNo", ecc);
                    ClickTab(step, "ssCustInfo", "&1 Address");
                }
                if (account) Child<QCheckBox>(step, "chkAddAccount")->click();
                Click(step, "cmdSave");
                partyMessages_.push_back(prompt.LastMessage());
            };
            party("Supplier", "Kumar Steel", true, nullptr);
            party("Buyer", "Sharma Stores", true, excise ? "AAACS1234EXM001" : nullptr);
            if (excise) {
                party("Manufacturer", "Tata Steel", true, "AAACT2727QXM001");
                party("Manufacturer", "Jindal Steel", true, "AAACJ1111QXM002");
            } else {
                party("Buyer", "Cash Customer", false, nullptr);
            }
            ClickTab(step, "ssCustInfo", "&1 Address");
            Choose(*Child<QComboBox>(step, "cmbPartyType"), "Godown");
            Type(step, "txtPartyName", "Main Godown");
            Click(step, "cmdSave");
            partyMessages_.push_back(prompt.LastMessage());
            Click(step, "cmdNext");
        });
    }

    // The wizard, ADMIN's first run, the company opened.
    void Start(const std::function<void(ModalSteps&)>& vary, std::size_t parties) {
        UseAlias(CaseAlias());
        ModalSteps steps;
        LogInAs(steps, "ADMIN", kAdminPassword);
        WizardSteps(steps);
        vary(steps);
        steps.On("frmCompany", [&](QDialog& chooser) {
            prompt.Clear();
            Click(chooser, "cmdNew");
            created_ = prompt.LastMessage();
            ClickEntry(*Child<QListWidget>(chooser, "lvwCompany"), kCompanyName);
            Click(chooser, "cmdSelect");
        });
        StartProgram(steps);
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
        EXPECT_EQ(partyMessages_, std::vector<std::string>(parties, "Party added Successfully"));
        ASSERT_TRUE(Current().window->CompanyOpen()) << prompt.LastMessage();
        CheckStep("first run");
    }

    // The open account of a party, as its master made it.
    std::string AccountOf(const char* partyName) {
        const auto found = Rows("SELECT \"AccountCode\" FROM \"PartyMaster\" WHERE \"PartyName\" = ?", {partyName});
        return found.empty() ? std::string() : found.front();
    }
    std::string PartyCodeOf(const char* partyName) {
        const auto found = Rows("SELECT \"PartyCode\" FROM \"PartyMaster\" WHERE \"PartyName\" = ?", {partyName});
        return found.empty() ? std::string() : found.front();
    }
    // A closing balance, credit positive.
    double CreditBalance(const std::string& account) {
        const auto rows = Rows("SELECT \"Closingbal\", \"Cbcrdr\" FROM \"AccountMaster\" WHERE \"Accountcode\" = ?",
                               {account});
        if (rows.empty()) return 0;
        const std::string& row = rows.front();
        const double amount = Val(row.substr(0, row.find('|')));
        const std::string side = row.substr(row.find('|') + 1);
        return side == "1" || side == "True" || side == "true" ? amount : -amount;
    }

    // --- the general masters ---

    // The steel tariff the wizard does not bring, added under Tax: Excise,
    // and given to the products' class in the classification tree.
    void SteelTariff() {
        SCOPED_TRACE("the steel tariff");
        Menu("mnu_MAttributesNew");
        QWidget* masters = Screen("frmAttributesMaster");
        ASSERT_NE(masters, nullptr);
        ClickMasterNode(*masters, "Excise");
        if (HasFatalFailure()) return;
        ModalSteps steps;
        steps.On("frmExcise", [](QDialog& tariff) {
            TypeAndLeave(tariff, "txtExTariffHeading", "7318");
            TypeAndLeave(tariff, "txtExTariffDesc", "Bolts and nuts of iron or steel");
            TypeAndLeave(tariff, "txtExDutyPercent", "12");
            TypeAndLeave(tariff, "txtExDutyEduCess", "2");
            TypeAndLeave(tariff, "txtSHEduCessPercent", "1");
            Click(tariff, "cmdOK");
        });
        ChooseFromListMenu(*masters, "New Excise");
        if (HasFatalFailure()) return;
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"frmExcise"}) << prompt.LastMessage();
        CloseMaster(*masters);
        const auto id = Rows("SELECT \"ExciseId\" FROM \"ExciseMaster\" WHERE \"ExTariffHeading\" = '7318'");
        ASSERT_EQ(id.size(), 1u) << prompt.LastMessage();

        Menu("mnuMIClassification");
        QWidget* classes = Screen("frmItemClass");
        ASSERT_NE(classes, nullptr);
        Click(*classes, "cmdModify");
        ClickNode(*Child<QTreeWidget>(*classes, "outItemClass"), "Fasteners");
        int listedAtOpen = -1;
        steps.On("zrlookup", [&](QDialog& list) {
            listedAtOpen = Child<QListWidget>(list, "lstlookup")->count();
            PickInLookup(list, QString::fromStdString(id.front()));
        });
        Click(*classes, "cmdLookup");
        EXPECT_GT(listedAtOpen, 0) << "the tariffs are listed as the lookup opens";
        prompt.QueueAnswer(Answer::Yes);  // the prefix left blank
        Click(*classes, "cmdOK");
        prompt.Clear();
        CloseMaster(*classes);
        EXPECT_EQ(Rows("SELECT e.\"ExTariffHeading\" FROM \"ItemMasterClass\" c JOIN \"ExciseMaster\" e"
                       " ON e.\"ExciseId\" = c.\"ExciseID\" WHERE c.\"Description\" = 'Fasteners'"),
                  std::vector<std::string>{"7318"})
            << prompt.LastMessage();
    }

    // --- purchases ---

    struct Purchase {
        const char* docNo;
        const char* bill;
        QDate day;
        const char* manufacturer;  // a party name; none: a supplier's bill out of the register
        const char* item;
        double qty, rate;
        const char* lot;           // the lot it comes in as, or none
        const char* taxHead;
    };

    // A purchase invoice cum challan typed through its screen; the total of
    // its bill as the charges page shows it.
    double PurchaseInto(const Purchase& p, const std::function<void(QWidget&)>& charges = {}) {
        SCOPED_TRACE(std::string("purchase ") + p.bill);
        Menu("mnuTPInvoiceChallan");
        QWidget* screen = Screen("frmStockInward");
        EXPECT_NE(screen, nullptr);
        if (!screen) return 0;
        const bool excise = p.manufacturer != nullptr;
        StartReceipt(*screen, p.docNo, p.day, "GD0001", excise ? "Manufacturer" : "Supplier",
                     QString::fromStdString(excise ? PartyCodeOf(p.manufacturer) : std::string("SP0001")));
        if (excise) Press(*screen, "chkRG23D");
        ReceiptBill(*screen, p.bill, "Purchase", QString::fromStdString(AccountOf(excise ? p.manufacturer : "Kumar Steel")));
        return LineChargesAndOk(*screen, {p.item, p.qty, p.rate, p.lot, p.taxHead, excise}, charges,
                                std::string("purchase ") + p.bill);
    }

    // The one line of a receipt screen's items page, and the tax head its
    // charges page takes.
    struct ReceiptLine {
        const char* item;
        double qty, rate;
        const char* lot;  // the lot it comes in as, or none
        const char* taxHead;
        bool assessable;  // the rate is also the line's assessable value
    };

    // `line` typed on the receipt `screen` shows, its tax head picked and
    // `charges` typed on the charges page, then OK, which must save, as
    // `step`; the total of its bill as the charges page showed it.
    double LineChargesAndOk(QWidget& screen, const ReceiptLine& line, const std::function<void(QWidget&)>& charges,
                            const std::string& step) {
        ClickTab(screen, "tabSR", "&2 Item");
        auto& lines = *Child<GridView>(screen, "ssStkRcpt");
        TypeInCell(lines, ircol::kItemCode, 1, line.item);
        TypeInCell(lines, ircol::kQty, 1, QString::number(line.qty));
        TypeInCell(lines, ircol::kRate, 1, QString::number(line.rate));
        if (line.assessable) TypeInCell(lines, ircol::kUnitAV, 1, QString::number(line.rate));
        if (line.lot) {
            // The lot-type cell is a list that keeps its editor open: chosen as the list would.
            EXPECT_TRUE(lines.Model().TypeText(ircol::kLotType, 1, "One"));
            TypeInCell(lines, ircol::kLotNo, 1, line.lot);
        }
        ClickTab(screen, "tabSR", "&4 Charges");
        ModalSteps steps;
        steps.On("frmExtLookup", [head = line.taxHead](QDialog& lookup) { PickTaxHead(lookup, head); });
        Click(screen, "cmdlkupcode2");
        if (charges) charges(screen);
        const double total = Grid(screen, "ssTotal").ShownNumber(tcol::kTotal, TotalRows::Goods().roundOff).value_or(0);
        prompt.Clear();
        Click(screen, "cmdOK");
        const std::string saved = prompt.LastMessage();
        EXPECT_NE(saved.find("successfully created"), std::string::npos) << saved;
        CancelAsked(screen);
        CheckStep(step);
        return total;
    }

    // A sales return with value typed through its screen, the buyer's
    // document numbered `bill`; the total of its bill as the charges page
    // shows it.
    struct Return {
        QDate day;
        std::string buyer, account;
        const char* bill;
        const char* item;
        double qty, rate;
        const char* lot;  // the lot it comes back as, or none
        const char* taxHead;
    };
    double SalesReturn(const Return& r) {
        SCOPED_TRACE(std::string("the return of ") + r.bill);
        Menu("mnuTSReturn");
        QWidget* screen = Screen("frmStockInward");
        EXPECT_NE(screen, nullptr);
        if (!screen) return 0;
        StartReceipt(*screen, "0001", r.day, "GD0001", "Buyer", QString::fromStdString(r.buyer));
        ReceiptBill(*screen, r.bill, "Sales", QString::fromStdString(r.account));
        return LineChargesAndOk(*screen, {r.item, r.qty, r.rate, r.lot, r.taxHead, false}, {},
                                std::string("the return of ") + r.bill);
    }

    // --- sales ---

    // What is left of each lot of `item`, lot by lot: "P1 4.00".
    std::vector<std::string> LotsLeft(const char* item) {
        std::vector<std::string> out;
        for (const std::string& row : Rows("SELECT l.\"LotNo\", l.\"QtyLeft\" FROM \"StockItemLot\" l JOIN \"StockItem\" si"
                                           " ON si.\"StockItemId\" = l.\"StockItemId\" WHERE si.\"ItemCode\" = ?"
                                           " AND l.\"QtyLeft\" <> 0 ORDER BY l.\"LotNo\"",
                                           {item})) {
            out.push_back(row.substr(0, row.find('|')) + " " + FormatNumber(Val(row.substr(row.find('|') + 1)), "0.00"));
        }
        return out;
    }

    // A new excise invoice `no` of `day` from the godown to Sharma Stores on
    // the sales account, its first line's item picked as BOLT10: its items.
    GridView& ExciseInvoiceOfBolts(QWidget& screen, ModalSteps& steps, const char* no, const QDate& day) {
        Click(screen, "cmdNew");
        EXPECT_TRUE(Child(screen, "txtDocNo")->isEnabled()) << "the excise invoice's number cannot be typed";
        TypeAndLeave(screen, "txtDocNo", no);
        TypeAndLeave(screen, "txtDocDate", day.toString("dd/MM/yyyy"));
        TypeAndLeave(screen, "txtConsignorCode", "GD0001");
        TypeAndLeave(screen, "txtConsigneeCode", "BY0001");
        TypeAndLeave(screen, "txtaccount", "SD1");
        ChooseHolding(*Child<QComboBox>(screen, "cmbSalesAccount"), "Sales");
        ClickTab(screen, "tabSD", "&2 Item");
        auto& items = *Child<GridView>(screen, "ssStkDspth");
        InsertFirstItem(items, steps, "BOLT10");
        EXPECT_EQ(items.Model().Text(socol::kItemCode, 1), "BOLT10");
        return items;
    }

    // --- by the keyboard alone ---

    // The header of a despatch typed along Tab from New: the number, the
    // date, the godown, the consignee, the buyer's account and the sales
    // account, then Goto Items: the keyboard in the first line's item cell.
    // With `accountFromList` the account is not typed: Insert in its box opens
    // the account list, where the caller's step picks it, and the list sends
    // the keyboard on to the sales account.
    void DespatchHeaderByKeys(const QString& number, const QString& date, const QString& consignee,
                              const QString& account, bool accountFromList = false) {
        PressKey(Qt::Key_N, Qt::AltModifier);
        const std::pair<const char*, QString> boxes[] = {{"txtDocNo", number},
                                                         {"txtDocDate", date},
                                                         {"txtConsignorCode", "GD0001"},
                                                         {"txtConsigneeCode", consignee},
                                                         {"txtaccount", account},
                                                         {"cmbSalesAccount", "Sales"}};
        bool listed = false;
        for (const auto& [box, typed] : boxes) {
            if (std::string(box) != "txtDocNo" && !listed) PressKey(Qt::Key_Tab);
            listed = false;
            ASSERT_EQ(FocusText(), box);
            if (accountFromList && std::string(box) == "txtaccount") {
                PressKey(Qt::Key_Insert);
                BackToWindow();
                listed = true;
                continue;
            }
            TypeKeys(typed);
        }
        PressKey(Qt::Key_G, Qt::AltModifier);
        ASSERT_NE(FocusedGrid(), nullptr) << FocusText();
    }

    // The memo's first line by keys: the paint tins found by "PAINT" in F4's
    // list, then `qty` and `rate` typed into their cells.
    void PaintLineByKeys(ModalSteps& steps, const QString& qty, const QString& rate) {
        GridModel& items = FocusedGrid()->Model();
        steps.On("frmItemLkUp", [this](QDialog& lookup) {
            Opened(lookup);
            TypeKeys("PAINT");
            PressKey(Qt::Key_Return);
            PressKey(Qt::Key_Down);
            PressKey(Qt::Key_Return);
        });
        PressKey(Qt::Key_F4);
        BackToWindow();
        ASSERT_EQ(items.Text(socol::kItemCode, 1), "PAINT1L") << FocusText();
        TabOnToCell(socol::kQty, 1);
        if (HasFatalFailure()) return;
        TypeKeys(qty);
        TabOnToCell(socol::kRate, 1);
        if (HasFatalFailure()) return;
        TypeKeys(rate);
    }

    // The Charges page by its letter, which opens on the missing tax head,
    // and the exempt head picked from its list by keys.
    void ExemptHeadByKeys(ModalSteps& steps) {
        PressKey(Qt::Key_4, Qt::AltModifier);
        ASSERT_EQ(FocusText(), "cmdlkupcode(2)") << "the Charges page did not open on the missing tax head";
        steps.On("frmExtLookup", [this](QDialog& lookup) {
            Opened(lookup);
            TypeKeys("Tax Exempt");
            PressKey(Qt::Key_Return);
            PressKey(Qt::Key_Return);
        });
        PressKey(Qt::Key_Return);  // Enter presses the "..." too
        BackToWindow();
    }

    // A despatch of bolts from the main godown typed through its screen:
    // the number and date, the consignee (of `consigneeType`, none: as the
    // screen offers) and the account, one line of BOLT10 drawn from stock
    // as its cell says (FIFO, the stock cell pressed where `pressStock`),
    // VAT 4 % on the charges page, then OK, which must save; the line's
    // amount as the items page showed it.
    // VAT 4 % picked on the charges page through the lookup beside the tax
    // head, then OK, which must save (the party's usual tax type is another,
    // and the clerk goes on).
    void SaveUnderVat4(QWidget& screen, ModalSteps& steps, const std::string& no) {
        ClickTab(screen, "tabSD", "&4 Charges");
        steps.On("frmExtLookup", [](QDialog& lookup) { PickTaxHead(lookup, "VAT 4%"); });
        Child<QPushButton>(screen, "cmdlkupcode(2)")->click();
        QCoreApplication::processEvents();
        prompt.Clear();
        prompt.QueueAnswer(Answer::Yes);
        Click(screen, "cmdOK");
        EXPECT_NE(prompt.LastMessage().find("successfully"), std::string::npos) << no << ": " << prompt.LastMessage();
    }

    struct Outward {
        const char* menu;
        const char* no;
        QDate day;
        const char* consigneeType;
        std::string consignee, account;
        const char* against;  // the sales or purchase account's name
        double qty, rate, ed;
        bool pressStock = false;
    };
    double Despatch(const Outward& d) {
        Menu(d.menu);
        QWidget* screen = Screen("frmStockOutward");
        EXPECT_NE(screen, nullptr) << d.menu;
        if (!screen) return 0;
        Click(*screen, "cmdNew");
        EXPECT_TRUE(Child(*screen, "txtDocNo")->isEnabled()) << d.no << ": its number cannot be typed";
        TypeAndLeave(*screen, "txtDocNo", d.no);
        TypeAndLeave(*screen, "txtDocDate", d.day.toString("dd/MM/yyyy"));
        TypeAndLeave(*screen, "txtConsignorCode", "GD0001");
        if (d.consigneeType) Choose(*Child<QComboBox>(*screen, "cmbConsignee"), d.consigneeType);
        TypeAndLeave(*screen, "txtConsigneeCode", QString::fromStdString(d.consignee));
        TypeAndLeave(*screen, "txtaccount", QString::fromStdString(d.account));
        ChooseHolding(*Child<QComboBox>(*screen, "cmbSalesAccount"), d.against);
        ClickTab(*screen, "tabSD", "&2 Item");
        auto& items = *Child<GridView>(*screen, "ssStkDspth");
        ModalSteps steps;
        InsertFirstItem(items, steps, "BOLT10");
        EXPECT_EQ(items.Model().Text(socol::kItemCode, 1), "BOLT10") << d.no;
        TypeInCell(items, socol::kQty, 1, QString::number(d.qty));
        TypeInCell(items, socol::kRate, 1, QString::number(d.rate));
        if (d.ed != 0) TypeInCell(items, socol::kED, 1, QString::number(d.ed));
        EXPECT_EQ(items.Model().Text(socol::kStock, 1), "FIFO") << d.no;
        if (d.pressStock) {
            ClickCell(items, socol::kStock, 1);
            EXPECT_EQ(items.Model().Text(socol::kView, 1), "A") << d.no << ": the stock was not drawn; " << prompt.LastMessage();
        }
        const double line = items.Model().ShownNumber(socol::kAmount, 1).value_or(0);
        SaveUnderVat4(*screen, steps, d.no);
        prompt.Clear();
        CancelAsked(*screen);
        CheckStep(d.no);
        return line;
    }

    std::string created_;
};

// ---------------------------------------------------------------- the dealer

TEST_P(ExciseAndLotsJourneyTest, AnExciseDealerBuysIntoTheRegisterAndPassesTheDutyOn) {
    Start([this](ModalSteps& steps) { Parties(steps, true); }, 5);
    if (HasFatalFailure()) return;
    SteelTariff();
    if (HasFatalFailure()) return;
    std::printf("The excise dealer's figures:\n");
    // The RG23D register's stock: what the manufacturers' documents brought
    // in less what the outward documents drew on them.
    const auto registerLeft = [this](const std::string& after, double expected) {
        const double in = Val(Rows("SELECT COALESCE(SUM(\"MfgrExInvQty\"), 0) FROM \"StockItemMfgDoc\"").front());
        const double out = Val(Rows("SELECT COALESCE(SUM(\"Quantity\"), 0) FROM \"StockOutItemMfgDoc\"").front());
        Figure("register: stock left after " + after, "", expected, in - out);
    };

    // 1,000 bolts at 50.00 from Tata Steel, duty 12 % with cesses of 2 % and
    // 1 % on it, VAT 4 %: the item page's duties on the bill's charges.
    const double total1 = PurchaseInto(
        {"0001", "TS/101", QDate(2007, 4, 10), "Tata Steel", "BOLT10", 1000, 50, nullptr, "VAT 4%"},
        [](QWidget& screen) {
            GridModel& t = Grid(screen, "ssTotal");
            std::string rows;
            for (int r = TotalRows::Goods().excise; r <= TotalRows::Goods().addlDuty; ++r) rows += t.Text(tcol::kLabel, r) + " " + t.Text(tcol::kAmount, r) + "; ";
            EXPECT_EQ(rows, "Excise 6000.00; Education Cess 120.00; S.H.E. Cess 60.00; Addl. Duty 0.00; ");
        });
    if (HasFatalFailure()) return;
    const double duty1 = 1000 * 50 * 0.12, cess1 = duty1 * 0.02, she1 = duty1 * 0.01;
    const double payable1 = RoundPaiseHalfAway((1000 * 50 + duty1 + cess1 + she1) * 1.04);
    Figure("purchase TS/101: duty", "1000 x 50.00, 12 % + 2 % + 1 %", duty1 + cess1 + she1,
           Val(Rows("SELECT \"Excise\" + \"EduCess\" + \"SHECess\" + \"AddlDuty\" FROM \"PurchaseHeader\""
                    " WHERE \"InvoiceNo\" = 'TS/101'")
                   .front()));
    Figure("purchase TS/101: the bill's total", "VAT 4 %", payable1, total1);
    Figure("purchase TS/101: Tata Steel's payable", "", payable1, CreditBalance(AccountOf("Tata Steel")));
    registerLeft("TS/101", 1000);

    // 500 at 52.00 from Jindal Steel.
    const double total2 =
        PurchaseInto({"0002", "JS/7", QDate(2007, 4, 12), "Jindal Steel", "BOLT10", 500, 52, nullptr, "VAT 4%"});
    if (HasFatalFailure()) return;
    const double duty2 = 500 * 52 * 0.12, cess2 = duty2 * 0.02, she2 = duty2 * 0.01;
    const double payable2 = RoundPaiseHalfAway((500 * 52 + duty2 + cess2 + she2) * 1.04);
    Figure("purchase JS/7: the bill's total", "500 x 52.00, VAT 4 %", payable2, total2);
    Figure("purchase JS/7: Jindal Steel's payable", "", payable2, CreditBalance(AccountOf("Jindal Steel")));
    registerLeft("JS/7", 1500);

    // Excise invoices to Sharma Stores, the stock drawn from the register by
    // FIFO as the line's cell says, the invoice numbered by hand as a new
    // company's series numbers none.
    struct Sale {
        const char* no;
        QDate day;
        double qty;
    } const sales[] = {{"EX/1", QDate(2007, 4, 20), 400}, {"EX/2", QDate(2007, 4, 25), 700}};
    double salesValue = 0;
    for (const Sale& s : sales) {
        SCOPED_TRACE(s.no);
        const double shown = Despatch({"mnuTSExciseInvoice", s.no, s.day, nullptr, "BY0001", "SD1", "Sales", s.qty, 60, 12.36});
        if (HasFatalFailure()) return;
        const double line = RoundPaiseHalfAway(s.qty * 60 * 1.1236);
        Figure(std::string(s.no) + ": the line", NumberText(s.qty) + " x 60.00 + 12.36 %", line, shown);
        salesValue += line;
        registerLeft(s.no, std::string(s.no) == "EX/1" ? 1100 : 400);
    }
    // The duty each invoice passes on is the register's for the quantity it
    // drew: 400 of Tata Steel's 1,000, then its last 600 and 100 of
    // Jindal Steel's 500.
    const double register1 = duty1 + cess1 + she1, register2 = duty2 + cess2 + she2;
    const auto drawn = Rows("SELECT SUM(\"Quantity\") FROM \"StockOutItemMfgDoc\"");
    Figure("register: drawn by the two invoices", "400 + 700", 1100, Val(drawn.front()));
    // All of Tata Steel's entry drawn, its whole duty passes on.
    const double passed = RoundPaiseHalfAway(register1 + ShareOf(duty2, cess2, she2, 100, 500));
    // Each invoice shown again tells the duty it passed on, as Form 2 below
    // records it draw by draw.
    for (const auto& [no, expected] :
         {std::pair{"EX/1", ShareOf(duty1, cess1, she1, 400, 1000)},
          std::pair{"EX/2", ShareOf(duty1, cess1, she1, 600, 1000, 400) + ShareOf(duty2, cess2, she2, 100, 500)}}) {
        SCOPED_TRACE(no);
        Menu("mnuTSExciseInvoice");
        QWidget* screen = Screen("frmStockOutward");
        ASSERT_NE(screen, nullptr);
        Press(*screen, "cmdInquiry");
        TypeAndLeave(*screen, "txtDocNo", no);
        auto* box = Child<QLineEdit>(*screen, "txtDutyPassedOn");
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isHidden());
        Figure(std::string(no) + ": the duty its screen says it passed on", "", expected, Val(box->text().toStdString()));
        CancelAsked(*screen);
    }

    // Annexure D and Form 2 in the window, read from the viewer's export.
    const auto excise = [&](const char* node, const char* pdf, const char* menu = "mnuRExcise") {
        Menu(menu);
        QWidget* screen = Screen("frmRptCrit");
        EXPECT_NE(screen, nullptr);
        if (!screen) return std::string();
        auto* tree = Child<QTreeWidget>(*screen, "trvReports");
        const auto found = tree->findItems(node, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_FALSE(found.empty()) << node;
        if (found.empty()) return std::string();
        tree->scrollToItem(found.front());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.front()).center());
        QCoreApplication::processEvents();
        SetDate(*screen, "txtFromDate", QDate(2007, 4, 1));
        SetDate(*screen, "txtToDate", QDate(2008, 3, 31));
        prompt.Clear();
        Press(*screen, "cmdonscreen");
        QWidget* viewer = ShownViewer();
        EXPECT_NE(viewer, nullptr) << node << " showed nothing; " << prompt.LastMessage();
        std::string text;
        if (viewer) text = ViewerPdfText(*viewer, (folder.Path() / pdf).string());
        Click(*screen, "cmdClose");
        QCoreApplication::processEvents();
        return text;
    };
    const std::string annexure = Squeezed(excise("ANNEXURE D", "annexure-d.pdf"));
    const std::string dutiesLine = Money(duty1 + duty2) + " " + Money(cess1 + cess2) + " " + Money(she1 + she2) +
                                   " 0.00 " + Money(register1 + register2) + " " + Money(payable1 + payable2);
    std::printf("  Annexure D's totals: expected %s\n", dutiesLine.c_str());
    EXPECT_NE(annexure.find("Total " + dutiesLine), std::string::npos) << annexure;
    EXPECT_NE(annexure.find("TS/101 Tata Steel " + Money(duty1) + " " + Money(cess1) + " " + Money(she1) + " 0.00 " +
                            Money(register1) + " " + Money(payable1)),
              std::string::npos)
        << annexure;
    const std::string form2 = Squeezed(excise("Form 2", "form-2.pdf"));
    std::printf("  Form 2: duty received expected %s, passed on %s\n", Money(register1 + register2).c_str(),
                Money(passed).c_str());
    // Each invoice's part: the register's duty for the quantity it drew.
    for (const auto& [doc, qty, part] : {std::tuple{"EX/1", 400.0, register1 * 400 / 1000},
                                          std::tuple{"EX/2", 600.0, register1 * 600 / 1000},
                                          std::tuple{"EX/2", 100.0, register2 * 100 / 500}}) {
        Figure(std::string("Form 2: the duty ") + doc + " passes on", NumberText(qty) + " drawn", part,
               form2.find(Money(qty) + " " + Money(part)) != std::string::npos ? part : 0);
    }
    EXPECT_NE(form2.find("Duty received " + Money(duty1 + duty2) + " " + Money(cess1 + cess2) + " " +
                         Money(she1 + she2) + " 0.00 Duty passed on " + Money(passed)),
              std::string::npos)
        << form2;
    Figure("sales: the lines' value", "", 26966.40 + 47191.20, salesValue);

    // The year's books: each invoice's VAT of 4 % on its line, the sales
    // book and the VAT report over them, the trial balance and the final
    // accounts in agreement.
    double vat = 0, invoiced = 0;
    for (const double line : {26966.40, 47191.20}) {
        vat += RoundPaiseHalfAway(line * 0.04);
        // The bill's total rounded off to the rupee, as a new company does.
        invoiced += std::round(line + RoundPaiseHalfAway(line * 0.04));
    }
    const SalesBookFigures book = ReadSalesBook();
    Figure("sales book: total", "EX/1 + EX/2 with VAT 4 %, rounded off", invoiced, book.total);
    const VatFigures vatReport = ReadVatReport();
    Figure("VAT report: output tax", "4 % of 74,157.60, per invoice", vat, vatReport.tax);
    {
        const ReportFile rg23d = CriteriaScreenFile("mnuRSStk", "RG23D Register", [this](QWidget& s) {
            Click(s, "optDate(5)");
            SetDate(s, "txtFromMonth", QDate(2007, 4, 1));
            SetDate(s, "txtToMonth", QDate(2008, 3, 1));
            TypeAndLeave(s, "txtaccount", "GD0001");
        }, "rg23d");
        // Each register entry with the outward documents that drew on it
        // (then the kind that drew, its duty and the entry's balance).
        std::vector<std::string> shown;
        double drawnShown = 0;
        for (const auto& r : CsvRecords(rg23d.file)) {
            if (r.size() != 12 || !IsShownDate(TrimmedCell(r[2]))) continue;
            std::string line;
            for (std::size_t i = 0; i < 8; ++i) line += TrimmedCell(r[i]) + "|";
            shown.push_back(line);
            drawnShown += CellAmountOr0(r[7]);
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"1|0001|10/04/2007|Bolt 10 mm|1000.00|EX/1|20/04/2007|400.00|",
                                                   "1|0001|10/04/2007|Bolt 10 mm|1000.00|EX/2|25/04/2007|600.00|",
                                                   "2|0002|12/04/2007|Bolt 10 mm|500.00|EX/2|25/04/2007|100.00|"}))
            << rg23d.file << prompt.LastMessage();
        Figure("RG23D register: drawn by EX/1 and EX/2", "400 + 600 + 100", 1100, drawnShown);
    }
    const PurchaseBookFigures purchaseBook = ReadPurchaseBookFile(ReadPurchaseBook().file);
    EXPECT_EQ(purchaseBook.rows.size(), 2u) << purchaseBook.file;
    Figure("purchase book: total", "TS/101 + JS/7 with their duties and VAT 4 %", payable1 + payable2,
           purchaseBook.total);
    // What is left: 400 of Jindal Steel's 500, at cost: 52.00 with the
    // duties of 12.36 %, which stay in the purchases, without the VAT of
    // 4 %, which the tax account takes. Every figure offered for the
    // closing stock journal is that cost.
    const double cost2 = 52 * 1.1236;
    const double closing = RoundPaiseHalfAway(400 * cost2);
    const StockFigures stock = ReadStockStatement();
    double shownValue = 0;
    for (const StockRow& r : stock.rows)
        if (r.item == "BOLT10") shownValue += r.value;
    Figure("stock statement: closing value", "400 x 52.00 + 12.36 %", closing, shownValue);
    EXPECT_NE(stock.file.find("Valued at cost"), std::string::npos) << stock.file;
    {
        const FinalAccountsFigures unposted = ReadFinalAccounts(QDate(2008, 3, 31));
        ASSERT_FALSE(unposted.trading.notes.empty()) << unposted.trading.file;
        EXPECT_EQ(unposted.trading.notes.front(),
                  "Closing stock is not posted: stock valuation puts the cost of the stock on hand on 31/03/2008 at " +
                      FormatNumber(closing, "#,##0.00") + ".")
            << unposted.trading.file;
    }
    const SavedVoucher saved = Journal(JournalEntry{
        QDate(2008, 3, 31), {{"CK1", closing, "Dr", "", {}}, {"CS1", closing, "Cr", "", {}}}, "Closing stock"});
    EXPECT_EQ(saved.message, "The Voucher No. Is : " + saved.number);
    const TrialBalanceFigures tb = ReadTrialBalance();
    EXPECT_FALSE(tb.difference) << tb.file;
    Figure("trial balance: debits = credits", "", tb.total.closingDr, tb.total.closingCr);
    const TrialBalanceRow* buyer = tb.Row("SD1");
    Figure("trial balance: Sharma Stores owes", "", invoiced, buyer ? buyer->Closing() : 0);
    const FinalAccountsFigures fa = ReadFinalAccounts(QDate(2008, 3, 31));
    EXPECT_FALSE(fa.balanceSheetDifference) << fa.balanceSheet.file;
    Figure("trading: closing stock", "", closing, fa.closingStock.value_or(0));
    // The VAT of each bill goes to the tax accounts, out of the sales and
    // the purchases; the round off stays in the sales.
    const double inputVat = RoundPaiseHalfAway((1000 * 50 + duty1 + cess1 + she1) * 0.04) +
                            RoundPaiseHalfAway((500 * 52 + duty2 + cess2 + she2) * 0.04);
    Figure("trading: gross profit", "(77,124.00 - 2,966.31) + closing - (88,809.34 - 3,415.74)",
           (invoiced - vat) + closing - (payable1 + payable2 - inputVat),
           fa.grossProfit.value_or(-fa.grossLoss.value_or(0)));
    Figure("balance sheet: its two sides", "", fa.balanceSheet.LeftTotal(), fa.balanceSheet.RightTotal());
    // The excise returns and registers held too: the duties the two bills
    // carried in, the invoices' shares of them, the 400 bolts left of
    // Jindal Steel's entry with their share, and the two bills' totals.
    const auto shareInPaise = [&](double duty, double cess, double she, double qty, double received, double before = 0) {
        return PaiseOfRupees(ShareOf(duty, cess, she, qty, received, before));
    };
    ExciseAndLots exciseBooks{
        .dutyTakenIn = PaiseOfRupees(register1) + PaiseOfRupees(register2),
        .dutyPassedOn = shareInPaise(duty1, cess1, she1, 400, 1000) + shareInPaise(duty1, cess1, she1, 600, 1000, 400) +
                        shareInPaise(duty2, cess2, she2, 100, 500),
        .dutyOnHand = PaiseOfRupees(register2) - shareInPaise(duty2, cess2, she2, 100, 500),
        .purchaseBills = PaiseOfRupees(payable1) + PaiseOfRupees(payable2),
        .registerQuantities = std::map<std::string, double>{{"BOLT10", 400}},
        .lotQuantities = std::nullopt,
        .itemNames = {{"BOLT10", "Bolt 10 mm"}},
        .godown = "GD0001"};
    ExpectTheBooksAgree("the excise dealer's year", PaiseOfRupees(closing), {"CA1", "BK1"}, std::nullopt, exciseBooks);

    // Sharma Stores sends back 100 of EX/2's bolts: a sales return with
    // value into the godown, at the invoice's rate with its VAT of 4 %,
    // credited to his account. The stock comes back into the register entry
    // it left last (Jindal Steel's), with the duty EX/2 passed on for it,
    // which Form 2 takes off the duty passed on.
    const double returnedQty = 100, returnedRate = 60;
    const double returnTotal = SalesReturn(
        {QDate(2007, 5, 5), "BY0001", "SD1", "EX/2", "BOLT10", returnedQty, returnedRate, nullptr, "VAT 4%"});
    if (HasFatalFailure()) return;
    Figure("sales return: the bill's total", "100 x 60.00, VAT 4 %", std::round(returnedQty * returnedRate * 1.04),
           returnTotal);
    const double credited = std::round(returnedQty * returnedRate * 1.04);
    registerLeft("the sales return", 500);
    {
        const double back = ShareOf(duty2, cess2, she2, returnedQty, 500);
        const std::string after = Squeezed(excise("Form 2", "form-2-after-return.pdf"));
        std::printf("  Form 2 after the return: passed on expected %s, returned %s\n",
                    Money(passed - back).c_str(), Money(back).c_str());
        EXPECT_NE(after.find("Duty received " + Money(duty1 + duty2) + " " + Money(cess1 + cess2) + " " +
                             Money(she1 + she2) + " 0.00 Duty passed on " + Money(passed - back)),
                  std::string::npos)
            << after;
        EXPECT_NE(after.find("Returned by buyers " + Money(back)), std::string::npos) << after;
        // The statement of revenue gives the same duty passed on, net of
        // the return, where it added up the invoice lines' duty percents.
        const std::string revenue = Squeezed(excise("Statement of Revenue", "revenue-after-return.pdf", "mnuRStatusRpt"));
        const std::size_t at = revenue.find("Duty passed on ");
        ASSERT_NE(at, std::string::npos) << revenue;
        const std::string total = revenue.substr(at, revenue.find('\n', at) - at);
        Figure("statement of revenue: duty passed on", "as Form 2, net of the return", passed - back,
               Val(total.substr(total.rfind(' ') + 1)));
        EXPECT_NE(revenue.find("of which taken off for goods returned by buyers " + Money(back)), std::string::npos)
            << revenue;
    }
    // EX/2 can no longer be deleted: the return's register document stands
    // for goods it drew. Refused in words naming the return, nothing gone.
    {
        Menu("mnuTSExciseInvoice");
        QWidget* screen = Screen("frmStockOutward");
        ASSERT_NE(screen, nullptr);
        Press(*screen, "cmdDelete");
        TypeAndLeave(*screen, "txtDocNo", "EX/2");
        prompt.Clear();
        prompt.QueueAnswer(Answer::No);  // delete, not cancel
        prompt.QueueInput("entered twice");
        Click(*screen, "cmdOK");
        EXPECT_NE(prompt.LastMessage().find("came back into the RG23D register on Sales Return [With Value] # "),
                  std::string::npos)
            << prompt.LastMessage();
        // Cancel leaves the delete mode first, then closes the screen.
        prompt.QueueAnswer(Answer::Yes);
        Click(*screen, "cmdCancel");
        CancelAsked(*screen);
        registerLeft("the refused delete of EX/2", 500);
    }
    {
        const StockFigures after = ReadStockStatement("stock-after-return");
        double left = 0;
        for (const StockRow& r : after.rows)
            if (r.item == "BOLT10") left += r.closing;
        Figure("stock after the return: BOLT10", "1500 - 400 - 700 + 100", 1500 - 400 - 700 + returnedQty, left);
    }
    const TrialBalanceFigures tbAfter = ReadTrialBalance("tb-after-return");
    EXPECT_FALSE(tbAfter.difference) << tbAfter.file;
    const TrialBalanceRow* buyerAfter = tbAfter.Row("SD1");
    Figure("after the return: Sharma Stores owes", "less 100 x 60.00 + VAT 4 %", invoiced - credited,
           buyerAfter ? buyerAfter->Closing() : 0);
    // The VAT report lists the sales' output tax net of the return, whose
    // 240.00 is a row of its own taking its tax back, as the tax account
    // does; the agreement check holds the rows against the ledger.
    Figure("after the return: output VAT listed", "4 % of 74,157.60, per invoice, less 240.00", vat - 240,
           ReadVatReport({}, "vat-after-return").tax);
    // The bolts back in at the cost they left at, not at his price: EX/2
    // drew 600 from Tata Steel's bolts (50.00 with the duties) and 100 from
    // Jindal Steel's, brought into the closing stock by a journal.
    const double cost1 = 50 * 1.1236;
    const double returnedValue = RoundPaiseHalfAway(returnedQty * (600 * cost1 + 100 * cost2) / 700);
    const SavedVoucher more = Journal(JournalEntry{
        QDate(2008, 3, 31), {{"CK1", returnedValue, "Dr", "", {}}, {"CS1", returnedValue, "Cr", "", {}}}, "Returned stock"});
    EXPECT_EQ(more.message, "The Voucher No. Is : " + more.number);
    const StockFigures afterStock = ReadStockStatement("stock-value-after-return");
    double valueAfter = 0;
    for (const StockRow& r : afterStock.rows)
        if (r.item == "BOLT10") valueAfter += r.value;
    Figure("stock statement after the return: value", "closing + 100 at the cost EX/2 drew them at",
           closing + returnedValue,
           valueAfter);
    const TrialBalanceFigures tbLast = ReadTrialBalance("tb-with-returned-stock");
    EXPECT_FALSE(tbLast.difference) << tbLast.file;
    Figure("trial balance with the return: debits = credits", "", tbLast.total.closingDr, tbLast.total.closingCr);
    // The 100 bolts back in the register with the duty EX/2 passed on for
    // them, which is no longer passed on; the return, a bill of the buyer's
    // stored among the purchase bills, is no purchase of Annexure D's.
    const Paise back = shareInPaise(duty2, cess2, she2, returnedQty, 500);
    *exciseBooks.dutyPassedOn -= back;
    *exciseBooks.dutyOnHand += back;
    exciseBooks.registerQuantities = std::map<std::string, double>{{"BOLT10", 400 + returnedQty}};
    ExpectTheBooksAgree("the excise dealer's year with the return", PaiseOfRupees(closing + returnedValue), {"CA1", "BK1"},
                        std::nullopt, exciseBooks);
}

// The excise dealer's April typed through the screens: the two purchases
// into the register, excise invoices, a buyer's part return, goods sent
// back to Jindal Steel on a purchase return, two counter cash memos and an
// excise invoice typed last but dated back. Form 2, the statement of
// revenue and the register count as duty passed on only what the excise
// invoices passed on, net of the buyer's return; the return to the
// manufacturer and the cash memos stand on lines of their own. The register
// lists each entry's drawings by their days with what it held after each;
// the pending excise stock holds what is left. The purchase VAT form shows
// the value each bill's VAT was charged on, duties and all. Next Financial
// Year carries the register, and the new year's Form 2 and register open
// with what it carried.
TEST_P(ExciseAndLotsJourneyTest, AnExciseDealersMonthPassesOnTheDutyOfItsExciseInvoicesAlone) {
    Start([this](ModalSteps& steps) { Parties(steps, true); }, 5);
    if (HasFatalFailure()) return;
    SteelTariff();
    if (HasFatalFailure()) return;
    std::printf("The excise dealer's month:\n");
    PurchaseInto({"0001", "TS/101", QDate(2007, 4, 10), "Tata Steel", "BOLT10", 1000, 50, nullptr, "VAT 4%"});
    if (HasFatalFailure()) return;
    PurchaseInto({"0002", "JS/7", QDate(2007, 4, 12), "Jindal Steel", "BOLT10", 500, 52, nullptr, "VAT 4%"});
    if (HasFatalFailure()) return;
    // 12 %, then 2 % and 1 % of that duty: Tata Steel's 1,000 at 50.00 and
    // Jindal Steel's 500 at 52.00.
    const double duty1 = 6000, cess1 = 120, she1 = 60, duty2 = 3120, cess2 = 62.40, she2 = 31.20;
    const std::string cash = Rows("SELECT a.\"Accountcode\" FROM \"AccountMaster\" a JOIN \"CategoryMaster\" c"
                                  " ON c.\"Categorycode\" = a.\"Categorycode\" AND c.\"Subcategorycode\" ="
                                  " a.\"Subcategorycode\" WHERE c.\"Accounttype\" = 4")
                                 .front();
    const Outward typed[] = {
        {"mnuTSExciseInvoice", "EX/1", QDate(2007, 4, 20), nullptr, "BY0001", "SD1", "Sales", 400, 60, 12.36},
        {"mnuTSExciseInvoice", "EX/2", QDate(2007, 4, 25), nullptr, "BY0001", "SD1", "Sales", 700, 60, 12.36},
    };
    for (const Outward& d : typed) {
        Despatch(d);
        if (HasFatalFailure()) return;
    }
    // Sharma Stores sends back 100 of EX/2's: they come back as an entry
    // of their own with the duty of 100 of Jindal Steel's.
    SalesReturn({QDate(2007, 4, 27), "BY0001", "SD1", "EX/2", "BOLT10", 100, 60, nullptr, "VAT 4%"});
    if (HasFatalFailure()) return;
    const Outward more[] = {
        {"mnuTPReturn", "DN1", QDate(2007, 4, 28), "Manufacturer", PartyCodeOf("Jindal Steel"), AccountOf("Jindal Steel"),
         "Purchase", 50, 52, 0, true},
        {"mnuTSCashMemo", "CM/1", QDate(2007, 4, 29), nullptr, "BY0001", cash, "Sales", 30, 70, 0, true},
        {"mnuTSCashMemo", "CM/2", QDate(2007, 4, 30), nullptr, "BY0001", cash, "Sales", 30, 70, 0, true},
        // Typed last, dated before EX/2: it draws on Jindal Steel's entry
        // ahead of every drawing after its day.
        {"mnuTSExciseInvoice", "EX/3", QDate(2007, 4, 22), nullptr, "BY0001", "SD1", "Sales", 50, 60, 12.36},
    };
    for (const Outward& d : more) {
        Despatch(d);
        if (HasFatalFailure()) return;
    }

    // Each drawing's duty in the register's order, by the days: Tata
    // Steel's 1,000 drawn by EX/1 and EX/2, Jindal Steel's 500 by EX/3,
    // EX/2, DN1, CM/1 and CM/2. Each took its duty from what was left on
    // the entry when it was saved, and keeps it: EX/3, typed last, from
    // what EX/2, DN1 and the two cash memos left.
    struct Drawing {
        const char* doc;
        const char* as;
        double qty, duty;
        int entry;  // 1 Tata Steel's, 2 Jindal Steel's
        double left;
    };
    const auto js = [&](double qty, double before) { return ShareOf(duty2, cess2, she2, qty, 500, before); };
    const Drawing drawings[] = {
        {"EX/1", "Ex. Invoice", 400, ShareOf(duty1, cess1, she1, 400, 1000), 1, 600},
        {"EX/2", "Ex. Invoice", 600, ShareOf(duty1, cess1, she1, 600, 1000, 400), 1, 0},
        {"EX/3", "Ex. Invoice", 50, js(50, 210), 2, 450},
        {"EX/2", "Ex. Invoice", 100, js(100, 0), 2, 350},
        {"DN1", "Ret. Mfgr", 50, js(50, 100), 2, 300},
        {"CM/1", "Cash Memo", 30, js(30, 150), 2, 270},
        {"CM/2", "Cash Memo", 30, js(30, 180), 2, 240},
    };
    double invoices = 0, toMaker = 0, counter = 0;
    for (const Drawing& d : drawings) {
        const std::string as = d.as;
        (as == "Ex. Invoice" ? invoices : as == "Ret. Mfgr" ? toMaker : counter) += d.duty;
    }
    // The buyer's return: 100 of Jindal Steel's, its duties worked out whole.
    const double returned = ShareOf(duty2, cess2, she2, 100, 500);
    const double passedOn = RoundPaiseHalfAway(invoices - returned);
    // What is left of Jindal Steel's entry (240 of 500) and of the return's.
    const auto leftOf = [](double amount, double drawn, double received) {
        return amount - RoundPaiseHalfAway(amount * drawn / received);
    };
    const double exciseLeft = leftOf(duty2, 260, 500) + 624, eduLeft = leftOf(cess2, 260, 500) + 12.48,
                 sheLeft = leftOf(she2, 260, 500) + 6.24;
    const double onHand = RoundPaiseHalfAway(exciseLeft + eduLeft + sheLeft);

    // The labelled amounts of a report's lines: each amount under the text
    // that comes before it on its line.
    const auto fromTo = [](QDate from, QDate to) {
        return [from, to](QWidget& s) {
            SetDate(s, "txtFromDate", from);
            SetDate(s, "txtToDate", to);
        };
    };
    const auto months = [](QDate from, QDate to, bool godown) {
        return [from, to, godown](QWidget& s) {
            Click(s, "optDate(5)");
            SetDate(s, "txtFromMonth", from);
            SetDate(s, "txtToMonth", to);
            if (godown) TypeAndLeave(s, "txtaccount", "GD0001");
        };
    };

    // Form 2 of April: every drawing named by the kind of document that
    // drew, with its duty; the invoices' duty passed on net of the return.
    {
        const ReportFile form2 =
            CriteriaScreenFile("mnuRExcise", "Form 2", fromTo(QDate(2007, 4, 1), QDate(2007, 4, 30)), "month-form-2");
        std::multiset<std::string> shown, expected;
        for (const auto& r : CsvRecords(form2.file))
            if (r.size() == 15 && IsShownDate(TrimmedCell(r[11])))
                shown.insert(TrimmedCell(r[10]) + " " + TrimmedCell(r[12]) + " " + TrimmedCell(r[13]) + " " + TrimmedCell(r[14]));
        for (const Drawing& d : drawings)
            expected.insert(std::string(d.doc) + " " + d.as + " " + Money(d.qty) + " " + Money(d.duty));
        EXPECT_EQ(shown, expected) << form2.file;
        const auto lines = LabelledAmounts(form2.file);
        Figure("Form 2: duty received", "TS/101 and JS/7", duty1 + cess1 + she1 + duty2 + cess2 + she2,
               AmountOn(lines, "Duty received") + AmountOn(lines, "Duty received", 1) + AmountOn(lines, "Duty received", 2));
        Figure("Form 2: duty passed on", "EX/1 + EX/2 + EX/3 less the return", passedOn, AmountOn(lines, "Duty passed on"));
        Figure("Form 2: returned by buyers", "100 of EX/2", returned, AmountOn(lines, "Returned by buyers"));
        Figure("Form 2: returned to manufacturers", "DN1", toMaker, AmountOn(lines, "Returned to manufacturers"));
        Figure("Form 2: cleared without excise invoice", "CM/1 + CM/2", counter,
               AmountOn(lines, "Cleared without excise invoice"));
        Figure("Form 2: brought forward", "nothing before April", 0, AmountOn(lines, "Duty brought forward", 4));
    }
    // The statement of revenue: the same duty passed on; the return to the
    // manufacturer and the cash memos no revenue under the tariff.
    {
        const ReportFile revenue = CriteriaScreenFile("mnuRStatusRpt", "Statement of Revenue",
                                                      months(QDate(2007, 4, 1), QDate(2007, 4, 1), false), "month-revenue");
        const auto lines = LabelledAmounts(revenue.file);
        Figure("statement of revenue: duty passed on", "as Form 2", passedOn, AmountOn(lines, "Duty passed on", 4));
        Figure("statement of revenue: returned to manufacturers", "DN1, not revenue", toMaker,
               AmountOn(lines, "Returned to manufacturers, not revenue"));
        Figure("statement of revenue: cleared without excise invoice", "CM/1 + CM/2, not revenue", counter,
               AmountOn(lines, "Cleared without excise invoice, not revenue"));
        // Under the tariff: the invoices' quantity less the return's.
        Figure("statement of revenue: the tariff's quantity", "400 + 700 + 50 - 100", 1050, AmountOn(lines, "Heading Total"));
    }
    // The register: Jindal Steel's entry drawn in the order of the days,
    // what it held after each drawing, in quantity and duty: its duty less
    // what the drawings up to it kept.
    {
        const ReportFile rg23d = CriteriaScreenFile("mnuRSStk", "RG23D Register",
                                                    months(QDate(2007, 4, 1), QDate(2007, 4, 1), true), "month-rg23d");
        std::vector<std::string> shown, expected;
        for (const auto& r : CsvRecords(rg23d.file))
            if (r.size() == 12 && TrimmedCell(r[1]) == "0002" && IsShownDate(TrimmedCell(r[6])))
                shown.push_back(TrimmedCell(r[5]) + " " + TrimmedCell(r[8]) + " " + TrimmedCell(r[9]) + " " +
                                TrimmedCell(r[10]) + " " + TrimmedCell(r[11]));
        double takenOfTwo = 0;
        for (const Drawing& d : drawings) {
            if (d.entry != 2) continue;
            takenOfTwo += d.duty;
            const double dutyLeft = RoundPaiseHalfAway(duty2 + cess2 + she2 - takenOfTwo);
            expected.push_back(std::string(d.doc) + " " + d.as + " " + Money(d.duty) + " " + Money(d.left) + " " +
                               Money(dutyLeft));
        }
        EXPECT_EQ(shown, expected) << rg23d.file;
        const auto lines = LabelledAmounts(rg23d.file);
        Figure("register: duty passed on", "EX/1, EX/2, EX/3 less the return", passedOn, AmountOn(lines, "Duty passed on"));
        Figure("register: returned to manufacturers", "DN1", toMaker, AmountOn(lines, "Returned to manufacturers"));
    }
    // What is left: 240 of Jindal Steel's and the 100 returned.
    {
        const ReportFile pending = CriteriaScreenFile(
            "mnuRSStk", "Pending Item Wise Excise Stock & Duty",
            [](QWidget& s) { SetDate(s, "txtUptoDate", QDate(2007, 4, 30)); }, "month-pending");
        double qty = 0;
        for (const auto& r : CsvRecords(pending.file))
            if (r.size() == 5 && IsShownDate(TrimmedCell(r[2]))) qty += CellAmountOr0(r[3]);
        Figure("pending excise stock: bolts", "1500 - 1150 + 100 - 50 - 60 - 50", 340, qty);
        const std::vector<double> total = ReadTotalLine(pending.file);
        Figure("pending excise stock: duty on hand", "Jindal Steel's 240 and the return's 100", onHand,
               total.empty() ? 0 : total.back());
    }
    // The purchase VAT form: each bill's VAT is 4 % of the value it shows,
    // which for the two bills is the goods with their duties; the return
    // DN1 takes its VAT back the same way.
    {
        const ReportFile vat = CriteriaScreenFile("mnuRSalesTax", "Purchase VAT Form",
                                                  [](QWidget& s) { Child<QRadioButton>(s, "optDate(0)")->click(); },
                                                  "month-purchase-vat");
        const std::map<std::string, double> bills = {{"TS/101", 50000 + duty1 + cess1 + she1},
                                                     {"JS/7", 26000 + duty2 + cess2 + she2}};
        std::set<std::string> listed;
        for (const auto& r : CsvRecords(vat.file)) {
            if (r.size() != 8 || !IsShownDate(TrimmedCell(r[0]))) continue;
            const std::string bill = TrimmedCell(r[1]);
            listed.insert(bill);
            if (bills.count(bill))
                Figure("purchase VAT form: " + bill + " taxable", "goods and duties", bills.at(bill), CellAmountOr0(r[4]));
            Figure("purchase VAT form: " + bill + " VAT", "4 % of the taxable", RoundPaiseHalfAway(CellAmountOr0(r[4]) * 0.04),
                   CellAmountOr0(r[5]));
        }
        EXPECT_EQ(listed, (std::set<std::string>{"TS/101", "JS/7", "DN1"})) << vat.file;
    }

    // The next year opens with the register's stock carried: 340 bolts with
    // the duty left on them, on Form 2's and the register's first line; Form 2
    // lists the two entries carried, under the bolts' unit, and ends with
    // the same stock as its closing balance, nothing having moved.
    const std::vector<std::string> lines = RunNextFinancialYear(true);
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.back(), "New Financial Year Created") << prompt.LastMessage();
    OpenYear("2008-2009");
    if (HasFatalFailure()) return;
    {
        const ReportFile form2 =
            CriteriaScreenFile("mnuRExcise", "Form 2", fromTo(QDate(2008, 4, 1), QDate(2008, 4, 30)), "new-year-form-2");
        const auto carried = LabelledAmounts(form2.file);
        // Each entry the year end carried, under the bolts' unit.
        std::vector<std::string> entries;
        for (const auto& r : CsvRecords(form2.file))
            if (r.size() == 12 && IsShownDate(TrimmedCell(r[2])))
                entries.push_back(TrimmedCell(r[3]) + " " + TrimmedCell(r[4]) + " " + TrimmedCell(r[5]) + " " +
                                  TrimmedCell(r[10]) + " " + TrimmedCell(r[11]));
        EXPECT_EQ(entries, (std::vector<std::string>{"JS/7 Bolt 10 mm 240.00 Nos 1542.53",
                                                     "JS/7 Returned: Bolt 10 mm 100.00 Nos 642.72"}))
            << form2.file;
        Figure("new year's Form 2: brought forward", "240 + 100 bolts", 340, AmountOn(carried, "Brought forward, Nos", 0));
        Figure("new year's Form 2: excise brought forward", "", exciseLeft, AmountOn(carried, "Brought forward, Nos", 1));
        Figure("new year's Form 2: education cess brought forward", "", eduLeft, AmountOn(carried, "Brought forward, Nos", 2));
        Figure("new year's Form 2: S.H.E. cess brought forward", "", sheLeft, AmountOn(carried, "Brought forward, Nos", 3));
        Figure("new year's Form 2: duty brought forward", "", onHand, AmountOn(carried, "Duty brought forward", 4));
        Figure("new year's Form 2: closing balance", "nothing moved in April", 340, AmountOn(carried, "Closing balance, Nos", 0));
        Figure("new year's Form 2: duty of the closing balance", "", onHand,
               AmountOn(carried, "Duty of the closing balance", 4));
        const ReportFile rg23d = CriteriaScreenFile("mnuRSStk", "RG23D Register",
                                                    months(QDate(2008, 4, 1), QDate(2008, 4, 1), true), "new-year-rg23d");
        const auto opened = LabelledAmounts(rg23d.file);
        Figure("new year's register: brought forward", "", 340, AmountOn(opened, "Brought forward", 0));
        Figure("new year's register: duty brought forward", "", onHand, AmountOn(opened, "Brought forward", 1));
    }
}

// The dealer's own particulars typed in the wizard; an excise invoice typed
// through its screen shows the duty it passes on as soon as its line is
// drawn and prints the dealer as the supplier (his registrations and VAT
// TIN), the goods' value, the VAT and the total; then 100 bolts go back to
// Tata Steel on a debit note: drawn from the entry they came in on, their
// duty goes back out of the register and onto the note, which charges it
// before its VAT, and the purchases no longer keep it.
TEST_P(ExciseAndLotsJourneyTest, AnExciseInvoiceNamesTheDealerAndAReturnToTheMakerTakesItsDutyBack) {
    Start(
        [this](ModalSteps& steps) {
            Parties(steps, true);
            steps.On("frmParameter", [this](QDialog& step) {
                Type(step, "txtParameter(0)", "14 Mill Road");
                Type(step, "txtParameter(27)", "Pune");
                Type(step, "txtParameter(6)", "AAAFJ4321XEM001");
                Type(step, "txtParameter(19)", "AAAFJ4321XED001");
                Type(step, "txtParameter(26)", "27450098765V");
                SettingsStep(step);
            });
        },
        5);
    if (HasFatalFailure()) return;
    SteelTariff();
    if (HasFatalFailure()) return;
    std::printf("The excise dealer's paper and his return to the maker:\n");
    PurchaseInto({"0001", "TS/101", QDate(2007, 4, 10), "Tata Steel", "BOLT10", 1000, 50, nullptr, "VAT 4%"});
    if (HasFatalFailure()) return;
    const double duty = 1000 * 50 * 0.12, cess = duty * 0.02, she = duty * 0.01, entryDuty = duty + cess + she;
    const double payable = RoundPaiseHalfAway((1000 * 50 + entryDuty) * 1.04);
    Figure("purchase TS/101: Tata Steel's payable", "1000 x 50.00, 12 % + 2 % + 1 %, VAT 4 %", payable,
           CreditBalance(AccountOf("Tata Steel")));
    // The part of the entry's duties a drawing of `drawn` after `before`
    // carries: its share of all drawn to then, each duty rounded, less that
    // of what was drawn before.
    const auto shareOf = [&](double drawn, double before) {
        const auto part = [&](double amount) {
            return RoundPaiseHalfAway(amount * ((before + drawn) / 1000)) - RoundPaiseHalfAway(amount * (before / 1000));
        };
        return RoundPaiseHalfAway(part(duty) + part(cess) + part(she));
    };
    const auto registerLeft = [this](const std::string& after, double expected) {
        const double in = Val(Rows("SELECT COALESCE(SUM(\"SuppQty\"), 0) FROM \"StockItemMfgDoc\"").front());
        const double out = Val(Rows("SELECT COALESCE(SUM(\"Quantity\"), 0) FROM \"StockOutItemMfgDoc\"").front());
        Figure("register: stock left after " + after, "", expected, in - out);
    };

    // EX/1: 400 bolts at 60.00 with 12.36 % to Sharma Stores, VAT 4 %.
    Menu("mnuTSExciseInvoice");
    QWidget* screen = Screen("frmStockOutward");
    ASSERT_NE(screen, nullptr);
    ModalSteps steps;
    auto& items = ExciseInvoiceOfBolts(*screen, steps, "EX/1", QDate(2007, 4, 20));
    if (HasFatalFailure()) return;
    TypeInCell(items, socol::kQty, 1, "400");
    // Drawn as the quantity is typed: its duty shows before the stock cell
    // is ever pressed.
    EXPECT_EQ(items.Model().Text(socol::kView, 1), "A");
    const double passed = shareOf(400, 0);
    Figure("EX/1: the duty its item page shows, unpressed", "400 of the entry's 1000", passed,
           Val(Child<QLineEdit>(*screen, "txtDutyPassedOn")->text().toStdString()));
    TypeInCell(items, socol::kRate, 1, "60");
    TypeInCell(items, socol::kED, 1, "12.36");
    const double line = RoundPaiseHalfAway(400 * 60 * 1.1236), vat = RoundPaiseHalfAway(line * 0.04);
    SaveUnderVat4(*screen, steps, "EX/1");
    // Shown again and printed through its Print button, Preview on.
    Press(*screen, "cmdInquiry");
    TypeAndLeave(*screen, "txtDocNo", "EX/1");
    auto* preview = window->findChild<QAbstractButton*>("ssrPreview");
    ASSERT_NE(preview, nullptr);
    if (!preview->isChecked()) preview->click();
    steps.On("frmStationeryLookup", [](QDialog& lookup) {
        QTest::keyClick(lookup.findChild<QTableWidget*>("ssExtLookup"), Qt::Key_Return);
    });
    prompt.Clear();
    Click(*screen, "cmdPrint");
    QWidget* viewer = ShownViewer();
    ASSERT_NE(viewer, nullptr) << "the excise invoice was not shown; " << prompt.LastMessage();
    const std::string paper = Squeezed(ViewerPdfText(*viewer, (folder.Path() / "excise-invoice.pdf").string()));
    preview->click();
    CancelAsked(*screen);
    const std::size_t supplier = paper.find("Supplier's particulars"), maker = paper.find("Manufacturer's particulars");
    ASSERT_NE(supplier, std::string::npos) << paper;
    for (const std::string& dealer : {std::string(kCompanyName), std::string("14 Mill Road Pune"),
                                      std::string("C.Ex. Reg. No. AAAFJ4321XEM001 E.C.C. No. AAAFJ4321XED001"),
                                      std::string("VAT TIN 27450098765V")})
        EXPECT_LT(paper.find(dealer, supplier), maker) << dealer << "\n" << paper;
    EXPECT_NE(paper.find("Tata Steel", maker), std::string::npos) << paper;
    for (const auto& [caption, amount] : {std::pair{"Duty passed on", passed}, std::pair{"Value of Goods", line},
                                          std::pair{"VAT @ 4.00% (VAT 4%)", vat}, std::pair{"Invoice Total", std::round(line + vat)}})
    {
        const bool printed = paper.find(std::string(caption) + " " + Money(amount)) != std::string::npos;
        Figure(std::string("EX/1's print: ") + caption, "", amount, printed ? amount : 0);
        if (!printed) ADD_FAILURE() << paper;
    }
    registerLeft("EX/1", 600);

    // 100 bolts back to Tata Steel at their bill's 50.00, VAT 4 %: a debit
    // note on the purchases account.
    Menu("mnuTPReturn");
    QWidget* note = Screen("frmStockOutward");
    ASSERT_NE(note, nullptr);
    Click(*note, "cmdNew");
    TypeAndLeave(*note, "txtDocNo", "DN/1");
    TypeAndLeave(*note, "txtDocDate", "25/04/2007");
    TypeAndLeave(*note, "txtConsignorCode", "GD0001");
    Choose(*Child<QComboBox>(*note, "cmbConsignee"), "Manufacturer");
    TypeAndLeave(*note, "txtConsigneeCode", QString::fromStdString(PartyCodeOf("Tata Steel")));
    TypeAndLeave(*note, "txtaccount", QString::fromStdString(AccountOf("Tata Steel")));
    ChooseHolding(*Child<QComboBox>(*note, "cmbSalesAccount"), "Purchase");
    const std::string purchaseAccount = qobject_cast<frmStockOutward*>(note)->Rules().salesAccount;
    ClickTab(*note, "tabSD", "&2 Item");
    auto& back = *Child<GridView>(*note, "ssStkDspth");
    ModalSteps noteSteps;
    InsertFirstItem(back, noteSteps, "BOLT10");
    TypeInCell(back, socol::kQty, 1, "100");
    TypeInCell(back, socol::kRate, 1, "50");
    const double sentBack = shareOf(100, 400);
    Figure("DN/1: the duty it sends back", "100 of the entry's, after EX/1's 400", sentBack,
           Val(Child<QLineEdit>(*note, "txtDutyPassedOn")->text().toStdString()));
    ClickTab(*note, "tabSD", "&4 Charges");
    noteSteps.On("frmExtLookup", [](QDialog& lookup) { PickTaxHead(lookup, "VAT 4%"); });
    Child<QPushButton>(*note, "cmdlkupcode(2)")->click();
    QCoreApplication::processEvents();
    const GridModel& charges = Grid(*note, "ssTotal");
    EXPECT_EQ(charges.Text(sitot::kDesc, sitot::kPreTax), "Excise Duty");
    const double noteVat = RoundPaiseHalfAway((5000 + sentBack) * 0.04);
    const double noteTotal = std::round(5000 + sentBack + noteVat);
    Figure("DN/1: the note's total", "100 x 50.00 + the duty, VAT 4 %, rounded off", noteTotal,
           charges.ShownNumber(sitot::kTotal, sitot::kRoundOff).value_or(0));
    prompt.Clear();
    prompt.QueueAnswer(Answer::Yes);
    Click(*note, "cmdOK");
    EXPECT_NE(prompt.LastMessage().find("successfully"), std::string::npos) << prompt.LastMessage();
    CancelAsked(*note);
    CheckStep("DN/1");
    EXPECT_TRUE(noteSteps.Unexpected().empty()) << noteSteps.Unexpected().front();
    registerLeft("DN/1", 500);
    Figure("register: duty left on the entry", "less EX/1's and DN/1's", entryDuty - passed - sentBack,
           entryDuty - Val(Rows("SELECT COALESCE(SUM(\"DrawnDuty\"), 0) FROM \"RG23DRegister\"").front()));
    Figure("DN/1: Tata Steel's payable after it", "", payable - noteTotal, CreditBalance(AccountOf("Tata Steel")));
    // The purchases hold the bill's goods and duty less the note's: the 100
    // bolts' duty goes back out with them.
    const double purchases = (payable - RoundPaiseHalfAway((1000 * 50 + entryDuty) * 0.04)) - (noteTotal - noteVat);
    const TrialBalanceFigures tb = ReadTrialBalance("tb-after-dn");
    EXPECT_FALSE(tb.difference) << tb.file;
    const TrialBalanceRow* bought = tb.Row(purchaseAccount);
    Figure("trial balance: purchases after DN/1", "TS/101's goods and duty less DN/1's", purchases,
           bought ? bought->Closing() : 0);
}

// Two bills of Tata Steel for bolts, N-201 of the 10th partly sold, N-220 of
// the 15th untouched; DN/1 sends back 60 of N-220's: it draws N-220's entry,
// whose rate the screen proposes, not the oldest one. DN/2 sends back 10,
// the clerk naming N-201's entry by keys from the stock cell's list. The
// duty each sends back, its debit note, the register's entries, Form 2, Tata
// Steel's ledger, Bills Payable and the stock at cost are read from what the
// program prints and follow those draws.
TEST_P(ExciseAndLotsJourneyTest, AReturnToTheMakerSendsBackTheGoodsOfTheBillItReturns) {
    Start([this](ModalSteps& steps) { Parties(steps, true); }, 5);
    if (HasFatalFailure()) return;
    SteelTariff();
    if (HasFatalFailure()) return;
    std::printf("Returns to the maker from the bill they return:\n");
    const double bill1 =
        PurchaseInto({"0001", "N-201", QDate(2007, 4, 10), "Tata Steel", "BOLT10", 100, 50, nullptr, "VAT 4%"});
    if (HasFatalFailure()) return;
    const double bill2 =
        PurchaseInto({"0002", "N-220", QDate(2007, 4, 15), "Tata Steel", "BOLT10", 100, 52, nullptr, "VAT 4%"});
    if (HasFatalFailure()) return;
    // 12 %, then 2 % and 1 % of that duty, on 100 at 50.00 and 100 at 52.00.
    const double duty1 = 600, cess1 = 12, she1 = 6, duty2 = 624, cess2 = 12.48, she2 = 6.24;
    const double payable1 = RoundPaiseHalfAway((5000 + duty1 + cess1 + she1) * 1.04);
    const double payable2 = RoundPaiseHalfAway((5200 + duty2 + cess2 + she2) * 1.04);
    Figure("N-201: its total", "100 x 50.00 and its duty, VAT 4 %", payable1, bill1);
    Figure("N-220: its total", "100 x 52.00 and its duty, VAT 4 %", payable2, bill2);
    Despatch({"mnuTSExciseInvoice", "EX/1", QDate(2007, 4, 20), nullptr, "BY0001", "SD1", "Sales", 70, 60, 12.36});
    if (HasFatalFailure()) return;
    const std::string tata = AccountOf("Tata Steel");

    // A debit note to Tata Steel of `qty` at `rate`, VAT 4 %; with `entry`
    // the clerk Tabs to the stock cell, presses Insert and names the entry of
    // that excise invoice in the list by keys. The duty sent back and the
    // note's total as its screen shows them.
    const auto debitNote = [&](const char* no, const char* day, double qty, double rate, const char* entry) {
        std::pair<double, double> shown{0, 0};
        SCOPED_TRACE(no);
        Menu("mnuTPReturn");
        QWidget* note = Screen("frmStockOutward");
        EXPECT_NE(note, nullptr);
        if (!note) return shown;
        Click(*note, "cmdNew");
        TypeAndLeave(*note, "txtDocNo", no);
        TypeAndLeave(*note, "txtDocDate", day);
        TypeAndLeave(*note, "txtConsignorCode", "GD0001");
        Choose(*Child<QComboBox>(*note, "cmbConsignee"), "Manufacturer");
        TypeAndLeave(*note, "txtConsigneeCode", QString::fromStdString(PartyCodeOf("Tata Steel")));
        TypeAndLeave(*note, "txtaccount", QString::fromStdString(tata));
        ChooseHolding(*Child<QComboBox>(*note, "cmbSalesAccount"), "Purchase");
        ClickTab(*note, "tabSD", "&2 Item");
        auto& back = *Child<GridView>(*note, "ssStkDspth");
        ModalSteps steps;
        InsertFirstItem(back, steps, "BOLT10");
        EXPECT_EQ(back.Model().ShownNumber(socol::kRate, 1).value_or(0), 52) << "the rate of the latest bill, N-220's";
        TypeInCell(back, socol::kQty, 1, QString::number(qty));
        TypeInCell(back, socol::kRate, 1, QString::number(rate));
        if (entry) {
            int listed = -1;
            steps.On("frmExtLookup", [&](QDialog& list) {
                Opened(list);
                // The entries by their receipt lines, the list's last column.
                if (auto* rows = list.findChild<GridView*>("ssExtLookup")) {
                    listed = 0;
                    for (int r = 1; r <= rows->Model().MaxRows(); ++r) listed += !rows->Model().Text(5, r).empty();
                }
                TypeKeys(entry);
                PressKey(Qt::Key_Return);
                PressKey(Qt::Key_Return);
            });
            back.setFocus();
            back.Model().SetActiveCell(socol::kRate, 1);
            for (int i = 0; i < 8 && back.Model().ActiveCol() != socol::kStock; ++i)
                QTest::keyClick(&back, Qt::Key_Tab);
            EXPECT_EQ(back.Model().ActiveCol(), socol::kStock) << "Tab did not reach the stock cell";
            QTest::keyClick(&back, Qt::Key_Insert);
            QCoreApplication::processEvents();
            EXPECT_EQ(steps.Seen().size(), 2u) << "the stock cell listed no entries";
            EXPECT_EQ(listed, 2) << "both open entries of Tata Steel are listed";
            EXPECT_EQ(back.Model().Text(socol::kView, 1), "A") << prompt.LastMessage();
        }
        shown.first = Val(Child<QLineEdit>(*note, "txtDutyPassedOn")->text().toStdString());
        ClickTab(*note, "tabSD", "&4 Charges");
        steps.On("frmExtLookup", [](QDialog& lookup) { PickTaxHead(lookup, "VAT 4%"); });
        Child<QPushButton>(*note, "cmdlkupcode(2)")->click();
        QCoreApplication::processEvents();
        const GridModel& charges = Grid(*note, "ssTotal");
        EXPECT_EQ(charges.Text(sitot::kDesc, sitot::kPreTax), "Excise Duty");
        shown.second = charges.ShownNumber(sitot::kTotal, sitot::kRoundOff).value_or(0);
        prompt.Clear();
        prompt.QueueAnswer(Answer::Yes);
        Click(*note, "cmdOK");
        EXPECT_NE(prompt.LastMessage().find("successfully"), std::string::npos) << prompt.LastMessage();
        CancelAsked(*note);
        CheckStep(no);
        return shown;
    };
    // DN/1: 60 of N-220's at its 52.00, N-220's entry untouched before it.
    const double sent1 = ShareOf(duty2, cess2, she2, 60, 100);
    const double note1 = std::round(3120 + sent1 + RoundPaiseHalfAway((3120 + sent1) * 0.04));
    const auto [shown1, total1] = debitNote("DN/1", "25/04/2007", 60, 52, nullptr);
    if (HasFatalFailure()) return;
    Figure("DN/1: the duty it sends back", "60 of N-220's entry", sent1, shown1);
    Figure("DN/1: the note's total", "60 x 52.00 + the duty, VAT 4 %, rounded off", note1, total1);
    // DN/2: 10 from N-201's entry, named by the clerk, at N-201's 50.00,
    // after EX/1's 70.
    const double sent2 = ShareOf(duty1, cess1, she1, 10, 100, 70);
    const double note2 = std::round(500 + sent2 + RoundPaiseHalfAway((500 + sent2) * 0.04));
    const auto [shown2, total2] = debitNote("DN/2", "27/04/2007", 10, 50, "N-201");
    if (HasFatalFailure()) return;
    Figure("DN/2: the duty it sends back", "10 of N-201's entry after EX/1's 70", sent2, shown2);
    Figure("DN/2: the note's total", "10 x 50.00 + the duty, VAT 4 %, rounded off", note2, total2);

    // The register: each entry's drawings, what it held after each.
    const double sold = ShareOf(duty1, cess1, she1, 70, 100);
    {
        const ReportFile rg23d = CriteriaScreenFile("mnuRSStk", "RG23D Register", [](QWidget& s) {
            Click(s, "optDate(5)");
            SetDate(s, "txtFromMonth", QDate(2007, 4, 1));
            SetDate(s, "txtToMonth", QDate(2007, 4, 1));
            TypeAndLeave(s, "txtaccount", "GD0001");
        }, "maker-returns-rg23d");
        std::vector<std::string> shown;
        for (const auto& r : CsvRecords(rg23d.file))
            if (r.size() == 12 && IsShownDate(TrimmedCell(r[6])))
                shown.push_back(TrimmedCell(r[1]) + " " + TrimmedCell(r[5]) + " " + TrimmedCell(r[8]) + " " +
                                TrimmedCell(r[9]) + " " + TrimmedCell(r[10]) + " " + TrimmedCell(r[11]));
        const double whole1 = duty1 + cess1 + she1, whole2 = duty2 + cess2 + she2;
        const std::vector<std::string> expected = {
            "0001 EX/1 Ex. Invoice " + Money(sold) + " 30.00 " + Money(whole1 - sold),
            "0001 DN/2 Ret. Mfgr " + Money(sent2) + " 20.00 " + Money(whole1 - sold - sent2),
            "0002 DN/1 Ret. Mfgr " + Money(sent1) + " 40.00 " + Money(whole2 - sent1),
        };
        EXPECT_EQ(shown, expected) << rg23d.file;
    }
    // Form 2: each drawing with its duty; what went back to the maker.
    {
        const ReportFile form2 = CriteriaScreenFile("mnuRExcise", "Form 2", [](QWidget& s) {
            SetDate(s, "txtFromDate", QDate(2007, 4, 1));
            SetDate(s, "txtToDate", QDate(2007, 4, 30));
        }, "maker-returns-form-2");
        std::multiset<std::string> shown;
        double toMaker = -1;
        for (const auto& r : CsvRecords(form2.file)) {
            if (r.size() == 15 && IsShownDate(TrimmedCell(r[11])))
                shown.insert(TrimmedCell(r[10]) + " " + TrimmedCell(r[12]) + " " + TrimmedCell(r[13]) + " " +
                             TrimmedCell(r[14]));
            for (std::size_t i = 0; i + 1 < r.size(); ++i)
                if (TrimmedCell(r[i]) == "Returned to manufacturers")
                    for (std::size_t j = i + 1; j < r.size(); ++j)
                        if (const auto amount = CellAmount(r[j])) {
                            toMaker = *amount;
                            break;
                        }
        }
        const std::multiset<std::string> expected = {"EX/1 Ex. Invoice 70.00 " + Money(sold),
                                                     "DN/1 Ret. Mfgr 60.00 " + Money(sent1),
                                                     "DN/2 Ret. Mfgr 10.00 " + Money(sent2)};
        EXPECT_EQ(shown, expected) << form2.file;
        Figure("Form 2: returned to manufacturers", "DN/1 + DN/2", sent1 + sent2, toMaker);
    }
    // The statement of revenue: EX/1's duty passed on; what went back to
    // the maker is no revenue, nor any quantity under the tariff.
    {
        const ReportFile revenue = CriteriaScreenFile("mnuRStatusRpt", "Statement of Revenue", [](QWidget& s) {
            Click(s, "optDate(5)");
            SetDate(s, "txtFromMonth", QDate(2007, 4, 1));
            SetDate(s, "txtToMonth", QDate(2007, 4, 1));
        }, "maker-returns-revenue");
        const auto lines = LabelledAmounts(revenue.file);
        Figure("statement of revenue: duty passed on", "EX/1's 70 of N-201's entry", sold,
               AmountOn(lines, "Duty passed on", 4));
        Figure("statement of revenue: returned to manufacturers", "DN/1 + DN/2, not revenue", sent1 + sent2,
               AmountOn(lines, "Returned to manufacturers, not revenue"));
        Figure("statement of revenue: the tariff's quantity", "EX/1's 70", 70, AmountOn(lines, "Heading Total"));
    }
    // Tata Steel's ledger as the ledger report prints it: each bill credited
    // its total, each note debited its own, the balance what is left owed.
    {
        const std::vector<std::string> node =
            Rows("SELECT \"Categoryname\", \"Subcategoryname\" FROM \"CategoryMaster\" c JOIN \"AccountMaster\" a"
                 " ON a.\"Categorycode\" = c.\"Categorycode\" AND a.\"Subcategorycode\" = c.\"Subcategorycode\""
                 " WHERE a.\"Accountcode\" = ?",
                 {tata});
        ASSERT_EQ(node.size(), 1u);
        const LedgerFigures ledger =
            ReadLedger(QString::fromStdString(node.front().substr(0, node.front().find('|'))),
                       QString::fromStdString(node.front().substr(node.front().find('|') + 1)), "Tata",
                       "maker-returns-ledger");
        std::vector<std::string> debits, credits;
        for (const LedgerRow& r : ledger.rows) {
            if (r.debit != 0) debits.push_back(Money(r.debit));
            if (r.credit != 0) credits.push_back(Money(r.credit));
        }
        EXPECT_EQ(credits, (std::vector<std::string>{Money(payable1), Money(payable2)})) << ledger.file;
        EXPECT_EQ(debits, (std::vector<std::string>{Money(note1), Money(note2)})) << ledger.file;
        Figure("Tata Steel's ledger: closing", "N-201 + N-220 less DN/1 and DN/2", -(payable1 + payable2 - note1 - note2),
               ledger.SignedClosing());
    }
    // Tata Steel's ledger: both bills less both notes.
    {
        const TrialBalanceFigures tb = ReadTrialBalance("maker-returns-tb");
        EXPECT_FALSE(tb.difference) << tb.file;
        const TrialBalanceRow* row = tb.Row(tata);
        Figure("trial balance: Tata Steel", "N-201 + N-220 less DN/1 and DN/2", payable1 + payable2 - note1 - note2,
               row ? std::fabs(row->Closing()) : 0);
    }
    // Bills Payable: each note set against the bill its goods left from.
    {
        const ReportFile payables = CriteriaScreenFile(
            "mnuPurchase", "Bills Payable", [](QWidget& s) { SetDate(s, "txtUptoDate", QDate(2007, 4, 30)); },
            "maker-returns-payable");
        const auto pending = [&](const char* bill) {
            const auto found = BillListed(payables.file, tata, bill, bill);
            return found ? static_cast<double>(*found) / 100 : -1.0;
        };
        Figure("Bills Payable: N-201", "less DN/2, drawn from its entry", payable1 - note2, pending("N-201"));
        Figure("Bills Payable: N-220", "less DN/1, drawn from its entry", payable2 - note1, pending("N-220"));
    }
    // The stock at cost: 20 of N-201's and 40 of N-220's, each at its bill's
    // goods and duty a unit.
    {
        const StockFigures valuation = ReadStockFile(
            CriteriaScreenFile("mnuRSStk", "Stock Valuation",
                               [](QWidget& s) { SetDate(s, "txtUptoDate", QDate(2007, 4, 30)); },
                               "maker-returns-valuation")
                .file);
        const double left = RoundPaiseHalfAway(20 * (5000 + duty1 + cess1 + she1) / 100) +
                            RoundPaiseHalfAway(40 * (5200 + duty2 + cess2 + she2) / 100);
        Figure("Stock Valuation: the bolts left at cost", "20 of N-201's, 40 of N-220's", left, valuation.totalValue);
    }
    // The next year opens with what the two entries still hold: 20 of
    // N-201's and 40 of N-220's with the duty left on each.
    const std::vector<std::string> lines = RunNextFinancialYear(true);
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.back(), "New Financial Year Created") << prompt.LastMessage();
    OpenYear("2008-2009");
    if (HasFatalFailure()) return;
    {
        const ReportFile form2 = CriteriaScreenFile("mnuRExcise", "Form 2", [](QWidget& s) {
            SetDate(s, "txtFromDate", QDate(2008, 4, 1));
            SetDate(s, "txtToDate", QDate(2008, 4, 30));
        }, "maker-returns-new-year-form-2");
        const auto carried = LabelledAmounts(form2.file);
        const double dutyLeft = RoundPaiseHalfAway(duty1 + cess1 + she1 - sold - sent2) +
                                RoundPaiseHalfAway(duty2 + cess2 + she2 - sent1);
        Figure("new year's Form 2: brought forward", "20 of N-201's + 40 of N-220's", 60,
               AmountOn(carried, "Brought forward, Nos", 0));
        Figure("new year's Form 2: duty brought forward", "what DN/1, DN/2 and EX/1 left", dutyLeft,
               AmountOn(carried, "Duty brought forward", 4));
    }
}

// ---------------------------------------------------------------- the paint shop

TEST_P(ExciseAndLotsJourneyTest, APaintShopSellsByLotsOnCashMemosAndKeepsEveryLotAndItsValue) {
    // The opening stock: 5 tins of PAINT1L in lot O1 at 90.00, and 4 tins
    // of a primer the shop makes itself in the step (a batch-wise class of
    // its own) in lot M1 at 80.00; the trading step told the same value.
    const double primerValue = 4 * 80.0;
    const double openingValue = 5 * 90.0 + primerValue;
    Start(
        [&](ModalSteps& steps) {
            Parties(steps, false);
            // The owner's capital holds the opening stock with the cash and
            // the bank, so the opening balances agree.
            steps.On("frmAccounts", [openingValue](QDialog& step) {
                Type(step, "TxtBalance", QString::number(150000 + openingValue, 'f', 2));
                Click(step, "cmdOK");
            });
            steps.On("frmTrading", [this, openingValue](QDialog& step) {
                TypeAndLeave(step, "TxtClosingStock", QString::number(openingValue, 'f', 2));
                prompt.QueueAnswer(Answer::No);
                prompt.QueueAnswer(Answer::No);
                Click(step, "cmdOK");
                prompt.Clear();
            });
            steps.On("frmOpeningStock", [this, &steps](QDialog& step) {
                auto& party = *Child<GridView>(step, "ssParty");
                TypeInCell(party, wizard::partycol::kConsignee, 1, "GD0001");
                TypeInCell(party, wizard::partycol::kConsignor, 1, "SP0001");
                TypeInCell(party, wizard::partycol::kChallan, 1, "OB/1");
                auto& items = *Child<GridView>(step, "ssItem");
                TypeInCell(items, wizard::itemcol::kItem, 1, "PAINT1L");
                TypeInCell(items, wizard::itemcol::kQty, 1, "5");
                TypeInCell(items, wizard::itemcol::kLotNo, 1, "O1");
                TypeInCell(items, wizard::itemcol::kLotQty, 1, "5");
                TypeInCell(items, wizard::itemcol::kRate, 1, "90");
                // New Product by its letter, typed along its boxes.
                steps.On("frmOwnProduct", [](QDialog& product) {
                    const auto typeAndTab = [](const char* text) {
                        QTest::keyClicks(QApplication::focusWidget(), text);
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    };
                    typeAndTab("PRIMER1L");
                    typeAndTab("Primer 1 Ltr");
                    typeAndTab("Ltr");
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);  // a new class
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    typeAndTab("Primers");
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // batch-wise lots
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    EXPECT_FALSE(product.isVisible()) << "New Product refused: " << QApplication::focusWidget();
                });
                items.Model().SetActiveCell(wizard::itemcol::kItem, 2);
                items.setFocus();
                QTest::keyClick(&items, Qt::Key_P, Qt::AltModifier);
                QTest::qWait(300);  // a button's letter presses it a tenth of a second late
                EXPECT_EQ(items.Model().Text(wizard::itemcol::kDesc, 2), "Primer 1 Ltr") << prompt.LastMessage();
                TypeInCell(items, wizard::itemcol::kQty, 2, "4");
                TypeInCell(items, wizard::itemcol::kLotNo, 2, "M1");
                TypeInCell(items, wizard::itemcol::kLotQty, 2, "4");
                TypeInCell(items, wizard::itemcol::kRate, 2, "80");
                Click(step, "cmdSave");
                prompt.Clear();
                Click(step, "cmdFinish");
            });
        },
        4);
    if (HasFatalFailure()) return;
    std::printf("The paint shop's figures:\n");
    const auto stockByLot = [&](const std::string& after, const std::vector<std::string>& expected) {
        const std::vector<std::string> shown = LotsLeft("PAINT1L");
        std::string e, s;
        for (const auto& x : expected) e += x + "; ";
        for (const auto& x : shown) s += x + "; ";
        std::printf("  stock by lot after %-28s expected %-30s shown %s\n", after.c_str(), e.c_str(), s.c_str());
        EXPECT_EQ(shown, expected) << after;
    };
    stockByLot("the opening", {"O1 5.00"});
    const std::vector<std::string> primerLots = LotsLeft("PRIMER1L");
    std::printf("  primer's lots after the opening: expected M1 4.00; shown %s\n",
                primerLots.empty() ? "none" : primerLots.front().c_str());
    EXPECT_EQ(primerLots, std::vector<std::string>{"M1 4.00"});

    // Two purchases adding lots: P1 10 at 100.00, P2 10 at 110.00, VAT 12.5 %.
    const double bought1 =
        PurchaseInto({"0001", "KS/1", QDate(2007, 4, 5), nullptr, "PAINT1L", 10, 100, "P1", "VAT 12.5%"});
    if (HasFatalFailure()) return;
    stockByLot("purchase KS/1", {"O1 5.00", "P1 10.00"});
    const double bought2 =
        PurchaseInto({"0002", "KS/2", QDate(2007, 4, 6), nullptr, "PAINT1L", 10, 110, "P2", "VAT 12.5%"});
    if (HasFatalFailure()) return;
    stockByLot("purchase KS/2", {"O1 5.00", "P1 10.00", "P2 10.00"});
    Figure("purchases: the bills' totals", "10 x 100.00 + 10 x 110.00, VAT 12.5 %", 2362.50, bought1 + bought2);

    // Ten cash memos to the walk-in buyer, the cash account as his account,
    // each drawing its lots in the lot dialog: some across two lots.
    const std::string cash = Rows("SELECT a.\"Accountcode\" FROM \"AccountMaster\" a JOIN \"CategoryMaster\" c"
                                  " ON c.\"Categorycode\" = a.\"Categorycode\" AND c.\"Subcategorycode\" ="
                                  " a.\"Subcategorycode\" WHERE c.\"Accounttype\" = 4")
                                 .front();
    const std::string walkIn = PartyCodeOf("Cash Customer");
    struct Memo {
        std::vector<std::pair<const char*, double>> lots;  // lot, quantity
    } const memos[] = {
        {{{"O1", 2}}},           {{{"O1", 3}}},           {{{"P1", 4}}},           {{{"P1", 3}}},
        {{{"P1", 3}, {"P2", 1}}},  // across two lots
        {{{"P2", 2}}},           {{{"P2", 1}}},           {{{"P2", 2}}},           {{{"P2", 1}}},
        {{{"P2", 1}}},
    };
    const double price = 150;
    double sold = 0;
    double soldQty = 0;
    std::vector<std::pair<std::string, double>> left = {{"O1", 5}, {"P1", 10}, {"P2", 10}};
    int n = 0;
    for (const Memo& m : memos) {
        ++n;
        const std::string number = "CM/" + std::to_string(n);
        SCOPED_TRACE(number);
        Menu("mnuTSCashMemo");
        QWidget* screen = Screen("frmStockOutward");
        ASSERT_NE(screen, nullptr);
        Click(*screen, "cmdNew");
        TypeAndLeave(*screen, "txtDocNo", QString::fromStdString(number));
        TypeAndLeave(*screen, "txtDocDate", QDate(2007, 5, n).toString("dd/MM/yyyy"));
        TypeAndLeave(*screen, "txtConsignorCode", "GD0001");
        if (n == 1) {
            // No consignee yet: the screen says which buyer to make.
            ClickTab(*screen, "tabSD", "&2 Item");
            prompt.Clear();
            Click(*screen, "cmdOK");
            EXPECT_NE(prompt.LastMessage().find("walk-in buyers"), std::string::npos) << prompt.LastMessage();
            ClickTab(*screen, "tabSD", "&1 Party");
        }
        TypeAndLeave(*screen, "txtConsigneeCode", QString::fromStdString(walkIn));
        TypeAndLeave(*screen, "txtaccount", QString::fromStdString(cash));
        ChooseHolding(*Child<QComboBox>(*screen, "cmbSalesAccount"), "Sales");
        ClickTab(*screen, "tabSD", "&2 Item");
        auto& items = *Child<GridView>(*screen, "ssStkDspth");
        double qty = 0;
        for (const auto& [lot, q] : m.lots) qty += q;
        TypeInCell(items, socol::kItemCode, 1, "PAINT1L");
        TypeInCell(items, socol::kQty, 1, QString::number(qty));
        TypeInCell(items, socol::kRate, 1, QString::number(price));
        ModalSteps steps;
        steps.On("frmLot", [&](QDialog& dialog) {
            auto& lots = *Child<GridView>(dialog, "ssLot");
            for (int r = 1; r <= lots.Model().MaxRows(); ++r) {
                for (const auto& [lot, q] : m.lots)
                    if (lots.Model().Text(lotcol::kIssueLotNo, r) == lot) TypeInCell(lots, lotcol::kQty, r, QString::number(q));
            }
            Click(dialog, "cmdClose");
        });
        // The lot cell reached by Tab from the rate, and pressed by Space.
        items.setFocus();
        items.Model().SetActiveCell(socol::kRate, 1);
        for (int i = 0; i < 8 && items.Model().ActiveCol() != socol::kStock; ++i) QTest::keyClick(&items, Qt::Key_Tab);
        ASSERT_EQ(items.Model().ActiveCol(), socol::kStock) << "Tab did not reach the lot cell";
        QTest::keyClick(&items, Qt::Key_Space);
        QCoreApplication::processEvents();
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"frmLot"});
        EXPECT_EQ(items.Model().Text(socol::kView, 1), "A") << "the lots were not drawn";
        ClickTab(*screen, "tabSD", "&4 Charges");
        steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "Tax Exempt"); });
        Child<QPushButton>(*screen, "cmdlkupcode(2)")->click();
        QCoreApplication::processEvents();
        prompt.Clear();
        prompt.QueueAnswer(Answer::Yes);  // the tax type differs from the buyer's
        Click(*screen, "cmdOK");
        EXPECT_NE(prompt.LastMessage().find("successfully"), std::string::npos) << prompt.LastMessage();
        prompt.Clear();
        CancelAsked(*screen);
        CheckStep(number);
        sold += qty * price;
        soldQty += qty;
        std::vector<std::string> expected;
        for (auto& [lot, q] : left) {
            for (const auto& [drawnLot, d] : m.lots)
                if (lot == drawnLot) q -= d;
            if (q > 0) expected.push_back(lot + " " + FormatNumber(q, "0.00"));
        }
        stockByLot(number, expected);
    }
    Figure("cash memos: the sales", std::to_string(static_cast<int>(soldQty)) + " tins at 150.00", 23 * price, sold);

    // One tin of the last memo brought back: a sales return with its value,
    // into lot R1, the cash paid back.
    SalesReturn({QDate(2007, 5, 20), walkIn, cash, "CM/10", "PAINT1L", 1, price, "R1", "Tax Exempt"});
    if (HasFatalFailure()) return;
    stockByLot("the return", {"P2 2.00", "R1 1.00"});

    // The stock statement values what is left at cost: P2's bill at 110.00
    // without its 12.5 % VAT, which the tax account takes, and the tin
    // brought back at the 110.00 of the P2 lot its memo drew on, not at the
    // 150.00 it was sold for. The primer, never sold, stays at its opening
    // 80.00.
    const double paintLeft = RoundPaiseHalfAway(2 * 110 + 1 * 110);
    const double closing = paintLeft + primerValue;
    const StockFigures stock = ReadStockStatement();
    double shownValue = 0;
    double primerShown = 0;
    for (const StockRow& r : stock.rows) {
        if (r.item == "PAINT1L") shownValue += r.value;
        if (r.item == "PRIMER1L") primerShown += r.value;
    }
    Figure("stock statement: closing value", "P2 2 x 110.00 + R1 1 x 110.00", paintLeft, shownValue);
    Figure("stock statement: the primer", "M1 4 x 80.00, made in the wizard", primerValue, primerShown);
    // The FIFO valuation: what each receipt still holds after the lots drawn
    // from it, at its rate before tax; the primer's opening receipt whole.
    {
        const ReportFile valuation = CriteriaScreenFile("mnuRSStk", "Stock Valuation", {}, "stock-valuation");
        std::map<std::string, double> itemTotals;
        double totalValue = 0;
        for (const auto& r : CsvRecords(valuation.file)) {
            // The totals under the value's column, the last.
            if (r.size() >= 2 && TrimmedCell(r[0]) == "Total value") totalValue = CellAmountOr0(r.back());
            if (r.size() == 7 && TrimmedCell(r[2]) == "Item total") itemTotals[TrimmedCell(r[0])] = CellAmountOr0(r[6]);
        }
        Figure("stock valuation: PAINT1L", "KS/2 2 left x 110.00 + the return 1 x 110.00", 3 * 110.0,
               itemTotals["PAINT1L"]);
        Figure("stock valuation: PRIMER1L", "its opening 4 x 80.00", primerValue, itemTotals["PRIMER1L"]);
        Figure("stock valuation: total", "", 3 * 110.0 + primerValue, totalValue);
        EXPECT_NE(valuation.file.find("0002,06/04/2007,10.00,8.00,2.00,110.00,220.00"), std::string::npos)
            << valuation.file;
    }
    // The item ledger (the stock book): each document's quantity in or out
    // and the running balance, worked out from what was typed.
    {
        const ReportFile book = CriteriaScreenFile("mnuRSStk", "Stock Book", {}, "stock-book");
        std::vector<std::string> expected{"PAINT1L|Opening|5.000"};
        double balance = 5;
        const auto row = [&](const std::string& date, const std::string& doc, double in, double out) {
            balance += in - out;
            expected.push_back(date + "|" + doc + "|" + FormatNumber(in, "0.000") + "|" + FormatNumber(out, "0.000") +
                               "|" + FormatNumber(balance, "0.000"));
        };
        row("05/04/2007", "0001", 10, 0);
        row("06/04/2007", "0002", 10, 0);
        int day = 0;
        for (const Memo& m : memos) {
            double qty = 0;
            for (const auto& [lot, q] : m.lots) qty += q;
            ++day;
            row(QDate(2007, 5, day).toString("dd/MM/yyyy").toStdString(), "CM/" + std::to_string(day), 0, qty);
        }
        row("20/05/2007", "0001", 1, 0);
        expected.push_back("PAINT1L|total|21.000|23.000|" + FormatNumber(balance, "0.000"));
        expected.push_back("PRIMER1L|Opening|4.000");
        expected.push_back("PRIMER1L|total|0.000|0.000|4.000");
        std::vector<std::string> shown;
        double shownClosing = 0;
        for (const auto& r : CsvRecords(book.file)) {
            // An item's total: its code, then its figures under theirs.
            const bool total = r.size() == 6 && !IsShownDate(TrimmedCell(r[0])) && TrimmedCell(r[1]).empty();
            if (total && TrimmedCell(r[0]) == "PAINT1L") shownClosing = CellAmountOr0(r[5]);
            if (r.size() == 4 && TrimmedCell(r[2]) == "Opening") {
                shown.push_back(TrimmedCell(r[0]) + "|Opening|" + TrimmedCell(r[3]));
            } else if (r.size() == 6 && IsShownDate(TrimmedCell(r[0]))) {
                shown.push_back(TrimmedCell(r[0]) + "|" + TrimmedCell(r[1]) + "|" + TrimmedCell(r[3]) + "|" +
                                TrimmedCell(r[4]) + "|" + TrimmedCell(r[5]));
            } else if (total) {
                shown.push_back(TrimmedCell(r[0]) + "|total|" + TrimmedCell(r[3]) + "|" + TrimmedCell(r[4]) + "|" +
                                TrimmedCell(r[5]));
            }
        }
        EXPECT_EQ(shown, expected) << book.file;
        Figure("item ledger: PAINT1L's closing balance", "5 + 10 + 10 - 23 + 1 tins", balance, shownClosing);
    }

    // The closing stock brought in by a journal, then the final accounts:
    // sales less the return, the opening stock and the purchases against the
    // closing stock.
    const JournalEntry journal{QDate(2008, 3, 31),
                               {{"CK1", closing, "Dr", "", {}}, {"CS1", closing, "Cr", "", {}}},
                               "Closing stock"};
    const SavedVoucher saved = Journal(journal);
    EXPECT_EQ(saved.message, "The Voucher No. Is : " + saved.number);
    const FinalAccountsFigures fa = ReadFinalAccounts(QDate(2008, 3, 31));
    // The purchases' VAT (262.50) goes to the tax account, out of the
    // purchases.
    const double grossProfit = 23 * price - price + closing - openingValue - (2362.50 - 262.50);
    Figure("trading: closing stock", "", closing, fa.closingStock.value_or(0));
    Figure("trading: gross profit", "3,450.00 - 150.00 + closing - 770.00 - (2,362.50 - 262.50)", grossProfit,
           fa.grossProfit.value_or(-fa.grossLoss.value_or(0)));
    const SalesBookFigures book = ReadSalesBook();
    // The return of one tin is a row of the book, negative.
    Figure("sales book: total", "ten cash memos, tax exempt, less the return", 23 * price - price, book.total);
    Figure("VAT report: output tax", "ten cash memos, tax exempt", 0, ReadVatReport().tax);
    // The cash book: the opening cash, each memo paid in, the return paid out.
    const std::vector<std::string> node =
        Rows("SELECT \"Categoryname\", \"Subcategoryname\" FROM \"CategoryMaster\" c JOIN \"AccountMaster\" a"
             " ON a.\"Categorycode\" = c.\"Categorycode\" AND a.\"Subcategorycode\" = c.\"Subcategorycode\""
             " WHERE a.\"Accountcode\" = ?",
             {cash});
    ASSERT_EQ(node.size(), 1u);
    const LedgerFigures cashBook =
        ReadLedger(QString::fromStdString(node.front().substr(0, node.front().find('|'))),
                   QString::fromStdString(node.front().substr(node.front().find('|') + 1)), "Cash", "cash-book");
    EXPECT_EQ(cashBook.rows.size(), 11u) << cashBook.file;
    Figure("cash book: paid in", "ten cash memos", 23 * price, cashBook.totalDebit);
    Figure("cash book: paid out", "the return", price, cashBook.totalCredit);
    Figure("cash book: closing", "50,000.00 + 3,450.00 - 150.00", 50000 + 23 * price - price, cashBook.SignedClosing());
    const TrialBalanceFigures tb = ReadTrialBalance();
    EXPECT_FALSE(tb.difference) << tb.file;
    Figure("trial balance: debits = credits", "", tb.total.closingDr, tb.total.closingCr);
    EXPECT_FALSE(fa.balanceSheetDifference) << fa.balanceSheet.file;
    Figure("cash memos: the cash account's debits", "", 23 * price,
           Val(Rows("SELECT \"Turnoverdr\" FROM \"AccountMaster\" WHERE \"Accountcode\" = ?", {cash}).front()));
    // The lots' reports held too: what each lot still holds, and the
    // valuation by lot at the statement's net rate.
    ExciseAndLots lots;
    lots.lotQuantities = std::map<std::pair<std::string, std::string>, double>{
        {{"PAINT1L", "P2"}, 2}, {{"PAINT1L", "R1"}, 1}, {{"PRIMER1L", "M1"}, 4}};
    ExpectTheBooksAgree("the paint shop's year", PaiseOfRupees(closing), {QString::fromStdString(cash), "BK1"},
                        std::nullopt, lots);
}

// ---------------------------------------------------------------- typed work

// A half-typed bill on a maximised document screen: Alt+M opens the Master
// menu, as its letter says, and leaves the bill as it was (it pressed the
// screen's Modify and the bill was gone); Modify itself asks the
// unsaved-data question first, No keeps the bill, Yes starts Modify.
// ------------------------------------------------------ by the keyboard alone

TEST_P(ExciseAndLotsJourneyTest, AnExciseInvoiceIsTypedWithoutTheMouse) {
    Start([this](ModalSteps& steps) { Parties(steps, true); }, 5);
    if (HasFatalFailure()) return;
    SteelTariff();
    if (HasFatalFailure()) return;
    PurchaseInto({"0001", "TS/101", QDate(2007, 4, 10), "Tata Steel", "BOLT10", 1000, 50, nullptr, "VAT 4%"});
    if (HasFatalFailure()) return;
    MouseCounter mice(mouseEvents_);
    ModalSteps steps;
    MenuByKeys(Qt::Key_T, {Qt::Key_S, Qt::Key_E});
    ASSERT_NE(Screen("frmStockOutward"), nullptr) << FocusText();
    DespatchHeaderByKeys("EX/1", "20/04/2007", "BY0001", "SD1");
    if (HasFatalFailure()) return;
    GridModel& items = FocusedGrid()->Model();
    steps.On("frmItemLkUp", [this](QDialog& lookup) {
        Opened(lookup);
        TypeKeys("BOLT");
        PressKey(Qt::Key_Return);  // Filter, while the box has the keyboard
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Return);
    });
    PressKey(Qt::Key_F4);  // the item cell's lookup
    BackToWindow();
    ASSERT_EQ(items.Text(socol::kItemCode, 1), "BOLT10") << FocusText();
    TabOnToCell(socol::kQty, 1);
    if (HasFatalFailure()) return;
    TypeKeys("400");
    TabOnToCell(socol::kRate, 1);
    if (HasFatalFailure()) return;
    TypeKeys("60");
    TabOnToCell(socol::kED, 1);
    if (HasFatalFailure()) return;
    TypeKeys("12.36");
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(items.Text(socol::kStock, 1), "FIFO");
    // The tax head on the Charges page, its "..." reached by Tab and
    // pressed by F4; the lookup opens on its list, typing finds the head.
    PressKey(Qt::Key_4, Qt::AltModifier);
    EXPECT_EQ(Child<QTabWidget>(*Screen("frmStockOutward"), "tabSD")->currentIndex(), 3) << "Alt+4";
    ASSERT_EQ(FocusText(), "cmdlkupcode(2)") << "the Charges page did not open on the missing tax head";
    steps.On("frmExtLookup", [this](QDialog& lookup) {
        Opened(lookup);
        TypeKeys("VAT 4");
        PressKey(Qt::Key_Return);  // Filter, and back on the list's first row
        PressKey(Qt::Key_Return);
    });
    PressKey(Qt::Key_F4);
    BackToWindow();
    prompt.Clear();
    prompt.QueueAnswer(Answer::Yes);  // the buyer's usual tax type is another
    PressKey(Qt::Key_K, Qt::AltModifier);
    EXPECT_NE(prompt.LastMessage().find("successfully"), std::string::npos) << prompt.LastMessage();
    {
        SCOPED_TRACE("printed by keys");
        // Shown again in Inquiry by its number, then Print by its letter
        // with Preview on; the stationery is taken by Enter, the paper
        // read from the viewer's Export.
        PressKey(Qt::Key_Q, Qt::AltModifier);  // In&quiry
        TabOnTo("txtDocNo");
        if (HasFatalFailure()) return;
        TypeKeys("EX/1");
        PressKey(Qt::Key_Tab);
        PressKey(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);  // Preview
        ASSERT_TRUE(window->PreviewPressed());
        steps.On("frmStationeryLookup", [this](QDialog& lookup) {
            Opened(lookup);
            PressKey(Qt::Key_Return);
        });
        const std::string pdf = (folder.Path() / "excise-invoice-by-keys.pdf").string();
        const auto saveAs = [this, &pdf](QDialog& files) {
            Opened(files);
            TypeKeys(QString::fromStdString(pdf));
            PressKey(Qt::Key_Return);
        };
        steps.On("QFileDialog", saveAs);
        steps.On("", saveAs);
        prompt.Clear();
        PressKey(Qt::Key_P, Qt::AltModifier);  // &Print
        QWidget* viewer = ShownViewer();
        ASSERT_NE(viewer, nullptr) << "Print showed nothing; " << prompt.LastMessage();
        viewer->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(viewer->window()));
        TabOnTo("cmdExport");
        if (HasFatalFailure()) return;
        PressKey(Qt::Key_Space);
        viewer->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(viewer->window()));
        const std::string paper = Squeezed(PdfText(pdf));
        PressKey(Qt::Key_Escape);
        BackToWindow();
        PressKey(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(window->PreviewPressed());
        for (const std::string& printed : {std::string(kCompanyName), std::string("Tata Steel"), std::string("EX/1"),
                                           std::string("BOLT10")})
            EXPECT_NE(paper.find(printed), std::string::npos) << printed << " is not on the paper:\n" << paper;
    }
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(Screen("frmStockOutward"), nullptr) << "the saved invoice did not close on Escape";
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
    std::printf("  the excise invoice by keys: %d keys (%d of them characters typed), %d mouse events\n", keys_,
                typed_, mouseEvents_);
    EXPECT_EQ(mouseEvents_, 0);
    // The invoice drew its 400 from the register, at the rate and duty typed.
    Figure("EX/1 by keys: drawn from the register", "400", 400,
           Val(Rows("SELECT COALESCE(SUM(\"Quantity\"), 0) FROM \"StockOutItemMfgDoc\"").front()));
    Figure("EX/1 by keys: the line's goods", "400 x 60.00", 400 * 60,
           Val(Rows("SELECT SUM(\"Quantity\" * \"Rate\") FROM \"InvoiceDetail\"").front()));
}

TEST_P(ExciseAndLotsJourneyTest, ACashMemoOverTwoLotsIsTypedWithoutTheMouse) {
    Start([this](ModalSteps& steps) { Parties(steps, false); }, 4);
    if (HasFatalFailure()) return;
    PurchaseInto({"0001", "KS/1", QDate(2007, 4, 5), nullptr, "PAINT1L", 10, 100, "P1", "VAT 12.5%"});
    if (HasFatalFailure()) return;
    PurchaseInto({"0002", "KS/2", QDate(2007, 4, 6), nullptr, "PAINT1L", 10, 110, "P2", "VAT 12.5%"});
    if (HasFatalFailure()) return;
    const std::string cash = Rows("SELECT a.\"Accountcode\" FROM \"AccountMaster\" a JOIN \"CategoryMaster\" c"
                                  " ON c.\"Categorycode\" = a.\"Categorycode\" AND c.\"Subcategorycode\" ="
                                  " a.\"Subcategorycode\" WHERE c.\"Accounttype\" = 4")
                                 .front();
    const std::string walkIn = PartyCodeOf("Cash Customer");
    MouseCounter mice(mouseEvents_);
    ModalSteps steps;
    MenuByKeys(Qt::Key_T, {Qt::Key_S, Qt::Key_M});
    ASSERT_NE(Screen("frmStockOutward"), nullptr) << FocusText();
    DespatchHeaderByKeys("CM/1", "10/04/2007", QString::fromStdString(walkIn), QString::fromStdString(cash));
    if (HasFatalFailure()) return;
    GridModel& items = FocusedGrid()->Model();
    PaintLineByKeys(steps, "13", "150");
    if (HasFatalFailure()) return;
    TabOnToCell(socol::kStock, 1);
    if (HasFatalFailure()) return;
    ASSERT_EQ(items.Text(socol::kStock, 1), "LOT");
    // The lot window opens on the oldest lots drawn to the 13 tins: all of
    // P1 and 3 of P2. The clerk takes one tin more of P2 and one less of P1
    // by keys, and closes it by its letter.
    std::vector<std::string> offered;
    steps.On("frmLot", [&](QDialog& dialog) {
        Opened(dialog);
        auto* lots = dialog.findChild<GridView*>("ssLot");
        ASSERT_NE(lots, nullptr);
        for (int r = 1; r < lots->Model().MaxRows(); ++r)
            offered.push_back(lots->Model().Text(lotcol::kIssueLotNo, r) + " " +
                              FormatNumber(lots->Model().Value(lotcol::kQty, r), "0.00"));
        ASSERT_EQ(FocusedGrid(), lots) << FocusText();
        TabOnToCell(lotcol::kQty, 1);
        if (HasFatalFailure()) return;
        TypeKeys("9");
        TabOnToCell(lotcol::kQty, 2);
        if (HasFatalFailure()) return;
        TypeKeys("4");
        PressKey(Qt::Key_Tab);
        PressKey(Qt::Key_C, Qt::AltModifier);
        EXPECT_FALSE(dialog.isVisible()) << "the lot window stayed: " << prompt.LastMessage();
    });
    PressKey(Qt::Key_Space);
    BackToWindow();
    EXPECT_EQ(offered, (std::vector<std::string>{"P1 10.00", "P2 3.00"}));
    EXPECT_EQ(items.Text(socol::kView, 1), "A") << "the lots were not drawn";
    ExemptHeadByKeys(steps);
    if (HasFatalFailure()) return;
    prompt.Clear();
    prompt.QueueAnswer(Answer::Yes);  // the tax type differs from the buyer's
    PressKey(Qt::Key_K, Qt::AltModifier);
    EXPECT_NE(prompt.LastMessage().find("successfully"), std::string::npos) << prompt.LastMessage();
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(Screen("frmStockOutward"), nullptr) << "the saved memo did not close on Escape";
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
    std::printf("  the cash memo over two lots by keys: %d keys (%d of them characters typed), %d mouse events\n",
                keys_, typed_, mouseEvents_);
    EXPECT_EQ(mouseEvents_, 0);
    EXPECT_EQ(LotsLeft("PAINT1L"), (std::vector<std::string>{"P1 1.00", "P2 6.00"}));
}

// The manual's walk-in buyer: "Cash Customer" made once in the party master,
// a Buyer without an account of his own, who starts in the company's state
// (Maharashtra, given in the wizard) with its tax type, VAT; then a cash
// memo to him typed by keys, the cash account in its Buyer box (found in
// its list by "Cash") and the exempt head, and every question it asks answered by Enter alone. It is
// saved and posts to cash, as the printed cash book reads.
TEST_P(ExciseAndLotsJourneyTest, TheManualsCashCustomerBuysOnACashMemoSavedByEnterAtEveryQuestion) {
    Start(
        [this](ModalSteps& steps) {
            steps.On("frmParameter", [this](QDialog& step) {
                auto* state = Child<QComboBox>(step, "cmbState");
                ASSERT_GE(state->findText("Maharashtra"), 0);
                state->setCurrentIndex(state->findText("Maharashtra"));
                SettingsStep(step);
            });
            Parties(steps, true);
        },
        5);
    if (HasFatalFailure()) return;
    PurchaseInto({"0001", "KS/1", QDate(2007, 4, 5), nullptr, "PAINT1L", 10, 100, "P1", "VAT 12.5%"});
    if (HasFatalFailure()) return;

    {
        SCOPED_TRACE("the cash customer");
        Menu("mnuMParty");
        QWidget* explorer = Screen("frmParty");
        ASSERT_NE(explorer, nullptr);
        ClickNode(*Child<QTreeWidget>(*explorer, "tvw"), "Buyer", "Sales");
        if (HasFatalFailure()) return;
        std::string state, taxType;
        NewPartyInExplorer(*explorer, "New Buyer", [&](QDialog& master) {
            state = Child<QComboBox>(master, "cmbState")->currentText().toStdString();
            taxType = Child<QComboBox>(master, "cmbTaxType")->currentText().toStdString();
            auto* code = Child<QLineEdit>(master, "txtPartyCode");
            if (!code->isReadOnly() && code->text().isEmpty()) TypeAndLeave(master, "txtPartyCode", "BY0009");
            TypeAndLeave(master, "txtPartyName", "Cash Customer");
            Choose(*Child<QComboBox>(master, "cmbRegion"), "Others");
            auto* account = Child<QCheckBox>(master, "chkAddAccount");
            if (account->isChecked()) account->click();
            Click(master, "cmdOK");
        });
        EXPECT_EQ(state, "Maharashtra");
        EXPECT_EQ(taxType, "VAT");
        CloseMaster(*explorer);
    }
    const std::string walkIn = PartyCodeOf("Cash Customer");
    ASSERT_FALSE(walkIn.empty()) << prompt.LastMessage();
    EXPECT_EQ(Rows("SELECT COALESCE(\"AccountCode\", '') FROM \"PartyMaster\" WHERE \"PartyCode\" = ?", {walkIn}),
              std::vector<std::string>{""});
    const std::string cash = Rows("SELECT a.\"Accountcode\" FROM \"AccountMaster\" a JOIN \"CategoryMaster\" c"
                                  " ON c.\"Categorycode\" = a.\"Categorycode\" AND c.\"Subcategorycode\" ="
                                  " a.\"Subcategorycode\" WHERE c.\"Accounttype\" = 4")
                                 .front();
    const double before = ReadCashBookFile(ReadCashBankBook(QString::fromStdString(cash), "cash-book-before").file).closing;

    MouseCounter mice(mouseEvents_);
    ModalSteps steps;
    MenuByKeys(Qt::Key_T, {Qt::Key_S, Qt::Key_M});
    ASSERT_NE(Screen("frmStockOutward"), nullptr) << FocusText();
    // The cash account found in the Buyer box's list by "Cash" in Find What.
    std::vector<std::string> found;
    steps.On("frmExtLookup", [&](QDialog& lookup) {
        Opened(lookup);
        TypeKeys("Cash");
        PressKey(Qt::Key_Return);
        auto* list = lookup.findChild<QAbstractItemView*>("ssExtLookup");
        ASSERT_NE(list, nullptr);
        for (int r = 0; r < list->model()->rowCount(); ++r)
            found.push_back(list->model()->index(r, 0).data().toString().toStdString());
        PressKey(Qt::Key_Return);
    });
    DespatchHeaderByKeys("CM/1", "10/04/2007", QString::fromStdString(walkIn), {}, true);
    if (HasFatalFailure()) return;
    EXPECT_EQ(found, std::vector<std::string>{cash});
    PaintLineByKeys(steps, "3", "150");
    if (HasFatalFailure()) return;
    ExemptHeadByKeys(steps);
    if (HasFatalFailure()) return;
    prompt.Clear();
    PressKey(Qt::Key_K, Qt::AltModifier);  // OK; every question it asks takes its default button
    EXPECT_NE(prompt.LastMessage().find("successfully created"), std::string::npos) << prompt.LastMessage();
    bool asked = false;
    for (const auto& e : prompt.Entries())
        if (e.text.rfind("Tax Type selected for the invoice", 0) == 0) {
            asked = true;
            EXPECT_EQ(e.defaultAnswer, Answer::Yes);
        }
    EXPECT_TRUE(asked) << "the exempt head is not the buyer's own type, VAT: the question is asked";
    PressKey(Qt::Key_Escape);
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
    EXPECT_EQ(mouseEvents_, 0);

    // The memo's 3 tins at 150.00, exempt, reach the cash book as a receipt.
    const CashBookFigures book = ReadCashBookFile(ReadCashBankBook(QString::fromStdString(cash), "cash-book").file);
    bool listedMemo = false;
    for (const CashBookRow& r : book.rows) listedMemo = listedMemo || (r.voucher == "CM/1" && r.receipt == 450);
    EXPECT_TRUE(listedMemo) << book.file;
    Figure("the cash book after CM/1", "3 x 150.00, exempt", before + 450, book.closing);
}

TEST_P(ExciseAndLotsJourneyTest, AHalfTypedBillIsNeverDroppedWithoutTheUnsavedDataQuestion) {
    FirstRun();
    if (HasFatalFailure()) return;
    Menu("mnuTPInvoiceChallan");
    QWidget* screen = Screen("frmStockInward");
    ASSERT_NE(screen, nullptr);
    StartSuppliersReceipt(*screen, "0001", "KS/1");
    auto& lines = *Child<GridView>(*screen, "ssStkRcpt");
    TypeInCell(lines, ircol::kItemCode, 1, "BOLT10");
    TypeInCell(lines, ircol::kQty, 1, "100");
    for (QMdiSubWindow* sub : Current().window->MdiArea()->subWindowList())
        if (sub->widget() == screen) sub->showMaximized();
    QCoreApplication::processEvents();
    const auto typed = [&] { return lines.Model().Text(ircol::kItemCode, 1) + " " + lines.Model().Text(ircol::kQty, 1); };
    const std::string before = typed();
    ASSERT_EQ(before, "BOLT10 100.00");

    // Alt+M: the Master menu, not a button of the screen.
    lines.setFocus();
    QString opened;
    QTimer::singleShot(0, [&opened] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = menu->title();
            menu->close();
        }
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(opened.toStdString(), "&Master");
    EXPECT_EQ(screen->windowTitle().toStdString().find("[Modify]"), std::string::npos) << screen->windowTitle().toStdString();
    EXPECT_EQ(typed(), before);

    // Modify asks first: No keeps the bill, Yes drops it for Modify.
    const std::string question =
        "You may have unsaved data on the form 'Purchase Invoice cum Challan'. Do you wish to discard unsaved data?";
    prompt.Clear();
    prompt.QueueAnswer(Answer::No);
    Press(*screen, "cmdModify");
    EXPECT_EQ(prompt.LastMessage(), question);
    EXPECT_EQ(typed(), before) << "No dropped the typed bill";
    EXPECT_NE(screen->windowTitle().toStdString().find("[Add]"), std::string::npos) << screen->windowTitle().toStdString();
    prompt.Clear();
    prompt.QueueAnswer(Answer::Yes);
    Press(*screen, "cmdModify");
    EXPECT_EQ(prompt.LastMessage(), question);
    EXPECT_NE(screen->windowTitle().toStdString().find("[Modify]"), std::string::npos) << screen->windowTitle().toStdString();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM \"Stock\""), std::vector<std::string>{"0"});
    CloseMaster(*screen);
}

// Careless typing over the document screens' number cells and a despatch's
// date box, through the assembled program: each text is refused at OK in
// words naming the cell and why, stays as typed for the clerk to mend, and
// nothing is stored.
TEST_P(ExciseAndLotsJourneyTest, CarelessTypingIsRefusedInWordsAndNothingIsStored) {
    FirstRun();
    if (HasFatalFailure()) return;
    SwitchServicesOn();
    if (HasFatalFailure()) return;
    struct Cell {
        const char* menu;
        const char* screen;
        const char* grid;
        int col;
        const char* table;  // what a save would write
    } const cells[] = {
        {"mnuTPInvoiceChallan", "frmStockInward", "ssStkRcpt", ircol::kQty, "Stock"},
        {"mnuTPInvoiceChallan", "frmStockInward", "ssStkRcpt", ircol::kRate, "Stock"},
        {"mnuTStkGRNFresh", "frmStockInward", "ssStkRcpt", ircol::kQty, "Stock"},
        {"mnuTSChallan_cum_Invoice", "frmStockOutward", "ssStkDspth", socol::kQty, "Stock"},
        {"mnuTSChallan_cum_Invoice", "frmStockOutward", "ssStkDspth", socol::kRate, "Stock"},
        {"mnuTSCashMemo", "frmStockOutward", "ssStkDspth", socol::kDiscPct, "Stock"},
        {"mnuTSExciseInvoice", "frmStockOutward", "ssStkDspth", socol::kED, "Stock"},
        {"mnuTStkDC", "frmStockOutward", "ssStkDspth", socol::kQty, "Stock"},
        {"mnu_journal", "frmJournal", "ssjournal", jcol::kAmount, "JournalHeader"},
        {"mnuTSInvoice", "frmSales", "ssSales", sicol::kQty, "InvoiceHeader"},
        {"mnuTSInvoice", "frmSales", "ssSales", sicol::kRate, "InvoiceHeader"},
        {"mnuTSServicesInvoice", "frmServices", "ssServices", svcol::kQty, "InvoiceHeader"},
    };
    struct Careless {
        const char* typed;
        const char* why;
    } const texts[] = {
        {"4o0", "\"4o0\" is not a number"},
        {"1,200.50", "\"1,200.50\" is not a number: type it without commas, as 1200.50"},
        {"-50", "\"-50\" cannot be negative"},
    };
    int refused = 0;
    for (const Cell& c : cells) {
        for (const Careless& t : texts) {
            SCOPED_TRACE(std::string(c.menu) + " column " + std::to_string(c.col) + " '" + t.typed + "'");
            Menu(c.menu);
            QWidget* screen = Screen(c.screen);
            ASSERT_NE(screen, nullptr);
            Click(*screen, "cmdNew");
            auto* tabs = screen->findChild<QTabWidget*>();
            auto& grid = *Child<GridView>(*screen, c.grid);
            for (QWidget* w = &grid; tabs && w && w != screen; w = w->parentWidget())
                if (tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
            QCoreApplication::processEvents();
            TypeInCell(grid, c.col, 1, t.typed);
            const std::string heading = grid.Model().Text(c.col, 0);
            const std::string before = Rows(std::string("SELECT COUNT(*) FROM \"") + c.table + "\"").front();
            prompt.Clear();
            QTest::mouseClick(Child<QPushButton>(*screen, "cmdOK"), Qt::LeftButton);
            EXPECT_EQ(prompt.LastMessage(), heading + " in Row 1: " + t.why + ".");
            // Kept as typed; a number out of range shows at the cell's decimals.
            const std::string shown = grid.Model().Text(c.col, 1);
            EXPECT_TRUE(shown == t.typed || (PlainNumber(t.typed) && PlainNumber(shown) == PlainNumber(t.typed)))
                << "the typed text was not kept: " << shown;
            EXPECT_EQ(grid.Model().ActiveCol(), c.col);
            EXPECT_EQ(Rows(std::string("SELECT COUNT(*) FROM \"") + c.table + "\"").front(), before);
            ++refused;
            prompt.Clear();
            CancelAsked(*screen);
            if (HasFatalFailure()) return;
        }
    }
    // A despatch's date that cannot be: told as impossible, not as one
    // outside the year.
    for (const char* day : {"31/04/2007", "29/02/2008x"}) {
        SCOPED_TRACE(day);
        Menu("mnuTStkDC");
        QWidget* screen = Screen("frmStockOutward");
        ASSERT_NE(screen, nullptr);
        Click(*screen, "cmdNew");
        TypeAndLeave(*screen, "txtDocNo", "0001");
        TypeAndLeave(*screen, "txtDocDate", day);
        prompt.Clear();
        Click(*screen, "cmdOK");
        EXPECT_EQ(prompt.LastMessage(), "Material Despatch Date " + TypedDateRefusal(day) + ".");
        EXPECT_NE(prompt.LastMessage().find(std::string(day) == "31/04/2007" ? "April 2007 has 30 days" : "dd/mm/yyyy"),
                  std::string::npos);
        EXPECT_EQ(Child(*screen, "txtDocDate")->text().toStdString(), day);
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM \"Stock\""), std::vector<std::string>{"0"});
        prompt.Clear();
        CancelAsked(*screen);
    }
    std::printf("  careless typing refused in words: %d cells\n", refused);
}

JOURNEYS_ON_BOTH_ENGINES(ExciseAndLotsJourneyTest);

}  // namespace
}  // namespace veltrano::test
