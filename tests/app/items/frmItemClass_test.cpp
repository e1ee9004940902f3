// The product classification screen offscreen on both engines: a branch with
// a product anywhere below is kept, one without goes whole; the root stays;
// a new class takes its parent's next path code, the trimmed upper-cased
// prefix and the tariff picked from the list; a parent whose codes ran out
// says so and writes nothing.
#include <gtest/gtest.h>

#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "app/items/frmItemClass.h"
#include "app/shell/zrlookup.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/support/ScreenControls.h"

#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

// Positions in the tree: 0 Goods (01), 1 Fans (0101), 2 Ceiling (010101),
// 3 Lamps (0102).
class ClassificationScreen : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Insert(*Company(), "ExciseMaster", {{"ExciseId", 3}, {"ExTariffHeading", "8414"}, {"ExTariffDesc", "Fans"},
                                            {"ExDutyPercent", 16.0}});
        AddClassRow(1, 0, "01", "Goods");
        AddClassRow(2, 1, "0101", "Fans");
        AddClassRow(3, 2, "010101", "Ceiling");
        AddClassRow(4, 1, "0102", "Lamps");
    }
    void AddClassRow(int no, int parent, const char* treeId, const char* description) {
        Insert(*Company(), "ItemMasterClass", {{"ICNo", no}, {"ParentICNo", parent}, {"TreeID", treeId},
                                               {"Description", description}, {"LotwiseStkMgmt", "N"}});
    }
    std::int64_t Classes() { return Count("FROM \"ItemMasterClass\""); }
};

TEST_P(ClassificationScreen, BranchWithAProductBelowIsKeptOtherwiseItGoesWhole) {
    Insert(*Company(), "ItemMaster", {{"ItemCode", "CF01"}, {"ICNo", 3}});
    frmItemClass s(g);
    Click(s, "cmdDelete");
    s.SelectPosition(1);
    EXPECT_EQ(Child(s, "txtDesc")->text(), "Fans");
    prompt.QueueAnswer(Answer::Yes);
    Click(s, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Product Classification Cannot Be Deleted. It is in Use.");
    EXPECT_EQ(Classes(), 4);

    Exec(*Company(), "DELETE FROM \"ItemMaster\"");
    prompt.QueueAnswer(Answer::Yes);
    Click(s, "cmdOK");
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM \"ItemMasterClass\" WHERE \"TreeID\" LIKE '0101%'").AsInt(), 0);
    EXPECT_EQ(Classes(), 2);
    // The class now at the remembered position is shown.
    EXPECT_EQ(s.SelectedPosition(), 1);
    EXPECT_EQ(Child(s, "txtDesc")->text(), "Lamps");

    // The root stays, asked or not.
    s.SelectPosition(0);
    prompt.QueueAnswer(Answer::Yes);
    Click(s, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Product Classifiction Cannot Be Deleted. It is the Root Classification.");
    prompt.QueueAnswer(Answer::No);
    s.SelectPosition(1);
    Click(s, "cmdOK");
    EXPECT_EQ(Classes(), 2);
}

TEST_P(ClassificationScreen, NewClassTakesTheParentsNextCodeAndThePickedTariff) {
    frmItemClass s(g);
    Click(s, "cmdNew");
    s.SelectPosition(0);
    Type(s, "txtDesc", "Heaters");
    Type(s, "txtPrefix", " ht ");
    emit Child(s, "txtPrefix")->editingFinished();
    s.showLookup = [this](zrlookup&) {
        g.gLookupCode = "3";
        g.gLookupName = "8414 (Fans / 16.0%)";
    };
    Click(s, "cmdLookup");
    EXPECT_EQ(Child(s, "txtTariff")->text(), "8414 (Fans / 16%)");
    Child<QComboBox>(s, "cmbLotwise")->setCurrentIndex(1);
    Click(s, "cmdOK");
    Recordset rs = Db().Query(
        "SELECT \"ICNo\", \"ParentICNo\", \"TreeID\", \"Prefix\", \"ExciseID\", \"LotwiseStkMgmt\" FROM "
        "\"ItemMasterClass\" WHERE \"Description\" = 'Heaters'");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["ICNo"].AsInt(), 5);
    EXPECT_EQ(rs["ParentICNo"].AsInt(), 1);
    EXPECT_EQ(rs["TreeID"].AsText(), "0103");
    EXPECT_EQ(rs["Prefix"].AsText(), "HT");
    EXPECT_EQ(rs["ExciseID"].AsInt(), 3);
    EXPECT_EQ(rs["LotwiseStkMgmt"].AsText(), "B");
    // Ready for the parent's next child: boxes empty, parent still selected.
    EXPECT_EQ(Child(s, "txtDesc")->text(), "");
    EXPECT_EQ(s.SelectedPosition(), 0);

    // A parent whose codes ran out says so; nothing is stored.
    AddClassRow(10, 4, "0102Z9", "Last");
    s.SelectPosition(3);
    ASSERT_EQ(s.findChild<QTreeWidget*>("outItemClass")->currentItem()->text(0), "Lamps");
    Type(s, "txtDesc", "More");
    Type(s, "txtPrefix", "M");
    Click(s, "cmdOK");
    EXPECT_EQ(ReadFailureWordsIn(prompt.LastMessage()), "") << "no routine's name reaches the clerk";
    EXPECT_NE(prompt.LastMessage().find("0102Z9"), std::string::npos) << prompt.LastMessage();
    EXPECT_EQ(Count("FROM \"ItemMasterClass\" WHERE \"Description\" = 'More'"), 0);
}

// New says under which class the class it adds will go, and the tree's keys
// change it as a click does, keeping what was typed; in the other modes the
// keys show the class reached and the line is gone.
TEST_P(ClassificationScreen, NewNamesTheParentTheTreesKeysChoose) {
    frmItemClass s(g);
    s.show();
    QApplication::setActiveWindow(&s);
    auto* tree = s.findChild<QTreeWidget*>("outItemClass");
    auto* place = s.findChild<QLabel*>("lblNewClassPlace");
    ASSERT_NE(place, nullptr);
    Click(s, "cmdNew");
    tree->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(place->isVisible());
    const auto under = [](const char* parent) {
        return "The new class will go under \"" + std::string(parent) +
               "\"; choose another class in the tree to put it elsewhere.";
    };
    EXPECT_EQ(place->text().toStdString(), under("Goods"));
    Type(s, "txtDesc", "Heaters");
    const struct {
        Qt::Key key;
        const char* parent;
    } moves[] = {{Qt::Key_Down, "Fans"}, {Qt::Key_End, "Lamps"}, {Qt::Key_Up, "Ceiling"}, {Qt::Key_Home, "Goods"}};
    for (const auto& m : moves) {
        QTest::keyClick(tree, m.key);
        EXPECT_EQ(place->text().toStdString(), under(m.parent));
    }
    EXPECT_EQ(Child(s, "txtDesc")->text(), "Heaters");
    QTest::keyClick(tree, Qt::Key_Down);
    prompt.QueueAnswer(Answer::Yes);  // no prefix
    Click(s, "cmdOK");
    EXPECT_EQ(Db().Scalar("SELECT \"ParentICNo\" FROM \"ItemMasterClass\" WHERE \"Description\" = 'Heaters'").AsInt(),
              2);

    Click(s, "cmdInquiry");
    EXPECT_FALSE(place->isVisible());
    tree->setFocus();
    s.SelectPosition(0);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(Child(s, "txtDesc")->text(), "Fans");
    QTest::keyClick(tree, Qt::Key_End);
    EXPECT_EQ(Child(s, "txtDesc")->text(), "Lamps");
}

// New goes above the first class by Up from it, or by a click below the
// classes: the class added there heads the tree beside the root (parent 0,
// the next top-level code), New stays there for the next one, and Down or
// Home comes back under the first class.
TEST_P(ClassificationScreen, NewAddsTopLevelClassesFromAboveTheTree) {
    frmItemClass s(g);
    s.show();
    QApplication::setActiveWindow(&s);
    auto* tree = s.findChild<QTreeWidget*>("outItemClass");
    auto* place = s.findChild<QLabel*>("lblNewClassPlace");
    auto* ok = Child<QPushButton>(s, "cmdOK");
    Click(s, "cmdNew");
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Up);
    EXPECT_EQ(place->text().toStdString(), "The new class will head the tree.");
    for (const char* description : {"Tools", "Paints"}) {
        SCOPED_TRACE(description);
        auto* box = Child(s, "txtDesc");
        box->setFocus();
        QTest::keyClicks(box, description);
        prompt.QueueAnswer(Answer::Yes);  // no prefix
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Space);
        EXPECT_EQ(place->text().toStdString(), "The new class will head the tree.");
    }
    for (const auto& [description, treeId] : {std::pair{"Tools", "02"}, std::pair{"Paints", "03"}}) {
        Recordset r = Db().Query("SELECT \"ParentICNo\", \"TreeID\" FROM \"ItemMasterClass\" WHERE \"Description\" = ?",
                                 {description});
        ASSERT_FALSE(r.Eof()) << description;
        EXPECT_EQ(r.Field(0).AsInt(), 0) << description;
        EXPECT_EQ(r.Field(1).AsText(), treeId) << description;
    }
    const std::string underGoods =
        "The new class will go under \"Goods\"; choose another class in the tree to put it elsewhere.";
    for (const Qt::Key back : {Qt::Key_Down, Qt::Key_Home}) {
        QTest::keyClick(tree, Qt::Key_Up);
        QTest::keyClick(tree, back);
        EXPECT_EQ(place->text().toStdString(), underGoods) << (back == Qt::Key_Home ? "Home" : "Down");
        EXPECT_EQ(tree->currentItem() ? tree->currentItem()->text(0).toStdString() : "", "Goods");
    }
    // A click below the classes goes above them as well.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(5, tree->viewport()->height() - 3));
    EXPECT_EQ(place->text().toStdString(), "The new class will head the tree.");
    Type(s, "txtDesc", "Glass");
    prompt.QueueAnswer(Answer::Yes);
    Click(s, "cmdOK");
    EXPECT_EQ(Db().Scalar("SELECT \"ParentICNo\" FROM \"ItemMasterClass\" WHERE \"Description\" = 'Glass'").AsInt(), 0);
}

TEST_P(ClassificationScreen, ModifyKeepsNumberParentAndCode) {
    frmItemClass s(g);
    Click(s, "cmdModify");
    s.SelectPosition(3);
    EXPECT_EQ(Child(s, "txtDesc")->text(), "Lamps");
    Type(s, "txtDesc", "");
    Click(s, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Description cannot be blank.");
    Type(s, "txtDesc", "Lights");
    Type(s, "txtPrefix", " lt ");
    // Enter does nothing in the boxes; leaving the prefix tidies it.
    QTest::keyClick(Child(s, "txtPrefix"), Qt::Key_Return);
    EXPECT_EQ(Child(s, "txtPrefix")->text(), " lt ");
    emit Child(s, "txtPrefix")->editingFinished();
    EXPECT_EQ(Child(s, "txtPrefix")->text(), "LT");
    Type(s, "txtPrefix", "");
    prompt.QueueAnswer(Answer::No);
    Click(s, "cmdOK");
    EXPECT_EQ(Count("FROM \"ItemMasterClass\" WHERE \"Description\" = 'Lights'"), 0);
    prompt.QueueAnswer(Answer::Yes);
    Click(s, "cmdOK");
    EXPECT_EQ(Db().Scalar("SELECT \"TreeID\" FROM \"ItemMasterClass\" WHERE \"Description\" = 'Lights'").TextOr(""),
              "0102");
}

// The description brought the focus offers its whole text; the tariff does not.
TEST_P(ClassificationScreen, TheDescriptionOffersItsWholeTextOnFocus) {
    frmItemClass s(g);
    s.show();
    QApplication::setActiveWindow(&s);
    Click(s, "cmdModify");
    s.SelectPosition(1);
    Child(s, "txtTariff")->setText("8414 (Fans / 16%)");
    for (const auto& [name, selects] : {std::pair{"txtDesc", true}, std::pair{"txtTariff", false}}) {
        QLineEdit* box = Child(s, name);
        Child(s, "txtPrefix")->setFocus();
        // As a click brings it; Tab alone makes any box select its text.
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        ASSERT_FALSE(box->text().isEmpty()) << name;
        EXPECT_EQ(box->selectedText() == box->text(), selects) << name;
    }
}

// The prefix box carries no help tag: it empties the status panel when it
// gets the focus, and closing the screen leaves "Ready".
TEST_P(ClassificationScreen, ThePrefixEmptiesTheStatusPanelAndClosingLeavesReady) {
    frmItemClass s(g);
    std::vector<QString> sent;
    QObject::connect(&s, &frmItemClass::helpText, [&](const QString& text) { sent.push_back(text); });
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(Child(s, "txtPrefix"), &focus);
    EXPECT_EQ(sent, std::vector<QString>{QString()});
    EXPECT_TRUE(Child(s, "txtPrefix")->property("tag").isValid());
    sent.clear();
    EXPECT_TRUE(s.close());
    EXPECT_EQ(sent, std::vector<QString>{"Ready"});
}

DA_ON_BOTH_ENGINES(ClassificationScreen);

}  // namespace
}  // namespace veltrano::test
