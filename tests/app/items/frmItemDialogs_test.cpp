// The product master's dialogs and the template screen offscreen on both
// engines: the bulk update saving a class's products in one go (and nothing
// when another user got there first) with its columns remembered per
// machine; the template screen saving three lines to the category it shows;
// the feature values coming back unchanged, or as typed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTreeWidget>

#include <unistd.h>

#include "app/items/ItemBulkRules.h"
#include "app/items/frmItemBulk.h"
#include "app/items/frmItemMaster.h"
#include "app/items/frmItemSpecs.h"
#include "app/items/frmSpecs.h"
#include "app/shell/RegModule.h"
#include "common/Numbers.h"
#include "data/core/ChangeCounter.h"
#include "platform/grid/GridModel.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/support/ScopedHome.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

// Seeds the masters each test relies on: one product class (1), one unit (Nos) and two categories,
// Goods (5) and Spares (6). The tests address categories by position in a tree or combo box, so
// another "PC" row here could shift what those positions mean.
class ItemDialogs : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Insert(*Company(), "ItemMasterClass", {{"ICNo", 1}, {"TreeID", "01"}, {"Description", "Fans"}});
        Insert(*Company(), "AttributeDtls", {{"AttributeNo", 1}, {"AttributeValue", "Nos"}, {"AttributeType", "UM"}});
        Insert(*Company(), "AttributeDtls", {{"AttributeNo", 5}, {"AttributeValue", "Goods"}, {"AttributeType", "PC"}});
        Insert(*Company(), "AttributeDtls",
               {{"AttributeNo", 6}, {"AttributeValue", "Spares"}, {"AttributeType", "PC"}});
    }
    // Flattens the table into one string ordered by code, such as "FN1=15 FN2=10 FN3=10 ", so one
    // comparison covers every product and its price. Each entry ends in a space, the last one too.
    std::string Prices() {
        std::string out;
        Recordset rs = Db().Query("SELECT \"ItemCode\", \"Price\" FROM \"ItemMaster\" ORDER BY \"ItemCode\"");
        for (; !rs.Eof(); rs.MoveNext())
            out += rs["ItemCode"].AsText() + "=" + NumberText(rs["Price"].AsDouble()) + " ";
        return out;
    }
    // Lists a category's stored lines as sequence, title and kind letter, such as "1:ColourB
    // 2:WeightB ". A gap in the numbering or a line saved to the wrong category therefore shows in
    // the comparison.
    std::string Template(int category) {
        std::string out;
        Recordset rs = Db().Query("SELECT \"Sequence\", \"SpecsTitle\", \"BasicOrAddl\" FROM \"Specs\" WHERE "
                                  "\"AttributeNo\" = ? ORDER BY \"Sequence\"",
                                  {Value(category)});
        for (; !rs.Eof(); rs.MoveNext())
            out += rs["Sequence"].AsText() + ":" + rs["SpecsTitle"].AsText() + rs["BasicOrAddl"].AsText() + " ";
        return out;
    }
    ScopedHome config;  // the registry of a private configuration folder
};

TEST_P(ItemDialogs, BulkUpdateSavesTheClassAndRemembersItsColumns) {
    for (const char* code : {"FN1", "FN2", "FN3"})
        Insert(*Company(), "ItemMaster", {{"ItemCode", code}, {"ICNo", 1}, {"Price", 10.0}});
    frmItemMaster master(g);
    int opened = 0;
    // Runs each time the screen opens the bulk dialog. The opened counter picks the part: 1 saves,
    // 2 collides with another user. An ASSERT in here leaves only the lambda, so the count is
    // checked again after the second click.
    master.showBulk = [&](frmItemBulk& d) {
        ++opened;
        EXPECT_EQ(d.ProductClassID, 1);
        ASSERT_EQ(d.Grid().MaxRows(), 3);
        if (opened == 1) {
            // No key yet: every optional column starts hidden.
            EXPECT_FALSE(Child<QCheckBox>(d, "chkShowName")->isChecked());
            EXPECT_TRUE(d.Grid().IsColumnHidden(2));
            Click(d, "chkShowName");
            EXPECT_FALSE(d.Grid().IsColumnHidden(2));
            // The column comes first, then the row: column 4 is the price, row 1 is FN1. The other
            // two rows keep their 10.
            EXPECT_TRUE(d.Grid().TypeText(4, 1, "15"));
            Click(d, "cmdOK");
            EXPECT_EQ(d.result(), QDialog::Accepted);
            return;
        }
        // The second dialog is a new object, so a ticked box can only come from what the first one
        // stored when it was accepted.
        EXPECT_TRUE(Child<QCheckBox>(d, "chkShowName")->isChecked());
        EXPECT_FALSE(Child<QCheckBox>(d, "chkShowReorder")->isChecked());
        for (int row = 1; row <= 3; ++row) EXPECT_TRUE(d.Grid().TypeText(4, row, "20"));
        // Another user saves the third product meanwhile: nothing is written.
        Exec(*Company(), "UPDATE \"ItemMaster\" SET \"ChangeCount\" = \"ChangeCount\" + 1 WHERE \"ItemCode\" = 'FN3'");
        Click(d, "cmdOK");
        EXPECT_NE(d.result(), QDialog::Accepted);
    };
    Click(master, "cmdBulkUpdate");
    // The count covers all three rows of the class, although only FN1 was given a new price.
    EXPECT_EQ(prompt.LastMessage(), "Bulk update successful. Total Update: 3; Total Skip: 0");
    EXPECT_EQ(Prices(), "FN1=15 FN2=10 FN3=10 ");
    RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, kItemBulkKey);
    EXPECT_EQ(RegModule::ReadRegistryString(key, "ItemName"), "1");
    RegModule::CloseRegistryKey(key);

    Click(master, "cmdBulkUpdate");
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(prompt.LastMessage(), kTextChangedSinceDisplay);
    // Still the prices of the first run. A 20 on any product would mean that part of the refused
    // update had been written.
    EXPECT_EQ(Prices(), "FN1=15 FN2=10 FN3=10 ");
}

TEST_P(ItemDialogs, TemplateScreenSavesToTheCategoryItShows) {
    frmSpecs s(g);
    auto* tree = Child<QTreeWidget>(s, "tvwSpecs");
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    GridModel& grid = s.Grid();
    EXPECT_TRUE(grid.TypeText(1, 1, "Stray"));
    Click(s, "cmdOK");  // no category loaded yet: nothing is written
    EXPECT_EQ(Count("FROM \"Specs\""), 0);
    EXPECT_EQ(prompt.Entries().size(), 0u);

    emit tree->itemClicked(tree->topLevelItem(0), 0);
    // Emitting the signal stands in for a mouse click, which is what loads a category. The first
    // node is Goods, number 5.
    ASSERT_EQ(s.ShownCategory(), 5);
    EXPECT_EQ(grid.MaxRows(), 1);
    const char* titles[] = {"Colour", "Weight", "Finish"};
    for (int row = 1; row <= 3; ++row) {
        EXPECT_TRUE(grid.TypeText(1, row, titles[row - 1]));
        EXPECT_TRUE(grid.TypeText(2, row, row == 3 ? "Additional" : "Basic"));
    }
    // The grid keeps one blank line below the typed ones: it starts with 1 row, and three filled
    // lines make 4.
    EXPECT_EQ(grid.MaxRows(), 4);
    // Moves the highlight to Spares without the click signal, so highlighted and loaded category
    // differ. The save has to follow the loaded one, 5, or Goods' lines would end up under Spares.
    tree->setCurrentItem(tree->topLevelItem(1));  // selected, not clicked
    Click(s, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Specifications updated successfully");
    EXPECT_EQ(Template(5), "1:ColourB 2:WeightB 3:FinishA ");
    EXPECT_EQ(Template(6), "");

    // Ctrl+Delete on the first line, then OK: renumbered from 1.
    ASSERT_TRUE(grid.SetActiveCell(2, 1));
    int key = kGridKeyDelete;
    grid.KeyDown(key, kGridCtrlMask);
    EXPECT_EQ(grid.ActiveRow(), 1);
    EXPECT_EQ(grid.ActiveCol(), 1);
    Click(s, "cmdOK");
    // Colour is gone and the rest moved up: Weight went from 2 to 1 and Finish from 3 to 2.
    EXPECT_EQ(Template(5), "1:WeightB 2:FinishA ");
}

TEST_P(ItemDialogs, SpecValuesComeBackUnchangedOrAsTyped) {
    // Weight is numeric with size 6.2, which the checks below exercise: 12.5 is shown as 12.50,
    // 999999 is accepted and 1000000, one digit longer, is refused.
    Exec(*Company(), "INSERT INTO \"Specs\" (\"AttributeNo\", \"Sequence\", \"SpecsTitle\", \"BasicOrAddl\", "
                     "\"DataType\", \"Size\") VALUES (5, 1, 'Colour', 'B', 'C', 10), (5, 2, 'Weight', 'B', 'N', 6.2)");
    frmItemMaster master(g);
    Click(master, "cmdNew");
    Click(master, "cmdlkupcode(1)");  // no category yet
    EXPECT_EQ(prompt.LastMessage(), "Please Select Category");

    Child<QComboBox>(master, "cmbCategory")->setCurrentIndex(1);
    Click(master, "cmdSpecs");
    EXPECT_FALSE(Child<QWidget>(master, "picSpecs")->isHidden());
    // The box holds each specification as a colon, the title, a colon, the value and a comma. The
    // dialog splits this text into rows and joins it again on OK.
    Type(master, "txtBasicSpecs", ":Colour:Red,:Weight:12.5,");
    const char* typed = nullptr;
    bool confirm = true;
    // Captures typed and confirm by reference, so changing them between clicks decides what the
    // next dialog does. With typed null, as at first, the dialog is confirmed without an edit.
    master.showSpecs = [&](frmItemSpecs& d) {
        EXPECT_EQ(d.AttributeNo, 5);
        d.show();  // builds the grid
        GridModel& grid = d.Grid();
        // Reads columns 2 to 3 of rows 1 to 2, tabs between cells and a newline between rows:
        // titles beside their values.
        EXPECT_EQ(grid.TabText(2, 1, 3, 2), "Colour\tRed\nWeight\t12.50");
        if (typed) {
            EXPECT_FALSE(grid.TypeText(3, 2, "1000000"));
            EXPECT_TRUE(grid.TypeText(3, 2, typed));
        }
        Click(d, confirm ? "cmdOK" : "cmdCancel");
    };
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);  // as its "..." button
    QCoreApplication::sendEvent(Child(master, "txtBasicSpecs"), &insert);
    EXPECT_FALSE(master.Cancelled);
    // The grid displayed 12.50, but an untouched value must return as it was stored, 12.5.
    // Otherwise merely opening the dialog would alter the product.
    EXPECT_EQ(Child(master, "txtBasicSpecs")->text(), ":Colour:Red,:Weight:12.5,");

    typed = "999999";
    confirm = false;
    // The value is typed and then cancelled, so the box must keep its old text and the screen must
    // record the cancel.
    Click(master, "cmdlkupcode(2)");
    EXPECT_TRUE(master.Cancelled);
    EXPECT_EQ(Child(master, "txtBasicSpecs")->text(), ":Colour:Red,:Weight:12.5,");

    confirm = true;
    Click(master, "cmdlkupcode(2)");
    // The same edit, now confirmed: only Weight changes, and it is written as typed, 999999,
    // without added decimals.
    EXPECT_EQ(Child(master, "txtBasicSpecs")->text(), ":Colour:Red,:Weight:999999,");
    EXPECT_EQ(Child(master, "txtAddlSpecs")->text(), "");

    // A stored text longer than the box types is shown whole, not cut.
    const std::string longText = ":Colour:" + std::string(600, 'x') + ",";
    // Inserted straight into the table, because the 609 characters could not be typed into the
    // box.
    Insert(*Company(), "ItemMaster", {{"ItemCode", "FN1"}, {"ICNo", 1}, {"BasicSpecs", longText}});
    // The specifications typed above are dropped only on the clerk's word.
    prompt.QueueAnswer(Answer::Yes);
    Click(master, "cmdModify");
    Type(master, "txtItemCode", "FN1");
    // Leaving the code box is what loads the product, so the signal is emitted by hand after
    // typing.
    emit Child(master, "txtItemCode")->editingFinished();
    EXPECT_EQ(Child(master, "txtBasicSpecs")->text().toStdString(), longText);
}

DA_ON_BOTH_ENGINES(ItemDialogs);

}  // namespace
}  // namespace veltrano::test
