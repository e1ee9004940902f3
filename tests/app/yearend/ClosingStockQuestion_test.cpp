#include "app/yearend/ClosingStockQuestion.h"

#include <string>
#include <vector>

#include "app/yearend/NewYearFill.h"
#include "tests/app/yearend/YearEndFixture.h"

namespace veltrano::test {
namespace {

class ClosingStockQuestionTest : public YearEndTest {
protected:
    void SetUp() override {
        YearEndTest::SetUp();
        if (HasFailure()) return;
        for (const char* code : {"CS1", "CK1"}) {
            Insert(*Company(), "AccountMaster", {{"Categorycode", "02"}, {"Subcategorycode", "01"},
                                                 {"Accountcode", code}, {"Accounttitle", "Closing Stock"},
                                                 {"Closingbal", 0.0}, {"Cbcrdr", true}});
        }
    }
    // 100 of an item bought on `day`, valued at its purchase price of 40.00.
    void StockBought(const SqlDate& day) {
        Insert(*Company(), "ItemMaster",
               {{"ItemCode", "IT1"}, {"PurchasePrice", 40.0}, {"PurchasePricePerUOM", 1}});
        Insert(*Company(), "Stock",
               {{"StockID", "R1"}, {"DocNo", "R1"}, {"DocType", "11"}, {"DocDate", day}, {"Consignee", "GD1"}});
        Insert(*Company(), "StockItem", {{"StockItemId", "R1-1"}, {"StockId", "R1"}, {"ItemCode", "IT1"},
                                         {"Quantity", 100.0}});
    }
    void Closing(const char* code, double closing) {
        Exec(*Company(), "UPDATE \"AccountMaster\" SET \"Closingbal\" = ?, \"Cbcrdr\" = ? WHERE \"Accountcode\" = ?",
             {Value(closing), Value(closing >= 0), Value(code)});
    }
    std::string Asked() { return yearend::ClosingStockQuestion(Db(), *Date::FromParts(2008, 3, 31)); }
};

// Asked when the stock valuation finds stock in hand on the year's last day
// and no closing stock is journaled, or when CK1 and CS1 disagree; each
// question names the valuation's figure and both balances. Stock bought
// after the year, or a journal whose two sides agree, asks nothing.
TEST_P(ClosingStockQuestionTest, AsksWhenTheStockInHandIsNotJournaledOrItsAccountsDisagree) {
    const std::string tail = std::string("\n") + yearend::kClosingStockAdvice + "\nDo you want to continue?";
    EXPECT_EQ(Asked(), "");  // no stock, nothing journaled
    StockBought(SqlDate::Ymd(2008, 4, 2));
    EXPECT_EQ(Asked(), "");  // bought in the next year
    Exec(*Company(), "UPDATE \"Stock\" SET \"DocDate\" = ?", {Value(SqlDate::Ymd(2007, 6, 1))});
    EXPECT_EQ(Asked(),
              "The stock valuation puts the stock on hand on 31/03/2008 at 4,000.00 (at cost). No closing stock is "
              "journaled: CS1 (Closing Stock) stands at 0.00 and CK1 (Closing Stock) at 0.00.\nThe new year would "
              "open without this stock as its opening stock, and this year's result would be short of it." +
                  tail);
    const struct {
        const char* name;
        double cs1, ck1;
        const char* question;  // its middle, or nullptr for none
    } cases[] = {
        {"journal agreed", 4000.0, -4000.0, nullptr},
        {"journal of a wrong figure agreed", 3500.0, -3500.0, nullptr},
        {"CK1 short of CS1", 4000.0, -3000.0,
         "The closing stock's two accounts disagree: CS1 (Closing Stock) stands at 4,000.00 Cr and CK1 (Closing "
         "Stock) at 3,000.00 Dr.\nThe new year would open with an opening stock of 4,000.00 and the difference left "
         "in CK1."},
        {"only CK1 debited", 0.0, -4000.0,
         "No closing stock is journaled: CS1 (Closing Stock) stands at 0.00 and CK1 (Closing Stock) at 4,000.00 Dr."
         "\nThe new year would open without this stock as its opening stock, and this year's result would be short "
         "of it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Closing("CS1", c.cs1);
        Closing("CK1", c.ck1);
        if (!c.question) {
            EXPECT_EQ(Asked(), "");
            continue;
        }
        EXPECT_EQ(Asked(), "The stock valuation puts the stock on hand on 31/03/2008 at 4,000.00 (at cost). " +
                               std::string(c.question) + tail);
    }
}

DA_ON_BOTH_ENGINES(ClosingStockQuestionTest);

}  // namespace
}  // namespace veltrano::test
