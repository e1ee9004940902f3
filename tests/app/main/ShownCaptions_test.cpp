// No window of the program shows a caption's "&" as typed, nor a caption,
// heading or tree entry cut by its room at the size the window opens at: the
// wizard's steps from the chooser's New, and every screen (each of its tab
// pages), dialog and report criteria window a menu item of the assembled main
// window opens in a company. The program is built by its own assembly
// routine, so the captions are settled as the user's program settles them.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/main/NewCompanyLink.h"
#include "app/main/ProgramAssembly.h"
#include "app/shell/MenuMap.h"
#include "app/reports/frmRptCrit.h"
#include "app/shell/frmCompany.h"
#include "app/shell/frmProcessChart.h"
#include "platform/ui/Captions.h"
#include "platform/ui/KeyboardEntry.h"
#include "tests/app/main/NewCompanyFixture.h"
#include "tests/app/main/WindowCommands.h"
#include "tests/support/CutCaptions.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/ScreenControls.h"
#include "tests/support/ShownAmpersands.h"

namespace veltrano::test {
namespace {

// The window's own commands, and the wizard (its steps are looked at on
// their own).
const std::set<std::string> kNotScreens = [] {
    std::set<std::string> items = kWindowCommands;
    items.insert("mnu_newcompany");
    return items;
}();

class ShownCaptionsTest : public NewCompanyFixture {
protected:
    // ADMIN in the assembled program with Alpha Traders open, as the
    // company chooser opens it.
    void OpenAlphaTraders() {
        LogIn("ADMIN", 99);
        NewWindow();
        AssembleProgram(*window);
        {
            frmCompany chooser(*window);
            chooser.FillCompanies();
            auto found = Child<QListWidget>(chooser, "lvwCompany")->findItems("Alpha Traders", Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            Child<QListWidget>(chooser, "lvwCompany")->setCurrentItem(found.front());
            chooser.FillYears(found.front()->data(Qt::UserRole).toString().toStdString());
            ASSERT_TRUE(chooser.Select()) << prompt.LastMessage();
        }
    }

    void Look(QWidget& window, const std::string& where) {
        for (const std::string& s : ShownAmpersands(window)) stray_.push_back(where + ": " + s);
        LookForCuts(window, where);
    }
    // Each page of each tab widget is looked at as the user turns to it.
    void LookForCuts(QWidget& window, const std::string& where) {
        QApplication::processEvents();
        for (const std::string& s : CutCaptions(window)) cut_.insert(where + ": " + s);
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
            if (!tabs->isVisibleTo(&window)) continue;
            const int kept = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == kept || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                const std::string page = where + " tab \"" + tabs->tabText(i).toStdString() + "\"";
                for (const std::string& s : CutCaptions(*tabs->widget(i))) cut_.insert(page + ": " + s);
            }
            tabs->setCurrentIndex(kept);
        }
    }
    static std::string Listed(const auto& all) {
        std::string text;
        for (const std::string& s : all) text += "\n  " + s;
        return text;
    }
    std::string Stray() const { return Listed(stray_); }
    std::string Cut() const { return Listed(cut_); }

    // Each screen a menu item of the open company opens in the workspace,
    // handed to `look` with the item's name, then closed; a modal window an
    // item opens is sent away. Returns how many screens were looked at.
    int ForEachMenuScreen(const std::function<void(const std::string& item, QWidget& screen)>& look) {
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
        });
        poll.start();
        int screens = 0;
        for (const MenuEntry& entry : MenuMapEntries()) {
            if (entry.kind != MenuEntryKind::Item || (entry.flags & kMenuChoice)) continue;
            const std::string item(entry.name);
            if (kNotScreens.count(item)) continue;
            QAction* action = window->MenuItem(QString::fromStdString(item));
            if (!action || !action->isEnabled()) continue;
            window->RunMenuCommand(QString::fromStdString(item));
            QApplication::processEvents();
            for (QMdiSubWindow* sub : window->MdiArea()->subWindowList()) {
                if (QWidget* screen = sub->widget()) {
                    ++screens;
                    look(item, *screen);
                }
                QPointer<QMdiSubWindow> frame(sub);
                sub->close();
                QApplication::processEvents();
                delete frame.data();
            }
            QApplication::processEvents();
        }
        return screens;
    }

    std::vector<std::string> stray_;
    std::set<std::string> cut_;
};

TEST_P(ShownCaptionsTest, TheWizardsStepsShowNoStrayAmpersandAndNothingCut) {
    NewWindow();
    AssembleProgram(*window);
    LogIn("ADMIN", 99);
    made_ = {"CAPS0708"};
    frmCompany chooser(*window);
    chooser.FillCompanies();
    Look(chooser, "frmCompany");

    ModalSteps steps;
    steps.On("frmParameter", [&](QDialog& step) {
        Look(step, "frmParameter");
        FillSettings(step, "Caption Traders", "CAPS", 0);
    });
    for (const char* name : {"frmAccounts", "frmAssets", "frmLoans", "frmAdvance", "frmFixedAsset", "frmExpense"}) {
        steps.On(name, [&, name](QDialog& step) {
            Look(step, name);
            Click(step, "cmdOK");
        });
    }
    steps.On("frmTrading", [&](QDialog& step) {
        // Yes to "more than one" stays on each account stage to look at it.
        Look(step, "frmTrading");
        prompt.QueueAnswer(Answer::Yes);
        Click(step, "cmdOK");
        EXPECT_TRUE(Child<QWidget>(step, "FramSalesAccount")->isVisibleTo(&step));
        Look(step, "frmTrading sales accounts");
        prompt.QueueAnswer(Answer::Yes);
        Click(step, "cmdOK");
        EXPECT_TRUE(Child<QWidget>(step, "FramPurchaseAccount")->isVisibleTo(&step));
        Look(step, "frmTrading purchase accounts");
        Click(step, "cmdOK");
    });
    steps.On("frmAtrribMaster", [&](QDialog& step) {
        for (int page = 0; page < 4; ++page) {
            Look(step, "frmAtrribMaster page " + std::to_string(page));
            Click(step, "cmdNext");
        }
    });
    steps.On("frmItemClass", [&](QDialog& step) {
        Look(step, "frmItemClass");
        Click(step, "cmdNext");
    });
    steps.On("frmPartyMaster", [&](QDialog& step) {
        Look(step, "frmPartyMaster");
        // A party with an account: its opening balance and opening bills show.
        auto* type = Child<QComboBox>(step, "cmbPartyType");
        auto* addAccount = Child<QCheckBox>(step, "chkAddAccount");
        const int kept = type->currentIndex();
        for (int i = 0; i < type->count() && !addAccount->isVisibleTo(&step); ++i) type->setCurrentIndex(i);
        ASSERT_TRUE(addAccount->isVisibleTo(&step));
        addAccount->click();
        Click(step, "cmdOpnInvoices");
        Look(step, "frmPartyMaster with an account");
        // Insert in the trade account column looks the accounts up.
        auto* bills = Child<GridView>(step, "ssPartyMaster");
        GridModel& grid = bills->Model();
        for (int col = 1; col <= grid.MaxCols(); ++col)
            if (grid.Text(col, 0) == "TradeAccount") grid.SetActiveCell(col, 1);
        QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QApplication::sendEvent(bills, &insert);
        addAccount->click();
        type->setCurrentIndex(kept);
        prompt.QueueAnswer(Answer::No);
        Click(step, "cmdNext");
    });
    steps.On("frmExtLookup", [&](QDialog& lookup) {
        Look(lookup, "frmExtLookup");
        lookup.reject();
    });
    steps.On("frmOpeningStock", [&](QDialog& step) {
        Look(step, "frmOpeningStock");
        Click(step, "cmdFinish");
    });
    Click(chooser, "cmdNew");
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
    EXPECT_GE(steps.Seen().size(), 13u);
    EXPECT_NE(std::find(steps.Seen().begin(), steps.Seen().end(), "frmExtLookup"), steps.Seen().end());
    EXPECT_TRUE(stray_.empty()) << Stray();
    EXPECT_TRUE(cut_.empty()) << cut_.size() << " cut:" << Cut();
}

TEST_P(ShownCaptionsTest, EveryMenuScreenShowsNoStrayAmpersandAndNothingCut) {
    ASSERT_NO_FATAL_FAILURE(OpenAlphaTraders());
    Look(*window, "main window");
    window->showNormal();
    window->setGeometry(QRect(0, 0, 1600, 1000 - 60));  // a desktop less its panel
    std::vector<std::string> tooLarge;

    // Every modal window is looked at, then sent away, so no item waits for a person.
    std::string item;
    QPointer<QDialog> seen;
    std::set<std::string> dialogs;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == seen) return;
        seen = dialog;
        dialogs.insert(dialog->objectName().toStdString());
        Look(*dialog, item + " dialog " + dialog->objectName().toStdString());
        dialog->reject();
    });
    poll.start();

    int opened = 0;
    for (const MenuEntry& entry : MenuMapEntries()) {
        if (entry.kind != MenuEntryKind::Item || (entry.flags & kMenuChoice)) continue;
        item = std::string(entry.name);
        if (kNotScreens.count(item)) continue;
        QAction* action = window->MenuItem(QString::fromStdString(item));
        if (!action || !action->isEnabled()) continue;  // no screen built for it
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        window->RunMenuCommand(QString::fromStdString(item));
        QApplication::processEvents();
        for (QMdiSubWindow* sub : window->MdiArea()->subWindowList()) {
            if (QWidget* screen = sub->widget()) {
                const std::string where = item + " screen " + screen->objectName().toStdString();
                Look(*screen, where);
                // Each report of a criteria screen shows criteria of its own.
                if (auto* criteria = qobject_cast<frmRptCrit*>(screen)) {
                    std::vector<std::pair<std::string, std::string>> reports;
                    for (QTreeWidgetItemIterator it(Child<QTreeWidget>(*criteria, "trvReports")); *it; ++it)
                        if ((*it)->childCount() == 0)
                            reports.emplace_back((*it)->data(0, Qt::UserRole + 1).toString().toStdString(),
                                                 (*it)->text(0).toStdString());
                    // The code box's list is looked at once a family, as the poll sends it away.
                    bool listSeen = false;
                    for (const auto& [key, title] : reports) {
                        if (!criteria->ClickNode(key)) continue;
                        LookForCuts(*criteria, where + " report \"" + title + "\"");
                        auto* list = criteria->findChild<QPushButton*>("cmdlkupcode");
                        if (!listSeen && list && list->isVisibleTo(criteria) && list->isEnabled()) {
                            listSeen = true;
                            list->click();
                            QApplication::processEvents();
                        }
                    }
                }
            }
            // The screen fits the work area of a 1600x1000 desktop whole.
            const QSize need = sub->size().expandedTo(sub->minimumSizeHint());
            const QSize area = window->MdiArea()->viewport()->size();
            if (need.width() > area.width() || need.height() > area.height())
                tooLarge.push_back(item + " " + std::to_string(need.width()) + "x" + std::to_string(need.height()));
            ++opened;
            QPointer<QMdiSubWindow> frame(sub);
            sub->close();
            QApplication::processEvents();
            delete frame.data();
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (before.contains(top) || !top->isVisible() || qobject_cast<QDialog*>(top)) continue;
            Look(*top, item + " window " + top->objectName().toStdString());
            ++opened;
            top->hide();
            top->deleteLater();
        }
        QApplication::processEvents();
    }
    // The process chart, with its band folded away and opened.
    window->MenuItem("mnu_BusProChart")->trigger();
    QApplication::processEvents();
    auto* chart = window->findChild<frmProcessChart*>("frmProcessChart");
    ASSERT_NE(chart, nullptr);
    Look(*chart, "mnu_BusProChart screen frmProcessChart");
    Click(*chart, "imgView(0)");
    Look(*chart, "mnu_BusProChart screen frmProcessChart with its band");
    window->MenuItem("mnu_BusProChart")->trigger();
    QApplication::processEvents();

    EXPECT_GT(opened, 40);
    EXPECT_TRUE(dialogs.count("frmExtLookup")) << "a report's code list was looked at";
    EXPECT_TRUE(stray_.empty()) << Stray();
    EXPECT_TRUE(cut_.empty()) << cut_.size() << " cut:" << Cut();
    std::string large;
    for (const std::string& s : tooLarge) large += "\n  " + s;
    EXPECT_TRUE(tooLarge.empty()) << "larger than the work area " << window->MdiArea()->viewport()->width() << "x"
                                  << window->MdiArea()->viewport()->height() << ":" << large;
}

// Alt and a letter reach one control of a screen: no two of the controls a
// screen shows as it opens (its buttons and its captioned fields, whose
// labels take the key for them) mark the same letter, but where the
// captions are the screen's given words, listed here.
TEST_P(ShownCaptionsTest, NoTwoControlsOfAMenuScreenShareAnAccessLetter) {
    const std::set<std::string> givenWords{
        "mnu_account zraccountmaster B: &Balance ... | Opening &Balance",
        "mnu_account zraccountmaster E: Account Cod&e | Mor&e ...",
        "mnu_ledger Ledger A: &Accounts ... | &All",
        "mnu_ledger Ledger P: &Printer | Print &Page No.",
        "mnuMISCPurchase frmChart S: &Show | Refre&sh",
        "mnuMISCSales frmChart S: &Show | Refre&sh",
        "mnuRAccountBalances Ledger P: &Printer | Print &Page No.",
        "mnuRChitthiRpt frmBillsReceivable S: &Select All | U&se",
        "mnuRSStockViewer frmStockView S: &Stock Domain | Refre&sh",
        "mnuRTrialBalance Ledger A: &Accounts ... | &All",
        "mnuRTrialBalance Ledger P: &Printer | Print &Page No.",
        "mnuRTrialBalance Ledger T: &Trial Bal. | File &Type :",
        "mnuTCrInward CrDrNote T: Da&te | Da&te",
        "mnuTCrOutward CrDrNote T: Da&te | Da&te",
        "mnuTDrInward CrDrNote T: Da&te | Da&te",
        "mnuTDrOutward CrDrNote T: Da&te | Da&te",
        "mnuTSInvoice frmSales P: &Party Code | &Print",
        "mnuTSSalesPro frmSalesPro P: &Party Code | &Print",
    };
    ASSERT_NO_FATAL_FAILURE(OpenAlphaTraders());
    window->showNormal();
    std::set<std::string> shared;
    const int screens = ForEachMenuScreen([&](const std::string& item, QWidget& screenRef) {
        QWidget* screen = &screenRef;
        std::map<char32_t, QStringList> marking;
        const auto mark = [&](QWidget& w, const QString& text) {
            if (w.window() != screen->window() || !w.isVisibleTo(screen) || !HasMnemonic(text)) return;
            if (const char32_t letter = CaptionMnemonic(text)) marking[letter].push_back(text);
        };
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) mark(*b, b->text());
        for (QLabel* l : screen->findChildren<QLabel*>())
            if (l->buddy() && l->buddy()->isVisibleTo(screen)) mark(*l, l->text());
        for (auto& [letter, texts] : marking) {
            if (texts.size() < 2) continue;
            std::sort(texts.begin(), texts.end());
            QString line = QString::fromStdString(item) + " " + screen->objectName() + " " + QString::fromUcs4(&letter, 1) + ": ";
            line += texts.join(" | ");
            shared.insert(line.toStdString());
        }
    });
    EXPECT_GT(screens, 40);
    std::string extra, gone;
    for (const std::string& s : shared)
        if (!givenWords.count(s)) extra += "\n  " + s;
    for (const std::string& s : givenWords)
        if (!shared.count(s)) gone += "\n  " + s;
    EXPECT_TRUE(extra.empty()) << "letters shared:" << extra;
    EXPECT_TRUE(gone.empty()) << "no longer shared:" << gone;
}

// A button of one kind reads the same, letter and all, on every screen that
// shows it: Window, Printer and File on the report, ledger, interest and
// reminder screens, Print on the documents. The quick ledger's Print leaves
// P to its "Print &Page No.".
TEST_P(ShownCaptionsTest, OneKindOfButtonMarksOneLetterOnEveryScreen) {
    const std::map<std::string, QString> captions{
        {"cmdonscreen", "&Window"}, {"cmdtoprinter", "&Printer"}, {"cmdtofile", "&File"}, {"cmdPrint", "&Print"}};
    const std::set<std::string> given{"mnuRQuickLedger QuickLedger cmdPrint \"Pri&nt\""};
    ASSERT_NO_FATAL_FAILURE(OpenAlphaTraders());
    window->showNormal();
    std::set<std::string> other, seen;
    const int screens = ForEachMenuScreen([&](const std::string& item, QWidget& screen) {
        for (QAbstractButton* b : screen.findChildren<QAbstractButton*>()) {
            const auto wanted = captions.find(b->objectName().toStdString());
            if (b->window() != screen.window() || wanted == captions.end()) continue;
            seen.insert(wanted->first);
            if (b->text() != wanted->second)
                other.insert(item + " " + screen.objectName().toStdString() + " " + wanted->first + " \"" +
                             b->text().toStdString() + "\"");
        }
    });
    EXPECT_GT(screens, 40);
    EXPECT_EQ(seen.size(), captions.size()) << "a kind of button was found on no screen";
    std::string extra, gone;
    for (const std::string& s : other)
        if (!given.count(s)) extra += "\n  " + s;
    for (const std::string& s : given)
        if (!other.count(s)) gone += "\n  " + s;
    EXPECT_TRUE(extra.empty()) << "read otherwise:" << extra;
    EXPECT_TRUE(gone.empty()) << "no longer read otherwise:" << gone;
}

INSTANTIATE_TEST_SUITE_P(File, ShownCaptionsTest, testing::Values(DbKind::File), ShellKindName);

}  // namespace
}  // namespace veltrano::test
