// The despatch screen offscreen: the cash memo's defaults button storing the
// entries under the memo's own section and a later screen's New showing
// them, the button forgetting them again; the sales section's tax head
// taken by every kind; the boxes each kind shows and
// those its consignor type governs; the consignee list asking for a type;
// the consignee type Make Invoice brings.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/sales/DeliveryNoteRules.h"
#include "app/shell/RegModule.h"
#include "app/stock/frmStockOutward.h"
#include "app/tax/clsTax.h"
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

    // The sales section's tax head is every kind's default, in every mode.
    RegModule::SaveRegistryValue("SOFTWARE\\VELTRANO\\Sales", "SalesTaxID", "T12");
    for (const char* kind : {"31", "34"}) {
        frmStockOutward screen(g, kind);
        screen.ModeButton(FormMode::Inquiry)->click();
        ASSERT_NE(screen.Rules().Tax(), nullptr) << kind;
        EXPECT_EQ(screen.Rules().Tax()->TaxID, "T12") << kind;
    }
    // A cash memo using its own remembered entries opens on the head saved
    // with them.
    RegModule::SaveRegistryValue(kMemoSection, "Use Defaults", "Y");
    RegModule::SaveRegistryValue(kMemoSection, "SalesTaxID", "TXY");
    {
        frmStockOutward memo(g, "34");
        memo.ModeButton(FormMode::New)->click();
        ASSERT_NE(memo.Rules().Tax(), nullptr);
        EXPECT_EQ(memo.Rules().Tax()->TaxID, "TXY");
    }
    RegModule::DeleteRegistryKey(kHkeyLocalMachine, kMemoSection);
    RegModule::DeleteRegistryKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Sales");
}

TEST_P(StockOutwardDefaultsScreen, EachKindShowsItsOwnBoxesAndMakeInvoiceSetsTheConsigneeType) {
    // A godown despatches from stock (the Mixed Godown box offered where the
    // kind has one); a supplier sending straight to the buyer brings the
    // receipt to take over instead.
    const struct {
        const char* kind;
        bool receiptDetails, defaults, direct;
    } kinds[] = {{"31", false, false, true}, {"35", true, true, true}, {"38", true, false, false}};
    for (const auto& k : kinds) {
        frmStockOutward screen(g, k.kind);
        EXPECT_EQ(!Child<QPushButton>(screen, "cmdShowReceiptDetails")->isHidden(), k.receiptDetails) << k.kind;
        EXPECT_EQ(!Child<QPushButton>(screen, "cmdSaveDefault")->isHidden(), k.defaults) << k.kind;
        auto* types = Child<QComboBox>(screen, "cmbConsignor");
        EXPECT_EQ(types->currentText(), "Godown") << k.kind;
        EXPECT_TRUE(Child<QLineEdit>(screen, "txtInwardDocNo")->isHidden()) << k.kind;
        EXPECT_EQ(!Child<QCheckBox>(screen, "chkMixedGodown")->isHidden(), k.direct) << k.kind;
        const int supplier = types->findText("Supplier");
        ASSERT_EQ(supplier >= 0, k.direct) << k.kind;
        if (supplier < 0) continue;
        screen.ModeButton(FormMode::New)->click();
        Click(screen, "chkMixedGodown");
        EXPECT_EQ(Child<QLineEdit>(screen, "txtConsignorName")->text(), "Mixed Godown") << k.kind;
        Click(screen, "chkMixedGodown");
        EXPECT_EQ(Child<QLineEdit>(screen, "txtConsignorCode")->text(), "") << k.kind;
        types->setCurrentIndex(supplier);
        emit types->activated(supplier);
        EXPECT_EQ(screen.Rules().header.consignorType, 6) << k.kind;
        EXPECT_FALSE(Child<QLineEdit>(screen, "txtInwardDocNo")->isHidden()) << k.kind;
        EXPECT_TRUE(Child<QCheckBox>(screen, "chkMixedGodown")->isHidden()) << k.kind;
    }

    // A return to vendor opens with no consignee type: its list asks first.
    {
        frmStockOutward returns(g, "33");
        returns.ModeButton(FormMode::New)->click();
        ASSERT_EQ(Child<QComboBox>(returns, "cmbConsignee")->currentIndex(), -1);
        Child<QPushButton>(returns, "cmdLookup(2)")->click();
        EXPECT_EQ(LastMessage(), "Please select type of consignee");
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
