// Products, classes and tariffs as the wizard and the class file write them:
// the blanks and ones the stored rows have always carried, the tree paths
// and numbers a new class draws, and deletes refused while something still
// names the row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/items/boAttribute.h"
#include "business/items/boExcise.h"
#include "business/items/boExcises.h"
#include "business/items/boItem.h"
#include "business/items/boItemClass.h"
#include "business/items/boItemClasses.h"
#include "business/items/boItems.h"
#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

// Drives the item, class, attribute and tariff objects against a company database and checks what
// they store. The tests plant rows directly in the tables through Insert, let one object add,
// edit, read or delete, then compare the object's fields with the raw rows. A refusal shows as a
// false return, backed where it matters by the last module text, the last prompt message or the
// number of boxes shown. Several tests reuse one object across calls, so what a call leaves in its
// fields is part of what is checked.
class boItemMastersTest : public CompanyTest {
protected:
    // Writes the row without boItemClass::Add, so the number and path are exactly what the test
    // picks. LotwiseStkMgmt is not set here and stays Null.
    void StoreClass(int icNo, int parent, const std::string& treeId, const std::string& name = "C") {
        Insert(*Company(), "ItemMasterClass",
               {{"ICNo", icNo}, {"ParentICNo", parent}, {"Description", name}, {"TreeID", treeId}});
    }
};

TEST_P(boItemMastersTest, EmptyTextsAreStoredAsOneBlankAndQuotedPerZeroAsOne) {
    boItem item;
    item.Initial(Company());
    item.itemcode = "FAN-1";
    item.ItemDesc = "Fan";
    item.Price = 12.5;
    ASSERT_TRUE(item.Add());
    EXPECT_EQ(item.PerUOM, 0);  // the object keeps what its caller set
    EXPECT_EQ(item.UOM, "");
    // In column order: three blanks for the unset texts, 1 for each of the three "per unit"
    // quantities, 0 for no class and no attribute, then the price.
    EXPECT_EQ(Rows("SELECT \"UOM\", \"Discount\", \"Make\", \"PerUOM\", \"PurchasePricePerUOM\", \"ListPricePerUOM\", "
                   "\"ICNo\", \"AttributeNo\", \"Price\" FROM \"ItemMaster\""),
              (Lines{" | | |1|1|1|0|0|12.5"}));

    // Two blanks are not empty and -1 is not zero, so Edit has to store both unchanged. A
    // substitution that trimmed first, or tested for "not positive", would fail here.
    item.UOM = "  ";
    item.PerUOM = -1;
    item.Make = "Acme";
    ASSERT_TRUE(item.Edit());
    boItems items;
    items.Initial(Company());
    ASSERT_TRUE(items.ReadAll("FAN-1"));
    auto back = items.Item("FAN-1");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->UOM, "  ");
    // Discount was not set on the object, so this blank is the one put in on storing; reading does
    // not turn it back into empty text.
    EXPECT_EQ(back->Discount, " ");
    EXPECT_EQ(back->PerUOM, -1);
    EXPECT_EQ(back->Make, "Acme");
    EXPECT_EQ(back->Classification()->ICNo, 0);  // none stored: an empty class, never nothing

    EXPECT_FALSE(item.Add());  // the code is held
    EXPECT_EQ(LastModule(), "Business Object: boItem. Method: ADD");
}

TEST_P(boItemMastersTest, ItemsReadBackWithTheirClassAndCategory) {
    StoreClass(3, 0, "01", "Fans");
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 9}, {"AttributeType", "PC"}, {"AttributeValue", "Cooling"}});
    Insert(*Company(), "ItemMaster", {{"ItemCode", "B"}, {"ICNo", 3}, {"AttributeNo", 9}});
    // Class 4 has no row of its own, and the read for class 3 must leave this product out.
    Insert(*Company(), "ItemMaster", {{"ItemCode", "A"}, {"ICNo", 4}});
    boItems items;
    items.Initial(Company());
    // An empty code with class 3 selects by class alone: B matches, A does not.
    ASSERT_TRUE(items.ReadAll({}, 3));
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(items.Item("B")->Classification()->Description, "Fans");
    EXPECT_EQ(items.Item("B")->AttributeNo()->AttributeValue, "Cooling");
    EXPECT_FALSE(items.ReadAll("none"));
    // Finding nothing is an answer, not an error: the failed read above returns false without
    // showing a box.
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boItemMastersTest, NewClassesTakeTheNextNumberAndPathUnderTheirParent) {
    StoreClass(57, 0, "01", "Fans");
    boItemClass cls;
    cls.Initial(Company());
    // Add replaces TreeID with the new class's own path, so the parent's path has to be put back
    // before each call. Otherwise the second class would start from "0101" instead of "01".
    const auto addUnder = [&](const char* name) {
        cls.ParentIcno = 57;
        cls.TreeID = "01";
        cls.Description = name;
        cls.LotwiseStkMgmt = "";
        return cls.Add();
    };
    ASSERT_TRUE(addUnder("Table"));
    EXPECT_EQ(cls.ICNo, 58);
    // The parent's path "01" followed by the first child's "01".
    EXPECT_EQ(cls.TreeID, "0101");
    EXPECT_EQ(cls.LotwiseStkMgmt, "");
    ASSERT_TRUE(addUnder("Ceiling"));
    EXPECT_EQ(cls.TreeID, "0102");
    // Takes both the highest number and the last two-digit path, so the next class must get number
    // 91 and step from "99" to "A1".
    StoreClass(90, 57, "0199");
    ASSERT_TRUE(addUnder("Exhaust"));
    EXPECT_EQ(cls.TreeID, "01A1");
    // The object still holds "" for LotwiseStkMgmt while its row holds N. Row 90 shows Null
    // because it was planted directly.
    EXPECT_EQ(Rows("SELECT \"ICNo\", \"TreeID\", \"LotwiseStkMgmt\", \"ExciseID\" FROM \"ItemMasterClass\" "
                   "WHERE \"ParentICNo\" = 57 ORDER BY \"TreeID\""),
              (Lines{"58|0101|N|0", "59|0102|N|0", "90|0199|<null>|0", "91|01A1|N|0"}));

    boItemClasses classes;
    classes.Initial(Company());
    ASSERT_TRUE(classes.ReadAll());
    std::vector<std::string> order;
    for (const auto& c : classes) order.push_back(c->TreeID);
    // Path order puts a parent before its children, and "0199" before "01A1" because digits sort
    // ahead of letters.
    EXPECT_EQ(order, (Lines{"01", "0101", "0102", "0199", "01A1"}));
    EXPECT_EQ(classes.Item("58")->Description, "Table");
}

TEST_P(boItemMastersTest, TariffsAreNumberedEditedAndReadByTheirKey) {
    // The gap between 2 and 7 must stay open: the next number is one above the highest, 8.
    for (int id : {1, 2, 7}) Insert(*Company(), "ExciseMaster", {{"ExciseId", id}, {"ExTariffHeading", "H" + std::to_string(id)}});
    boExcise tariff;
    tariff.Initial(Company());
    tariff.ExTariffHeading = "8414";
    ASSERT_TRUE(tariff.Add());
    EXPECT_EQ(tariff.ExciseID, 8);
    tariff.ExDutyPercent = 16.48;
    ASSERT_TRUE(tariff.Edit());

    boExcises tariffs;
    tariffs.Initial(Company());
    // Zero does not mean every tariff: four are stored and the read still fails.
    EXPECT_FALSE(tariffs.ReadAll(0));
    ASSERT_TRUE(tariffs.ReadAll(8));
    EXPECT_DOUBLE_EQ(tariffs.Item("8")->ExDutyPercent, 16.48);
    EXPECT_FALSE(tariffs.Contains("E8"));  // the letter is the collection's own
    ASSERT_TRUE(tariffs.ReadAll(8));       // a second read of the same number: shown, kept once
    EXPECT_EQ(tariffs.Count(), 1);
    // The match is exact, including the blank at the end.
    EXPECT_EQ(LastModule(), "Business Object: boExcises. Function: Add ");
}

// Each refusal is decided inside the caller's transaction and leaves the row.
TEST_P(boItemMastersTest, DeletesAreRefusedWhileTheRowIsInUse) {
    // The rows form a chain: tariff 5 is named by class 1, class 2 sits under class 1 and holds
    // FAN, FAN is measured in "Nos", and the stock item names FAN.
    Insert(*Company(), "ExciseMaster", {{"ExciseId", 5}, {"ExTariffHeading", "8414"}});
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 1}, {"TreeID", "01"}, {"ExciseID", 5}});
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 2}, {"ParentICNo", 1}, {"TreeID", "0101"}});
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 4}, {"AttributeType", "UM"}, {"AttributeValue", "Nos"}});
    Insert(*Company(), "ItemMaster", {{"ItemCode", "FAN"}, {"ICNo", 2}, {"UOM", "Nos"}});
    Insert(*Company(), "StockItem", {{"StockItemId", "110704001-01001"}, {"StockId", "110704001"}, {"ItemCode", "FAN"}});

    boItem item;
    item.Initial(Company());
    item.itemcode = "FAN";
    EXPECT_FALSE(item.Delete());
    EXPECT_NE(prompt.LastMessage().find("Item is in use by following modules:"), std::string::npos);

    boItemClass cls;
    cls.Initial(Company());
    cls.ICNo = 1;  // the product sits in a class below it
    EXPECT_FALSE(cls.Delete());
    EXPECT_NE(prompt.LastMessage().find("Product Classification Cannot Be Deleted. It is in Use."), std::string::npos);

    boAttribute unit;
    unit.Initial(Company());
    // Only the number is given, while the product names its unit by the text "Nos", so the refusal
    // depends on getting from 4 to that text.
    unit.AttributeNo = 4;
    EXPECT_FALSE(unit.Delete());
    EXPECT_NE(prompt.LastMessage().find("You can't delete this UOM since it is in Use"), std::string::npos);

    boExcise tariff;
    tariff.Initial(Company());
    tariff.ExciseID = 5;
    tariff.ExTariffHeading = "8414";
    EXPECT_FALSE(tariff.Delete());
    EXPECT_EQ(LastModule(), "Business Object: boExcise. Method: Delete");
    EXPECT_EQ(Boxes(), 4u);
    // One product, two classes, one attribute and one tariff make 5, so no refused delete removed
    // anything.
    EXPECT_EQ(One("SELECT (SELECT COUNT(*) FROM \"ItemMaster\") + (SELECT COUNT(*) FROM \"ItemMasterClass\") + "
                  "(SELECT COUNT(*) FROM \"AttributeDtls\") + (SELECT COUNT(*) FROM \"ExciseMaster\")"),
              "5");

    // Once nothing names them they go.
    Db().Execute("DELETE FROM \"StockItem\"", {});
    // The product has to go first, since it holds both the class and the unit. Class 1 can then be
    // deleted although class 2 was stored under it: products block the delete, an empty subclass
    // does not.
    ASSERT_TRUE(item.Delete());
    ASSERT_TRUE(cls.Delete());
    ASSERT_TRUE(unit.Delete());
}

DA_ON_BOTH_ENGINES(boItemMastersTest);

}  // namespace
}  // namespace veltrano::test
