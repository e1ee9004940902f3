// The duty share each draw on a register document keeps: cut once from what
// is left when its save's stock check runs, in the order the draws are saved;
// and, for books made before shares were kept, given by the upgrade as the
// register gave it by date.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/ExciseDuty.h"
#include "common/Numbers.h"
#include "data/stock/ExciseShares.h"
#include "platform/db/TransactionGuard.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

constexpr const char* kLine = "110704001-01001";
constexpr const char* kEntry = "110704001-03001";

class ExciseShares : public DaTest {
protected:
    // A document of 7 units at 101.00, 14 %, 2 % and 1 % of cess: 98.98,
    // 1.98 and 0.99 of duty, shared by sevenths that do not round evenly.
    void SetUp() override {
        DaTest::SetUp();
        daCommon& c = *Company();
        Insert(c, "StockItem", {{"StockItemId", kLine}, {"StockId", "110704001"}, {"ItemCode", "IT1"}, {"Quantity", 7.0}});
        Insert(c, "StockItemMfgDoc", {{"StockMfgDocId", kEntry}, {"StockItemId", kLine}, {"RG23DNo", "R/1"},
                                      {"SuppQty", 7.0}, {"UnitAssVal", 101.0}, {"ExDutyPercent", 14.0},
                                      {"ExDutyEduCess", 2.0}, {"SHEduCessPercent", 1.0}});
    }
    ExciseDuty Whole() const { return WorkOutExciseDuty({7, 101, 0, 14, 2, 1}); }

    // A second receipt line `line` with a document `entry` like the first.
    void AddReceiptLine(const std::string& line, const std::string& entry) {
        daCommon& c = *Company();
        Insert(c, "StockItem", {{"StockItemId", line}, {"StockId", "110704001"}, {"ItemCode", "IT1"}, {"Quantity", 7.0}});
        Insert(c, "StockItemMfgDoc", {{"StockMfgDocId", entry}, {"StockItemId", line}, {"RG23DNo", "R/2"},
                                      {"SuppQty", 7.0}, {"UnitAssVal", 101.0}, {"ExDutyPercent", 14.0},
                                      {"ExDutyEduCess", 2.0}, {"SHEduCessPercent", 1.0}});
    }
    // A despatch `id` dated the `day` of April 2007 drawing `qty` on the
    // document (the first unless named).
    void Draw(const std::string& id, int day, double qty, const std::string& line = kLine,
              const std::string& entry = kEntry) {
        daCommon& c = *Company();
        Insert(c, "Stock", {{"StockID", id}, {"DocNo", id}, {"DocType", "32"}, {"DocDate", SqlDate::Ymd(2007, 4, day)}});
        Insert(c, "StockItem", {{"StockItemId", id + "-01001"}, {"StockId", id}, {"ItemCode", "IT1"}, {"Quantity", qty}});
        Insert(c, "StockOutItemMfgDoc", {{"StockItemOutId", id + "-01001"}, {"StockMfgDocId", entry},
                                         {"StockItemInId", line}, {"Quantity", qty}});
    }
    void InOneTransaction(const std::function<void(Connection&)>& work) {
        Connection& db = *Company()->Connection();
        TransactionGuard guard(db);
        work(db);
        guard.Commit();
    }
    void Cut() {
        InOneTransaction([](Connection& db) { CutDrawnDutyShares(db, std::vector<std::string>{kLine}); });
    }
    // The share the draw of despatch `id` keeps, amount by amount in paise.
    std::vector<std::int64_t> Share(const std::string& id) {
        Recordset rs = Company()->Connection()->Query(
            "SELECT \"ExcisePaise\", \"EduCessPaise\", \"SHECessPaise\", \"AddlDutyPaise\" FROM \"StockOutItemMfgDoc\""
            " WHERE \"StockItemOutId\" = ?",
            {id + "-01001"});
        std::vector<std::int64_t> paise;
        for (int i = 0; i < 4; ++i) paise.push_back(rs.Field(i).AsInt());
        return paise;
    }
    static std::vector<std::int64_t> Paise(const ExciseDuty& d) {
        return {ToPaise(d.excise), ToPaise(d.eduCess), ToPaise(d.sheCess), ToPaise(d.addlDuty)};
    }
};

// Saved one after another, each draw takes its share of what is left; one
// dated before the others changes none of theirs; the draw that spends the
// document takes what is left to the paisa; a draw whose quantity changes is
// cut again without its old share, the others keep theirs.
TEST_P(ExciseShares, EachSaveCutsItsDrawFromWhatIsLeftAndLeavesTheOthersAlone) {
    const ExciseDuty whole = Whole();
    Draw("320704001", 12, 2);
    Cut();
    const ExciseDuty first = DrawnExciseDuty(whole, 0, 2, 7);
    EXPECT_EQ(Share("320704001"), Paise(first));
    Draw("320704002", 5, 2);  // dated before the first
    Cut();
    const ExciseDuty second = DutyTakenOff(whole, 7, 2, first, 2);
    EXPECT_EQ(Share("320704001"), Paise(first));
    EXPECT_EQ(Share("320704002"), Paise(second));
    Draw("320704003", 20, 3);
    Cut();
    const ExciseDuty third = DutyTakenOff(whole, 7, 4, AddedDuty(first, second), 3);
    EXPECT_EQ(Share("320704003"), Paise(third));
    EXPECT_EQ(Paise(AddedDuty(AddedDuty(first, second), third)), Paise(whole));

    Exec(*Company(), "UPDATE \"StockOutItemMfgDoc\" SET \"Quantity\" = 1 WHERE \"StockItemOutId\" = '320704002-01001'");
    Cut();
    EXPECT_EQ(Share("320704001"), Paise(first));
    EXPECT_EQ(Share("320704003"), Paise(third));
    EXPECT_EQ(Share("320704002"), Paise(DutyTakenOff(whole, 7, 5, AddedDuty(first, third), 1)));
}

// The receipt lines of a save are read together, however many: a blank or
// a repeated one is passed over, and a drawn line far down a long list
// (past the hundreds one statement reads) is cut as the first is.
TEST_P(ExciseShares, EveryDrawnLineOfALongListIsCut) {
    const std::string line2 = "110704001-01002";
    AddReceiptLine(line2, "110704001-03002");
    Draw("320704001", 12, 2);
    Draw("320704002", 13, 3, line2, "110704001-03002");
    // Sorted, the lines drawing nothing fall between the two drawn ones.
    std::vector<std::string> lines{line2, " ", kLine, kLine};
    for (int i = 0; i < 600; ++i) lines.push_back(std::string(kLine) + "-" + std::to_string(1000 + i));
    InOneTransaction([&](Connection& db) { CutDrawnDutyShares(db, lines); });
    EXPECT_EQ(Share("320704001"), Paise(DrawnExciseDuty(Whole(), 0, 2, 7)));
    EXPECT_EQ(Share("320704002"), Paise(DrawnExciseDuty(Whole(), 0, 3, 7)));
}

// Books made before shares were kept: the upgrade gives every draw the share
// the register gave it, by the dates of the drawing documents, whatever order
// they were saved in, and they add up to the whole once it is spent.
TEST_P(ExciseShares, TheUpgradeGivesStandingDrawsTheSharesTheRegisterGaveThemByDate) {
    const ExciseDuty whole = Whole();
    Draw("320704001", 12, 2);
    Draw("320704002", 5, 2);
    Draw("320704003", 20, 3);
    InOneTransaction([](Connection& db) { GiveStandingDrawsTheirShares(db); });
    EXPECT_EQ(Share("320704002"), Paise(DrawnExciseDuty(whole, 0, 2, 7)));
    EXPECT_EQ(Share("320704001"), Paise(DrawnExciseDuty(whole, 2, 2, 7)));
    EXPECT_EQ(Share("320704003"), Paise(DrawnExciseDuty(whole, 4, 3, 7)));
    std::vector<std::int64_t> sum(4);
    for (const char* id : {"320704001", "320704002", "320704003"}) {
        const std::vector<std::int64_t> share = Share(id);
        for (std::size_t i = 0; i < 4; ++i) sum[i] += share[i];
    }
    EXPECT_EQ(sum, Paise(whole));
    // Each now holds a share: a later check cuts none of them again.
    const std::vector<std::int64_t> before = Share("320704001");
    Cut();
    EXPECT_EQ(Share("320704001"), before);
}

DA_ON_BOTH_ENGINES(ExciseShares);

}  // namespace
}  // namespace veltrano::test
