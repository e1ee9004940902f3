#include "platform/ui/KeyboardEntry.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/NullableDateEdit.h"

namespace veltrano {
namespace {

// A text box, a date box (plain, or one that may stay empty) and a text box,
// in a window that has the keyboard.
class DateKeysTest : public testing::Test {
protected:
    void SetUp() override {
        InstallKeyboardEntry();
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        date = new QDateEdit(&window);
        date->setDisplayFormat("dd/MM/yyyy");
        date->setDate(QDate(2007, 4, 10));
        nullable = new NullableDateEdit(&window);
        nullable->SetValue(QDate(2007, 4, 10));
        after = new QLineEdit(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{before, date, nullable, after}) layout->addWidget(w);
        window.show();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }

    static void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        QCoreApplication::processEvents();
    }
    static void TypeDigits(const char* digits) {
        QTest::keyClicks(QApplication::focusWidget(), digits);
        QCoreApplication::processEvents();
    }
    // Into the box by Tab from the text box before it.
    void TabInto(QDateEdit* box) {
        before->setFocus();
        QCoreApplication::processEvents();
        Press(Qt::Key_Tab);
        if (box == nullable) Press(Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    QWidget window;
    QLineEdit* before = nullptr;
    QDateEdit* date = nullptr;
    NullableDateEdit* nullable = nullptr;
    QLineEdit* after = nullptr;
};

// Tab is one stop whichever part of the date the cursor is in, both ways.
TEST_F(DateKeysTest, TabLeavesTheDateFromItsDayMonthOrYear) {
    for (QDateEdit* box : {date, static_cast<QDateEdit*>(nullable)}) {
        for (int section = 0; section < 3; ++section) {
            SCOPED_TRACE(std::to_string(section) + (box == date ? " plain" : " nullable"));
            TabInto(box);
            ASSERT_EQ(QApplication::focusWidget(), box);
            box->setCurrentSectionIndex(section);
            Press(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), box == date ? static_cast<QWidget*>(nullable) : after);
            box->setFocus();
            QCoreApplication::processEvents();
            box->setCurrentSectionIndex(section);
            Press(Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), box == date ? static_cast<QWidget*>(before) : date);
        }
    }
}

// Arrows and page keys leave the date as it was, on the month as anywhere.
TEST_F(DateKeysTest, ArrowsAndPageKeysDoNotStepTheDate) {
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) {
        TabInto(date);
        date->setCurrentSectionIndex(1);
        Press(key);
        EXPECT_EQ(date->date(), QDate(2007, 4, 10)) << key;
    }
}

// Reached by Tab or by a click, the digits typed replace the whole date.
TEST_F(DateKeysTest, DigitsTypedAfterTabOrAClickReplaceTheDate) {
    TabInto(date);
    TypeDigits("15052008");
    EXPECT_EQ(date->date(), QDate(2008, 5, 15));

    before->setFocus();
    QCoreApplication::processEvents();
    auto* text = date->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    // A click on the year.
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 8, text->height() / 2));
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), date);
    TypeDigits("01122006");
    EXPECT_EQ(date->date(), QDate(2006, 12, 1));
}

// A screen's New puts the keyboard in its date: a click on the year of that
// box, which gives it no focus, still lets the digits typed replace the date.
TEST_F(DateKeysTest, DigitsTypedAfterAClickIntoTheFocusedBoxReplaceTheDate) {
    for (QDateEdit* box : {date, static_cast<QDateEdit*>(nullable)}) {
        SCOPED_TRACE(box == date ? "plain" : "nullable");
        box->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), box);
        auto* text = box->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 30, text->height() / 2));
        QCoreApplication::processEvents();
        TypeDigits("15052008");
        Press(Qt::Key_Tab);
        EXPECT_EQ(box->date(), QDate(2008, 5, 15));
    }
}

// Every way a clerk comes into a date box, with a date already there or none,
// and every way of typing the date: what is typed is the date held once the
// box is left.
TEST_F(DateKeysTest, TheDateTypedIsKeptHoweverTheBoxWasEntered) {
    enum class In { Tab, ClickOnYear, GivenByProgram };
    struct Way {
        const char* name;
        In in;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> first;  // keys before the date
    };
    const Way ways[] = {
        {"Tab", In::Tab, {}},
        {"a click on the year", In::ClickOnYear, {}},
        {"the program's focus (New)", In::GivenByProgram, {}},
        {"Tab, Home", In::Tab, {{Qt::Key_Home, Qt::NoModifier}}},
        {"a click, Home", In::ClickOnYear, {{Qt::Key_Home, Qt::NoModifier}}},
        {"New, a click, Home", In::GivenByProgram, {{Qt::Key_Home, Qt::NoModifier}}},
        {"a click, End", In::ClickOnYear, {{Qt::Key_End, Qt::NoModifier}}},
        {"Tab, Ctrl+A", In::Tab, {{Qt::Key_A, Qt::ControlModifier}}},
        {"a click, Ctrl+A", In::ClickOnYear, {{Qt::Key_A, Qt::ControlModifier}}},
    };
    const std::pair<const char*, QDate> typings[] = {
        {"02122026", QDate(2026, 12, 2)}, {"15/12/2026", QDate(2026, 12, 15)}, {"2/12/2026", QDate(2026, 12, 2)}};
    auto* text = nullable->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    for (const bool empty : {false, true}) {
        for (const Way& way : ways) {
            for (const auto& [typed, wanted] : typings) {
                SCOPED_TRACE(std::string(way.name) + ", " + typed + (empty ? ", empty box" : ", a date there"));
                before->setFocus();
                QCoreApplication::processEvents();
                nullable->SetValue(empty ? QDate() : QDate(2026, 12, 30));
                switch (way.in) {
                    case In::Tab: TabInto(nullable); break;
                    case In::ClickOnYear:
                        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 12, text->height() / 2));
                        break;
                    case In::GivenByProgram:
                        nullable->setFocus();
                        QCoreApplication::processEvents();
                        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 12, text->height() / 2));
                        break;
                }
                QCoreApplication::processEvents();
                ASSERT_EQ(QApplication::focusWidget(), nullable);
                for (const auto& [key, mods] : way.first) Press(key, mods);
                TypeDigits(typed);
                Press(Qt::Key_Tab);
                EXPECT_EQ(nullable->Value().toString("dd/MM/yyyy").toStdString(),
                          wanted.toString("dd/MM/yyyy").toStdString());
            }
        }
    }
}

// A screen of the workspace that marks O on its OK takes Alt+O before the
// window's Options menu; where the screen marks nothing, the menu opens.
// The fields of a page are made before the page, as screens do, so Qt's own
// order of Tab would pass over them; a read-only box on top is no stop.
TEST(TabIntoPageTest, TabOnThePagesTabGoesToItsTopField) {
    InstallKeyboardEntry();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* shown = new QLineEdit(&window);
    shown->setReadOnly(true);
    auto* lower = new QPushButton("Delete", &window);
    auto* grid = new QTableWidget(2, 2, &window);
    auto* tabs = new QTabWidget(&window);
    auto* other = new QWidget;
    new QVBoxLayout(other);
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    for (QWidget* w : std::initializer_list<QWidget*>{shown, grid, lower}) pageLayout->addWidget(w);
    tabs->addTab(other, "&1 Party");
    tabs->addTab(page, "&2 Item");
    layout->addWidget(tabs);
    window.show();
    QApplication::setActiveWindow(&window);
    tabs->setCurrentIndex(1);
    tabs->tabBar()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), tabs->tabBar());
    QTest::keyClick(tabs->tabBar(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), grid);
    // Shift+Tab is Qt's own.
    tabs->tabBar()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tabs->tabBar(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), grid);
}

// A screen in the main window's workspace, its controls laid out top to
// bottom; Show() gives the keyboard to one of them.
class ScreenMnemonicsTest : public testing::Test {
protected:
    void SetUp() override {
        InstallKeyboardEntry();
        auto* area = new QMdiArea(&main);
        main.setCentralWidget(area);
        screen = new QWidget;
        layout = new QVBoxLayout(screen);
        area->addSubWindow(screen);
    }
    template <class Control>
    Control* Add(Control* control) {
        layout->addWidget(control);
        return control;
    }
    QPushButton* AddButton(const QString& caption, int& pressed) {
        auto* button = Add(new QPushButton(caption, screen));
        QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
        return button;
    }
    void Show(QWidget* focus) {
        screen->parentWidget()->show();
        main.show();
        QApplication::setActiveWindow(&main);
        focus->setFocus();
        QCoreApplication::processEvents();
    }
    QMainWindow main;
    QWidget* screen = nullptr;
    QVBoxLayout* layout = nullptr;
};

TEST_F(ScreenMnemonicsTest, TheScreensOwnButtonTakesItsAltKeyBeforeTheMenuBar) {
    QMenu* options = main.menuBar()->addMenu("&Options");
    options->addAction("Settings");
    auto* field = Add(new QLineEdit(screen));
    int pressed = 0;
    QPushButton* ok = AddButton("&OK", pressed);
    Show(field);

    EXPECT_EQ(ScreenMnemonicTarget(field, Qt::Key_O), ok);
    EXPECT_EQ(ScreenMnemonicTarget(field, Qt::Key_X), nullptr);
    QTest::keyClick(field, Qt::Key_O, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the Options menu opened";

    // A dialog the screen opens is its child, yet its letters are its own:
    // the screen's OK behind it stays unpressed, the dialog's is pressed at
    // once (Qt's own press comes a tenth of a second late).
    QDialog dialog(screen);
    auto* inDialog = new QLineEdit(&dialog);
    EXPECT_EQ(ScreenMnemonicTarget(inDialog, Qt::Key_O), nullptr);
    auto* dialogOk = new QPushButton("&OK", &dialog);
    auto* dialogLayout = new QVBoxLayout(&dialog);
    dialogLayout->addWidget(inDialog);
    dialogLayout->addWidget(dialogOk);
    QObject::connect(dialogOk, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.setModal(true);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    inDialog->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(ScreenMnemonicTarget(inDialog, Qt::Key_O), dialogOk);
    QTest::keyClick(inDialog, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(pressed, 1) << "the screen's OK behind the dialog was pressed";
    // Nor does the screen take the letters of a dialog it holds.
    EXPECT_EQ(ScreenMnemonicTarget(field, Qt::Key_O), ok);
}

// While a screen has the keyboard its captions' letters win over the menu
// titles': Alt+R goes to the narration although the Reports menu marks R,
// and the text typed next goes into it, never into a menu. From outside
// every screen the letter is the menu's.
TEST_F(ScreenMnemonicsTest, ACaptionsLetterWinsOverAMenuTitleAndTheTextTypedNextGoesToItsField) {
    QMenu* reports = main.menuBar()->addMenu("&Reports");
    reports->addAction("Trial Balance");
    auto* date = Add(new QLineEdit(screen));
    auto* label = Add(new QLabel("Na&rration", screen));
    auto* narration = Add(new QLineEdit(screen));
    label->setBuddy(narration);
    Show(date);
    EXPECT_EQ(ScreenMnemonicTarget(date, Qt::Key_R), narration);
    QTest::keyClick(date, Qt::Key_R, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the Reports menu opened";
    EXPECT_EQ(QApplication::focusWidget(), narration);
    QTest::keyClicks(QApplication::focusWidget(), "Rent");
    EXPECT_EQ(narration->text(), "Rent");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    auto* outside = new QLineEdit;
    main.statusBar()->addWidget(outside);
    outside->show();
    outside->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(ScreenMnemonicTarget(outside, Qt::Key_R), nullptr);
    QTest::keyClick(outside, Qt::Key_R, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), reports);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

// Two screens of the workspace that mark one letter (each its O&K): the
// letter presses the button of the screen in front only, with the keyboard
// in one of its fields or on the workspace itself.
TEST_F(ScreenMnemonicsTest, TheLetterOfTwoOpenScreensIsTheOneInFronts) {
    int behindPressed = 0;
    AddButton("O&K", behindPressed);
    auto* area = qobject_cast<QMdiArea*>(main.centralWidget());
    auto* front = new QWidget;
    auto* frontLayout = new QVBoxLayout(front);
    auto* field = new QLineEdit(front);
    auto* ok = new QPushButton("O&K", front);
    frontLayout->addWidget(field);
    frontLayout->addWidget(ok);
    int frontPressed = 0;
    QObject::connect(ok, &QPushButton::clicked, [&frontPressed] { ++frontPressed; });
    QMdiSubWindow* sub = area->addSubWindow(front);
    Show(Add(new QLineEdit(screen)));
    sub->show();
    area->setActiveSubWindow(sub);
    field->setFocus();
    QCoreApplication::processEvents();
    for (QWidget* at : {static_cast<QWidget*>(field), static_cast<QWidget*>(area)}) {
        SCOPED_TRACE(at == field ? "in a field" : "on the workspace");
        at->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : at, Qt::Key_K, Qt::AltModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(behindPressed, 0);
    }
    EXPECT_EQ(frontPressed, 2);
}

// Two controls of one screen that mark one letter (captions the screen must
// show as they are) both stay in reach: the button is pressed first, and
// the letter again from there goes on to the captioned field.
TEST_F(ScreenMnemonicsTest, ALetterTwoControlsMarkGoesOnFromOneToTheOther) {
    int pressed = 0;
    QPushButton* trial = AddButton("&Trial Bal.", pressed);
    auto* label = Add(new QLabel("File &Type :", screen));
    auto* type = Add(new QLineEdit(screen));
    label->setBuddy(type);
    auto* other = Add(new QLineEdit(screen));
    Show(other);
    const auto altT = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
        QCoreApplication::processEvents();
    };
    altT();
    EXPECT_EQ(QApplication::focusWidget(), trial);
    EXPECT_EQ(pressed, 1);
    altT();
    EXPECT_EQ(QApplication::focusWidget(), type);
    EXPECT_EQ(pressed, 1);
    altT();
    EXPECT_EQ(QApplication::focusWidget(), trial);
    EXPECT_EQ(pressed, 2);
}

// Qt's codes for keys that are no character (0x01000000 and up) end in the
// code of some letter: Super_L in that of "S". Alt with such a key presses
// nothing, where a code cut to its last 16 bits pressed the button marking
// that letter (and a debug build stopped on Qt's assertion).
TEST_F(ScreenMnemonicsTest, AltWithAKeyThatIsNoCharacterPressesNoButton) {
    EXPECT_EQ(MnemonicLetter(Qt::Key_S), U'S');
    EXPECT_EQ(MnemonicLetter('s'), U'S');
    EXPECT_EQ(MnemonicLetter(0xE9), U'\u00C9');  // small e with acute
    EXPECT_EQ(MnemonicLetter(0x10428), U'\U00010400');  // a letter beyond 16 bits
    EXPECT_EQ(CaptionMnemonic("&Save"), U'S');
    EXPECT_EQ(CaptionMnemonic("Save"), 0u);

    auto* field = Add(new QLineEdit(screen));
    const Qt::Key keys[] = {Qt::Key_Super_L, Qt::Key_Menu, Qt::Key_Hyper_R, Qt::Key_F4};
    int pressed = 0;
    // Each caption marks the character a key's last 16 bits name.
    for (const Qt::Key key : keys)
        AddButton(QString("&") + QChar(static_cast<char16_t>(key & 0xFFFF)) + " Button", pressed);
    Show(field);
    for (const Qt::Key key : keys) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        EXPECT_EQ(MnemonicLetter(key), 0u);
        EXPECT_EQ(ScreenMnemonicTarget(field, key), nullptr);
        QTest::keyClick(field, key, Qt::AltModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(pressed, 0);
        EXPECT_EQ(QApplication::focusWidget(), field);
    }
}

// Alt with a letter that no control of the screen and no menu title takes
// does nothing: the box keeps what it held, in every kind of box a clerk
// types into, and the keyboard stays there; a menu title's letter still
// opens its menu.
TEST_F(ScreenMnemonicsTest, AnAltLetterNothingTakesIsNeverTyped) {
    QMenu* options = main.menuBar()->addMenu("&Options");
    options->addAction("Settings");
    auto* line = Add(new QLineEdit("30/12/2026", screen));
    auto* date = Add(new QDateEdit(QDate(2026, 12, 30), screen));
    auto* number = Add(new QSpinBox(screen));
    auto* combo = Add(new QComboBox(screen));
    combo->setEditable(true);
    combo->setEditText("CM/2");
    int pressed = 0;
    AddButton("&Save", pressed);
    Show(line);
    for (QWidget* box : std::initializer_list<QWidget*>{line, date, number, combo}) {
        box->setFocus();
        QCoreApplication::processEvents();
        QWidget* typedInto = QApplication::focusWidget();
        const auto shown = [&] {
            return (typedInto->property("text").toString() + "|" + date->text() + "|" + number->text() + "|" +
                    combo->currentText())
                .toStdString();
        };
        const std::string before = shown();
        using Press = std::pair<Qt::Key, Qt::KeyboardModifiers>;
        for (const auto& [key, mods] : {Press{Qt::Key_R, Qt::AltModifier}, Press{Qt::Key_N, Qt::AltModifier},
                                        Press{Qt::Key_4, Qt::AltModifier},
                                        Press{Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier}}) {
            SCOPED_TRACE(QKeySequence(key | mods.toInt()).toString().toStdString());
            QTest::keyClick(typedInto, key, mods);
            QCoreApplication::processEvents();
            EXPECT_EQ(shown(), before);
            EXPECT_EQ(QApplication::focusWidget(), typedInto);
        }
    }
    EXPECT_EQ(pressed, 0);
    // The screen's own letter and a menu's still work.
    line->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(line, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(pressed, 1);
    line->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(line, Qt::Key_O, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), options);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    EXPECT_EQ(line->text(), "30/12/2026");
}

// A field's caption marking a main-menu title's letter keeps it while its
// screen has the keyboard (the menu is reached by Alt alone or F10). A page
// the screen hides keeps no letter: Alt+4 brought the hidden "4 Charges"
// forward unseen.
TEST_F(ScreenMnemonicsTest, AFieldsCaptionBeatsAMenuTitlesLetterAndAHiddenPageTakesNone) {
    QMenu* transaction = main.menuBar()->addMenu("&Transaction");
    transaction->addAction("Receipt");
    auto* label = Add(new QLabel("Da&te", screen));
    auto* date = Add(new QLineEdit(screen));
    label->setBuddy(date);
    auto* other = Add(new QLineEdit("CM/2", screen));
    auto* tabs = Add(new QTabWidget(screen));
    tabs->addTab(new QWidget, "&1 Party");
    tabs->addTab(new QWidget, "&4 Charges");
    tabs->setTabVisible(1, false);
    Show(other);
    EXPECT_EQ(ScreenMnemonicTarget(other, Qt::Key_T), date);
    QTest::keyClick(other, Qt::Key_T, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the Transaction menu took the caption's letter";
    EXPECT_EQ(QApplication::focusWidget(), date);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    other->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(other, Qt::Key_4, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(other->text(), "CM/2");
    EXPECT_EQ(QApplication::focusWidget(), other);
    // Shown again, the page is the letter's.
    tabs->setTabVisible(1, true);
    QTest::keyClick(other, Qt::Key_4, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->currentIndex(), 1);
}

// Down and Up in a lookup's search box move the list it fills and give it
// the keyboard; other keys stay the box's.
TEST(SearchBoxKeysTest, DownInTheSearchBoxMovesTheListsSelection) {
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* search = new QLineEdit(&dialog);
    auto* list = new QListWidget(&dialog);
    list->addItems({"CA1\tCash", "SD1\tSharma Stores", "SC1\tKumar Steel"});
    list->setCurrentRow(0);
    layout->addWidget(search);
    layout->addWidget(list);
    LetSearchBoxMoveList(search, list);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    search->setFocus();
    QCoreApplication::processEvents();

    QTest::keyClicks(search, "S");
    EXPECT_EQ(search->text(), "S");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 2);
    search->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(list->currentRow(), 1);
}

// Enter in a lookup's search box: while the box reads what the list was
// last filled for, it takes the lit row as Enter on the list does; after
// the text is changed it is the lookup's own Enter, which searches (and
// fills the list for the new text, so that the next Enter takes).
TEST(SearchBoxKeysTest, EnterInTheBoxTakesTheLitRowOfTheListFilledForIt) {
    struct Case {
        const char* name;
        const char* typed;
        std::vector<int> searchesBeforeTaking;  // the box's own Enter, each time pressed
    };
    const Case cases[] = {
        {"nothing typed since the list was filled", "", {0}},
        {"a text typed: searched, then taken", "S", {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* search = new QLineEdit(&dialog);
        auto* list = new QListWidget(&dialog);
        auto* ok = new QPushButton("OK", &dialog);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        layout->addWidget(search);
        layout->addWidget(list);
        layout->addWidget(ok);
        int searches = 0;
        // The lookup's own Enter in the box: a search that fills the list.
        struct Searching : QObject {
            std::function<void()> run;
            bool eventFilter(QObject*, QEvent* e) override {
                auto* key = e->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(e) : nullptr;
                if (!key || key->key() != Qt::Key_Return) return false;
                run();
                return true;
            }
        } searching;
        searching.run = [&] {
            ++searches;
            list->clear();
            list->addItems({"SD1\tSharma Stores", "SC1\tKumar Steel"});
            list->setCurrentRow(1);
        };
        search->installEventFilter(&searching);
        list->addItems({"CA1\tCash", "SD1\tSharma Stores"});
        list->setCurrentRow(1);
        LetSearchBoxMoveList(search, list);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        search->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(search, c.typed);
        for (int expected : c.searchesBeforeTaking) {
            ASSERT_FALSE(dialog.result() == QDialog::Accepted) << "taken too soon";
            search->setFocus();
            QTest::keyClick(search, Qt::Key_Return);
            EXPECT_EQ(searches, expected);
        }
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(list->currentRow(), 1);
    }
}

// A tree's node is chosen by its keys as by a click; the program's own
// choice of a node, the keyboard elsewhere, chooses nothing.
TEST(NodeChoiceKeysTest, ArrowsEndEnterAndSpaceChooseANodeAsAClickDoes) {
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* tree = new QTreeWidget(&screen);
    tree->setHeaderHidden(true);
    auto* top = new QTreeWidgetItem(tree, {"General Hardware"});
    new QTreeWidgetItem(top, {"Fasteners"});
    new QTreeWidgetItem(top, {"Paints"});
    tree->expandAll();
    auto* elsewhere = new QLineEdit(&screen);
    layout->addWidget(tree);
    layout->addWidget(elsewhere);
    std::vector<std::string> chosen;
    OnNodeChosen(tree, &screen, [&chosen](QTreeWidgetItem* node) { chosen.push_back(node->text(0).toStdString()); });
    tree->setCurrentItem(top);
    screen.show();
    QApplication::setActiveWindow(&screen);
    tree->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(chosen.empty());

    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_End);
    EXPECT_EQ(chosen, (std::vector<std::string>{"Fasteners", "Paints"}));
    elsewhere->setFocus();
    tree->setCurrentItem(top);
    EXPECT_EQ(chosen.size(), 2u);

    // Enter and Space choose the node the tree stands on, as a click on it
    // does, though the choice did not move; with Ctrl or Alt they do not.
    tree->setFocus();
    QCoreApplication::processEvents();
    chosen.clear();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool chooses;
    } cases[] = {{Qt::Key_Return, Qt::NoModifier, true},
                 {Qt::Key_Enter, Qt::KeypadModifier, true},
                 {Qt::Key_Space, Qt::NoModifier, true},
                 {Qt::Key_Return, Qt::ControlModifier, false},
                 {Qt::Key_Space, Qt::AltModifier, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.mods).toString().toStdString());
        chosen.clear();
        QTest::keyClick(tree, c.key, c.mods);
        EXPECT_EQ(chosen, c.chooses ? std::vector<std::string>{"General Hardware"} : std::vector<std::string>{});
    }
}

// Shift+F10 and the Menu key open the focused control's context menu as a
// right click does: a list's through its viewport at its current row, any
// other control's at itself; with Ctrl, or F10 alone, nothing opens.
TEST(ContextMenuKeysTest, ShiftF10AndTheMenuKeyOpenTheFocusedControlsMenu) {
    class Box : public QLineEdit {
    public:
        using QLineEdit::QLineEdit;
        int menus = 0;
    protected:
        void contextMenuEvent(QContextMenuEvent* event) override {
            if (event->reason() == QContextMenuEvent::Keyboard) ++menus;
        }
    };
    InstallKeyboardEntry();
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* list = new QTreeWidget(&screen);
    list->setHeaderHidden(true);
    for (const char* text : {"Bank of Baroda", "Canara Bank", "Indian Bank"}) new QTreeWidgetItem(list, {text});
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    std::vector<std::string> asked;
    QObject::connect(list, &QWidget::customContextMenuRequested, [&](const QPoint& at) {
        QTreeWidgetItem* row = list->itemAt(at);
        asked.push_back(row ? row->text(0).toStdString() : "");
    });
    auto* box = new Box(&screen);
    layout->addWidget(list);
    layout->addWidget(box);
    screen.show();
    QApplication::setActiveWindow(&screen);
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(1));
    QCoreApplication::processEvents();

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool opens;
    } cases[] = {{Qt::Key_F10, Qt::ShiftModifier, true},
                 {Qt::Key_Menu, Qt::NoModifier, true},
                 {Qt::Key_F10, Qt::NoModifier, false},
                 {Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.mods).toString().toStdString());
        asked.clear();
        list->setFocus();
        QTest::keyClick(list, c.key, c.mods);
        EXPECT_EQ(asked, c.opens ? std::vector<std::string>{"Canara Bank"} : std::vector<std::string>{});
        box->setFocus();
        box->menus = 0;
        QTest::keyClick(box, c.key, c.mods);
        EXPECT_EQ(box->menus, c.opens ? 1 : 0);
    }
}

}  // namespace
}  // namespace veltrano
