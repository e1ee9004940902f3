// The product master screen offscreen on both engines: a code typed in lower
// case is added upper-cased with its event row, a duplicate is refused, a
// product in documents is not deleted, the boxes take their formats when
// left, and the product list runs to PDF.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>

#include "app/core/MissingMasters.h"
#include "app/items/frmItemClass.h"
#include "app/items/frmItemMaster.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/support/ReportPdf.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

class ProductMasterScreen : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Insert(*Company(), "ExciseMaster", {{"ExciseId", 1}, {"ExTariffHeading", "8414"}, {"ExTariffDesc", "Fans"},
                                            {"ExDutyPercent", 16.0}});
        Insert(*Company(), "ItemMasterClass", {{"ICNo", 1}, {"TreeID", "01"}, {"Description", "Fans"}, {"ExciseID", 1}});
        Insert(*Company(), "AttributeDtls", {{"AttributeNo", 1}, {"AttributeValue", "Nos"}, {"AttributeType", "UM"}});
        Insert(*Company(), "AttributeDtls", {{"AttributeNo", 5}, {"AttributeValue", "Goods"}, {"AttributeType", "PC"}});
    }
    static void Leave(QWidget& screen, const char* name) { emit Child(screen, name)->editingFinished(); }
    void FillProduct(frmItemMaster& s, const char* code) {
        Type(s, "txtItemCode", code);
        Leave(s, "txtItemCode");
        Type(s, "txtDescription", "Ceiling fan");
        Child<QComboBox>(s, "cmbCategory")->setCurrentIndex(1);
        Child<QComboBox>(s, "cmbmeasurement")->setCurrentIndex(0);
    }
};

TEST_P(ProductMasterScreen, AddsTheUpperCasedCodeOnceAndFormatsTheBoxes) {
    frmItemMaster s(g);
    Click(s, "cmdNew");
    FillProduct(s, "fn0042");
    EXPECT_EQ(Child(s, "txtItemCode")->text(), "FN0042");
    Type(s, "txtDiscount", "150");
    Leave(s, "txtDiscount");
    EXPECT_EQ(Child(s, "txtDiscount")->text(), "100.00");
    Type(s, "txtReorder", "2.6");
    Leave(s, "txtReorder");
    EXPECT_EQ(Child(s, "txtReorder")->text(), "3");
    Click(s, "cmdOK");
    EXPECT_EQ(Db().Scalar("SELECT \"ReorderLevel\" FROM \"ItemMaster\" WHERE \"ItemCode\" = 'FN0042'").DoubleOr(0), 3);
    EXPECT_EQ(Db().Scalar("SELECT \"ProgramId\" || '|' || \"BasicKey\" || '|' || \"EntryNo\" || '|' || \"Operation\" "
                          "|| '|' || COALESCE(\"UserRemark\", '') || '|' || \"SystemRemark\" FROM \"EventLog\"")
                  .TextOr(""),
              "M0012|FN0042|0|A||Record Added");
    EXPECT_EQ(Child(s, "txtDescription")->text(), "");
    EXPECT_EQ(Child<QLabel>(s, "lblUOM")->text(), "");
    EXPECT_EQ(s.windowTitle(), "Product Master");

    FillProduct(s, "FN0042");
    Click(s, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Product Code Already Present. Use Another Product Code");
    // The refused product stays typed, to be given another code.
    EXPECT_EQ(Child(s, "txtItemCode")->text(), "FN0042");
    EXPECT_EQ(Child(s, "txtDescription")->text(), "Ceiling fan");
    EXPECT_EQ(Count("FROM \"ItemMaster\""), 1);
    EXPECT_EQ(Count("FROM \"EventLog\""), 1);
}

TEST_P(ProductMasterScreen, ProductInDocumentsIsNotDeleted) {
    Insert(*Company(), "ItemMaster", {{"ItemCode", "FN0042"}, {"ICNo", 1}, {"UOM", "Nos"}});
    Insert(*Company(), "QuotationItem", {{"QuotationItemID", "Q1"}, {"QuotationId", "Q"}, {"ItemCode", "FN0042"}});
    Insert(*Company(), "StockItem", {{"StockItemId", "T1"}, {"StockId", "T"}, {"ItemCode", "FN0042"}});
    frmItemMaster s(g);
    Click(s, "cmdDelete");
    Type(s, "txtItemCode", "FN0042");
    Leave(s, "txtItemCode");
    Click(s, "cmdOK");
    ASSERT_FALSE(prompt.Entries().empty());
    EXPECT_EQ(prompt.Entries().back().kind, RecordingPrompt::Kind::Board);
    EXPECT_EQ(prompt.Entries().back().text, "Item is in use by following modules:\nQuotation\nStock");
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Input), 0u);
    EXPECT_EQ(Count("FROM \"ItemMaster\""), 1);
    EXPECT_EQ(Child(s, "txtItemCode")->text(), "FN0042");

    // Out of the documents, the reason asked for goes with the delete.
    Exec(*Company(), "DELETE FROM \"QuotationItem\"");
    Exec(*Company(), "DELETE FROM \"StockItem\"");
    Type(s, "txtItemCode", "FN0042");
    Leave(s, "txtItemCode");
    prompt.QueueInput("discontinued");
    Click(s, "cmdOK");
    EXPECT_EQ(Count("FROM \"ItemMaster\""), 0);
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'D' AND \"UserRemark\" = 'discontinued'"), 1);
}

TEST_P(ProductMasterScreen, CopyCarriesTheShownProductIntoNew) {
    Insert(*Company(), "ItemMaster", {{"ItemCode", "FN0042"}, {"ItemDesc", "Ceiling fan"}, {"ICNo", 1},
                                      {"AttributeNo", 5}, {"UOM", "Nos"}, {"Price", 12.5}, {"PerUOM", 1}});
    frmItemMaster s(g);
    Click(s, "cmdCopy");
    EXPECT_TRUE(Child<QPushButton>(s, "cmdCopy")->font().bold());
    EXPECT_FALSE(Child<QPushButton>(s, "cmdInquiry")->font().bold());
    EXPECT_EQ(s.windowTitle(), "Product Master");
    Type(s, "txtItemCode", "fn0042");
    // Enter in the code box does nothing; leaving it displays.
    QTest::keyClick(Child(s, "txtItemCode"), Qt::Key_Return);
    EXPECT_EQ(Child(s, "txtDescription")->text(), "");
    Leave(s, "txtItemCode");
    EXPECT_EQ(Child(s, "txtDescription")->text(), "Ceiling fan");
    Click(s, "cmdOK");
    EXPECT_EQ(s.Mode(), FormMode::New);
    EXPECT_TRUE(Child<QPushButton>(s, "cmdNew")->font().bold());
    EXPECT_FALSE(Child<QPushButton>(s, "cmdCopy")->font().bold());
    EXPECT_EQ(Child(s, "txtItemCode")->text(), "");
    EXPECT_EQ(Child(s, "txtPrice")->text(), "12.500");
    Type(s, "txtItemCode", "FN0043");
    Click(s, "cmdOK");
    EXPECT_EQ(Db().Scalar("SELECT \"ItemDesc\" FROM \"ItemMaster\" WHERE \"ItemCode\" = 'FN0043'").TextOr(""),
              "Ceiling fan");
}

// A box brought the focus offers its whole text, but for the read-only tariff.
TEST_P(ProductMasterScreen, BoxesOfferTheirWholeTextOnFocus) {
    frmItemMaster s(g);
    s.show();
    QApplication::setActiveWindow(&s);
    Click(s, "cmdNew");
    for (const auto& [name, selects] : {std::pair{"txtPrice", true}, std::pair{"txtDiscount", true},
                                        std::pair{"txtTariff", false}}) {
        QLineEdit* box = Child(s, name);
        Child(s, "txtDescription")->setFocus();
        // As a click brings it; Tab alone makes any box select its text.
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        ASSERT_FALSE(box->text().isEmpty()) << name;
        EXPECT_EQ(box->selectedText() == box->text(), selects) << name;
    }
}

TEST_P(ProductMasterScreen, ProductListRunsToPdf) {
    Insert(*Company(), "ItemMaster", {{"ItemCode", "FN0042"}, {"ItemDesc", "Ceiling fan"}, {"ICNo", 1}});
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    frmItemMaster s(g);
    int pages = 0;
    std::string bytes;
    s.runReport = [&](ReportRequest& report) {
        bytes = ReportPdfBytes(report, "items");
        ++pages;
    };
    // The list is no mode: the one in force stays, OK with it.
    s.ModeButton(FormMode::Modify)->click();
    Click(s, "cmdReport");
    ASSERT_EQ(pages, 1);
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    EXPECT_EQ(s.Mode(), FormMode::Modify);
    EXPECT_TRUE(Child<QPushButton>(s, "cmdOK")->isEnabled());

    // A list that cannot run is told with its number, not passed over.
    g.gReportPath = "/nonexistent/";
    frmItemMaster shown(g);
    Click(shown, "cmdReport");
    ASSERT_FALSE(prompt.Entries().empty());
    EXPECT_EQ(prompt.LastMessage().rfind(" 205", 0), 0u) << prompt.LastMessage();
}

// Both product screens open at their designed sizes, at 15 twips a pixel.
TEST_P(ProductMasterScreen, TheProductScreensOpenAtTheirDesignedSizes) {
    frmItemMaster master(g);
    EXPECT_EQ(master.size(), QSize(9600 / 15, 5820 / 15));
    frmItemClass classes(g);
    EXPECT_EQ(classes.size(), QSize(7200 / 15, 5340 / 15));
}

// The boxes the status panel follows carry no help tag: each empties the
// panel when it gets the focus, and closing the screen leaves "Ready".
TEST_P(ProductMasterScreen, TheStatusPanelEmptiesOnTheTaggedBoxesAndReadsReadyAtClose) {
    frmItemMaster s(g);
    std::vector<QString> sent;
    QObject::connect(&s, &frmItemMaster::helpText, [&](const QString& text) { sent.push_back(text); });
    for (const char* name : {"txtItemCode", "txtDescription", "txtBasicSpecs", "txtPrice", "txtPurchasePrice",
                             "txtListPrice"}) {
        sent.clear();
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(Child(s, name), &focus);
        EXPECT_EQ(sent, std::vector<QString>{QString()}) << name;
        EXPECT_TRUE(Child(s, name)->property("tag").isValid()) << name;
    }
    sent.clear();
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(Child(s, "txtReorder"), &focus);
    EXPECT_TRUE(sent.empty()) << "a box without a tag leaves the panel as it was";
    // Something typed, so that closing asks.
    QTest::keyClicks(Child(s, "txtReorder"), "5");
    sent.clear();
    prompt.QueueAnswer(Answer::No);
    EXPECT_FALSE(s.close());
    EXPECT_TRUE(sent.empty()) << "a screen that stays open leaves the panel as it was";
    prompt.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(s.close());
    EXPECT_EQ(sent, std::vector<QString>{"Ready"});
}

// Masters made on their own screens while the product master is open are in
// its lists the next time it comes to the front (not the first time: it has
// just read them), and what the user chose stays chosen.
TEST_P(ProductMasterScreen, ListsReadAgainWhenBroughtToFrontKeepTheirChoice) {
    frmItemMaster s(g);
    s.BroughtToFront();
    Click(s, "cmdNew");
    auto* units = Child<QComboBox>(s, "cmbmeasurement");
    auto* categories = Child<QComboBox>(s, "cmbCategory");
    categories->setCurrentIndex(1);
    units->setCurrentIndex(0);
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 6}, {"AttributeValue", "Box"}, {"AttributeType", "UM"}});
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 7}, {"AttributeValue", "Spares"}, {"AttributeType", "PC"}});
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 2}, {"TreeID", "02"}, {"Description", "Motors"}});
    EXPECT_EQ(units->findText("Box"), -1);
    s.BroughtToFront();
    EXPECT_NE(units->findText("Box"), -1);
    EXPECT_NE(categories->findText("Spares"), -1);
    EXPECT_EQ(categories->currentText(), "Goods");
    EXPECT_EQ(units->currentText(), "Nos");
    auto* tree = Child<QTreeWidget>(s, "tvwItemClass");
    EXPECT_EQ(tree->findItems("Motors", Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
    EXPECT_EQ(tree->currentItem()->text(0), "Fans");
    EXPECT_EQ(s.Mode(), FormMode::New);
}

// New in a company that lacks a master the product needs says which one
// and where it is made, the first lacking one first (each case removes one
// more), once per screen.
TEST_P(ProductMasterScreen, NewNamesTheFirstMissingMasterAndWhereItIsMade) {
    const struct {
        const char* removed;
        Master named;
    } cases[] = {
        {"DELETE FROM \"ItemMasterClass\"", Master::ItemClass},
        {"DELETE FROM \"AttributeDtls\" WHERE \"AttributeType\" = 'PC'", Master::Category},
        {"DELETE FROM \"AttributeDtls\" WHERE \"AttributeType\" = 'UM'", Master::Unit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        Db().Execute(c.removed);
        frmItemMaster s(g);
        prompt.Clear();
        Click(s, "cmdNew");
        EXPECT_EQ(prompt.LastMessage(), MissingMasterText(c.named));
        prompt.Clear();
        Click(s, "cmdNew");
        EXPECT_EQ(prompt.LastMessage(), "");
    }
    EXPECT_NE(MissingMasterText(Master::Unit).find("Master > General, under Product > Unit Of Measurement"),
              std::string::npos);
}

DA_ON_BOTH_ENGINES(ProductMasterScreen);

}  // namespace
}  // namespace veltrano::test
