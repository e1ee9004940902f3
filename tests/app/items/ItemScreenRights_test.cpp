// The item master screens under the security switch: each applies the
// user's letters on its program to its mode buttons (the general masters to
// its menu items), and what needs the inquiry right follows "&Inquiry".
// Also the product list behind the code box.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QTreeWidget>

#include "app/core/SessionRights.h"
#include "app/items/frmAttributesMaster.h"
#include "app/items/frmItemClass.h"
#include "app/items/frmItemMaster.h"
#include "app/shell/frmExtLookup.h"
#include "data/schema/Schema.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/support/GrantedLetters.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

class ItemScreens : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Insert(*Company(), "ItemMasterClass", {{"ICNo", 1}, {"TreeID", "01"}, {"Description", "Goods"}});
        Insert(*Company(), "ItemMasterClass", {{"ICNo", 2}, {"ParentICNo", 1}, {"TreeID", "0101"}, {"Description", "Fans"}});
        Insert(*Company(), "AttributeDtls", {{"AttributeNo", 1}, {"AttributeValue", "Pune"}, {"AttributeType", "CI"}});
    }
    // Security on, the user holding `letters`.
    std::shared_ptr<GrantedLetters> Secure(const std::string& letters) {
        {
            Connection c(systemDb.ConnectionString());
            schema::CreateSystemDatabase(c, schema::DefaultSystemDatabasePassword());
        }
        const std::string& cs = systemDb.ConnectionString();
        g.gVossysPath = cs.substr(cs.find("Data Source=") + 12);
        g.gSecurityActive = true;
        auto rights = std::make_shared<GrantedLetters>(letters);
        g.gCurrentSession = rights;
        return rights;
    }
    ScratchDatabase systemDb{DbKind::File};
};

TEST_P(ItemScreens, WithoutTheInquiryRightNothingIsLookedUp) {
    auto rights = Secure("NM");
    frmItemMaster product(g);
    EXPECT_EQ(rights->program, "M0012");
    EXPECT_TRUE(Child<QAbstractButton>(product, "cmdNew")->isEnabled());
    EXPECT_FALSE(Child<QAbstractButton>(product, "cmdDelete")->isEnabled());
    EXPECT_FALSE(Child<QAbstractButton>(product, "cmdReport")->isEnabled());
    for (const char* name : {"cmdInquiry", "cmdlkupcode(0)", "cmdCopy"})
        EXPECT_FALSE(Child<QAbstractButton>(product, name)->isEnabled()) << name;
    EXPECT_FALSE(Child(product, "txtItemCode")->isEnabled());
    EXPECT_FALSE(Child<QTreeWidget>(product, "tvwItemClass")->isEnabled());

    frmItemClass classes(g);
    EXPECT_EQ(rights->program, "M0011");
    EXPECT_TRUE(Child<QAbstractButton>(classes, "cmdModify")->isEnabled());
    EXPECT_FALSE(Child<QAbstractButton>(classes, "cmdDelete")->isEnabled());
    EXPECT_FALSE(Child<QTreeWidget>(classes, "outItemClass")->isEnabled());

    // The general masters ask at every pop-up; a selected row does not bring
    // back an item the rights took.
    frmAttributesMaster masters(g);
    ASSERT_TRUE(masters.SelectNode("CI"));
    auto* list = Child<QTreeWidget>(masters, "lvw");
    list->setCurrentItem(list->topLevelItem(0));
    QStringList offered;
    masters.popupMenu = [&](QMenu& menu, const QPoint&) {
        for (QAction* a : menu.actions())
            if (!a->text().isEmpty()) offered << a->text() + (a->isEnabled() ? "" : " (off)");
    };
    masters.ContextMenu(QPoint());
    EXPECT_EQ(rights->program, "M0008");
    EXPECT_EQ(offered, QStringList({"New City", "Edit City", "Delete City (off)", "View City (off)"}));
}

TEST_P(ItemScreens, ProductListFollowsTheClassFilterAndShowsThePick) {
    Insert(*Company(), "ItemMaster", {{"ItemCode", "G1"}, {"ItemDesc", "Crate"}, {"ICNo", 1}});
    Insert(*Company(), "ItemMaster", {{"ItemCode", "F1"}, {"ItemDesc", "Fan"}, {"ICNo", 2}});
    frmItemMaster s(g);
    Click(s, "cmdModify");
    int rows = -1;
    s.showLookup = [&](frmExtLookup& lookup) {
        rows = lookup.Rules().RowCount();
        lookup.PickRow(1);
    };
    // The class at load is the second node, Fans: only its own product.
    Child<QCheckBox>(s, "chkUseClass")->setChecked(true);
    Click(s, "cmdlkupcode(0)");
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(Child(s, "txtItemCode")->text(), "F1");
    EXPECT_EQ(Child(s, "txtDescription")->text(), "Fan");
    Child<QCheckBox>(s, "chkUseClass")->setChecked(false);
    Click(s, "cmdlkupcode(0)");
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(Child(s, "txtItemCode")->text(), "F1");  // in code order
    EXPECT_EQ(g.gExtLookupResult[0], "");
}

DA_ON_BOTH_ENGINES(ItemScreens);

}  // namespace
}  // namespace veltrano::test
