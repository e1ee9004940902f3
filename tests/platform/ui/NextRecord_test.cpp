#include "platform/ui/NextRecord.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "common/RecordingPrompt.h"
#include "platform/ui/KeyboardEntry.h"
#include "platform/ui/ScreenFrame.h"

namespace veltrano {
namespace {

QLineEdit* Box(QWidget* parent, QFormLayout* form, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    form->addRow(name, box);
    return box;
}

// A name at the head and two pages of boxes, "&1 Address" and "&2 Excise",
// as the wizard's party step holds them.
void BuildPages(QWidget& owner, QBoxLayout& layout, std::map<std::string, QLineEdit*>& boxes) {
    auto* head = new QFormLayout;
    boxes["name"] = Box(&owner, head, "name");
    layout.addLayout(head);
    auto* tabs = new QTabWidget(&owner);
    tabs->setObjectName("tabs");
    for (const auto& [caption, names] : {std::pair{"&1 Address", std::vector<const char*>{"address1", "address2"}},
                                         std::pair{"&2 Excise", std::vector<const char*>{"registration", "ecc", "range"}}}) {
        auto* page = new QWidget(tabs);
        auto* form = new QFormLayout(page);
        for (const char* name : names) boxes[name] = Box(page, form, name);
        tabs->addTab(page, caption);
    }
    layout.addWidget(tabs);
}

void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
    QCoreApplication::processEvents();
}

void Type(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
    QCoreApplication::processEvents();
}

// The keys of one entry: its name, Alt+1 and an address, Alt+2 and the
// three excise numbers one Tab after another.
void TypeEntry(const QString& n) {
    Type("Party " + n);
    Press(Qt::Key_1, Qt::AltModifier);
    Type("Street " + n);
    Press(Qt::Key_2, Qt::AltModifier);
    Type("REG" + n);
    Press(Qt::Key_Tab);
    Type("ECC" + n);
    Press(Qt::Key_Tab);
    Type("RANGE" + n);
}

void ExpectEntry(std::map<std::string, QLineEdit*>& boxes, const QString& n) {
    EXPECT_EQ(boxes["name"]->text(), "Party " + n);
    EXPECT_EQ(boxes["address1"]->text(), "Street " + n);
    EXPECT_EQ(boxes["address2"]->text(), "");
    EXPECT_EQ(boxes["registration"]->text(), "REG" + n);
    EXPECT_EQ(boxes["ecc"]->text(), "ECC" + n);
    EXPECT_EQ(boxes["range"]->text(), "RANGE" + n);
}

// A dialog that takes one entry after another: after each entry's save the
// next one, typed by the same keys, fills the same boxes. Before, Alt+2
// brought the page forward with the keyboard on the box the last entry's
// keys ended on, and each number went one box down.
TEST(NextRecordTest, AnEntryTypedAfterTheLastOneFillsTheSameBoxesByTheSameKeys) {
    InstallKeyboardEntry();
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    std::map<std::string, QLineEdit*> boxes;
    BuildPages(dialog, *layout, boxes);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    boxes["name"]->setFocus();
    for (const QString n : {"1", "2", "3"}) {
        SCOPED_TRACE(n.toStdString());
        TypeEntry(n);
        ExpectEntry(boxes, n);
        for (auto& [name, box] : boxes) box->clear();
        StartNextRecord(dialog, boxes["name"]);
        EXPECT_EQ(QApplication::focusWidget(), boxes["name"]);
        EXPECT_EQ(dialog.findChild<QTabWidget*>("tabs")->currentIndex(), 0);
    }
}

// A list box given its letter record after record at once (the next record
// starting with the box blank, or on its first item) takes the same item each
// time: the letter of the last record is not read as the first of a word.
TEST(NextRecordTest, AListBoxTakesTheSameLetterForEachRecordAtOnce) {
    InstallKeyboardEntry();
    for (const int start : {-1, 0}) {
        SCOPED_TRACE(start);
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* unit = new QComboBox(&dialog);
        unit->addItems({"Box", "Kgs", "Mtr", "Nos", "Pcs"});
        layout->addWidget(unit);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        for (int record = 1; record <= 3; ++record) {
            SCOPED_TRACE(record);
            unit->setCurrentIndex(start);
            StartNextRecord(dialog, unit);
            Type("N");
            EXPECT_EQ(unit->currentText(), "Nos");
        }
    }
}

// A screen on the frame whose own part of a mode switch moves no keyboard
// (`chooses` empty), or puts it on a box of its choice.
class PagedScreen : public ScreenFrame {
public:
    PagedScreen() : ScreenFrame("Paged") {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(CreateModeButton(FormMode::New));
        layout->addWidget(CreateModeButton(FormMode::Inquiry));
        BuildPages(*this, *layout, boxes);
        ok = new QPushButton("&OK", this);
        layout->addWidget(ok);
    }
    std::map<std::string, QLineEdit*> boxes;
    QPushButton* ok;
    std::string chooses;

protected:
    void EnterMode(FormMode) override {
        for (auto& [name, box] : boxes) box->clear();
        if (!chooses.empty()) boxes[chooses]->setFocus();
    }
};

// New, a save and Inquiry start the next record on the first page with the
// keyboard on the first box (or the one the screen chose), and no page
// keeps the box the last record ended on.
TEST(NextRecordTest, EveryModeSwitchAndSaveStartsTheNextRecordAsTheScreenOpens) {
    InstallKeyboardEntry();
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    struct Case {
        const char* how;
        const char* chooses;
        const char* first;
    } const cases[] = {
        {"New", "", "name"},        {"New", "address2", "address2"}, {"Inquiry", "", "name"},
        {"saved", "", "name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + c.chooses);
        QDialog holder;  // a dialog, whose letters and page digits the screen's keys reach
        auto* layout = new QVBoxLayout(&holder);
        auto* screen = new PagedScreen;
        layout->addWidget(screen);
        screen->SetCloseSetting([] { return std::string("U"); });
        holder.show();
        QApplication::setActiveWindow(&holder);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&holder));
        screen->SwitchMode(FormMode::New);
        screen->boxes["name"]->setFocus();
        TypeEntry("1");
        ExpectEntry(screen->boxes, "1");
        screen->chooses = c.chooses;
        const std::string how = c.how;
        if (how == "saved") {
            screen->ok->setFocus();
            for (auto& [name, box] : screen->boxes) box->clear();
            screen->MarkSaved();
        } else {
            screen->SwitchMode(how == "New" ? FormMode::New : FormMode::Inquiry);
        }
        EXPECT_EQ(screen->findChild<QTabWidget*>("tabs")->currentIndex(), 0);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.first);
        // Nothing typed since: the screen closes without a question.
        EXPECT_FALSE(screen->Touched());
        screen->boxes["name"]->setFocus();
        TypeEntry("2");
        ExpectEntry(screen->boxes, "2");
    }
}

// A screen of the workspace that starts its next record while the clerk
// types in another one (a screen behind, switched by the one in front)
// leaves the keyboard where he types.
TEST(NextRecordTest, AScreenBehindTakesNoKeyboardFromTheScreenInFront) {
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    auto* behind = new PagedScreen;
    auto* front = new PagedScreen;
    area->addSubWindow(behind)->show();
    area->addSubWindow(front)->show();
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    front->boxes["address2"]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), front->boxes["address2"]);
    behind->SwitchMode(FormMode::New);
    behind->MarkSaved();
    EXPECT_EQ(QApplication::focusWidget(), front->boxes["address2"]);
    // Its own switch puts the keyboard on its first box.
    front->SwitchMode(FormMode::New);
    EXPECT_EQ(QApplication::focusWidget(), front->boxes["name"]);
}

}  // namespace
}  // namespace veltrano
