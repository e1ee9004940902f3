#include "app/shell/zrlookup.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <utility>
#include <vector>

#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

class zrlookupTest : public CoreTest {
protected:
    static void PressEnter(QWidget* w) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
};

TEST_P(zrlookupTest, EnterSearchesAndASecondEnterPicks) {
    Insert(*Company(), "AccountMaster", {{"Accountcode", "A1"}, {"Accounttitle", "O'Neil"}});
    zrlookup dialog(g, {"AccountMaster", {}, {"", "Accountcode"}, {"", "Accounttitle"}, {}, ""}, "");
    auto* box = dialog.findChild<QLineEdit*>("txtlookup");
    auto* list = dialog.findChild<QListWidget*>("lstlookup");
    ASSERT_TRUE(box && list);
    EXPECT_EQ(list->count(), 1);  // every line the conditions admit, at open

    box->setText("nobody");
    PressEnter(box);
    EXPECT_EQ(prompt.LastMessage(), "Records Does Not Exist");
    dialog.findChild<QPushButton*>("cmdok")->click();  // nothing selected: searches again
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(prompt.Entries().size(), 2u);

    box->setText("O'N");
    PressEnter(box);
    ASSERT_EQ(list->count(), 1);
    PressEnter(list);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(g.gLookupCode, "A1");
    EXPECT_EQ(g.gLookupName, "O'Neil");
}

// Opened on its list, the first line chosen and the search box typing:
// Down then Enter takes the second line, Up walks back, Enter alone the
// first.
TEST_P(zrlookupTest, DownThenEnterTakesTheSecondLine) {
    for (const char* code : {"A1", "A2", "A3"})
        Insert(*Company(), "AccountMaster", {{"Accountcode", code}, {"Accounttitle", code}});
    for (const auto& [keys, taken] : {std::pair{std::vector<Qt::Key>{Qt::Key_Down}, "A2"},
                                      std::pair{std::vector<Qt::Key>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, "A2"},
                                      std::pair{std::vector<Qt::Key>{}, "A1"}}) {
        SCOPED_TRACE(taken);
        g.gLookupCode.clear();
        zrlookup dialog(g, {"AccountMaster", {}, {"", "Accountcode"}, {"", "Accounttitle"}, {}, ""}, "");
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), dialog.findChild<QLineEdit*>("txtlookup"));
        for (Qt::Key k : keys) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget(), &press);
        }
        // With nothing typed since the list was filled, Enter in the box
        // takes the line lit, as on the list.
        PressEnter(QApplication::focusWidget());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(g.gLookupCode, taken);
    }
}

// The lookup opens in the middle of the screen, not over the screen that
// asked for it.
TEST_P(zrlookupTest, OpensCentredOnTheScreen) {
    QWidget caller;
    caller.setGeometry(0, 0, 200, 100);
    caller.show();
    zrlookup dialog(g, {"AccountMaster", {}, {"", "Accountcode"}, {"", "Accounttitle"}, {}, ""}, "", &caller);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->geometry();
    dialog.show();
    const QPoint centred(area.x() + (area.width() - dialog.width()) / 2,
                         area.y() + (area.height() - dialog.height()) / 2);
    EXPECT_EQ(dialog.pos(), centred);
}

// The system database is asked for by its path, VOSSYS; the lookup opens the
// login's system database on a connection of its own, on the server when the
// installation keeps it there.
class zrlookupSystemTest : public zrlookupTest {};

TEST_P(zrlookupSystemTest, TheSystemDatabaseIsSearchedOnItsOwnConnection) {
    Insert(*System(), "MstUser", {{"sUserID", "ASHA"}, {"sUserName", "Asha Rao"}});
    const std::string cs = System()->Connection()->ConnectionString();
    g.gSystemDb = System()->Connection();
    g.gVossysPath = GetParam() == DbKind::File ? cs.substr(cs.find("Data Source=") + 12)
                                               : std::string("/srv/veltrano/Database/vossys.sdb");
    {
        zrlookup dialog(g, {"MstUser", {}, {"", "sUserID"}, {"", "sUserName"}, {}, g.gVossysPath},
                        schema::DefaultSystemDatabasePassword());
        EXPECT_EQ(dialog.Rules().Search("Asha"), 1);
    }
    EXPECT_TRUE(System()->Connection()->IsOpen());
    EXPECT_TRUE(g.gCompanyDb->IsOpen());
    EXPECT_THROW(zrlookup(g, {"MstUser", {}, {"", "sUserID"}, {"", "sUserName"}, {}, g.gVossysPath}, "wrong"),
                 Error);
    g.gSystemDb.reset();
}

DA_ON_BOTH_ENGINES(zrlookupTest);
DA_ON_BOTH_ENGINES(zrlookupSystemTest);

}  // namespace
}  // namespace veltrano::test
