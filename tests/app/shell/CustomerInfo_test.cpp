// A party's further information: the number boxes' corrections, enabling by
// mode and level, the attribute lists by number, and a dialog that only the
// program can unload.
#include "app/shell/CustomerInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/core/ZRGBL.h"
#include "common/RecordingPrompt.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

TEST(CustomerInfoRules, NumberBoxesCorrectThemselves) {
    using R = CustomerInfoRules;
    // The rate is held between 0 and 100 with two decimals, so 150 becomes 100.00. Days are whole
    // numbers: 30.6 rounds to 31, while -1 and a blank become 0.
    struct Case {
        std::string (*rule)(std::string_view);
        const char* typed;
        const char* shown;
    } cases[] = {
        {R::InterestRateText, "-5", "0.00"},   {R::InterestRateText, "150", "100.00"},
        {R::InterestRateText, "12.5", "12.50"}, {R::InterestRateText, "abc", "0.00"},
        {R::CreditLimitText, "-3", "0.00"},    {R::CreditLimitText, "1234.5x", "0.00"},  // never its leading digits
        {R::CreditDaysText, "30.6", "31"},     {R::CreditDaysText, "-1", "0"},
        {R::CreditDaysText, "", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(c.rule(c.typed), c.shown);
    }
}

class CustomerInfoTest : public DaTest {
protected:
    void SetUp() override {
        auto& db = *Company();
        // Clears attributes already in the table, since the tests count the entries of a list.
        Exec(db, "DELETE FROM \"AttributeDtls\"");
        Insert(db, "AttributeDtls", {{"AttributeNo", 11}, {"AttributeValue", "Pune"}, {"AttributeType", "CI"}});
        Insert(db, "AttributeDtls", {{"AttributeNo", 12}, {"AttributeValue", "Agra"}, {"AttributeType", "CI"}});
        Insert(db, "AttributeDtls", {{"AttributeNo", 21}, {"AttributeValue", "West"}, {"AttributeType", "RG"}});
        // The connection and the user level are set before the dialog is built from g.
        g.gCompanyDb = db.Connection();
        g.gUserLevel = 1;
        dialog = std::make_unique<CustomerInfo>(g);
    }
    void TearDown() override {
        // Unloading comes first because an ordinary close is refused; the dialog then goes before
        // the connection and the base fixture's teardown.
        if (dialog) dialog->Unload();
        dialog.reset();
        g.gCompanyDb.reset();
        DaTest::TearDown();
    }
    template <typename T>
    T* Find(const char* name) {
        auto* w = dialog->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    ZRGBL g;
    RecordingPrompt prompt;
    // Declared after prompt, so it is destroyed before the prompt it was given.
    ScopedPrompt scoped{prompt};
    std::unique_ptr<CustomerInfo> dialog;
};

TEST_P(CustomerInfoTest, ListsCarryAttributeNumbersAndClearingKeepsMailAndWeb) {
    auto* city = Find<QComboBox>("cmbCity");
    // "West" has another type and stays out of the cities. Agra comes first although Pune was
    // inserted earlier and has the lower number.
    ASSERT_EQ(city->count(), 2);
    EXPECT_EQ(city->itemText(0), "Agra");
    PartyMoreInfo v;
    // This is the attribute's number and not a place in the list: 11 selects "Pune", and Values
    // gives 11 back.
    v.city = 11;
    v.region = 21;
    v.email = "a@b.in";
    v.url = "b.in";
    v.address1 = "1 Main Road";
    dialog->SetValues(v);
    EXPECT_EQ(city->currentText(), "Pune");
    EXPECT_EQ(dialog->Values().city, 11);

    dialog->ClearAllFields();
    const PartyMoreInfo cleared = dialog->Values();
    // Zero stands for no attribute chosen.
    EXPECT_EQ(cleared.city, 0);
    EXPECT_EQ(cleared.region, 0);
    EXPECT_EQ(cleared.address1, "");
    EXPECT_EQ(cleared.interestRate, "0");
    EXPECT_EQ(cleared.email, "a@b.in");
    EXPECT_EQ(cleared.url, "b.in");
    // The dialog has not been shown yet, so isVisible would be false whatever the label's own
    // state; isVisibleTo asks whether it would appear with the dialog.
    EXPECT_FALSE(Find<QLabel>("lblCreditLockLevel")->isVisibleTo(dialog.get()));

    auto* rate = Find<QLineEdit>("txtInterestRate");
    rate->setText("150");
    // setText does not emit editingFinished, so the signal that corrects the box is sent by hand.
    emit rate->editingFinished();
    EXPECT_EQ(rate->text(), "100.00");
}

TEST_P(CustomerInfoTest, ModeAndLevelEnableTheFields) {
    dialog->DisplayCreditLock(true, 2);
    EXPECT_EQ(Find<QLabel>("lblCreditLockLevel")->text(), "(Level 2 user can unlock)");
    EXPECT_EQ(dialog->CreditLockLevelReqd, 2);

    // The mode is set before show, because the fields are enabled or disabled as the dialog
    // appears. Here a level 1 user may change the address and city but not the credit terms.
    dialog->LocalMode = 2;
    dialog->show();
    EXPECT_TRUE(Find<QLineEdit>("txtaddress1")->isEnabled());
    EXPECT_TRUE(Find<QComboBox>("cmbCity")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>("txtCreditLimit")->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>("chkCreditLock")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>("txtCreditDays")->isEnabled());

    // The close box does nothing; "&Close" hides.
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
    Find<QPushButton>("cmdClose")->click();
    EXPECT_FALSE(dialog->isVisible());

    dialog->LocalMode = 0;
    dialog->show();
    EXPECT_FALSE(Find<QLineEdit>("txtaddress1")->isEnabled());
    // Hidden before the mode changes, so that the next show is a new showing.
    dialog->hide();
    dialog->LocalMode = 4;  // report: as the previous showing left them
    dialog->show();
    EXPECT_FALSE(Find<QLineEdit>("txtaddress1")->isEnabled());
    dialog->hide();

    // The level is changed in g after the dialog was built, and the next showing goes by it.
    g.gUserLevel = 2;
    dialog->LocalMode = 1;
    dialog->show();
    EXPECT_TRUE(Find<QLineEdit>("txtCreditLimit")->isEnabled());
    dialog->hide();
}

DA_ON_BOTH_ENGINES(CustomerInfoTest);

}  // namespace
}  // namespace veltrano::test
