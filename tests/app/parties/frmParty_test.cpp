// The party explorer offscreen: the menu's captions on a kind, the rights
// that disable its items, the name filter kept across nodes, a grouping
// value listing buyers only, and Delete removing the row.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <tuple>

#include "app/core/ScreenRights.h"
#include "app/parties/frmParty.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/support/TestDatabases.h"

namespace veltrano::test {
namespace {

// Rights source for the menu test: a right is held when its letter occurs in the given string.
// Built with "NMI", it answers true for "M" and false for "D". Initial and GetPermission do
// nothing, so the answer depends on neither the connection nor the screen asked for.
class FixedRights : public UserRightsSource {
public:
    explicit FixedRights(std::string letters) : letters_(std::move(letters)) {}
    void Initial(std::shared_ptr<daCommon>) override {}
    void GetPermission(std::string_view) override {}
    bool HasRight(std::string_view letter) const override {
        // Finding an empty text in a string succeeds at position 0, so without the first test an
        // empty letter would count as a right held.
        return !letter.empty() && letters_.find(letter) != std::string::npos;
    }

private:
    std::string letters_;
};

// Seeds two parties for each of three kinds. In each kind one name begins with A and the other
// does not, so the filter "A*" splits every pair. City 12 is shared by a supplier and a buyer,
// which shows whether a buyers' grouping lets other kinds in.
class frmPartyTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Insert(*Company(), "AttributeDtls", {{"AttributeNo", 12}, {"AttributeValue", "Pune"}, {"AttributeType", "CI"}});
        // Only the first entry spells out std::tuple; it fixes the element type for the bare
        // braces after it.
        for (auto [code, name, type, city] : {std::tuple{"SP1", "Apex Steel", "SP", 12}, {"SP2", "Bharat", "SP", 0},
                                              {"BR1", "Anand", "BR", 0}, {"BR2", "Bose", "BR", 0},
                                              {"BY1", "Zeta Mills", "BY", 12}, {"BY2", "Alpha", "BY", 0}}) {
            Insert(*Company(), "PartyMaster",
                   {{"PartyCode", code}, {"PartyName", name}, {"PartyType", type}, {"City", city}});
        }
    }
    // Joins the codes in row order, a blank after each, so a comparison checks the order as well
    // as the content; an empty list gives "".
    static std::string Listed(frmParty& screen) {
        auto* lvw = screen.findChild<QTreeWidget*>("lvw");
        std::string out;
        for (int i = 0; i < lvw->topLevelItemCount(); ++i) out += lvw->topLevelItem(i)->text(0).toStdString() + " ";
        return out;
    }
    // Puts the captions in one string, with "(off)" after a disabled item and separators left out.
    // The menu must not be null, so PrepareMenu's result on Common cannot be passed here.
    static std::string Menu(QMenu* menu) {
        std::string out;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            out += a->text().toStdString() + (a->isEnabled() ? "" : "(off)") + "|";
        }
        return out;
    }
};

TEST_P(frmPartyTest, MenuCaptionsAndRights) {
    frmParty screen(g);
    EXPECT_EQ(screen.windowTitle().toStdString(), "Party Master");
    EXPECT_EQ(Listed(screen), "");
    EXPECT_EQ(screen.PrepareMenu(), nullptr);  // Common is selected
    ASSERT_TRUE(screen.SelectNode("SP"));
    EXPECT_EQ(Listed(screen), "SP1 SP2 ");
    EXPECT_EQ(Menu(screen.PrepareMenu()),
              "New Supplier|Edit Supplier(off)|Delete Supplier(off)|View Supplier(off)|Search Supplier...|");
    screen.SelectRow(0);
    EXPECT_EQ(Menu(screen.PrepareMenu()),
              "New Supplier|Edit Supplier|Delete Supplier|View Supplier|Search Supplier...|");

    // The rights are read on a connection of their own to the system file.
    char folder[] = "/tmp/veltrano-party-XXXXXX";
    // mkdtemp writes the real name over the X's, which is why folder is a writable array and the
    // path is built only afterwards.
    ASSERT_NE(mkdtemp(folder), nullptr);
    g.gVossysPath = std::string(folder) + "/vossys.db";
    CreateFileTestDatabase(g.gVossysPath, DbContent::System);
    g.gSecurityActive = true;
    g.gCurrentSession = std::make_shared<FixedRights>("NMI");
    EXPECT_EQ(Menu(screen.PrepareMenu()),
              "New Supplier|Edit Supplier|Delete Supplier(off)|View Supplier|Search Supplier...|");
    std::filesystem::remove_all(folder);
}

TEST_P(frmPartyTest, FilterStaysAcrossNodesAndGroupingListsBuyersOnly) {
    frmParty screen(g);
    ASSERT_TRUE(screen.SelectNode("SP"));
    // The blanks around the typed filter are dropped. "A*" keeps Apex Steel and leaves out Bharat,
    // then keeps Anand on the broker node without being asked again. Cancelling the next search
    // clears it, so Bose returns.
    prompt.QueueInput(" A* ");
    screen.Search();
    EXPECT_EQ(screen.NameFilter(), "A*");
    EXPECT_EQ(Listed(screen), "SP1 ");
    ASSERT_TRUE(screen.SelectNode("BR"));
    EXPECT_EQ(Listed(screen), "BR1 ");
    prompt.QueueInputCancel();
    screen.Search();
    EXPECT_EQ(Listed(screen), "BR1 BR2 ");

    ASSERT_FALSE(screen.SelectNode("BY~CI12"));  // values come with the first click on their grouping
    ASSERT_TRUE(screen.SelectNode("BY_City"));
    EXPECT_EQ(Listed(screen), "");
    // The key joins the kind BY, the attribute type CI and the value's number 12. SP1 has that
    // city too, yet only BY1 may be listed.
    ASSERT_TRUE(screen.SelectNode("BY~CI12"));
    EXPECT_EQ(screen.ListedPartyType(), "BY");
    EXPECT_EQ(Listed(screen), "BY1 ");
    screen.SelectRow(0);
    EXPECT_EQ(Menu(screen.PrepareMenu()), "New Buyer|Edit Buyer|Delete Buyer|View Buyer|Search Buyer...|");
}

TEST_P(frmPartyTest, DeleteRemovesTheRowAndSelectsTheFirst) {
    frmParty screen(g);
    ASSERT_TRUE(screen.SelectNode("BR"));
    // Rows count from 0, so this is BR2.
    screen.SelectRow(1);
    prompt.QueueInput("closed");
    screen.DeleteSelected();
    EXPECT_EQ(Listed(screen), "BR1 ");
    EXPECT_EQ(Count("FROM \"PartyMaster\" WHERE \"PartyCode\" = 'BR2'"), 0);
}

// The tree's keys list a kind's parties as a click on it does: the arrows
// moving onto it, Enter or Space on the node the tree stands on.
TEST_P(frmPartyTest, TheTreesKeysListAKindsPartiesAsAClickDoes) {
    frmParty screen(g);
    screen.show();
    QApplication::setActiveWindow(&screen);
    auto* tvw = screen.findChild<QTreeWidget*>("tvw");
    auto* lvw = screen.findChild<QTreeWidget*>("lvw");
    // Searches nested nodes as well as top-level ones and returns the first with that text.
    const auto node = [tvw](const char* text) {
        for (QTreeWidgetItemIterator it(tvw); *it; ++it)
            if ((*it)->text(0) == text) return *it;
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires.
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    tvw->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(tvw->currentItem(), node("Common"));
    QTest::keyClick(tvw, Qt::Key_Down);  // Godown
    QTest::keyClick(tvw, Qt::Key_Down);
    EXPECT_EQ(tvw->currentItem(), node("Broker"));
    EXPECT_EQ(Listed(screen), "BR1 BR2 ");
    EXPECT_EQ(screen.ListedPartyType(), "BR");
    // The tree put on a node while the list has the keyboard lists nothing
    // until its Enter or Space.
    for (const auto& [text, key, listed] : {std::tuple{"Supplier", Qt::Key_Return, "SP1 SP2 "},
                                            std::tuple{"Buyer", Qt::Key_Space, "BY2 BY1 "}}) {
        SCOPED_TRACE(text);
        // The list takes the keyboard first, because moving the current node while the tree has it
        // would list the parties at once and leave the key nothing to prove.
        lvw->setFocus();
        tvw->setCurrentItem(node(text));
        // Still the previous kind's rows: the brokers on the first pass, the suppliers on the
        // second. Buyers come as BY2 BY1 because rows follow the name, Alpha before Zeta Mills.
        const std::string before = Listed(screen);
        EXPECT_NE(before, listed);
        tvw->setFocus();
        QTest::keyClick(tvw, key);
        EXPECT_EQ(Listed(screen), listed);
    }
}

DA_ON_BOTH_ENGINES(frmPartyTest);

}  // namespace
}  // namespace veltrano::test
