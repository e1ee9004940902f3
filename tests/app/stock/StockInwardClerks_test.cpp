// Two clerks, each on a connection of his own, pressing OK at one moment on
// goods receipts into one godown's RG23D register, each showing the entry
// number proposed when the register was ticked: both are saved, with entry
// numbers that follow on. The register has no key that would refuse a
// second entry of one number, so only the draw inside the save keeps the
// two apart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Numbers.h"
#include "tests/support/AtOneMoment.h"
#include "tests/app/stock/StockInwardFixture.h"
#include "tests/support/SharedPrompt.h"

namespace veltrano::test {
namespace {

class StockInwardClerks : public StockInwardTest {
protected:
    void SetUp() override {
        StockInwardTest::SetUp();
        Insert(*Company(), "PartyMaster", {{"PartyCode", "IM1"}, {"PartyName", "Importer One"}, {"PartyType", "IM"}});
        Exec(*Company(), "UPDATE \"Par\" SET \"RG23DEntryNoFormat\" = '0000/FY'");
    }

    // A receipt from the importer IM1 numbered `docNo`, entered in the
    // register (one manufacturer's document a line).
    std::unique_ptr<StockInwardRules> Registered(ZRGBL& clerk, const std::string& docNo) {
        auto r = NewReceipt("GRN (Fresh)", {{"IT1", "10"}}, docNo.c_str(), 15, &clerk);
        r->SelectConsignorType("IM");
        r->fields.consignorCode = "IM1";
        r->ConsignorLeft();
        r->RG23DClicked(true);
        EXPECT_EQ(r->RG23DMode(), "S");
        GridModel& line = r->Grid().Lines();
        line.SetText(ircol::kUnitAV, 1, "100");
        line.SetText(ircol::kDutyPercent, 1, "16");
        line.SetText(ircol::kTariffId, 1, "8471");
        r->ComputeTotals();
        return r;
    }
};

TEST_P(StockInwardClerks, ReceiptsIntoOneRegisterSavedAtOnceTakeEntryNumbersThatFollowOn) {
    constexpr int kRounds = 10;
    SharedPrompt shared;
    ScopedPrompt installed(shared);
    auto first = OtherClerk(2), second = OtherClerk(3);
    int both = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto mine = Registered(*first, "A" + std::to_string(round));
        auto theirs = Registered(*second, "B" + std::to_string(round));
        EXPECT_EQ(mine->fields.rg23dEntryNo, theirs->fields.rg23dEntryNo);  // both shown one proposal
        if (BothSavedAtOneMoment([&] { return mine->Ok(); }, [&] { return theirs->Ok(); })) ++both;
    }
    EXPECT_EQ(both, kRounds) << shared.OthersThan("successfully");
    std::vector<std::string> expected, stored;
    for (int n = 1; n <= 2 * kRounds; ++n) expected.push_back(FormatNumber(n, "0000") + "/07-08");
    for (Recordset rs = Db().Query("SELECT \"RG23DNo\" FROM \"StockItemMfgDoc\" ORDER BY 1"); !rs.Eof(); rs.MoveNext())
        stored.push_back(rs.Field(0).AsText());
    EXPECT_EQ(stored, expected);
    first->CloseCompany();
    second->CloseCompany();
}

// A stored receipt in the register keeps the entry number it shows when it
// is modified: the register's next number is offered to new receipts only.
TEST_P(StockInwardClerks, AModifiedReceiptKeepsItsEntryNumberWithoutAQuestion) {
    ASSERT_TRUE(Registered(g, "0007")->Ok()) << prompt.LastMessage();
    auto r = Shown("GRN (Fresh)", "0007", FormMode::Modify);
    ASSERT_EQ(r->RG23DMode(), "S");
    EXPECT_EQ(r->fields.rg23dEntryNo, "0001/07-08");
    r->Grid().Lines().SetText(ircol::kTariffId, 1, "8471");  // the fixture's item has no tariff of its own
    r->Grid().Lines().SetText(ircol::kQty, 1, "12");
    ASSERT_TRUE(r->Ok()) << prompt.LastMessage();
    EXPECT_EQ(prompt.LastMessage(), "GRN (Fresh) # 0007 successfully updated");
    EXPECT_EQ(Text("SELECT \"RG23DNo\" FROM \"StockItemMfgDoc\""), "0001/07-08");
    EXPECT_EQ(Count("FROM \"StockItemMfgDoc\" WHERE \"SuppQty\" = 12"), 1);
}

DA_ON_BOTH_ENGINES(StockInwardClerks);

}  // namespace
}  // namespace veltrano::test
