// The clerk who works from the keyboard alone, through the program as main()
// assembles it, on both engines: every key goes where the keyboard is (the
// focused widget, or the menu or list that holds the keyboard while it is
// open), never to a control found by its name, so each step also proves
// that the focus reached the field it types into. The company is made by
// the first run's fixture steps; from the login on, no mouse event is sent.
#include <cmath>
#include <iostream>
#include <map>
#include <tuple>

#include <QApplication>
#include <QTest>

#include "tests/app/main/JourneyFixture.h"

namespace veltrano::test {
namespace {

class KeyboardJourneyTest : public JourneyTest {
protected:
    // A key as the keyboard sends it: to the open menu or list, else to the
    // focused widget; counted.
    static QWidget* Keyboard() {
        if (QWidget* popup = QApplication::activePopupWidget()) return popup;
        return QApplication::focusWidget();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        ++keys_;
        QWidget* to = Keyboard();
        ASSERT_NE(to, nullptr) << "nothing has the keyboard";
        QTest::keyClick(to, key, mods);
        QCoreApplication::processEvents();
    }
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
    void Type(const QString& text) {
        for (const QChar c : text) {
            ++keys_;
            QWidget* to = Keyboard();
            ASSERT_NE(to, nullptr) << "nothing has the keyboard";
            QTest::keyClick(to, c.toLatin1());
        }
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
    // The focused widget's object name (or its nearest named parent's).
    static QString FocusName() {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (!w->objectName().isEmpty()) return w->objectName();
        return {};
    }

    // Tab until the grid that has the keyboard stands on (col, row).
    void TabTo(int col, int row) {
        for (int i = 0; i < 30; ++i) {
            auto* grid = FocusedGrid();
            ASSERT_NE(grid, nullptr) << "the keyboard left the grid for " << Focus();
            if (grid->Model().ActiveCol() == col && grid->Model().ActiveRow() == row) return;
            Key(Qt::Key_Tab);
        }
        FAIL() << "Tab never reached " << col << "," << row;
    }
    // The grid holding the keyboard (itself or one of its cell editors).
    static GridView* FocusedGrid() {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (auto* grid = qobject_cast<GridView*>(w)) return grid;
        return nullptr;
    }
    // A menu item reached by its keys: Alt and the menu's letter, then the
    // letters of the submenus and the item.
    void MenuKeys(Qt::Key menu, std::initializer_list<Qt::Key> items) {
        Key(menu, Qt::AltModifier);
        for (Qt::Key k : items) Key(k);
    }
    // OK by its access key; the message the save gave.
    std::string SaveByKeys() {
        prompt.Clear();
        Key(Qt::Key_O, Qt::AltModifier);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        return prompt.LastMessage();
    }
    // Escape presses the screen's Cancel; just saved, it goes without a
    // question, and the window keeps the keyboard.
    void CloseByEscape() {
        prompt.Clear();
        Key(Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u) << prompt.LastMessage();
        EXPECT_EQ(window->MdiArea()->subWindowList().size(), 0) << "the screen stayed";
        EXPECT_NE(QApplication::focusWidget(), nullptr) << "the window lost the keyboard";
    }

    int keys_ = 0;
};

TEST_P(KeyboardJourneyTest, AClerkLogsInAndEntersTheDaysVouchersWithoutTheMouse) {
    FirstRun();
    if (HasFatalFailure()) return;
    CloseProgram();

    ModalSteps steps;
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

    // What the clerk types, as signed amounts (debit positive) by account.
    std::map<std::string, std::int64_t> paise;
    {
        SCOPED_TRACE("the journal");
        MenuKeys(Qt::Key_T, {Qt::Key_J});
        ASSERT_NE(Screen("frmJournal"), nullptr) << Focus();
        Key(Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(FocusName(), "TxtDate");
        Type("10042007");
        Key(Qt::Key_Tab);  // the narration
        Key(Qt::Key_Tab);  // the TDS box
        Key(Qt::Key_Tab);  // the lines
        int row = 1;
        for (const auto& [account, side, sign] : {std::tuple{"PU1", "Dr", 1}, std::tuple{"SC1", "Cr", -1}}) {
            TabTo(jcol::kAccount, row);
            if (HasFatalFailure()) return;
            Type(account);
            TabTo(jcol::kAmount, row);
            if (HasFatalFailure()) return;
            Type("1250.50");
            Key(Qt::Key_Tab);
            Type(side);
            Key(Qt::Key_Tab);
            paise[account] += sign * 125050;
            ++row;
        }
        EXPECT_EQ(SaveByKeys(), "The Voucher No. Is : J4/001");
        CloseByEscape();
    }
    {
        SCOPED_TRACE("the cash receipt");
        MenuKeys(Qt::Key_T, {Qt::Key_B, Qt::Key_R});
        ASSERT_NE(Screen("zrcashbank"), nullptr) << Focus();
        Key(Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(FocusName(), "TxtDate");
        Type("10042007");
        Key(Qt::Key_Tab);  // the clearing number
        Key(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "txtaccount");
        Type("CA1");
        Key(Qt::Key_Tab);  // the account's balance
        Key(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "txtAmount");
        Type("2000");
        Key(Qt::Key_Tab);  // the narration
        Key(Qt::Key_Tab);
        TabTo(vcol::kAccount, 1);
        if (HasFatalFailure()) return;
        Type("SD1");
        TabTo(vcol::kAmount, 1);
        if (HasFatalFailure()) return;
        Type("2000");
        Key(Qt::Key_Tab);
        paise["CA1"] += 200000;
        paise["SD1"] -= 200000;
        EXPECT_EQ(SaveByKeys(), "The Voucher No. Is : C4/001");
        CloseByEscape();
    }
    std::cout << "keys pressed: " << keys_ << "\n";
}

JOURNEYS_ON_BOTH_ENGINES(KeyboardJourneyTest);

}  // namespace
}  // namespace veltrano::test
