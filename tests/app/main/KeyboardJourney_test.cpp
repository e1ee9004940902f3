// The clerk who works from the keyboard alone, through the program as main()
// assembles it, on both engines: every key goes where the keyboard is (the
// focused widget, or the menu or list that holds the keyboard while it is
// open), never to a control found by its name, so each step also proves
// that the focus reached the field it types into. The company is made by
// the first run's fixture steps; from the login on, no mouse event is sent.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <tuple>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/accounts/CategoryTree.h"
#include "app/accounts/CategoryTreeView.h"
#include "app/accounts/VoucherGrid.h"
#include "app/sales/ServicesRules.h"
#include "app/shell/BillAdjustment.h"
#include "app/purchase/PurchaseGrids.h"
#include "app/stock/StockInwardGrid.h"
#include "app/stock/StockOutwardGrid.h"
#include "platform/db/Dialect.h"
#include "platform/ui/KeyboardEntry.h"
#include "common/Numbers.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/KeyboardSteps.h"

namespace veltrano::test {
namespace {

class KeyboardJourneyTest : public KeyboardSteps<JourneyTest> {
protected:
    // A key pressed in the login or the chooser, which the start of the
    // program shows modally from inside its own handlers: handed straight to
    // the focused widget, as the window system hands it over, with nothing
    // else of the queue run in between (the banner behind goes once the
    // window opens).
    void DialogKey(Qt::Key key, const QString& text = {}) {
        ++keys_;
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr) << "nothing has the keyboard";
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(to, &press);
        if (QWidget* still = QApplication::focusWidget()) {
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
            QApplication::sendEvent(still, &release);
        }
    }
    void DialogType(const QString& text) {
        for (const QChar c : text) DialogKey(static_cast<Qt::Key>(c.toUpper().unicode()), QString(c));
    }
    // The window behind gets the keyboard back once a dialog closes, as the
    // window system gives it back (offscreen, nothing does).
    void BackToWindow(QWidget* behind = nullptr) {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        QWidget* to = behind ? behind->window() : window.data();
        to->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(to));
        QCoreApplication::processEvents();
    }
    // The name of the focused widget, for the messages of the checks.
    static std::string Focus() {
        QWidget* w = QApplication::focusWidget();
        if (!w) return "nothing";
        std::string path;
        for (; w; w = w->parentWidget()) {
            if (!w->objectName().isEmpty()) return w->objectName().toStdString() + path;
            path = "<" + std::string(w->metaObject()->className()) + ">";
        }
        return path;
    }

    // A new cash voucher by keys, Cash Bank's receipt or payment (`item`):
    // the date 10/04/2007, the cash account CA1 and `amount` in the header,
    // then the keyboard on the first line's account cell.
    void StartCashVoucher(Qt::Key item, const QString& amount) {
        MenuByKeys(Qt::Key_T, {Qt::Key_B, item});
        ASSERT_NE(Screen("zrcashbank"), nullptr) << Focus();
        PressKey(Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(FocusName(), "TxtDate");
        TypeKeys("10042007");
        PressKey(Qt::Key_Tab);  // the clearing number
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "txtaccount");
        TypeKeys("CA1");
        PressKey(Qt::Key_Tab);  // the account's balance
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "txtAmount");
        TypeKeys(amount);
        PressKey(Qt::Key_Tab);  // the narration
        PressKey(Qt::Key_Tab);
        TabOnToCell(vcol::kAccount, 1);
    }
    // A cash receipt of `amount` from the customer SD1 against `bills`, by
    // keys: each bill ticked in Bill Adjustment by Space on its row, the
    // dialog's OK by its access key (which the screen behind marks too);
    // the keyboard back in the voucher's lines, which name the bills.
    void ReceiptAgainstBills(ModalSteps& steps, const QString& amount, const std::vector<std::string>& bills) {
        StartCashVoucher(Qt::Key_R, amount);
        if (HasFatalFailure()) return;
        TypeKeys("SD1");
        TabOnToCell(vcol::kKind, 1);
        if (HasFatalFailure()) return;
        steps.On("zrcblookup", [this, bills](QDialog& dialog) {
            Opened(dialog);
            auto* list = dialog.findChild<GridView*>("SSCBLookup");
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < 5 && QApplication::focusWidget() != list; ++i) PressKey(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), list) << Focus();
            for (std::size_t b = 0; b < bills.size(); ++b) {
                EXPECT_EQ(list->Model().Text(BillAdjustment::kColBillNo, static_cast<int>(b) + 1), bills[b]);
                if (b > 0) PressKey(Qt::Key_Down);
                PressKey(Qt::Key_Space);
            }
            PressKey(Qt::Key_O, Qt::AltModifier);
            EXPECT_FALSE(dialog.isVisible()) << "Alt+O did not press the dialog's OK";
        });
        TypeKeys("S");
        PressKey(Qt::Key_Tab);
        BackToWindow();
        ASSERT_NE(FocusedGrid(), nullptr) << Focus();
        for (std::size_t b = 0; b < bills.size(); ++b)
            EXPECT_EQ(FocusedGrid()->Model().Text(vcol::kBillNo, static_cast<int>(b) + 1), bills[b]);
    }
    // Whether a line of `text` starts with `head` and ends with `tail`'s
    // figures, blanks between.
    static bool LineEndsWith(const std::string& text, const std::string& head, const std::vector<std::string>& tail) {
        for (const QString& line : QString::fromStdString(text).split('\n')) {
            const QStringList words = line.simplified().split(' ');
            if (words.size() < static_cast<int>(tail.size()) + 1 || words.front().toStdString() != head) continue;
            bool all = true;
            for (std::size_t i = 0; i < tail.size(); ++i)
                all = all && words[words.size() - static_cast<int>(tail.size()) + static_cast<int>(i)].toStdString() == tail[i];
            if (all) return true;
        }
        return false;
    }


    // ADMIN logs in and opens the company by keys alone. `steps` goes on
    // handing over the program's dialogs after the start: a second watcher
    // beside it would take them unseen.
    void LogInByKeys(ModalSteps& steps) {
        steps.On("frmWelcome", [this](QDialog&) {
            // The login remembers the last user and waits for his password.
            if (FocusName() == "txtUserID") {
                DialogType("ADMIN");
                DialogKey(Qt::Key_Tab);
            }
            EXPECT_EQ(FocusName(), "txtPassword") << Focus();
            DialogType(kAdminPassword);
            DialogKey(Qt::Key_Return);
        });
        steps.On("frmCompany", [this](QDialog&) {
            EXPECT_EQ(FocusName(), "lvwCompany") << Focus();
            DialogKey(Qt::Key_Return);
        });
        StartProgram(steps);
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
        ASSERT_TRUE(window->CompanyOpen()) << prompt.LastMessage();
    }

    // A goods receipt typed into the GRN (Fresh) screen just opened: numbered
    // `docNo`, dated 10/04/2007, from the supplier SP0001 into the main
    // godown on the challan `challan`, `qty` of `code`, saved by its OK
    // letter.
    void ReceiveByKeys(const char* docNo, const char* challan, const char* code, int qty) {
        ASSERT_NE(Screen("frmStockInward"), nullptr) << Focus();
        PressKey(Qt::Key_N, Qt::AltModifier);
        TypeKeys(docNo);
        PressKey(Qt::Key_Tab);
        TypeKeys("10042007");
        TabOnTo("txtConsigneeCode");
        if (HasFatalFailure()) return;
        TypeKeys("GD0001");
        PressKey(Qt::Key_Tab);
        TypeKeys("S");
        PressKey(Qt::Key_Tab);
        TypeKeys("SP0001");
        PressKey(Qt::Key_Tab);
        TypeKeys(challan);
        PressKey(Qt::Key_Tab);
        TypeKeys("10042007");
        PressKey(Qt::Key_G, Qt::AltModifier);  // Goto Items
        ASSERT_NE(FocusedGrid(), nullptr) << Focus();
        TypeKeys(code);
        TabOnToCell(ircol::kQty, 1);
        if (HasFatalFailure()) return;
        TypeKeys(QString::number(qty));
        PressKey(Qt::Key_Tab);
        const std::string saved = SaveByKeys();
        EXPECT_NE(saved.find("successfully created"), std::string::npos) << saved;
    }

    // A second product kept without lots, made in the fasteners' class on
    // the product master and its stock brought into the godown by a goods
    // receipt, so that an invoice can draw two items.
    void StockAFastener(const char* code, const char* description, int qty) {
        ModalSteps steps;
        MenuByKeys(Qt::Key_M, {Qt::Key_P, Qt::Key_M});
        ASSERT_NE(Screen("frmItemMaster"), nullptr) << Focus();
        PressKey(Qt::Key_N, Qt::AltModifier);
        PressKey(Qt::Key_Tab, Qt::ShiftModifier);
        auto* tree = qobject_cast<QTreeWidget*>(QApplication::focusWidget());
        ASSERT_NE(tree, nullptr) << Focus();
        PressKey(Qt::Key_End);
        for (int i = 0; i < 5 && tree->currentItem() && tree->currentItem()->text(0) != "Fasteners"; ++i)
            PressKey(Qt::Key_Up);
        ASSERT_TRUE(tree->currentItem() && tree->currentItem()->text(0) == "Fasteners");
        PressKey(Qt::Key_Tab);
        ASSERT_EQ(FocusName(), "txtItemCode");
        TypeKeys(code);
        PressKey(Qt::Key_Tab);
        ASSERT_EQ(FocusName(), "txtDescription");
        TypeKeys(description);
        PressKey(Qt::Key_Tab);
        ASSERT_EQ(FocusName(), "cmbCategory");
        TypeKeys("H");
        PressKey(Qt::Key_Tab);
        ASSERT_EQ(FocusName(), "cmbmeasurement");
        TypeKeys("N");
        prompt.QueueAnswer(Answer::Yes);  // on without the class's excise tariff
        SaveByKeys();
        ASSERT_EQ(Rows("SELECT m.\"UOM\", c.\"Description\" FROM \"ItemMaster\" m"
                       " JOIN \"ItemMasterClass\" c ON c.\"ICNo\" = m.\"ICNo\" WHERE m.\"ItemCode\" = ?",
                       {Value(std::string(code))}),
                  (std::vector<std::string>{"Nos|Fasteners"}))
            << prompt.LastMessage();
        CloseByEscape();  // just saved: nothing to ask

        MenuByKeys(Qt::Key_T, {Qt::Key_K, Qt::Key_G});
        ReceiveByKeys("0002", "NT/1", code, qty);
        if (HasFatalFailure()) return;
        EXPECT_EQ(Rows("SELECT i.\"Quantity\" FROM \"StockItem\" i WHERE i.\"ItemCode\" = ?",
                       {Value(std::string(code))}),
                  (std::vector<std::string>{std::to_string(qty)}));
        CloseByEscape();  // just saved: nothing to ask
    }

    // Enable Service Invoices ticked in the company's settings, whose
    // Services Invoice item is then in the Sales menu at once.
    void SwitchServicesOnByKeys(ModalSteps& steps) {
        SCOPED_TRACE("the company's settings");
        steps.On("Parameter", [this](QDialog& dialog) {
            Opened(dialog);
            auto* tree = dialog.findChild<QTreeWidget*>("tvwPar");
            ASSERT_NE(tree, nullptr);
            for (int i = 0; i < 5 && QApplication::focusWidget() != tree; ++i) PressKey(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), tree) << Focus();
            const auto atSales = [tree] {
                QTreeWidgetItem* node = tree->currentItem();
                return node && node->text(0) == "Sales" && node->parent() &&
                       node->parent()->text(0) == "Company Settings";
            };
            WalkTreeTo(*tree, atSales, 60);
            ASSERT_TRUE(atSales());
            TabOnTo("chkEnableSerInv");
            if (HasFatalFailure()) return;
            PressKey(Qt::Key_Space);
            EXPECT_TRUE(qobject_cast<QCheckBox*>(QApplication::focusWidget())->isChecked());
            PressKey(Qt::Key_O, Qt::AltModifier);
        });
        MenuByKeys(Qt::Key_O, {Qt::Key_P});
        BackToWindow();
        EXPECT_TRUE(window->MenuItem("mnuTSServicesInvoice")->isVisible());
    }

    struct ServiceLine {
        const char* particulars;
        const char* qty;
        const char* unit;  // its first letter picks it
        const char* rate;
        std::int64_t paise;
    };
    // A services invoice of SD1 dated 10/04/2007 typed from its menu item to
    // its close: the date typed, its number offered on leaving it, the
    // party, the lines along the grid (the particulars left by Tab, the unit
    // picked by its letter), the service tax head picked from the list OK's
    // refusal puts the keyboard on, and OK; the screen, just saved, closes
    // without a question. The keys it took.
    // With `partyByList` the party is picked from the list F4 opens in its
    // box (never the main window's F4, the company chooser).
    int TypeServicesInvoice(ModalSteps& steps, const std::vector<ServiceLine>& lines, const std::string& number,
                            bool partyByList = false) {
        const int before = keys_;
        MenuByKeys(Qt::Key_T, {Qt::Key_S, Qt::Key_S});
        EXPECT_NE(Screen("frmServices"), nullptr) << Focus();
        if (!Screen("frmServices")) return 0;
        PressKey(Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(FocusName(), "txtInvoiceNo");
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "txtInvoiceDate");
        TypeKeys("10042007");
        PressKey(Qt::Key_Tab);
        // Leaving the date offers the number, as a note's is offered.
        EXPECT_EQ(Screen("frmServices")->findChild<QLineEdit*>("txtInvoiceNo")->text().toStdString(), number);
        EXPECT_EQ(FocusName(), "cmbSalesAccount");
        TypeKeys("Sales");
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "txtaccount");
        if (partyByList) {
            steps.On("frmExtLookup", [this](QDialog& lookup) {
                Opened(lookup);
                EXPECT_EQ(FocusName(), "ssExtLookup");
                TypeKeys("Sharma");       // into "Find What", which looks in the names
                PressKey(Qt::Key_Return);  // Filter, and back on the list's first row
                PressKey(Qt::Key_Return);
            });
            PressKey(Qt::Key_F4);
            BackToWindow();
            EXPECT_TRUE(steps.Seen().size() > 0 && steps.Seen().back() == "frmExtLookup") << "F4 opened no list";
            EXPECT_EQ(Screen("frmServices")->findChild<QLineEdit*>("txtaccount")->text(), "SD1");
        } else {
            TypeKeys("SD1");
            // From the party Tab goes into the lines.
            PressKey(Qt::Key_Tab);
        }
        EXPECT_EQ(FocusName(), "ssServices");
        if (FocusName() != "ssServices") return 0;
        int row = 1;
        for (const ServiceLine& line : lines) {
            TabOnToCell(svcol::kParticulars, row);
            if (HasFatalFailure()) return 0;
            TypeKeys(line.particulars);
            PressKey(Qt::Key_Tab);
            EXPECT_EQ(FocusedGrid()->Model().ActiveCol(), svcol::kQty) << "Tab stayed in the particulars";
            TypeKeys(line.qty);
            PressKey(Qt::Key_Tab);
            TypeKeys(line.unit);
            PressKey(Qt::Key_Tab);
            TabOnToCell(svcol::kRate, row);
            if (HasFatalFailure()) return 0;
            TypeKeys(line.rate);
            PressKey(Qt::Key_Tab);
            ++row;
        }
        // OK without a tax head says so and puts the keyboard on the head's
        // list button, which Space opens.
        steps.On("frmExtLookup", [this](QDialog& lookup) {
            Opened(lookup);
            EXPECT_EQ(FocusName(), "ssExtLookup");  // the list has the keyboard
            TypeKeys("12.36");  // into "Find What"; the list looks in its rates first
            PressKey(Qt::Key_Return);  // Filter, and back on the list's first row
            EXPECT_EQ(FocusName(), "ssExtLookup");
            PressKey(Qt::Key_Return);
        });
        EXPECT_EQ(SaveByKeys(), "Please select a valid Sales / Service Tax");
        EXPECT_TRUE(FocusName() == "cmdlkupcode" && QApplication::focusWidget()->property("index").toInt() == 2)
            << Focus();
        PressKey(Qt::Key_Space);
        BackToWindow();
        const std::string saved = SaveByKeys();
        EXPECT_EQ(saved.rfind("Service Invoice # " + number + " dt 10/04/2007 successfully created", 0), 0u) << saved;
        CloseByEscape();
        return keys_ - before;
    }

    // The keys of a journey from `since` (keys_, typed_) on, with how many
    // of them were the characters of the values typed, as printed.
    std::string KeysSince(std::pair<int, int> since) const {
        return std::to_string(keys_ - since.first) + " (" + std::to_string(typed_ - since.second) +
               " of them the characters of the values typed)";
    }
    std::pair<int, int> Mark() const { return {keys_, typed_}; }
};

TEST_P(KeyboardJourneyTest, AClerkLogsInAndEntersTheDaysVouchersWithoutTheMouse) {
    FirstRun();
    if (HasFatalFailure()) return;
    {
        // The godown's stock, which the invoice draws, comes in by the
        // fixture's own steps.
        ModalSteps stocking;
        PurchaseBill(stocking);
        if (HasFatalFailure()) return;
        StockAFastener("NUT10", "Nut 10 mm", 200);
        if (HasFatalFailure()) return;
    }
    CloseProgram();

    MouseCounter mice(mouseEvents_);
    ModalSteps steps;
    LogInByKeys(steps);
    if (HasFatalFailure()) return;

    // What the clerk types, as signed amounts (debit positive) by account,
    // on top of what the fixture's purchase posted.
    std::map<std::string, std::int64_t> paise;
    for (Recordset r = g.gCompanyDb->Query("SELECT \"Accountno\", \"Amount\", \"Crdr\" FROM " +
                                               Dialect::QuoteIdentifier(Dialect(*g.gCompanyDb).PostingTable()),
                                           {});
         !r.Eof(); r.MoveNext()) {
        const std::int64_t amount = ToPaise(r.Field(1).DoubleOr(0));
        paise[r.Field(0).AsText()] += r.Field(2).BoolOr(false) ? -amount : amount;
    }
    {
        SCOPED_TRACE("the journal");
        MenuByKeys(Qt::Key_T, {Qt::Key_J});
        ASSERT_NE(Screen("frmJournal"), nullptr) << Focus();
        PressKey(Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(FocusName(), "TxtDate");
        TypeKeys("10042007");
        PressKey(Qt::Key_Tab);  // the narration
        PressKey(Qt::Key_Tab);  // the TDS box
        PressKey(Qt::Key_Tab);  // the lines
        int row = 1;
        for (const auto& [account, side, sign] : {std::tuple{"PU1", "Dr", 1}, std::tuple{"SC1", "Cr", -1}}) {
            TabOnToCell(jcol::kAccount, row);
            if (HasFatalFailure()) return;
            TypeKeys(account);
            TabOnToCell(jcol::kAmount, row);
            if (HasFatalFailure()) return;
            TypeKeys("1250.50");
            PressKey(Qt::Key_Tab);
            TypeKeys(side);
            PressKey(Qt::Key_Tab);
            paise[account] += sign * 125050;
            ++row;
        }
        // The entry row left empty: Tab along it stops where the clerk
        // types (the account's name, the bill and its pending amount are
        // the screen's), and from its side it leaves the grid.
        std::vector<int> stops;
        for (int i = 0; i < 10 && FocusedGrid(); ++i) {
            stops.push_back(FocusedGrid()->Model().ActiveCol());
            PressKey(Qt::Key_Tab);
        }
        EXPECT_EQ(stops, (std::vector<int>{jcol::kAccount, jcol::kKind, jcol::kNarration, jcol::kAmount, jcol::kCrDr}));
        EXPECT_EQ(FocusedGrid(), nullptr) << "Tab stayed in the grid";
        PressKey(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_NE(FocusedGrid(), nullptr) << "Shift+Tab did not go back into the grid: " << Focus();
        // Ctrl+Tab leaves the grid from any cell, for the screen's next control.
        PressKey(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(FocusedGrid(), nullptr) << "Ctrl+Tab stayed in the grid";
        EXPECT_TRUE(Screen("frmJournal")->isAncestorOf(QApplication::focusWidget())) << Focus();
        EXPECT_EQ(SaveByKeys(), "The Voucher No. Is : J4/001");
        CloseByEscape();
    }
    {
        SCOPED_TRACE("the cash receipt");
        StartCashVoucher(Qt::Key_R, "2000");
        if (HasFatalFailure()) return;
        // The "Tr." letters say what they mean where the clerk points.
        EXPECT_EQ(FocusedGrid()->model()->index(0, vcol::kKind - 1).data(Qt::ToolTipRole).toString(),
                  QString(kKindMeanings));
        TypeKeys("SD1");
        TabOnToCell(vcol::kAmount, 1);
        if (HasFatalFailure()) return;
        TypeKeys("2000");
        PressKey(Qt::Key_Tab);
        paise["CA1"] += 200000;
        paise["SD1"] -= 200000;
        EXPECT_EQ(SaveByKeys(), "The Voucher No. Is : C4/001");
        CloseByEscape();
    }
    {
        SCOPED_TRACE("the cash payment");
        StartCashVoucher(Qt::Key_P, "750.25");
        if (HasFatalFailure()) return;
        TypeKeys("SC1");
        TabOnToCell(vcol::kAmount, 1);
        if (HasFatalFailure()) return;
        TypeKeys("750.25");
        PressKey(Qt::Key_Tab);
        paise["CA1"] -= 75025;
        paise["SC1"] += 75025;
        EXPECT_EQ(SaveByKeys(), "The Voucher No. Is : C4/002");
        CloseByEscape();
    }
    std::string invoiceText;
    std::int64_t invoicePaise = 0;
    {
        SCOPED_TRACE("the challan cum invoice");
        // The program's own dialogs are handed to the clerk by the steps of
        // the start, the only ones watching the screen.
        MenuByKeys(Qt::Key_T, {Qt::Key_S, Qt::Key_C});
        ASSERT_NE(Screen("frmStockOutward"), nullptr) << Focus();
        PressKey(Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(FocusName(), "txtDocNo");
        TypeKeys("0001");
        TabOnTo("txtDocDate");
        if (HasFatalFailure()) return;
        TypeKeys("10/04/2007");
        TabOnTo("txtConsignorCode");
        if (HasFatalFailure()) return;
        TypeKeys("GD0001");
        TabOnTo("txtConsigneeCode");
        if (HasFatalFailure()) return;
        TypeKeys("BY0001");
        TabOnTo("txtaccount");
        if (HasFatalFailure()) return;
        TypeKeys("SD1");
        TabOnTo("cmbSalesAccount");
        if (HasFatalFailure()) return;
        TypeKeys("Sales");
        // The entries are the title padded to 50, then the code.
        auto* salesBox = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(salesBox, nullptr) << Focus();
        const std::string salesAccount = salesBox->currentText().mid(50).trimmed().toStdString();
        ASSERT_FALSE(salesAccount.empty()) << salesBox->currentText().toStdString();
        // Goto Items: the grid's item cell of the first line.
        PressKey(Qt::Key_G, Qt::AltModifier);
        ASSERT_NE(FocusedGrid(), nullptr) << Focus();
        GridModel& items = FocusedGrid()->Model();
        ASSERT_EQ(items.ActiveCol(), socol::kItemCode);
        // Each item is found in the lookup Insert opens: its code's
        // beginning typed and filtered by Enter, then Down into the list and
        // Enter.
        const auto pickItem = [&](const char* typed) {
            steps.On("frmItemLkUp", [this, typed](QDialog& lookup) {
                Opened(lookup);
                TypeKeys(typed);
                PressKey(Qt::Key_Return);  // Filter, while the box has the keyboard
                PressKey(Qt::Key_Down);
                PressKey(Qt::Key_Return);
            });
            PressKey(Qt::Key_Insert);
            BackToWindow();
        };
        struct Line {
            const char* typed;
            const char* code;
            const char* qty;
            const char* rate;
            std::int64_t paise;
        };
        const std::vector<Line> lines = {{"BOLT", "BOLT10", "40", "150", 40 * 15000},
                                         {"NUT", "NUT10", "120", "2.50", 120 * 250}};
        int row = 1;
        for (const Line& line : lines) {
            TabOnToCell(socol::kItemCode, row);
            if (HasFatalFailure()) return;
            pickItem(line.typed);
            ASSERT_EQ(items.Text(socol::kItemCode, row), line.code) << Focus();
            TabOnToCell(socol::kQty, row);
            if (HasFatalFailure()) return;
            TypeKeys(line.qty);
            TabOnToCell(socol::kRate, row);
            if (HasFatalFailure()) return;
            TypeKeys(line.rate);
            PressKey(Qt::Key_Tab);
            // The stock cell is no stop of Tab: the arrows reach it once
            // Escape has closed the cell Tab opened, and Space allocates the
            // line from the godown.
            if (QApplication::focusWidget() != FocusedGrid()) PressKey(Qt::Key_Escape);
            ASSERT_EQ(QApplication::focusWidget(), FocusedGrid()) << Focus();
            for (int i = 0; i < 12 && items.ActiveCol() != socol::kStock; ++i)
                PressKey(items.ActiveCol() < socol::kStock ? Qt::Key_Right : Qt::Key_Left);
            ASSERT_EQ(items.ActiveCol(), socol::kStock) << Focus();
            PressKey(Qt::Key_Space);
            EXPECT_EQ(items.Text(socol::kView, row), "A") << "the stock of " << line.code << " was not allocated";
            invoicePaise += line.paise;
            ++row;
        }
        // The tax head: OK without one says so and puts the keyboard on the
        // tax head's lookup button of the Charges page, which Space opens.
        steps.On("frmExtLookup", [this](QDialog& lookup) {
            Opened(lookup);
            EXPECT_EQ(FocusName(), "ssExtLookup");  // the list has the keyboard
            TypeKeys("Tax Exempt");  // typing on the list goes into "Find What"
            EXPECT_EQ(FocusName(), "txtFindWhat");
            PressKey(Qt::Key_Return);  // Filter, and back on the list's first row
            EXPECT_EQ(FocusName(), "ssExtLookup");
            PressKey(Qt::Key_Return);
        });
        EXPECT_EQ(SaveByKeys(), "Please select a valid Sales Tax");
        auto* taxLookup = qobject_cast<QPushButton*>(QApplication::focusWidget());
        ASSERT_TRUE(taxLookup && taxLookup->objectName() == "cmdlkupcode(2)")
            << Focus();
        PressKey(Qt::Key_Space);
        BackToWindow();
        // Save & Print with Preview, both turned by their keys.
        PressKey(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        PressKey(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(window->SaveAndPrintPressed());
        EXPECT_TRUE(window->PreviewPressed());
        const std::string pdf = (folder.Path() / "invoice.pdf").string();
        const auto saveAs = [this, &pdf](QDialog& files) {
            Opened(files);
            // The name box has the keyboard; PDF is the first file type.
            TypeKeys(QString::fromStdString(pdf));
            PressKey(Qt::Key_Return);
        };
        steps.On("QFileDialog", saveAs);
        steps.On("", saveAs);
        // The stationery is listed even when there is one layout: Enter takes it.
        steps.On("frmStationeryLookup", [this](QDialog& lookup) {
            Opened(lookup);
            PressKey(Qt::Key_Return);
        });
        // The customer's tax type is not the exempt head's: told Yes.
        prompt.Clear();
        prompt.QueueAnswer(Answer::Yes);
        PressKey(Qt::Key_K, Qt::AltModifier);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        QWidget* viewer = ShownViewer();
        ASSERT_NE(viewer, nullptr) << "the invoice was not shown; " << prompt.LastMessage();
        BackToWindow(viewer);  // the viewer opens in front, with the keyboard
        TabOnTo("cmdExport");
        if (HasFatalFailure()) return;
        PressKey(Qt::Key_Space);
        BackToWindow(viewer);
        invoiceText = PdfText(pdf);
        PressKey(Qt::Key_Escape);
        BackToWindow();
        EXPECT_EQ(ShownViewer(), nullptr) << "Escape left the viewer";
        PressKey(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        PressKey(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(window->SaveAndPrintPressed());
        EXPECT_FALSE(window->PreviewPressed());
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
        const std::string total = FormatNumber(FromPaise(invoicePaise), "0.00");
        for (const std::string& text : {std::string("Sharma Stores"), std::string("BOLT10"), std::string("NUT10"), total})
            EXPECT_NE(invoiceText.find(text), std::string::npos) << text << " is not on the invoice:\n" << invoiceText;
        paise["SD1"] += invoicePaise;
        paise[salesAccount] -= invoicePaise;
        // Just saved, though still in New: Escape closes without a question.
        CloseByEscape();
    }
    {
        SCOPED_TRACE("the receipt against the invoice");
        const std::string invoiceTotal = FormatNumber(FromPaise(invoicePaise), "0.00");
        ReceiptAgainstBills(steps, QString::fromStdString(invoiceTotal), {"0001"});
        if (HasFatalFailure()) return;
        EXPECT_EQ(FocusedGrid()->Model().Text(vcol::kAmount, 1), invoiceTotal);
        paise["CA1"] += invoicePaise;
        paise["SD1"] -= invoicePaise;
        EXPECT_EQ(SaveByKeys(), "The Voucher No. Is : C4/003");
        EXPECT_EQ(Rows("SELECT \"AmountReceived\" FROM \"InvoiceHeader\""),
                  (std::vector<std::string>{std::to_string(invoicePaise / 100)}));
        CloseByEscape();
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
    }
    std::string trialBalance;
    {
        SCOPED_TRACE("the trial balance");
        MenuByKeys(Qt::Key_R, {Qt::Key_F, Qt::Key_T});
        ASSERT_NE(Screen("Ledger"), nullptr) << Focus();
        PressKey(Qt::Key_S, Qt::AltModifier);  // Select All
        // The screen's letters win over the menu titles' while it has the
        // keyboard: Alt+T is "&Trial Bal." though the Transaction menu marks
        // T, and pressed again goes on to the File Type list, whose caption
        // marks T too; Alt+F is "&File", not the File menu.
        PressKey(Qt::Key_T, Qt::AltModifier);
        EXPECT_EQ(FocusName(), "cmdledger");
        PressKey(Qt::Key_T, Qt::AltModifier);
        EXPECT_EQ(FocusName(), "cmbtofile");
        TypeKeys("Portable");
        const std::string pdf = (folder.Path() / "trial-balance.pdf").string();
        prompt.QueueFile(pdf);
        PressKey(Qt::Key_F, Qt::AltModifier);  // &File
        trialBalance = PdfText(pdf);
        PressKey(Qt::Key_Escape);
    }
    std::cout << "keys pressed: " << keys_ << "\n";
    EXPECT_EQ(mouseEvents_, 0) << "a mouse event reached the program";

    // The trial balance the clerk reads: each account closes on its opening
    // and what was typed, and the closing columns' totals are the sums of
    // those closings, on each side.
    for (Recordset r = g.gCompanyDb->Query(
             "SELECT \"Accountcode\", \"Openingbal\", \"Obcrdr\" FROM \"AccountMaster\"", {});
         !r.Eof(); r.MoveNext()) {
        const std::int64_t opening = ToPaise(r.Field(1).DoubleOr(0));
        if (opening != 0) paise[r.Field(0).AsText()] += r.Field(2).BoolOr(false) ? -opening : opening;
    }
    std::int64_t debits = 0, credits = 0;
    for (const auto& [account, amount] : paise) {
        (amount > 0 ? debits : credits) += std::llabs(amount);
        const std::string dr = FormatNumber(FromPaise(amount > 0 ? amount : 0), "0.00");
        const std::string cr = FormatNumber(FromPaise(amount < 0 ? -amount : 0), "0.00");
        EXPECT_TRUE(LineEndsWith(trialBalance, account, {dr, cr}))
            << account << " does not close on " << dr << " Dr / " << cr << " Cr:\n" << trialBalance;
    }
    EXPECT_EQ(debits, credits);
    const std::string total = FormatNumber(FromPaise(debits), "0.00");
    EXPECT_TRUE(LineEndsWith(trialBalance, "Total", {total, total})) << trialBalance;
}

// After the wizard the company's own product, one the templates did not
// bring, is added on the product master and its opening quantity received
// by a goods receipt dated the opening date, and the stock's value typed as
// the opening balance of the trading account's opening stock, all by keys;
// the trial balance then shows that value and the stock viewer the
// quantity typed.
TEST_P(KeyboardJourneyTest, AProductAddedByHandGetsItsOpeningStockFromTheKeyboard) {
    constexpr int kOpeningQty = 25;
    constexpr std::int64_t kOpeningRatePaise = 4240;
    FirstRun();
    if (HasFatalFailure()) return;
    CloseProgram();
    MouseCounter mice(mouseEvents_);
    {
        // This journey's dialogs are handed over by watchers of its own.
        ModalSteps login;
        LogInByKeys(login);
    }
    if (HasFatalFailure()) return;
    QString chosenClass;
    {
        SCOPED_TRACE("the product master");
        MenuByKeys(Qt::Key_M, {Qt::Key_P, Qt::Key_M});
        ASSERT_NE(Screen("frmItemMaster"), nullptr) << Focus();
        PressKey(Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(FocusName(), "txtItemCode");
        // The class: the tree before the code, its last node reached by End;
        // the class's path shows beside it as a click would show it.
        PressKey(Qt::Key_Tab, Qt::ShiftModifier);
        auto* tree = qobject_cast<QTreeWidget*>(QApplication::focusWidget());
        ASSERT_NE(tree, nullptr) << Focus();
        PressKey(Qt::Key_End);
        ASSERT_NE(tree->currentItem(), nullptr);
        chosenClass = tree->currentItem()->text(0);
        EXPECT_EQ(Screen("frmItemMaster")->findChild<QLabel*>("lblItemClass")->text(), chosenClass);
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "txtItemCode");
        TypeKeys("own1");
        PressKey(Qt::Key_Tab);  // from the code straight to the name
        EXPECT_EQ(FocusName(), "txtDescription");
        TypeKeys("Own brand primer");
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "cmbCategory");
        TypeKeys("P");
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "cmbmeasurement");
        TypeKeys("L");
        prompt.QueueAnswer(Answer::Yes);  // on without the class's excise tariff
        SaveByKeys();
        EXPECT_EQ(Rows("SELECT m.\"ItemDesc\", c.\"Description\", m.\"UOM\", a.\"AttributeValue\" FROM \"ItemMaster\" m"
                       " JOIN \"ItemMasterClass\" c ON c.\"ICNo\" = m.\"ICNo\""
                       " JOIN \"AttributeDtls\" a ON a.\"AttributeNo\" = m.\"AttributeNo\" WHERE m.\"ItemCode\" = 'OWN1'"),
                  (std::vector<std::string>{"Own brand primer|" + chosenClass.toStdString() + "|Ltr|Paints"}))
            << prompt.LastMessage();
        // Just saved, though still in New: Escape closes without a question.
        CloseByEscape();
    }
    {
        SCOPED_TRACE("the goods receipt");
        MenuByKeys(Qt::Key_T, {Qt::Key_K, Qt::Key_G});
        ASSERT_NE(Screen("frmStockInward"), nullptr) << Focus();
        PressKey(Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(FocusName(), "txtDocNo");
        TypeKeys("0001");
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "txtDocDate");
        TypeKeys("01042007");
        TabOnTo("txtConsigneeCode");
        if (HasFatalFailure()) return;
        TypeKeys("GD0001");
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "cmbConsignor");
        TypeKeys("S");
        EXPECT_EQ(qobject_cast<QComboBox*>(QApplication::focusWidget())->currentText(), "Supplier");
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "txtConsignorCode");
        TypeKeys("SP0001");
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "txtChallanNo");
        TypeKeys("OP/1");
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "txtChallanDate");
        TypeKeys("01042007");
        PressKey(Qt::Key_G, Qt::AltModifier);  // Goto Items
        auto* grid = FocusedGrid();
        ASSERT_NE(grid, nullptr) << Focus();
        EXPECT_EQ(grid->Model().ActiveCol(), ircol::kItemCode);
        // Insert in the item cell: the lookup finds the product by the
        // beginning of its code, Down takes the keyboard into its list and
        // Enter picks it.
        ModalSteps steps;
        steps.On("frmItemLkUp", [this](QDialog&) {
            EXPECT_EQ(FocusName(), "txtFindWhat") << Focus();
            DialogType("OWN1");
            DialogKey(Qt::Key_Return);
            DialogKey(Qt::Key_Down);
            EXPECT_EQ(FocusName(), "ssItems") << Focus();
            DialogKey(Qt::Key_Return);
        });
        PressKey(Qt::Key_Insert);
        for (int i = 0; i < 20 && steps.Seen().empty(); ++i) QTest::qWait(10);
        QCoreApplication::processEvents();
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"frmItemLkUp"});
        EXPECT_EQ(grid->Model().Text(ircol::kItemCode, 1), "OWN1");
        ASSERT_EQ(FocusedGrid(), grid) << "the grid did not get the keyboard back: " << Focus();
        TabOnToCell(ircol::kQty, 1);
        if (HasFatalFailure()) return;
        TypeKeys(QString::number(kOpeningQty));
        PressKey(Qt::Key_Tab);
        // The class keeps its stock by lots: one lot, its number typed.
        TabOnToCell(ircol::kLotType, 1);
        if (HasFatalFailure()) return;
        TypeKeys("O");
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(grid->Model().Text(ircol::kLotType, 1), "One");
        EXPECT_EQ(grid->Model().ActiveCol(), ircol::kLotNo);
        TypeKeys("OP1");
        PressKey(Qt::Key_Tab);  // on into the entry row, left empty
        EXPECT_EQ(SaveByKeys(), "Challan No.: OP/1 dated 01/04/2007\r\n\r\nGRN (Fresh) # 0001 successfully created");
        EXPECT_EQ(Rows("SELECT s.\"DocType\", s.\"Consignor\", s.\"Consignee\", i.\"ItemCode\", i.\"Quantity\""
                       " FROM \"Stock\" s JOIN \"StockItem\" i ON i.\"StockId\" = s.\"StockID\""),
                  (std::vector<std::string>{"11|SP0001|GD0001|OWN1|" + std::to_string(kOpeningQty)}));
        CloseByEscape();  // just saved: nothing to ask
    }
    // The stock's value as the clerk reckons it: the quantity at its rate.
    const std::int64_t valuePaise = kOpeningQty * kOpeningRatePaise;
    const std::string value = FormatNumber(FromPaise(valuePaise), "0.00");
    {
        SCOPED_TRACE("the opening stock's value");
        MenuByKeys(Qt::Key_M, {Qt::Key_A});
        QWidget* accounts = Screen("zraccountmaster");
        ASSERT_NE(accounts, nullptr) << Focus();
        auto* tree = accounts->findChild<CategoryTreeView*>("tvwCategoryMaster");
        ASSERT_NE(tree, nullptr);
        // The trading account's opening stock, reached in the tree by the
        // arrows: Right opens a node, Down goes on.
        TabOnTo("tvwCategoryMaster");
        if (HasFatalFailure()) return;
        const auto atOpeningStock = [tree] {
            const std::string key = tree->SelectedKey();
            return LevelOfKey(key) == NodeLevel::SubCategory && CategoryCodeFromKey(key) == "TR" &&
                   GetCodeFromKey(key) == "OP";
        };
        WalkTreeTo(*tree, atOpeningStock, 200);
        ASSERT_TRUE(atOpeningStock()) << tree->SelectedKey();
        PressKey(Qt::Key_Y, Qt::AltModifier);  // Modif&y: Alt+M is the Master menu's
        EXPECT_EQ(FocusName(), "txtCode");
        TypeKeys("op1");
        TabOnTo("txtopeningbalance");
        if (HasFatalFailure()) return;
        EXPECT_EQ(accounts->findChild<QLineEdit*>("txtAccountTitle")->text(), "Opening Stock");
        TypeKeys(QString::fromStdString(value));
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "cmbCrDr");
        TypeKeys("D");
        prompt.QueueAnswer(Answer::Yes);  // a debit where the trading account's opening stock stands
        SaveByKeys();
        Recordset op1 = g.gCompanyDb->Query(
            "SELECT \"Openingbal\", \"Obcrdr\" FROM \"AccountMaster\" WHERE \"Accountcode\" = 'OP1'", {});
        ASSERT_FALSE(op1.Eof());
        EXPECT_EQ(ToPaise(op1.Field(0).DoubleOr(0)), valuePaise) << prompt.LastMessage();
        EXPECT_FALSE(op1.Field(1).BoolOr(true)) << "the opening stock's balance is not a debit";
        // Just saved, though still in Modify: Escape closes without a question.
        CloseByEscape();
    }
    {
        SCOPED_TRACE("the trial balance");
        MenuByKeys(Qt::Key_R, {Qt::Key_F, Qt::Key_T});
        ASSERT_NE(Screen("Ledger"), nullptr) << Focus();
        PressKey(Qt::Key_S, Qt::AltModifier);  // Select All
        PressKey(Qt::Key_T, Qt::AltModifier);  // &Trial Bal.
        PressKey(Qt::Key_T, Qt::AltModifier);  // File &Type
        EXPECT_EQ(FocusName(), "cmbtofile");
        TypeKeys("Portable");
        const std::string pdf = (folder.Path() / "opening-trial-balance.pdf").string();
        prompt.QueueFile(pdf);
        PressKey(Qt::Key_F, Qt::AltModifier);  // &File
        const std::string trialBalance = PdfText(pdf);
        PressKey(Qt::Key_Escape);
        // Nothing but the opening has reached the opening stock.
        EXPECT_TRUE(LineEndsWith(trialBalance, "OP1", {value, "0.00"})) << trialBalance;
    }
    {
        SCOPED_TRACE("the stock viewer");
        MenuByKeys(Qt::Key_R, {Qt::Key_K, Qt::Key_V});
        QWidget* viewer = Screen("frmStockView");
        ASSERT_NE(viewer, nullptr) << Focus();
        // The product's class, reached in the tree by the arrows.
        TabOnTo("tvw");
        if (HasFatalFailure()) return;
        auto* tree = qobject_cast<QTreeWidget*>(QApplication::focusWidget());
        ASSERT_NE(tree, nullptr) << Focus();
        for (int i = 0; i < 5 && tree->currentItem() && tree->currentItem()->text(0) != chosenClass; ++i)
            PressKey(Qt::Key_Down);
        ASSERT_EQ(tree->currentItem()->text(0), chosenClass);
        PressKey(Qt::Key_S, Qt::AltModifier);  // Refresh
        // The product's line reads the quantity received.
        auto* list = viewer->findChild<QTableWidget*>("lvw");
        ASSERT_NE(list, nullptr);
        std::vector<std::string> shown;
        for (int r = 0; r < list->rowCount(); ++r) {
            std::string line;
            for (int c : {0, 2, 3}) line += (list->item(r, c) ? list->item(r, c)->text().toStdString() : "") + "|";
            shown.push_back(line);
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"OWN1|Ltr|" + std::to_string(kOpeningQty) + "|",
                                                   "Total||" + std::to_string(kOpeningQty) + "|"}));
    }
    std::cout << "keys pressed: " << keys_ << "\n";
    EXPECT_EQ(mouseEvents_, 0) << "a mouse event reached the program";
}

// A services firm's clerk by keys alone: Enable Service Invoices ticked in
// the company's settings, whose Services Invoice item is then in the Sales
// menu at once; the invoice's date typed, its number offered on leaving
// it, the party, two lines typed along the grid (the particulars left by
// Tab, the unit picked by its letter), the service tax head picked from the
// list OK's refusal puts the keyboard on, and OK; the screen, just saved,
// closes without a question.
TEST_P(KeyboardJourneyTest, AServicesInvoiceIsTypedWithoutTheMouse) {
    FirstRun();
    if (HasFatalFailure()) return;
    CloseProgram();
    MouseCounter mice(mouseEvents_);
    ModalSteps steps;
    LogInByKeys(steps);
    if (HasFatalFailure()) return;
    SwitchServicesOnByKeys(steps);
    if (HasFatalFailure()) return;
    const std::vector<ServiceLine> lines = {{"Design of the shop floor", "2", "H", "1500", 300000},
                                            {"Site survey", "1", "J", "4000", 400000}};
    std::int64_t totalPaise = 0;
    for (const ServiceLine& line : lines) totalPaise += line.paise;
    std::string invoiceKeys;
    {
        SCOPED_TRACE("the services invoice");
        const auto since = Mark();
        TypeServicesInvoice(steps, lines, "0001");
        if (HasFailure()) return;
        invoiceKeys = KeysSince(since);
    }
    EXPECT_EQ(Rows("SELECT \"InvoiceType\", \"PartyCode\", \"SubTotal\", \"SalesTaxId\", \"SalesTaxRate\""
                   " FROM \"InvoiceHeader\""),
              (std::vector<std::string>{"45|SD1|" + FormatNumber(FromPaise(totalPaise), "0") + "|ST01|" +
                                        FormatNumber(FromPaise(totalPaise) * 0.1236, "0.##")}));
    EXPECT_EQ(Rows("SELECT \"Particulars\", \"Quantity\", \"UOM\", \"Rate\" FROM \"InvoiceServices\""
                   " ORDER BY \"ServicesID\""),
              (std::vector<std::string>{"Design of the shop floor|2|Hrs|1500", "Site survey|1|Job|4000"}));
    std::cout << "keys pressed: " << keys_ << " (the services invoice, from its menu to its close: " << invoiceKeys
              << ")\n";
    EXPECT_EQ(mouseEvents_, 0) << "a mouse event reached the program";
}

// A services office by keys alone, each journey counted from its menu item:
// two services invoices (the second's party picked from the list F4 opens),
// a receipt against both bills (ticked by Space in
// Bill Adjustment), an excise tariff added on General Masters through the
// list's context menu opened by Shift+F10, and the Window menu listing the
// screens left open, each by its digit, no two items sharing a letter.
TEST_P(KeyboardJourneyTest, ABillsReceiptATariffAndTheWindowMenuWithoutTheMouse) {
    FirstRun();
    if (HasFatalFailure()) return;
    CloseProgram();
    MouseCounter mice(mouseEvents_);
    ModalSteps steps;
    LogInByKeys(steps);
    if (HasFatalFailure()) return;
    SwitchServicesOnByKeys(steps);
    if (HasFatalFailure()) return;
    std::map<std::string, std::string> counted;
    {
        SCOPED_TRACE("the two bills");
        const auto since = Mark();
        TypeServicesInvoice(steps, {{"Design of the shop floor", "2", "H", "1500", 300000},
                                        {"Site survey", "1", "J", "4000", 400000}},
                                "0001");
        if (HasFailure()) return;
        counted["services invoice of two lines"] = KeysSince(since);
        TypeServicesInvoice(steps, {{"Inspection visit", "1", "J", "2500", 250000}}, "0002", true);
        if (HasFailure()) return;
    }
    std::int64_t billsPaise = 0;
    for (const std::string& total : Rows("SELECT \"Total\" FROM \"InvoiceHeader\""))
        billsPaise += ToPaise(Val(total));
    {
        SCOPED_TRACE("the receipt against two bills");
        const auto since = Mark();
        // Each bill ticked by Space on its row, wherever the cursor stands in it.
        ReceiptAgainstBills(steps, QString::fromStdString(FormatNumber(FromPaise(billsPaise), "0.00")),
                            {"0001", "0002"});
        if (HasFatalFailure()) return;
        const std::string saved = SaveByKeys();
        EXPECT_EQ(saved.rfind("The Voucher No. Is : ", 0), 0u) << saved;
        EXPECT_EQ(Rows("SELECT \"InvoiceNo\" FROM \"InvoiceHeader\" WHERE \"AmountReceived\" = \"Total\""
                       " ORDER BY \"InvoiceNo\""),
                  (std::vector<std::string>{"0001", "0002"}));
        CloseByEscape();
        counted["receipt against two bills"] = KeysSince(since);
    }
    {
        SCOPED_TRACE("the excise tariff");
        const auto since = Mark();
        MenuByKeys(Qt::Key_M, {Qt::Key_G});
        QWidget* masters = Screen("frmAttributesMaster");
        ASSERT_NE(masters, nullptr) << Focus();
        TabOnTo("tvw");
        if (HasFatalFailure()) return;
        auto* tree = qobject_cast<QTreeWidget*>(QApplication::focusWidget());
        ASSERT_NE(tree, nullptr) << Focus();
        WalkTreeTo(*tree, [tree] { return tree->currentItem() && tree->currentItem()->text(0) == "Excise"; }, 60);
        ASSERT_TRUE(tree->currentItem() && tree->currentItem()->text(0) == "Excise");
        TabOnTo("lvw");
        if (HasFatalFailure()) return;
        steps.On("frmExcise", [this](QDialog& tariff) {
            Opened(tariff);
            EXPECT_EQ(FocusName(), "txtExTariffHeading");
            for (const char* typed : {"7318", "Bolts and nuts of iron or steel", "12", "2"}) {
                TypeKeys(typed);
                PressKey(Qt::Key_Tab);
            }
            EXPECT_EQ(FocusName(), "txtSHEduCessPercent");
            TypeKeys("1");
            PressKey(Qt::Key_K, Qt::AltModifier);
        });
        std::vector<std::string> offered;
        WhenMenuOpens([this, &offered](QMenu& menu) {
            for (QAction* a : menu.actions())
                if (a->isVisible() && !a->isSeparator()) offered.push_back(a->text().toStdString());
            PressKey(Qt::Key_N);  // New Excise, by its first letter
        });
        PressKey(Qt::Key_F10, Qt::ShiftModifier);
        BackToWindow();
        EXPECT_EQ(offered, (std::vector<std::string>{"New Excise", "Edit Excise", "Delete Excise", "View Excise"}));
        EXPECT_EQ(Rows("SELECT \"ExTariffDesc\", \"ExDutyPercent\", \"ExDutyEduCess\", \"SHEduCessPercent\""
                       " FROM \"ExciseMaster\" WHERE \"ExTariffHeading\" = '7318'"),
                  (std::vector<std::string>{"Bolts and nuts of iron or steel|12|2|1"}))
            << prompt.LastMessage();
        counted["General Masters tariff"] = KeysSince(since);
    }
    {
        SCOPED_TRACE("the Window menu");
        MenuByKeys(Qt::Key_T, {Qt::Key_J});
        ASSERT_NE(Screen("frmJournal"), nullptr) << Focus();
        const QList<QMdiSubWindow*> open = window->MdiArea()->subWindowList();
        ASSERT_EQ(open.size(), 2);
        PressKey(Qt::Key_W, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu && menu->objectName() == "mnu_window") << Focus();
        std::vector<std::string> listed;
        std::map<char32_t, std::string> letters;
        for (QAction* a : menu->actions()) {
            if (!a->isVisible() || a->isSeparator()) continue;
            const char32_t letter = CaptionMnemonic(a->text());
            EXPECT_NE(letter, 0u) << a->text().toStdString() << " has no access key";
            const auto [at, fresh] = letters.emplace(letter, a->text().toStdString());
            EXPECT_TRUE(fresh) << a->text().toStdString() << " shares its letter with " << at->second;
            if (a->objectName().startsWith("mnu_windowlist")) listed.push_back(a->text().toStdString());
        }
        EXPECT_EQ(listed, (std::vector<std::string>{"&1 " + open[0]->widget()->windowTitle().toStdString(),
                                                    "&2 " + open[1]->widget()->windowTitle().toStdString()}));
        PressKey(Qt::Key_1);
        EXPECT_EQ(window->MdiArea()->activeSubWindow(), open[0]);
        EXPECT_TRUE(open[0]->widget()->isAncestorOf(QApplication::focusWidget())) << Focus();
    }
    for (const auto& [journey, keys] : counted) std::cout << "keys for the " << journey << ": " << keys << "\n";
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
    EXPECT_EQ(mouseEvents_, 0) << "a mouse event reached the program";
}

// The screen in front owns its access letters, whatever the menu bar's
// titles and whatever screens stand behind it, all by keys: Product
// Classification's letters, the journal's Alt+R with the narration typed
// after it (read back from the saved voucher), a goods receipt and the
// supplier's bill over it saved by Alt+K with Party Master open behind
// them; the menus by Alt alone and F10; the
// screen in front closed by Ctrl+F4, and Window > Close All, whose screen
// that asks keeps itself open on Cancel; Form 2 exported to a file and the
// next report opened from the tree; Next Financial Year by its key.
TEST_P(KeyboardJourneyTest, TheScreensLettersWinOverTheMenusAndTheScreensCloseByKeys) {
    FirstRun();
    if (HasFatalFailure()) return;
    CloseProgram();
    MouseCounter mice(mouseEvents_);
    ModalSteps steps;
    LogInByKeys(steps);
    if (HasFatalFailure()) return;
    const auto noMenuOpen = [](const char* after) {
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << after << " opened a menu";
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    };
    {
        SCOPED_TRACE("Product Classification");
        MenuByKeys(Qt::Key_M, {Qt::Key_P, Qt::Key_C});
        QWidget* classes = Screen("frmItemClass");
        ASSERT_NE(classes, nullptr) << Focus();
        // O is no letter of the screen's (its OK is O&K): the Options menu's.
        PressKey(Qt::Key_O, Qt::AltModifier);
        auto* options = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_TRUE(options && options->objectName() == "mnu_options") << Focus();
        PressKey(Qt::Key_Escape);
        PressKey(Qt::Key_Escape);
        EXPECT_TRUE(classes->isAncestorOf(QApplication::focusWidget())) << Focus();
        // Ctrl+F4 closes the screen in front.
        prompt.QueueAnswer(Answer::Yes);
        PressKey(Qt::Key_F4, Qt::ControlModifier);
        EXPECT_EQ(Screen("frmItemClass"), nullptr) << "Ctrl+F4 left the screen open";
        prompt.Clear();
    }
    const QString narration = "Rent for April paid by the partner";
    {
        SCOPED_TRACE("the journal");
        MenuByKeys(Qt::Key_T, {Qt::Key_J});
        ASSERT_NE(Screen("frmJournal"), nullptr) << Focus();
        PressKey(Qt::Key_N, Qt::AltModifier);
        TypeKeys("10042007");
        PressKey(Qt::Key_R, Qt::AltModifier);  // Na&rration, where the Reports menu's title marks R too
        noMenuOpen("Alt+R");
        EXPECT_EQ(FocusName(), "txtnarration");
        TypeKeys(narration);
        noMenuOpen("the narration");
        PressKey(Qt::Key_Tab);  // the TDS box
        PressKey(Qt::Key_Tab);  // the lines
        int row = 1;
        for (const char* account : {"PU1", "SC1"}) {
            TabOnToCell(jcol::kAccount, row);
            if (HasFatalFailure()) return;
            TypeKeys(account);
            TabOnToCell(jcol::kAmount, row);
            if (HasFatalFailure()) return;
            TypeKeys("900");
            PressKey(Qt::Key_Tab);
            TypeKeys(row == 1 ? "Dr" : "Cr");
            PressKey(Qt::Key_Tab);
            ++row;
        }
        EXPECT_EQ(SaveByKeys(), "The Voucher No. Is : J4/001");
        EXPECT_EQ(Rows("SELECT \"Narration\" FROM \"JournalHeader\""),
                  (std::vector<std::string>{narration.toStdString()}));
        CloseByEscape();
    }
    {
        SCOPED_TRACE("a receipt and its bill with Party Master behind them");
        // The menus by Alt alone: the bar takes the keyboard, the title's
        // letter opens its menu.
        PressKey(Qt::Key_Alt);
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window->menuBar())) << Focus();
        PressKey(Qt::Key_M);
        PressKey(Qt::Key_R);  // Pa&rty
        ASSERT_NE(Screen("frmParty"), nullptr) << Focus();
        // F10 opens the first menu; the arrows go along the bar.
        PressKey(Qt::Key_F10);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu && menu->objectName() == "mnu_file") << Focus();
        PressKey(Qt::Key_Right);
        PressKey(Qt::Key_Right);  // Master, then Transaction
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu && menu->objectName() == "mnu_transaction") << Focus();
        PressKey(Qt::Key_K);
        PressKey(Qt::Key_G);  // GRN (Fresh)
        ASSERT_NE(Screen("frmParty"), nullptr) << "Party Master is no longer open";
        ReceiveByKeys("0002", "NT/2", "BOLT10", 25);
        if (HasFatalFailure()) return;
        EXPECT_EQ(Rows("SELECT i.\"Quantity\" FROM \"StockItem\" i JOIN \"Stock\" s ON s.\"StockID\" = i.\"StockId\""
                       " WHERE s.\"DocNo\" = '0002'"),
                  (std::vector<std::string>{"25"}));
        // The supplier's bill over that challan, typed and saved by its OK
        // letter with Party Master still behind.
        MenuByKeys(Qt::Key_T, {Qt::Key_P, Qt::Key_I});
        ASSERT_NE(Screen("frmPurchase"), nullptr) << Focus();
        ASSERT_NE(Screen("frmParty"), nullptr) << "Party Master is no longer open";
        PressKey(Qt::Key_N, Qt::AltModifier);
        TabOnTo("txtNumberDate");
        if (HasFatalFailure()) return;
        TypeKeys("10042007");
        TabOnTo("txtaccount");
        if (HasFatalFailure()) return;
        // The bill names the supplier by his ledger account.
        const std::vector<std::string> supplier =
            Rows("SELECT \"AccountCode\" FROM \"PartyMaster\" WHERE \"PartyCode\" = 'SP0001'");
        ASSERT_EQ(supplier.size(), 1u);
        TypeKeys(QString::fromStdString(supplier[0]));
        TabOnTo("txtInvoiceNo");
        if (HasFatalFailure()) return;
        TypeKeys("NB/2");
        PressKey(Qt::Key_Tab);
        TypeKeys("10042007");
        TabOnTo("cmbPurchaseAccount");
        if (HasFatalFailure()) return;
        TypeKeys("P");
        // Alt+1 brings the lines forward with the keyboard in them; Insert on
        // the challan's cell lists the supplier's challans.
        PressKey(Qt::Key_1, Qt::AltModifier);
        ASSERT_NE(FocusedGrid(), nullptr) << Focus();
        TabOnToCell(pcol::kChallanNo, 1);
        if (HasFatalFailure()) return;
        steps.On("frmExtLookup", [this](QDialog& lookup) {
            Opened(lookup);
            TypeKeys("NT/2");
            PressKey(Qt::Key_Return);  // Filter, and back on the list's first row
            PressKey(Qt::Key_Return);
        });
        prompt.QueueAnswer(Answer::Yes);  // every line of the challan
        PressKey(Qt::Key_Insert);
        BackToWindow();
        ASSERT_NE(FocusedGrid(), nullptr) << Focus();
        EXPECT_EQ(FocusedGrid()->Model().Text(pcol::kItemCode, 1), "BOLT10") << prompt.LastMessage();
        PressKey(Qt::Key_Up);  // from the row after the challan's lines back to its line
        TabOnToCell(pcol::kRate, 1);
        if (HasFatalFailure()) return;
        TypeKeys("12");
        PressKey(Qt::Key_Tab);
        // OK without a tax head says so and puts the keyboard on the head's
        // list button, which Space opens.
        steps.On("frmExtLookup", [this](QDialog& lookup) {
            Opened(lookup);
            TypeKeys("Tax Exempt");
            PressKey(Qt::Key_Return);
            PressKey(Qt::Key_Return);
        });
        EXPECT_EQ(SaveByKeys(), "Please select a valid Sales Tax");
        PressKey(Qt::Key_Space);
        BackToWindow();
        ASSERT_NE(Screen("frmParty"), nullptr) << "Party Master is no longer open";
        const std::string saved = SaveByKeys();
        EXPECT_EQ(saved.rfind("Purchase Voucher No. ", 0), 0u) << saved;
        EXPECT_EQ(Rows("SELECT \"InvoiceNo\", \"PartyCode\", \"Total\" FROM \"PurchaseHeader\""),
                  (std::vector<std::string>{"NB/2|" + supplier[0] + "|300"}));
        PressKey(Qt::Key_Escape);  // just saved: the bill closes without a question
        QCoreApplication::processEvents();
        EXPECT_EQ(Screen("frmPurchase"), nullptr) << Focus();
    }
    {
        SCOPED_TRACE("Form 2 exported, then the next report from the tree");
        MenuByKeys(Qt::Key_R, {Qt::Key_E});
        QWidget* reports = Screen("frmRptCrit");
        ASSERT_NE(reports, nullptr) << Focus();
        auto* tree = reports->findChild<QTreeWidget*>("trvReports");
        ASSERT_NE(tree, nullptr);
        TabOnTo("trvReports");
        if (HasFatalFailure()) return;
        WalkTreeTo(*tree, [tree] { return tree->currentItem() && tree->currentItem()->text(0) == "Form 2"; }, 60);
        ASSERT_TRUE(tree->currentItem() && tree->currentItem()->text(0) == "Form 2");
        TabOnTo("cmbtofile");
        if (HasFatalFailure()) return;
        TypeKeys("Portable");
        const std::string pdf = (folder.Path() / "form-2.pdf").string();
        prompt.QueueFile(pdf);
        PressKey(Qt::Key_F, Qt::AltModifier);  // &File
        EXPECT_NE(PdfText(pdf).find("Form 2"), std::string::npos) << prompt.LastMessage();
        EXPECT_EQ(FocusName(), "trvReports") << "the keyboard did not come back to the tree";
        PressKey(Qt::Key_Up);
        ASSERT_NE(tree->currentItem(), nullptr);
        const QString next = tree->currentItem()->text(0);
        EXPECT_NE(next, "Form 2");
        prompt.Clear();
        PressKey(Qt::Key_W, Qt::AltModifier);  // &Window
        QWidget* viewer = ShownViewer();
        EXPECT_NE(viewer, nullptr) << next.toStdString() << " was not shown; " << prompt.LastMessage();
        if (viewer) {
            BackToWindow(viewer);
            PressKey(Qt::Key_Escape);
            BackToWindow();
        }
    }
    {
        SCOPED_TRACE("Close All");
        // The receipt is saved; the journal is left with a date typed, so it
        // asks, and Cancel keeps it open.
        MenuByKeys(Qt::Key_T, {Qt::Key_J});
        ASSERT_NE(Screen("frmJournal"), nullptr) << Focus();
        PressKey(Qt::Key_N, Qt::AltModifier);
        TypeKeys("11042007");
        ASSERT_EQ(window->MdiArea()->subWindowList().size(), 4);
        prompt.Clear();
        prompt.QueueAnswer(Answer::Cancel);
        prompt.QueueAnswer(Answer::No);
        MenuByKeys(Qt::Key_W, {Qt::Key_L});
        EXPECT_GE(prompt.Count(RecordingPrompt::Kind::Message), 1u);
        std::vector<std::string> left;
        for (QMdiSubWindow* sub : window->MdiArea()->subWindowList())
            if (sub->widget()) left.push_back(sub->widget()->objectName().toStdString());
        EXPECT_EQ(left, std::vector<std::string>{"frmJournal"}) << prompt.LastMessage();
        prompt.Clear();
        prompt.QueueAnswer(Answer::Yes);
        prompt.QueueAnswer(Answer::No);
        MenuByKeys(Qt::Key_W, {Qt::Key_L});
        EXPECT_TRUE(window->MdiArea()->subWindowList().isEmpty()) << prompt.LastMessage();
    }
    {
        SCOPED_TRACE("Next Financial Year");
        // Hidden from the Options menu since the company opened; its key
        // reaches it all the same.
        EXPECT_FALSE(window->MenuItem("mnuONextFY")->isVisible());
        const std::string target = NextYearTarget();
        std::vector<std::string> lines;
        steps.On("frmNextFY", [&](QDialog& dialog) {
            Opened(dialog);
            auto& screen = dynamic_cast<frmNextFY&>(dialog);
            TabOnTo("txtNewDBFileName");
            if (HasFatalFailure()) return;
            TypeKeys(QString::fromStdString(target));
            prompt.Clear();
            prompt.QueueAnswer(Answer::Yes);
            prompt.QueueAnswer(Answer::Yes);  // the received bolts carried without a closing stock journal
            PressKey(Qt::Key_R, Qt::AltModifier);  // &Run
            const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
            while (screen.Running() && std::chrono::steady_clock::now() < until)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            auto* list = dialog.findChild<QListWidget*>("lstStatusNextFY");
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
            PressKey(Qt::Key_Escape);
        });
        PressKey(Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        ASSERT_FALSE(steps.Seen().empty());
        EXPECT_EQ(steps.Seen().back(), "frmNextFY") << prompt.LastMessage();
        ASSERT_FALSE(lines.empty()) << prompt.LastMessage();
        EXPECT_EQ(lines.back(), "New Financial Year Created") << prompt.LastMessage();
    }
    std::cout << "keys pressed: " << keys_ << "\n";
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
    EXPECT_EQ(mouseEvents_, 0) << "a mouse event reached the program";
}

JOURNEYS_ON_BOTH_ENGINES(KeyboardJourneyTest);

}  // namespace
}  // namespace veltrano::test
