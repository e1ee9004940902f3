// The masters kept from the keyboard alone, through the program as main()
// assembles it, on both engines: every key goes where the keyboard is,
// never to a control found by its name, and from the open company on no
// mouse event reaches the program. Party Master: the buyer found through
// the tree's keys and its list's menu, its tax type changed on the Sales
// Tax page by Tab and a letter and saved by OK's letter; the row read back,
// and the challan cum invoice naming the new tax type for that buyer.
// Product Classification: a class added under the class the tree's keys
// chose, the screen naming that class before OK.
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/KeyboardSteps.h"

namespace veltrano::test {
namespace {

class MastersByKeysJourneyTest : public KeyboardSteps<JourneyTest> {
protected:
    // Down (or Up) in the focused tree until its current node reads `text`.
    void WalkTreeTo(const QString& text, Qt::Key key = Qt::Key_Down) {
        auto* tree = qobject_cast<QTreeWidget*>(QApplication::focusWidget());
        ASSERT_NE(tree, nullptr) << FocusText();
        for (int i = 0; i < 30 && tree->currentItem() && tree->currentItem()->text(0) != text; ++i) PressKey(key);
        ASSERT_TRUE(tree->currentItem() && tree->currentItem()->text(0) == text) << text.toStdString();
    }
};

TEST_P(MastersByKeysJourneyTest, APartyFoundThroughTheTreeAndAClassAreKeptByKeysAlone) {
    FirstRun();
    if (HasFatalFailure()) return;
    // The wizard kept the buyer's texts it was given nothing for as one blank.
    ASSERT_EQ(Rows("SELECT \"PartyCode\", \"ECCNo\" FROM \"PartyMaster\" WHERE \"PartyType\" = 'BY'"),
              (std::vector<std::string>{"BY0001| "}));
    BackToWindow();
    MouseCounter mice(mouseEvents_);
    ModalSteps steps;
    {
        SCOPED_TRACE("Party Master");
        MenuByKeys(Qt::Key_M, {Qt::Key_R});
        QWidget* explorer = Screen("frmParty");
        ASSERT_NE(explorer, nullptr) << FocusText();
        auto* list = explorer->findChild<QTreeWidget*>("lvw");
        TabOnTo("tvw");
        if (HasFatalFailure()) return;
        // Each node the arrows reach lists its kind, as a click would.
        WalkTreeTo("Supplier");
        if (HasFatalFailure()) return;
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(1), "Kumar Steel");
        WalkTreeTo("Buyer");
        if (HasFatalFailure()) return;
        PressKey(Qt::Key_Return);  // Enter on it lists it again
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(0), "BY0001");
        TabOnTo("lvw");
        if (HasFatalFailure()) return;

        std::string taxTypeBefore;
        steps.On("frmPartyMaster", [this, &taxTypeBefore](QDialog& master) {
            Opened(master);
            EXPECT_EQ(FocusName(), "txtPartyName");
            PressKey(Qt::Key_5, Qt::AltModifier);  // "&5 Sales Tax"
            EXPECT_EQ(FocusName(), "txtcstno");
            // The page's boxes in their order, the tax type after the CST TIN.
            std::vector<std::string> reached;
            for (int i = 0; i < 5; ++i) {
                PressKey(Qt::Key_Tab);
                reached.push_back(FocusText());
            }
            EXPECT_EQ(reached,
                      (std::vector<std::string>{"txtbstno", "txtAuthorisationNo", "txtVATTIN", "txtCSTTIN", "cmbTaxType"}));
            auto* taxType = qobject_cast<QComboBox*>(QApplication::focusWidget());
            ASSERT_NE(taxType, nullptr) << FocusText();
            taxTypeBefore = taxType->currentText().toStdString();
            TypeKeys("T");
            EXPECT_EQ(taxType->currentText(), "Tax Exempt");
            SaveByKeys();
            EXPECT_FALSE(master.isVisible()) << prompt.LastMessage();
        });
        WhenMenuOpens([this](QMenu& menu) {
            ASSERT_EQ(menu.actions().size() > 1 ? menu.actions()[1]->text() : QString(), "Edit Buyer");
            PressKey(Qt::Key_Down);  // New Buyer
            PressKey(Qt::Key_Down);  // Edit Buyer
            PressKey(Qt::Key_Return);
        });
        PressKey(Qt::Key_F10, Qt::ShiftModifier);
        BackToWindow();
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"frmPartyMaster"});
        EXPECT_NE(taxTypeBefore, "Tax Exempt");
        // Saved as the tax type's place in the list, the blank the wizard
        // kept in place of an ECC No. stored as nothing; listed again.
        EXPECT_EQ(Rows("SELECT \"TaxTypeId\", \"ECCNo\", \"PartyName\" FROM \"PartyMaster\""
                       " WHERE \"PartyCode\" = 'BY0001'"),
                  (std::vector<std::string>{"4||Sharma Stores"}));
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(1), "Sharma Stores");
    }
    {
        SCOPED_TRACE("the challan cum invoice names the buyer's tax type");
        MenuByKeys(Qt::Key_T, {Qt::Key_S, Qt::Key_C});
        QWidget* challan = Screen("frmStockOutward");
        ASSERT_NE(challan, nullptr) << FocusText();
        PressKey(Qt::Key_N, Qt::AltModifier);
        TabOnTo("txtConsigneeCode");
        if (HasFatalFailure()) return;
        TypeKeys("BY0001");
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(challan->findChild<QLabel*>("lblTaxType")->text(), "Tax Exempt");
        // Left without a save: the question asked, and answered to drop it.
        prompt.Clear();
        prompt.QueueAnswer(Answer::Yes);
        PressKey(Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(Screen("frmStockOutward"), nullptr) << prompt.LastMessage();
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM \"Stock\" WHERE \"Consignee\" = 'BY0001'"),
                  (std::vector<std::string>{"0"}));
    }
    {
        SCOPED_TRACE("Product Classification");
        MenuByKeys(Qt::Key_M, {Qt::Key_P, Qt::Key_C});
        QWidget* classes = Screen("frmItemClass");
        ASSERT_NE(classes, nullptr) << FocusText();
        PressKey(Qt::Key_N, Qt::AltModifier);
        ASSERT_EQ(FocusName(), "outItemClass");
        PressKey(Qt::Key_Home);
        WalkTreeTo("Fasteners");
        if (HasFatalFailure()) return;
        auto* place = classes->findChild<QLabel*>("lblNewClassPlace");
        ASSERT_NE(place, nullptr);
        EXPECT_TRUE(place->isVisible());
        EXPECT_NE(place->text().indexOf("under \"Fasteners\""), -1) << place->text().toStdString();
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "txtDesc");
        TypeKeys("Washers");
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "txtPrefix");
        TypeKeys("ws");
        SaveByKeys();
        const std::vector<std::string> parent =
            Rows("SELECT \"ICNo\", \"TreeID\" FROM \"ItemMasterClass\" WHERE \"Description\" = 'Fasteners'");
        ASSERT_EQ(parent.size(), 1u);
        const std::string icNo = parent[0].substr(0, parent[0].find('|'));
        const std::string treeId = parent[0].substr(parent[0].find('|') + 1);
        const std::vector<std::string> added =
            Rows("SELECT \"ParentICNo\", \"Prefix\", \"TreeID\" FROM \"ItemMasterClass\" WHERE \"Description\" = 'Washers'");
        ASSERT_EQ(added.size(), 1u) << prompt.LastMessage();
        EXPECT_EQ(added[0].substr(0, added[0].rfind('|')), icNo + "|WS");
        EXPECT_EQ(added[0].substr(added[0].rfind('|') + 1, treeId.size()), treeId);
        EXPECT_EQ(added[0].size() - added[0].rfind('|') - 1, treeId.size() + 2);
    }
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
    EXPECT_EQ(mouseEvents_, 0) << "a mouse event reached the program";
}

JOURNEYS_ON_BOTH_ENGINES(MastersByKeysJourneyTest);

}  // namespace
}  // namespace veltrano::test
