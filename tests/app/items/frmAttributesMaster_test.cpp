// The general masters screen and its value dialog offscreen on both engines:
// the right-click menu (offered, worded and enabled by node and row), deletes
// refused while a table uses the value or tariff and done after the
// question, the lists' columns and formats, and the value dialog's check,
// numbering over the whole table and the refresh flag.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QMenu>
#include <QTreeWidget>

#include "app/items/GeneralMasterRules.h"
#include "app/items/frmAttribute.h"
#include "app/items/frmAttributesMaster.h"
#include "app/tax/TaxEditors.h"
#include "app/tax/frmExcise.h"
#include "controls/ucCmd.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

// Drives the real masters screen with its menu and dialogs replaced by hooks, so no test waits for
// a user. Rows go in by SQL, a node is selected, Choose runs a menu action, and the outcome is
// read from the list, the recorded prompt and the tables. Answers must be queued and dialog
// runners installed before Choose, because the whole action runs inside that call.
class GeneralMasters : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The flag is static and outlives each screen, so a value left by one test would reach the
        // next.
        frmAttributesMaster::RefreshList = false;
    }
    void TearDown() override {
        // The runners are installed outside any screen, so they are emptied here to keep one
        // test's dialog script from answering another's.
        InstallAttributeDialogRunner({});
        InstallTaxEditorRunner({});
        CoreTest::TearDown();
    }
    // The number is given by the caller and identifies the row across all types, so one test must
    // not use it twice.
    void Value(int no, const char* type, const char* text) {
        Insert(*Company(), "AttributeDtls", {{"AttributeNo", no}, {"AttributeType", type}, {"AttributeValue", text}});
    }
    static QTreeWidget* List(QWidget& s) { return Child<QTreeWidget>(s, "lvw"); }
    // Reads one column from top to bottom, so comparing the result checks the order of the rows as
    // well as their text.
    static QStringList Texts(QWidget& s, int column = 0) {
        QStringList texts;
        for (int i = 0; i < List(s)->topLevelItemCount(); ++i) texts << List(s)->topLevelItem(i)->text(column);
        return texts;
    }
    // Qt keeps the current item and the selection apart; both are set, so the row counts as chosen
    // whichever of them is read.
    static void SelectRow(QWidget& s, int row) {
        List(s)->setCurrentItem(List(s)->topLevelItem(row));
        List(s)->topLevelItem(row)->setSelected(true);
    }
    // Pops the menu, chooses the item named `item` ("" dismisses it) and
    // records what the menu offered.
    void Choose(frmAttributesMaster& s, const char* item) {
        // Cleared on each call, so offered and shown tell about the latest menu only. If the
        // screen pops no menu, the hook never runs and shown stays false.
        offered.clear();
        shown = false;
        // The hook stays on the screen after Choose returns, so item is captured by value: a
        // reference to the parameter would dangle.
        s.popupMenu = [&, item](QMenu& menu, const QPoint&) {
            shown = true;
            for (QAction* a : menu.actions()) {
                // Separators have no text and are left out of the record.
                if (a->text().isEmpty()) continue;
                // Taken while the menu is up, since its captions and enabled states are put back
                // once it closes.
                offered << a->text() + (a->isEnabled() ? "" : " (off)");
                if (a->objectName() == item) a->trigger();
            }
        };
        s.ContextMenu(QPoint());
    }
    QStringList offered;
    bool shown = false;
};

TEST_P(GeneralMasters, UnitUsedOnlyByAServicesLineIsKeptOthersGoAfterTheQuestion) {
    Value(1, "UM", "Hrs");
    Value(2, "UM", "Kg");
    Value(3, "UM", "Nos");
    // The only use of Hrs is on a services line, so this fails if the usage check overlooks that
    // table.
    Insert(*Company(), "InvoiceServices", {{"InvoiceNo", "I1"}, {"Year", 2007}, {"ServicesID", "1"}, {"UOM", "Hrs"}});
    frmAttributesMaster s(g);
    ASSERT_TRUE(s.SelectNode("UM"));
    EXPECT_EQ(Texts(s), QStringList({"Hrs", "Kg", "Nos"}));
    SelectRow(s, 0);
    Choose(s, "mnu_MaintainDelete");
    EXPECT_EQ(prompt.LastMessage(), "You can't delete this UOM since it is in Use");
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u);  // refused before any question
    EXPECT_EQ(Count("FROM \"AttributeDtls\""), 3);

    SelectRow(s, 1);
    // Queued first, because the question is asked and answered within Choose.
    prompt.QueueAnswer(Answer::No);
    Choose(s, "mnu_MaintainDelete");
    EXPECT_EQ(prompt.LastMessage(), "Are you sure you want to delete 'Kg'");
    EXPECT_EQ(Count("FROM \"AttributeDtls\""), 3);
    prompt.QueueAnswer(Answer::Yes);
    Choose(s, "mnu_MaintainDelete");
    EXPECT_EQ(Texts(s), QStringList({"Hrs", "Nos"}));
    // After a delete the first row becomes current, so the list is not left without one.
    EXPECT_EQ(List(s)->currentItem(), List(s)->topLevelItem(0));
    EXPECT_EQ(Count("FROM \"AttributeDtls\" WHERE \"AttributeNo\" = 2"), 0);
}

TEST_P(GeneralMasters, TariffNamedByAClassIsKeptAnUnusedOneGoes) {
    Insert(*Company(), "ExciseMaster", {{"ExciseId", 1}, {"ExTariffHeading", "8414"}, {"ExTariffDesc", "Fans"},
                                        {"ExDutyPercent", 16.0}, {"ExDutyEduCess", 2.0}, {"SHEduCessPercent", 1.0}});
    // This tariff is stored without rates, and the list must still show 0.00 in each of the three
    // columns.
    Insert(*Company(), "ExciseMaster", {{"ExciseId", 2}, {"ExTariffHeading", "8501"}, {"ExTariffDesc", "Motors"}});
    // The class points at tariff 1 by its id, which is what keeps 8414 from being deleted.
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 1}, {"TreeID", "01"}, {"ExciseID", 1}});
    frmAttributesMaster s(g);
    ASSERT_TRUE(s.SelectNode("EX"));
    EXPECT_EQ(Texts(s, 2), QStringList({"16.00", "0.00"}));
    EXPECT_EQ(Texts(s, 3), QStringList({"2.00", "0.00"}));
    EXPECT_EQ(Texts(s, 4), QStringList({"1.00", "0.00"}));
    SelectRow(s, 0);
    Choose(s, "mnu_MaintainDelete");
    EXPECT_EQ(prompt.LastMessage(), "You cannot delete Tariff Heading '8414' since it is in use");
    SelectRow(s, 1);
    prompt.QueueAnswer(Answer::Yes);
    Choose(s, "mnu_MaintainDelete");
    EXPECT_EQ(Texts(s), QStringList({"8414"}));
    EXPECT_EQ(Count("FROM \"ExciseMaster\""), 1);

    // The excise editor adds through the same menu, and the list follows.
    InstallTaxEditorRunner([](QDialog& dialog) {
        // The runner is handed a plain QDialog. The cast holds only because New under EX opens the
        // excise editor; under another node it would be undefined behaviour.
        auto& d = static_cast<frmExcise&>(dialog);
        Type(d, "txtExTariffHeading", "8516");
        Type(d, "txtExTariffDesc", "Heaters");
        for (const char* rate : {"txtExDutyPercent", "txtExDutyEduCess", "txtSHEduCessPercent"}) Type(d, rate, "8");
        d.Bar()->ClickOK();
    });
    Choose(s, "mnu_MaintainAdd");
    // On failure the last message is printed, which shows why the editor refused.
    EXPECT_EQ(Texts(s), QStringList({"8414", "8516"})) << prompt.LastMessage();
    // The editor's save asks for a refresh through the flag, and the screen lowers it again after
    // rebuilding the list.
    EXPECT_FALSE(frmAttributesMaster::RefreshList);
}

TEST_P(GeneralMasters, MenuIsOfferedByNodeAndWordedByItsCaption) {
    Value(1, "CI", "Pune");
    frmAttributesMaster s(g);
    // Loaded on "Customer", a group: no columns, no menu.
    EXPECT_EQ(s.CurrentNodeKey, "Customer");
    EXPECT_EQ(List(s)->columnCount(), 0);
    Choose(s, "mnu_MaintainAdd");
    EXPECT_FALSE(shown);
    // TX is refused a menu as well; its lists belong to the nodes TX0, TX1 and TX2.
    ASSERT_TRUE(s.SelectNode("TX"));
    Choose(s, "mnu_MaintainAdd");
    EXPECT_FALSE(shown);

    // No row selected: only New; the captions come back afterwards.
    ASSERT_TRUE(s.SelectNode("CI"));
    // An empty name matches no action, so the menu is only recorded and then dismissed.
    Choose(s, "");
    EXPECT_TRUE(shown);
    EXPECT_EQ(offered, QStringList({"New City", "Edit City (off)", "Delete City (off)", "View City (off)"}));
    QMenu* menu = s.findChild<QMenu*>("mnu_Maintain");
    ASSERT_NE(menu, nullptr);
    // The popup read Edit City and was switched off; the action itself must return to plain Edit
    // and enabled, or the next node would show City's wording.
    EXPECT_EQ(menu->actions()[1]->text(), "Edit");
    EXPECT_TRUE(menu->actions()[1]->isEnabled());
    EXPECT_EQ(Count("FROM \"AttributeDtls\""), 1);

    // New through the value dialog: the list is rebuilt and the flag cleared.
    InstallAttributeDialogRunner([](frmAttribute& d) {
        Type(d, "txtAttributeValue", "Agra");
        d.Bar()->ClickOK();
    });
    Choose(s, "mnu_MaintainAdd");
    // Agra was added last but stands first: the list goes by text, not by number.
    EXPECT_EQ(Texts(s), QStringList({"Agra", "Pune"}));
    EXPECT_FALSE(frmAttributesMaster::RefreshList);
    // Edit passes the row's number, type and text.
    SelectRow(s, 1);
    InstallAttributeDialogRunner([](frmAttribute& d) {
        EXPECT_EQ(d.AttributeNo, 1);
        EXPECT_EQ(d.AttributeType, "CI");
        EXPECT_EQ(Child(d, "txtAttributeValue")->text(), "Pune");
        EXPECT_EQ(d.windowTitle(), "City");
        Type(d, "txtAttributeValue", "Poona");
        d.Bar()->ClickOK();
    });
    Choose(s, "mnu_MaintainEdit");
    // The edit changed the text in place; a second row here would mean that it had added a value.
    EXPECT_EQ(Texts(s), QStringList({"Agra", "Poona"}));
}

// A type reached with the arrow keys lists its values as a click would.
TEST_P(GeneralMasters, NodeReachedWithTheKeysListsItsValues) {
    Value(1, "MK", "Usha");
    frmAttributesMaster s(g);
    // UM is the starting point because one press of Down from it reaches MK.
    ASSERT_TRUE(s.SelectNode("UM"));
    s.show();
    // Key presses follow the focus, which needs a shown and active window. The events are
    // processed before the key so that the focus has settled.
    QApplication::setActiveWindow(&s);
    QTreeWidget* tree = Child<QTreeWidget>(s, "tvw");
    tree->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(s.CurrentNodeKey, "MK");
    EXPECT_EQ(Texts(s), QStringList({"Usha"}));
}

TEST_P(GeneralMasters, TaxListsShowTheirGroupsHeadsByDescription) {
    // Turnover tax and surcharge default to 0, so a test row names them only where the columns
    // matter.
    const auto head = [&](const char* id, const char* desc, int group, double rate, const char* status,
                          double turnover = 0, double surcharge = 0) {
        Insert(*Company(), "SalesTaxMaster", {{"TaxID", id}, {"SalesTax", desc}, {"CST", group}, {"Rate", rate},
                                              {"Status", status}, {"Form", "F"}, {"TurnoverTax", turnover},
                                              {"Surcharge", surcharge}});
    };
    head("VAT02", "vat 4", 1, 4, "Y");
    head("VAT01", "VAT 12.5", 1, 12.5, "N");
    head("LST01", "Local", 0, 4, "Y", 0, 2.5);
    head("LST02", "Zonal", 0, 4, "Y", 0, 1.256);
    frmAttributesMaster s(g);
    ASSERT_TRUE(s.SelectNode("TX1"));
    // The heads went in the other way round, so this order comes from the descriptions, VAT 12.5
    // before vat 4. TX1 takes the rows whose CST is 1, and the two with 0 wait for TX0.
    EXPECT_EQ(Texts(s), QStringList({"VAT01", "VAT02"}));
    EXPECT_EQ(Texts(s, 2), QStringList({"12.50", "4.00"}));
    EXPECT_EQ(Texts(s, 3), QStringList({"N", "Y"}));
    // Row 0 is VAT01, whose status is N; such a head is drawn in yellow.
    EXPECT_EQ(List(s)->topLevelItem(0)->foreground(0).color(), QColor(255, 255, 0));
    ASSERT_TRUE(s.SelectNode("TX0"));
    EXPECT_EQ(List(s)->headerItem()->text(4), "Turnover Tax ");
    // These columns drop closing zeros, unlike the rate with its fixed two decimals: 0 stays 0,
    // 2.5 stays 2.5 and 1.256 rounds to 1.26.
    EXPECT_EQ(Texts(s, 4), QStringList({"0", "0"}));
    EXPECT_EQ(Texts(s, 5), QStringList({"2.5", "1.26"}));
    ASSERT_TRUE(s.SelectNode("TX2"));
    EXPECT_EQ(List(s)->topLevelItemCount(), 0);
    // A group without heads still sets up its columns, four here, while TX0 has more for its extra
    // taxes.
    EXPECT_EQ(List(s)->columnCount(), 4);
}

TEST_P(GeneralMasters, ValueDialogRefusesBlanksAndNumbersOverTheWholeTable) {
    const char* types[] = {"CI", "UM", "PC", "MK", "RG", "CI", "ST"};
    // Numbers 1 to 7 are spread over several types, and RG holds only number 5. Numbering within
    // the type would give 6; numbering over the whole table gives 8.
    for (int n = 1; n <= 7; ++n) Value(n, types[n - 1], ("v" + std::to_string(n)).c_str());
    {
        frmAttribute d(g, 0, "RG", 0, "", "Region");
        Type(d, "txtAttributeValue", "   ");
        d.Bar()->ClickOK();
        EXPECT_EQ(prompt.LastMessage(), "Please specify Attribute description");
        // The refusal leaves the dialog usable, so the same one goes on to save a proper value.
        EXPECT_FALSE(d.Saved());
        EXPECT_EQ(Count("FROM \"AttributeDtls\""), 7);
        Type(d, "txtAttributeValue", " North ");
        d.Bar()->ClickOK();
        EXPECT_TRUE(d.Saved());
    }
    // No masters screen is open to lower the flag, so it stays raised as the dialog left it.
    EXPECT_TRUE(frmAttributesMaster::RefreshList);
    // Blanks around a value are stored as typed; only a text of nothing but blanks is refused.
    EXPECT_EQ(Db().Scalar("SELECT \"AttributeType\" || '|' || \"AttributeValue\" FROM \"AttributeDtls\" "
                          "WHERE \"AttributeNo\" = 8")
                  .TextOr(""),
              "RG| North ");

    // View shows the value and offers no OK; Cancel leaves the flag alone.
    frmAttributesMaster::RefreshList = false;
    frmAttribute view(g, 3, "CI", 1, "v1", "City");
    EXPECT_TRUE(Child(view, "txtAttributeValue")->isReadOnly());
    EXPECT_FALSE(view.Bar()->EnableOK());
    view.Bar()->ClickCancel();
    EXPECT_FALSE(frmAttributesMaster::RefreshList);
}

TEST_P(GeneralMasters, DeletesAskAgainInsideTheirTransaction) {
    // A use that came after the screen's first look still blocks the delete.
    Value(4, "MK", "Usha");
    Insert(*Company(), "ExciseMaster", {{"ExciseId", 1}, {"ExTariffHeading", "8414"}});
    // The product names its make by text, not by number 4, so the value's text has to reach the
    // usage check.
    Insert(*Company(), "ItemMaster", {{"ItemCode", "F1"}, {"Make", "Usha"}});
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 1}, {"TreeID", "01"}, {"ExciseID", 1}});
    std::string refusal;
    // Called without the screen, so only the check made inside the delete itself can find the use.
    EXPECT_EQ(DeleteAttributeValueRow(g, "MK", 4, "Usha", refusal), MasterDeletion::InUse);
    EXPECT_EQ(refusal, "You can't delete this MAKE since it is in Use");
    EXPECT_EQ(DeleteExciseTariffRow(g, 1, "8414", refusal), MasterDeletion::InUse);
    EXPECT_EQ(refusal, "You cannot delete Tariff Heading '8414' since it is in use");
    EXPECT_EQ(Count("FROM \"AttributeDtls\""), 1);
    EXPECT_EQ(Count("FROM \"ExciseMaster\""), 1);
    // A refusal must close the transaction it opened; a depth above 0 would carry the caller's
    // later writes along in it.
    EXPECT_EQ(Db().TransactionDepth(), 0);
}

TEST(GeneralMasterLayout, TreeWidthAndSplitterBarStayWithinTheirLimits) {
    const struct {
        // The rows agree with a lower limit of 1500 and an upper one of the form's width less
        // 7000: 12000 allows 5000. At 8000 the upper limit is 1000 and wins over the lower, so
        // both 3000 and 200 end there.
        double wish, formWidth, tree;
    } trees[] = {{200, 12000, 1500}, {9000, 12000, 5000}, {3000, 12000, 3000}, {3000, 8000, 1000}, {200, 8000, 1000}};
    for (const auto& c : trees) EXPECT_EQ(ClampTreeWidth(c.wish, c.formWidth), c.tree) << c.wish << " " << c.formWidth;
    // The bar keeps 500 from either edge: 200 becomes 500, and 11800 becomes 12000 - 500 = 11500.
    EXPECT_EQ(ClampSplitterBar(200, 12000), 500);
    EXPECT_EQ(ClampSplitterBar(11800, 12000), 11500);
    EXPECT_EQ(ClampSplitterBar(4000, 12000), 4000);
}

// Only the database tests run on both engines; the layout test above is a plain TEST and runs
// once.
DA_ON_BOTH_ENGINES(GeneralMasters);

}  // namespace
}  // namespace veltrano::test
