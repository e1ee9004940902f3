// The item lookup driven through its object names on a fresh company of each
// engine and a private registry file: remembered choices, class narrowing
// without sub-classes, and typed text that matches itself.
#include "app/shell/frmItemLkUp.h"
#include "app/shell/MainWindow.h"

#include <stdlib.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "app/core/ZRGBL.h"
#include "common/RecordingPrompt.h"
#include "platform/config/Registry.h"
#include "tests/data/core/DaFixture.h"
#include "tests/support/ScopedHome.h"

namespace veltrano::test {
namespace {

// Each test gets three item classes and five items, a registry file in a temporary home and its
// own globals. Steel's TreeID 0101 begins with Metals' 01, which makes it a sub-class, so the
// class tests can tell a class's own items from those beneath it.
class ItemLookupTest : public DaTest {
protected:
    void SetUp() override {
        registry = std::make_unique<Registry>(folder / "registry.txt");
        auto& db = *Company();
        // The tests compare whole lists, so items and classes already in the company are removed
        // first.
        Exec(db, "DELETE FROM \"ItemMaster\"");
        Exec(db, "DELETE FROM \"ItemMasterClass\"");
        Insert(db, "ItemMasterClass", {{"ICNo", 1}, {"Description", "Metals"}, {"TreeID", "01"}});
        Insert(db, "ItemMasterClass", {{"ICNo", 2}, {"Description", "Steel"}, {"TreeID", "0101"}});
        Insert(db, "ItemMasterClass", {{"ICNo", 3}, {"Description", "Paints"}, {"TreeID", "02"}});
        const std::tuple<const char*, const char*, int> items[] = {
            {"A100", "Steel Rod", 2}, {"B200", "O'Neil Enamel", 3}, {"C300", "50% Cotton", 1},
            {"C301", "500 Cotton", 1}, {"D400", "Copper Wire", 1}};
        for (const auto& [code, desc, cls] : items) {
            Insert(db, "ItemMaster", {{"ItemCode", code}, {"ItemDesc", desc}, {"ICNo", cls}});
        }
        // The dialog is given no database of its own. It finds the company through the globals, so
        // this must be set before Open().
        g.gCompanyDb = db.Connection();
    }
    // The globals let go of the company connection and the registry is released before the base
    // class takes its databases down.
    void TearDown() override {
        g.gCompanyDb.reset();
        registry.reset();
        DaTest::TearDown();
    }

    std::unique_ptr<frmItemLkUp> Open() { return std::make_unique<frmItemLkUp>(g, *registry); }
    // Column 0 holds the code. This is a plain QTableWidget, so its rows count from 0.
    static QStringList Codes(frmItemLkUp& d) {
        auto* grid = d.findChild<QTableWidget*>("ssItems");
        QStringList codes;
        for (int r = 0; r < grid->rowCount(); ++r) codes << grid->item(r, 0)->text();
        return codes;
    }
    std::string Remembered(const char* name) {
        RegHandle key = 0;
        if (registry->OpenKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Item Lookup", key) != kRegSuccess) return "<none>";
        std::string value = "<none>";
        registry->QueryValue(key, name, value);
        registry->CloseKey(key);
        return value;
    }
    // Works through the widgets as a user would. lookIn 0 searches the code and 1 the description.
    static void Filter(frmItemLkUp& d, int lookIn, const QString& text) {
        d.findChild<QComboBox*>("cmbFindWhat")->setCurrentIndex(lookIn);
        d.findChild<QLineEdit*>("txtFindWhat")->setText(text);
        d.findChild<QPushButton*>("cmdFilter")->click();
    }

    ZRGBL g;
    RecordingPrompt prompt;
    // Holds a reference to prompt, so it must be declared after it.
    ScopedPrompt scoped{prompt};
    // The configuration folder, so the program's registry and the one the
    // lookups are handed are the same file.
    ScopedHome home;
    // Initialised from home, so it must stay below it: members are constructed in the order of
    // their declaration.
    std::filesystem::path folder = home.Folder();
    std::unique_ptr<Registry> registry;
};

TEST_P(ItemLookupTest, RemembersItsChoicesInTheRegistryKey) {
    // Nothing is stored yet, so the checks that follow describe the defaults: classes off, the
    // first class current and the search on Code.
    auto first = Open();
    auto* classes = first->findChild<QListWidget*>("outItemClass");
    EXPECT_FALSE(first->findChild<QCheckBox*>("chkUseClass")->isChecked());
    EXPECT_FALSE(classes->isEnabled());
    EXPECT_EQ(classes->currentRow(), 0);
    EXPECT_EQ(first->findChild<QComboBox*>("cmbFindWhat")->currentText(), "Code");
    // It opens on the first class's items, the first chosen, for Down to walk.
    EXPECT_FALSE(Codes(*first).isEmpty());
    EXPECT_EQ(first->findChild<QTableWidget*>()->currentRow(), 0);

    first->findChild<QCheckBox*>("chkUseClass")->click();
    // The switch is stored at the click, without waiting for OK.
    EXPECT_EQ(Remembered("Use Classes"), "1");
    EXPECT_TRUE(classes->isEnabled());
    Filter(*first, 1, "");
    // Filtering stores the column searched, even with an empty text.
    EXPECT_EQ(Remembered("FindWhat"), "1");
    classes->setCurrentRow(1);  // Steel
    EXPECT_EQ(Codes(*first), QStringList{"A100"});
    first->findChild<QPushButton*>("cmdOK")->click();
    // What is remembered is the class number, ICNo 2, not the list row, which was 1. OK is what
    // stores it: further down, a new class followed by Cancel leaves the 2 in place.
    EXPECT_EQ(Remembered("Class Index"), "2");
    EXPECT_EQ(g.gItemLookupCode, "A100");
    EXPECT_EQ(g.gItemLookupName, "Steel Rod");

    auto again = Open();
    EXPECT_TRUE(again->findChild<QCheckBox*>("chkUseClass")->isChecked());
    EXPECT_EQ(again->findChild<QListWidget*>("outItemClass")->currentItem()->data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(again->findChild<QComboBox*>("cmbFindWhat")->currentText(), "Description");
    EXPECT_EQ(Codes(*again), QStringList{"A100"});

    // Cancel touches neither the results nor the remembered class.
    g.gItemLookupCode = "KEEP";
    // Row 2 is Paints with ICNo 3, so a wrongly stored choice would show up as 3.
    again->findChild<QListWidget*>("outItemClass")->setCurrentRow(2);
    again->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_EQ(g.gItemLookupCode, "KEEP");
    EXPECT_EQ(Remembered("Class Index"), "2");
}

// Opened from inside the main window, however it closes the help panel says
// "Ready"; without a registry of its own it remembers in the program's.
TEST_P(ItemLookupTest, ClosingShowsReadyAndTheProgramRegistryRemembers) {
    zrmdi window(g, MainWindowOptions{});
    // A null button stands for closing by the Esc key.
    struct Case {
        const char* button;
        bool escape;
    } cases[] = {{"cmdOK", false}, {"cmdCancel", false}, {nullptr, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "Esc");
        // Starts from another text, so that "Ready" can only come from the closing.
        window.SetStatusText("Busy");
        frmItemLkUp d(g, &window);
        if (c.escape) {
            // The key is sent straight to the dialog, so it need not be shown or hold the focus.
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&d, &esc);
        } else {
            d.findChild<QPushButton*>(c.button)->click();
        }
        EXPECT_EQ(window.StatusText(), "Ready");
    }
    {  // over no window, as the new company's wizard opens it: the panel stays
        window.SetStatusText("Busy");
        frmItemLkUp d(g, nullptr);
        d.findChild<QPushButton*>("cmdCancel")->click();
        EXPECT_EQ(window.StatusText(), "Busy");
    }
    {
        // No registry is passed here, so the click is stored through the program's own. The
        // fixture's object then reads it back from the same file.
        frmItemLkUp d(g, &window);
        d.findChild<QCheckBox*>("chkUseClass")->click();
    }
    EXPECT_EQ(Remembered("Use Classes"), "1");
}

TEST_P(ItemLookupTest, ClassesListOnlyTheirOwnItems) {
    // Both values are stored before Open(), because the dialog takes up its remembered choices as
    // it is built. Class 1 is Metals, whose own items are C300, C301 and D400.
    registry->SaveValue(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Item Lookup", "Use Classes", "1");
    registry->SaveValue(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Item Lookup", "Class Index", "1");
    auto d = Open();
    EXPECT_EQ(Codes(*d), (QStringList{"C300", "C301", "D400"})) << "the sub-class Steel's A100 stays out";
}

TEST_P(ItemLookupTest, TypedTextMatchesItselfOnly) {
    // In SQL LIKE, % stands for any run of characters and _ for any single one. Taken that way,
    // "50%" would also find 500 Cotton and "50_" would find both cottons, so the expected lists
    // prove that the text is matched literally. "c3" shows that case does not matter.
    struct Case {
        int lookIn;
        const char* text;
        QStringList codes;
    } cases[] = {
        {1, "O'Neil", {"B200"}},
        {1, "50%", {"C300"}},
        {1, "50_", {}},
        {0, "c3", {"C300", "C301"}},
        {0, "", {"A100", "B200", "C300", "C301", "D400"}},
    };
    // One dialog runs through all the cases, so each filter must replace the last. The empty text
    // brings back five items after "c3" had left two.
    auto d = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Filter(*d, c.lookIn, c.text);
        EXPECT_EQ(Codes(*d), c.codes);
    }
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u) << prompt.LastMessage();
}

TEST_P(ItemLookupTest, EnterInFindWhatFiltersInsteadOfPicking) {
    auto d = Open();
    d->show();
    // A line edit reports the focus only while its window is active, and the events must be
    // processed before that is checked.
    d->activateWindow();
    auto* find = d->findChild<QLineEdit*>("txtFindWhat");
    find->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(find->hasFocus());
    // A Qt dialog answers Enter by clicking its default button. The default follows the focus:
    // Filter while Find What has it, and OK once OK has it, as checked at the end.
    EXPECT_TRUE(d->findChild<QPushButton*>("cmdFilter")->isDefault());
    find->setText("D4");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(find, &enter);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Codes(*d), QStringList{"D400"});
    d->findChild<QPushButton*>("cmdOK")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(d->findChild<QPushButton*>("cmdOK")->isDefault());
}

TEST_P(ItemLookupTest, OkOnAnEmptyListGivesEmptyResults) {
    // Old values are put in first, so the empty strings below show that OK overwrote them.
    g.gItemLookupCode = "OLD";
    g.gItemLookupName = "Old";
    auto d = Open();
    // No code matches ZZZ, so OK has no row to take. The dialog still closes as accepted, and a
    // caller has to look at the code to see that nothing was chosen.
    Filter(*d, 0, "ZZZ");
    d->findChild<QPushButton*>("cmdOK")->click();
    EXPECT_EQ(g.gItemLookupCode, "");
    EXPECT_EQ(g.gItemLookupName, "");
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

DA_ON_BOTH_ENGINES(ItemLookupTest);

}  // namespace
}  // namespace veltrano::test
