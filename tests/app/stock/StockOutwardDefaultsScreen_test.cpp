// The despatch screen offscreen: the cash memo's defaults button storing the
// entries under the memo's own section and a later screen's New showing
// them, the button forgetting them again; the boxes each kind shows; the
// consignee type Make Invoice brings.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/sales/DeliveryNoteRules.h"
#include "app/shell/RegModule.h"
#include "app/stock/frmStockOutward.h"
#include "tests/app/stock/StockOutwardFixture.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

using StockOutwardDefaultsScreen = StockOutwardTest;

const char* const kMemoSection = "SOFTWARE\\VELTRANO\\Cash Memo";

std::string MemoValue(const char* value) {
    RegHandle h = RegModule::OpenRegistryKey(kHkeyLocalMachine, kMemoSection);
    std::string text = RegModule::ReadRegistryString(h, value);
    RegModule::CloseRegistryKey(h);
    return text;
}

TEST_P(StockOutwardDefaultsScreen, TheCashMemoRemembersItsBuyerForTheNextNewUntilCleared) {
    g.gMemoCaption = "Cash Memo";
    Insert(*Company(), "PartyMaster", {{"PartyCode", "CE1"}, {"PartyName", "Site One"}, {"PartyType", "CE"}});
    {
        frmStockOutward screen(g, "34");
        screen.ModeButton(FormMode::New)->click();
        auto* types = Child<QComboBox>(screen, "cmbConsignee");
        types->setCurrentIndex(types->findText("Consignee"));
        Type(screen, "txtConsigneeCode", "CE1");
        Type(screen, "txtConsignorCode", "GD1");
        Type(screen, "txtaccount", "CU1");
        ASSERT_EQ(Child<QPushButton>(screen, "cmdSaveDefault")->text(), "Save as defa&ults");
        Click(screen, "cmdSaveDefault");
        EXPECT_EQ(Child<QPushButton>(screen, "cmdSaveDefault")->text(), "Clear defa&ults");
    }
    EXPECT_EQ(MemoValue("Use Defaults"), "Y");
    EXPECT_EQ(MemoValue("Consignee Type"), "1");  // the list's second entry
    EXPECT_EQ(MemoValue("Consignee Code") + "|" + MemoValue("Account Code"), "CE1|CU1");

    frmStockOutward next(g, "34");
    EXPECT_EQ(Child<QPushButton>(next, "cmdSaveDefault")->text(), "Clear defa&ults");
    next.ModeButton(FormMode::New)->click();
    EXPECT_EQ(Child<QComboBox>(next, "cmbConsignee")->currentText(), "Consignee");
    EXPECT_EQ(Child<QLineEdit>(next, "txtConsigneeCode")->text(), "CE1");
    EXPECT_EQ(Child<QLineEdit>(next, "txtaccount")->text(), "CU1");
    EXPECT_EQ(Child<QLineEdit>(next, "txtConsignorCode")->text(), "");  // a memo keeps no consignor
    next.ModeButton(FormMode::Modify)->click();
    EXPECT_EQ(Child<QLineEdit>(next, "txtConsigneeCode")->text(), "");

    Click(next, "cmdSaveDefault");
    EXPECT_EQ(Child<QPushButton>(next, "cmdSaveDefault")->text(), "Save as defa&ults");
    EXPECT_EQ(MemoValue("Use Defaults"), "");
    EXPECT_EQ(MemoValue("Consignee Code"), "CE1");  // kept, only switched off
    next.ModeButton(FormMode::New)->click();
    EXPECT_EQ(Child<QLineEdit>(next, "txtConsigneeCode")->text(), "");
    RegModule::DeleteRegistryKey(kHkeyLocalMachine, kMemoSection);
}

TEST_P(StockOutwardDefaultsScreen, EachKindShowsItsOwnBoxesAndMakeInvoiceSetsTheConsigneeType) {
    const struct {
        const char* kind;
        bool receiptDetails, inward, defaults;
    } kinds[] = {{"31", false, true, false}, {"35", true, true, true}, {"38", true, false, false}};
    for (const auto& k : kinds) {
        frmStockOutward screen(g, k.kind);
        EXPECT_EQ(!Child<QPushButton>(screen, "cmdShowReceiptDetails")->isHidden(), k.receiptDetails) << k.kind;
        EXPECT_EQ(!Child<QLineEdit>(screen, "txtInwardDocNo")->isHidden(), k.inward) << k.kind;
        EXPECT_EQ(!Child<QPushButton>(screen, "cmdSaveDefault")->isHidden(), k.defaults) << k.kind;
    }

    frmStockOutward screen(g, "35");
    GridModel& items = screen.Rules().Items();
    ASSERT_TRUE(items.IsColumnHidden(socol::kBasicSpecs));
    Child<QCheckBox>(screen, "chkDisplaySpecs")->setChecked(true);
    EXPECT_FALSE(items.IsColumnHidden(socol::kBasicSpecs));
    EXPECT_FALSE(items.IsColumnHidden(socol::kNetRate));
    Child<QCheckBox>(screen, "chkDisplaySpecs")->setChecked(false);
    EXPECT_TRUE(items.IsColumnHidden(socol::kNetRate));

    screen.ModeButton(FormMode::New)->click();
    ASSERT_EQ(Child<QComboBox>(screen, "cmbConsignee")->currentText(), "Buyer");
    DeliveryNoteRules note(g);
    note.header.consigneeType = kDNConsignee;
    note.header.consigneeCode = "C1";
    note.header.consigneeName = "Customer One";
    screen.TakeDeliveryNote(note);
    EXPECT_EQ(Child<QComboBox>(screen, "cmbConsignee")->currentText(), "Consignee");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtConsigneeCode")->text(), "C1");
}

DA_ON_BOTH_ENGINES(StockOutwardDefaultsScreen);

}  // namespace
}  // namespace veltrano::test
