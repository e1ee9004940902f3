// Every writer of the account and journal classes fails the same way: the
// 5555 chain with its member's own location text, a CR LF and the inner
// description, and nothing written. Cases: no holder, no row of the full key
// for update and delete, a closed connection, a key already held, and a date
// text that is empty or no date.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/db/DbErrors.h"
#include "tests/data/accounts/AccountsFixture.h"

namespace veltrano::test {
namespace {

class AccountWriteFailures : public DaTest {
protected:
    struct Case {
        const char* location;
        const char* inner;  // the inner description; empty: only the location and CR LF are checked
        std::function<bool()> write;
    };

    // Every row of the tables these classes write.
    std::int64_t RowCount() {
        Connection& db = *Company()->Connection();
        std::int64_t total = 0;
        for (std::string table : {Dialect(db).PostingTable(), std::string("AccountMaster"), std::string("Vouchers"),
                                  std::string("JournalHeader"), std::string("JournalDetail"),
                                  std::string("CategoryMaster")}) {
            total += db.Scalar("SELECT COUNT(*) FROM " + Dialect::QuoteIdentifier(table)).AsInt();
        }
        return total;
    }

    void Check(const Case& c) {
        SCOPED_TRACE(c.location);
        const std::int64_t before = RowCount();
        Error e = ErrorOf(c.write);
        EXPECT_EQ(e.Number(), kDataAccessError);
        const std::string head = std::string(c.location) + "\r\n";
        if (*c.inner) {
            EXPECT_EQ(e.Description(), head + c.inner);
        } else {
            EXPECT_EQ(e.Description().substr(0, head.size()), head) << e.Description();
        }
        EXPECT_EQ(RowCount(), before);
    }

    static daVouchers Counter(std::shared_ptr<daCommon> holder) {
        daVouchers v;
        v.Initial(std::move(holder));
        v.month = 4;
        v.Year = 708;
        v.vType = "J";
        v.lastNo = 1;
        return v;
    }
};

constexpr const char* kNotSet = "Object variable or With block variable not set";

TEST_P(AccountWriteFailures, EachMemberRaisesItsOwnLocationChain) {
    // One stored row of every table, so that "missing" means a different key.
    auto holder = Company();
    ASSERT_TRUE(MakePosting(holder, "J4/001", 708, "J", 1).InsertRecords());
    ASSERT_TRUE(MakeAccount(holder, "CS1").InsertRecords());
    ASSERT_TRUE(Counter(holder).InsertRecords());
    ASSERT_TRUE(MakeHeader(holder, "J4/001", 708).InsertRecords());
    ASSERT_TRUE(MakeLine(holder, "J4/001", 708, 1).InsertRecords());
    ASSERT_TRUE(MakeCategory(holder, "CA", "01").InsertRecords());

    const std::shared_ptr<daCommon> none;
    const Case cases[] = {
        // No holder given.
        {"Data Acces:daTransaction. Function: InsertRecodrs.", kNotSet,
         [&] { return MakePosting(none, "J4/002", 708, "J", 1).InsertRecords(); }},
        {"Data Acces:daAccount. Function: InsertRecodrs.", kNotSet,
         [&] { return MakeAccount(none, "CS2").InsertRecords(); }},
        {"Data Acces:daVouchers. Function: InsertRecodrs.", kNotSet, [&] { return Counter(none).InsertRecords(); }},
        {"Data Acces:daJournalHeader . Function: InsertRecodrs.", kNotSet,
         [&] { return MakeHeader(none, "J4/002", 708).InsertRecords(); }},
        {"Data Acces:daJournalDetail . Function: InsertRecodrs.", kNotSet,
         [&] { return MakeLine(none, "J4/002", 708, 1).InsertRecords(); }},
        {"Data Acces:daCategory. Function: InsertRecodrs.", kNotSet,
         [&] { return MakeCategory(none, "CA", "02").InsertRecords(); }},

        // No row of the full key: the same voucher number in another year,
        // type or entry is not the row addressed.
        {"Data Acces:daTransaction. Function: UpdateRecodrs.", kTextNoCurrentRecord,
         [&] { return MakePosting(holder, "J4/001", 709, "J", 1).UpdateRecords(); }},
        {"Data Acces:daTransaction. Function: DeleteRecodrs.", kTextNoCurrentRecord,
         [&] { return MakePosting(holder, "J4/001", 708, "B", 1).DeleteRecords(); }},
        {"Data Acces:daAccount. Function: UpdateRecodrs.", kTextNoCurrentRecord,
         [&] { return MakeAccount(holder, "CS2").UpdateRecords(); }},
        {"Data Acces:daAccount. Function: DeleteRecodrs.", kTextNoCurrentRecord,
         [&] { return MakeAccount(holder, "CS2").DeleteRecords(); }},
        {"Data Acces:daVouchers. Function: UpdateRecodrs.", kTextNoCurrentRecord,
         [&] {
             daVouchers v = Counter(holder);
             v.vType = "B";
             return v.UpdateRecords();
         }},
        {"Data Acces:daVouchers. Function: DeleteRecodrs.", kTextNoCurrentRecord,
         [&] {
             daVouchers v = Counter(holder);
             v.month = 5;
             return v.DeleteRecords();
         }},
        {"Data Acces:daJournalHeader . Function: UpdateRecodrs.", kTextNoCurrentRecord,
         [&] { return MakeHeader(holder, "J4/001", 709).UpdateRecords(); }},
        {"Data Acces:daJournalHeader. Function: DeleteRecodrs.", kTextNoCurrentRecord,
         [&] { return MakeHeader(holder, "J4/001", 709).DeleteRecords(); }},
        {"Data Acces:daJournalDetail . Function: UpdateRecodrs.", kTextNoCurrentRecord,
         [&] { return MakeLine(holder, "J4/001", 708, 2).UpdateRecords(); }},
        {"Data Acces:daJournalDetail. Function: DeleteRecodrs.", kTextNoCurrentRecord,
         [&] { return MakeLine(holder, "J4/001", 708, 2).DeleteRecords(); }},
        {"Data Acces:daCategory. Function: UpdateRecodrs.", kTextNoCurrentRecord,
         [&] { return MakeCategory(holder, "CA", "02").UpdateRecords(); }},
        {"Data Acces:daCategory. Function: DeleteRecodrs.", kTextNoCurrentRecord,
         [&] { return MakeCategory(holder, "CA", "02").DeleteRecords(); }},

        // A key already held (the engine's own words follow the location).
        {"Data Acces:daTransaction. Function: InsertRecodrs.", "",
         [&] { return MakePosting(holder, "J4/001", 708, "J", 1).InsertRecords(); }},
        {"Data Acces:daVouchers. Function: InsertRecodrs.", "", [&] { return Counter(holder).InsertRecords(); }},

        // A date text that is empty or no date.
        {"Data Acces:daTransaction. Function: InsertRecodrs.", "Type mismatch",
         [&] {
             daTransaction t = MakePosting(holder, "J4/002", 708, "J", 1);
             t.TransactionDate = "";
             return t.InsertRecords();
         }},
        {"Data Acces:daJournalHeader . Function: InsertRecodrs.", "Type mismatch",
         [&] {
             daJournalHeader h = MakeHeader(holder, "J4/002", 708);
             h.voucherdate = "31/02/2007";
             return h.InsertRecords();
         }},
        {"Data Acces:daJournalDetail . Function: UpdateRecodrs.", "Type mismatch",
         [&] {
             daJournalDetail d = MakeLine(holder, "J4/001", 708, 1);
             d.voucherdate = "";
             return d.UpdateRecords();
         }},
    };
    for (const auto& c : cases) Check(c);
}

TEST_P(AccountWriteFailures, ClosedConnectionRaisesTheChain) {
    auto holder = Company();
    holder->CloseConnection();
    Error e = ErrorOf([&] { MakeHeader(holder, "J4/001", 708).InsertRecords(); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Description(), "Data Acces:daJournalHeader . Function: InsertRecodrs.\r\n"
                               "Operation is not allowed when the object is closed.");
    e = ErrorOf([&] { MakePosting(holder, "J4/001", 708, "J", 1).DeleteRecords(); });
    EXPECT_EQ(e.Description(), "Data Acces:daTransaction. Function: DeleteRecodrs.\r\n"
                               "Operation is not allowed when the object is closed.");
}

DA_ON_BOTH_ENGINES(AccountWriteFailures);

}  // namespace
}  // namespace veltrano::test
