// The purchase bill header row has one writer: a bill saved through the
// purchase voucher screen and the same bill stored through the bill business
// object (as the new-company wizard stores opening bills) store their rows
// alike, column by column, and a delete against money paid is refused by
// both, in the same words, from the same paisa on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/CompanyDbAccess.h"
#include "business/purchase/boPurchaseHeader.h"
#include "business/purchase/boPurchaseHeaders.h"
#include "data/purchase/daPurchaseHeader.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/purchase/PurchaseFixture.h"

namespace veltrano::test {
namespace {

class PurchaseHeaderWriters : public PurchaseTest {
protected:
    // A goods bill of `qty` of the challan's first line saved through the
    // screen; its number.
    std::string ScreenBill(const char* qty = "4") {
        auto bill = NewGoods({{"110704001-01001", qty, "60"}});
        bill->header.remarks = "Freight extra";
        EXPECT_TRUE(bill->Ok()) << prompt.LastMessage();
        return bill->SavedVoucherNo();
    }

    // Bill `number` as the business object reads it back, ready to save.
    std::shared_ptr<boPurchaseHeader> Stored(const std::string& number) {
        boPurchaseHeaders read;
        read.Initial(CompanyHolder(g));
        EXPECT_TRUE(read.ReadAll(number, g.gYearCode)) << prompt.LastMessage();
        if (read.Count() != 1) return nullptr;
        auto header = read.NewEnum().front();
        header->Initial(CompanyHolder(g));
        return header;
    }

    // The row of bill `number`, each column as "name=value" ("<null>"),
    // without the number and id that are each copy's own and the counter.
    std::vector<std::string> HeaderColumns(const std::string& number) {
        Recordset rs = Db().Query("SELECT * FROM \"PurchaseHeader\" WHERE \"PNumber\" = ? AND \"Year\" = ?", {number, g.gYearCode});
        std::vector<std::string> columns;
        if (rs.Eof()) return columns;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const std::string name = rs.FieldName(i);
            if (name == "PNumber" || name == "PInvID" || name == "ChangeCount") continue;
            columns.push_back(name + "=" + rs.Field(i).TextOr("<null>"));
        }
        return columns;
    }
};

TEST_P(PurchaseHeaderWriters, ABillStoredByTheBusinessObjectIsTheRowTheScreenStored) {
    const std::string number = ScreenBill();
    const std::vector<std::string> screen = HeaderColumns(number);
    ASSERT_FALSE(screen.empty());

    // The opening-bill path: the same bill added again under a number of
    // its own, then rewritten unchanged inside its caller's transaction.
    auto bill = Stored(number);
    ASSERT_NE(bill, nullptr);
    bill->PurchaseNumber = "OB-1";
    ASSERT_TRUE(bill->Add()) << prompt.LastMessage();
    EXPECT_EQ(HeaderColumns("OB-1"), screen);
    {
        TransactionGuard save(Db());
        ASSERT_TRUE(bill->Edit()) << prompt.LastMessage();
        save.Commit();
    }
    EXPECT_EQ(HeaderColumns("OB-1"), screen);

    // And back: the screen's rewrite of its own bill keeps the shape too.
    auto modify = Shown(number, FormMode::Modify);
    ASSERT_TRUE(modify->Ok()) << prompt.LastMessage();
    EXPECT_EQ(HeaderColumns(number), screen);
}

TEST_P(PurchaseHeaderWriters, AScreenBillAndAnOpeningBillRefuseADeleteAgainstMoneyPaidAlike) {
    struct Case {
        double paid;
        bool refused;
    };
    // Money is counted in whole paise, either way: less than half a paisa
    // is nothing, and a paisa taken back is money that moved.
    const Case cases[] = {{0.004, false}, {0.005, true}, {0.01, true}, {-0.01, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.paid));
        const std::string number = ScreenBill("1");
        auto bill = Stored(number);
        ASSERT_NE(bill, nullptr);
        const std::string opening = "OB-" + std::to_string(++n);
        bill->PurchaseNumber = opening;
        ASSERT_TRUE(bill->Add()) << prompt.LastMessage();

        // Nothing paid when shown; the money goes out before OK.
        auto shown = Shown(number, FormMode::Delete);
        ASSERT_TRUE(shown->OkEnabled());
        auto stale = Stored(opening);
        ASSERT_NE(stale, nullptr);
        Db().Execute("UPDATE \"PurchaseHeader\" SET \"AmountPaid\" = ? WHERE \"PNumber\" IN (?, ?)",
                     {c.paid, number, opening});

        prompt.Clear();
        prompt.QueueInput("entered twice");
        EXPECT_EQ(shown->Ok(), !c.refused);
        const std::string screenSaid = c.refused ? prompt.LastMessage() : std::string();
        prompt.Clear();
        {
            TransactionGuard save(Db());
            EXPECT_EQ(stale->Delete(), !c.refused) << prompt.LastMessage();
            save.Commit();
        }
        const std::string objectSaid = prompt.LastMessage();

        const int left =
            Db().Scalar("SELECT COUNT(*) FROM \"PurchaseHeader\" WHERE \"PNumber\" IN (?, ?)", {number, opening}).AsInt();
        EXPECT_EQ(left, c.refused ? 2 : 0);
        if (c.refused) {
            EXPECT_EQ(screenSaid, kCannotChangePaidBill);
            EXPECT_NE(objectSaid.find(kCannotChangePaidBill), std::string::npos) << objectSaid;
        }
    }
}

DA_ON_BOTH_ENGINES(PurchaseHeaderWriters);

}  // namespace
}  // namespace veltrano::test
