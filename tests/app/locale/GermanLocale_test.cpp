// Typed and stored numbers keep "." as their decimal point although the
// process runs under a German locale: an opening balance typed on the ledger
// account screen, and number settings moved into the registry. Read through
// the C library's locale, "1234.56" would become 1234 and 1234.56 "1234,56".
#include <clocale>
#include <cstdlib>

#include <QComboBox>

#include <gtest/gtest.h>

#include "app/accounts/CategoryTreeView.h"
#include "app/accounts/zraccountmaster.h"
#include "app/shell/RegModule.h"
#include "common/RecordingPrompt.h"
#include "tests/app/accounts/AccountsFixture.h"
#include "tests/app/shell/LoginFixture.h"

namespace veltrano::test {
namespace {

// The cases prove nothing unless the locale is really in force: CTest sets
// LC_ALL=de_DE.UTF-8 and main()'s QApplication hands it to the C library.
void ExpectCommaDecimalPoint() {
    ASSERT_STREQ(std::localeconv()->decimal_point, ",")
        << "the locale de_DE.UTF-8 is not in force (LC_ALL=" << (std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "")
        << "); scripts/install-deps.sh generates it";
}

class GermanLedgerAccountTest : public AccountsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ExpectCommaDecimalPoint());
        AccountsTest::SetUp();
    }
    double Stored(const char* column, const char* code) {
        return Db()
            .Scalar("SELECT \"" + std::string(column) + "\" FROM \"AccountMaster\" WHERE \"Accountcode\" = ?", {code})
            .DoubleOr(0);
    }
};

TEST_P(GermanLedgerAccountTest, TypedOpeningBalanceIsStoredAsTyped) {
    MakeCategory("CA", "AB", 0, 2);
    zraccountmaster s(g);
    ASSERT_TRUE(s.Tree()->ClickKey("CT0,CA,AB"));
    s.ModeButton(FormMode::New)->click();
    Type(s, "txtAccountTitle", "Capital of A");
    Type(s, "txtopeningbalance", "1234.56");
    Child<QComboBox>(s, "cmbCrDr")->setCurrentIndex(0);
    s.OpeningBalanceLeft();
    EXPECT_EQ(Child(s, "txtopeningbalance")->text().toStdString(), "1234.56");
    Click(s, "cmdOK");

    EXPECT_EQ(prompt.LastMessage(), "Account Number Is : AB1");
    EXPECT_EQ(Stored("Openingbal", "AB1"), 1234.56);
    EXPECT_EQ(Closing("AB1"), -1234.56);
}

DA_ON_BOTH_ENGINES(GermanLedgerAccountTest);

class GermanRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(ExpectCommaDecimalPoint()); }

    ScopedHome home;
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
};

TEST_F(GermanRegistryTest, MovedNumberSettingsReadBackUnchanged) {
    const std::string old = std::string(kOldSettingsRoot) + "\\Item Bulk";
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"MinOrderQty", "1234.56"}, {"Reorder", "0.1"}};
    for (const auto& c : cases) ASSERT_EQ(RegModule::Store().SaveValue(kHkeyCurrentUser, old, c.name, c.text), kRegSuccess);

    ASSERT_TRUE(RegModule::MigrateOldSettings());

    RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, std::string(kRegistryRoot) + "\\Item Bulk");
    for (const auto& c : cases) EXPECT_EQ(RegModule::ReadRegistryString(key, c.name), c.text) << c.name;
    RegModule::CloseRegistryKey(key);
    EXPECT_TRUE(prompt.Entries().empty());
}

}  // namespace
}  // namespace veltrano::test
