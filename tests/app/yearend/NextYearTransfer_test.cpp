#include <stdexcept>

#include "app/yearend/NextYearAdjustments.h"
#include "app/yearend/NextYearTransfer.h"
#include "app/yearend/NewYearRun.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/DbErrors.h"
#include "platform/db/FileDatabase.h"
#include "tests/app/yearend/NextYearFixture.h"

namespace veltrano::test {
namespace {

using yearend::TransferRun;

class NextYearTransferTest : public NextYearTest {
protected:
    std::int64_t NextAccounts(const std::string& code) {
        return Next().Scalar("SELECT COUNT(*) FROM \"AccountMaster\" WHERE \"Accountcode\" = ?", {code}).AsInt();
    }
    void AddNextAccount(TransferRun& run, const std::string& code) {
        run.sides.target.db->Execute("INSERT INTO " + run.Next("AccountMaster") +
                                         " (\"Accountcode\", \"Accounttitle\") VALUES (?, ?)",
                                     {code, code});
    }
    std::string Name() const {
        return GetParam() == DbKind::File ? request.target : AddressOf(g.gNextFYDB).database;
    }
};

TEST_P(NextYearTransferTest, RunsTheWorkOnTheRegisteredNextYearInOneTransaction) {
    int code = 0;
    std::string text;
    auto outcome = Transfer([&](TransferRun& run) {
        code = run.nextYearCode;
        text = run.nextYearText;
        AddNextAccount(run, "ZZ1");
    });
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(code, 809);
    EXPECT_EQ(text, "2008-2009");
    EXPECT_EQ(lines, std::vector<std::string>{yearend::kOpeningNextYear});
    EXPECT_EQ(NextAccounts("ZZ1"), 1);

    // A failure after a write takes the write back, and says so.
    outcome = Transfer([&](TransferRun& run) {
        AddNextAccount(run, "ZZ2");
        throw Error(kErrNoCurrentRow, "test", "No current record.");
    });
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.number, kErrNoCurrentRow);
    EXPECT_EQ(lines, (std::vector<std::string>{yearend::kOpeningNextYear, yearend::kNothingWritten}));
    EXPECT_EQ(NextAccounts("ZZ2"), 0);

    // The open year's connection is free again afterwards.
    EXPECT_TRUE(Transfer([&](TransferRun& run) { AddNextAccount(run, "ZZ3"); }).ok);
    EXPECT_EQ(NextAccounts("ZZ3"), 1);
}

TEST_P(NextYearTransferTest, FileKindHoldsTheNextYearAlone) {
    if (GetParam() != DbKind::File) {
        // The server's second connection shares the database: nothing to hold.
        EXPECT_TRUE(Transfer([](TransferRun&) {}).ok);
        return;
    }
    // Somebody else has it open: the run stops before it writes.
    Next().Execute("BEGIN IMMEDIATE");
    bool ran = false;
    auto outcome = yearend::RunTransfer(g, request, hooks, [&](TransferRun&) { ran = true; });
    Next().Execute("ROLLBACK");
    EXPECT_EQ(outcome.number, kErrFileInUse);
    EXPECT_FALSE(ran);
}

TEST_P(NextYearTransferTest, RefusesWhatIsNotThisCompanysNextYear) {
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"another company's year",
         [&] { Exec(*System(), "UPDATE \"Comp2FY\" SET \"CompanyId\" = 'C2007999' WHERE \"Comp2FYId\" = 'CF0002'"); }},
        {"not registered", [&] { Exec(*System(), "DELETE FROM \"Comp2FY\" WHERE \"Comp2FYId\" = 'CF0002'"); }},
        {"a year not after the open one",
         [&] {
             Next().Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?",
                            {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.make();
        bool ran = false;
        const auto outcome = Transfer([&](TransferRun&) { ran = true; });
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.number, 0);
        EXPECT_EQ(outcome.message, Name() + " is not the next financial year of this company.");
        EXPECT_EQ(lines.back(), yearend::kNothingWritten);
        EXPECT_FALSE(ran);
    }
}

TEST_P(NextYearTransferTest, ANextYearWithoutParStopsBeforeTheWork) {
    Next().Execute("DELETE FROM \"Par\"");
    bool ran = false;
    const auto outcome = Transfer([&](TransferRun&) { ran = true; });
    EXPECT_EQ(outcome.number, kErrNoCurrentRow);
    EXPECT_FALSE(ran);
    EXPECT_EQ(lines.back(), yearend::kNothingWritten);
}

TEST_P(NextYearTransferTest, AdjustmentsSumEachTableAtPaise) {
    // Sales invoice 7 of 2007-08: a receipt of the next year, a carried
    // receipt (its own year 708: settled there already), a note, a journal
    // line and an advance of any year, and lines naming bill 7 of another
    // year; and lines settling a credit note and a purchase bill typed 7.
    NextInsert("CashDetail", {{"VoucherNo", "R1"}, {"Year", 809}, {"EntryNo", 1}, {"TransType", "S"},
                              {"pendingvoucherno", "7"}, {"PVoucherYear", 708}, {"Amount", 100.004}});
    NextInsert("CashDetail", {{"VoucherNo", "R2"}, {"Year", 708}, {"EntryNo", 1}, {"TransType", "S"},
                              {"pendingvoucherno", "7"}, {"PVoucherYear", 708}, {"Amount", 900.0}});
    NextInsert("CrDrNoteDtl", {{"VoucherNo", "N1"}, {"Year", 708}, {"EntryNo", 1}, {"SorP", "S"}, {"PVoucherNo", "7"},
                               {"PVYear", 708}, {"Amount", 50.006}});
    NextInsert("JournalDetail", {{"VoucherNo", "J1"}, {"Year", 809}, {"EntryNo", 1}, {"TrnType", "S"},
                                 {"PVoucherNo", "7"}, {"PVYear", 708}, {"Amount", -20.0}});
    NextInsert("Advances", {{"VoucherNo", "A1"}, {"Year", 809}, {"EntryNo", 1}, {"TransType", "S"},
                            {"PendingVoucherNo", "7"}, {"PVoucherYear", 708}, {"Amount", 30.0}});
    NextInsert("Advances", {{"VoucherNo", "A2"}, {"Year", 809}, {"EntryNo", 1}, {"TransType", "S"},
                            {"PendingVoucherNo", "7"}, {"PVoucherYear", 607}, {"Amount", 5000.0}});
    NextInsert("CashDetail", {{"VoucherNo", "R3"}, {"Year", 809}, {"EntryNo", 1}, {"TransType", "C"},
                              {"pendingvoucherno", "7"}, {"PVoucherYear", 708}, {"Amount", 7.0}});
    NextInsert("JournalDetail", {{"VoucherNo", "J2"}, {"Year", 809}, {"EntryNo", 1}, {"TrnType", "P"},
                                 {"PVoucherNo", "7"}, {"PVYear", 708}, {"Amount", 11.0}});
    double total = -1, none = -1, note = -1, bill = -1;
    ASSERT_TRUE(Transfer([&](TransferRun& run) {
                    total = yearend::GetNextYearAdjustments(run.sides.target, "S", "7", 708, run.nextYearCode);
                    none = yearend::GetNextYearAdjustments(run.sides.target, "S", "8", 708, run.nextYearCode);
                    note = yearend::GetNextYearAdjustments(run.sides.target, "C", "7", 708, run.nextYearCode);
                    bill = yearend::GetNextYearAdjustments(run.sides.target, "P", "7", 708, run.nextYearCode);
                }).ok);
    EXPECT_DOUBLE_EQ(total, 160.01);
    EXPECT_DOUBLE_EQ(none, 0.0);
    EXPECT_DOUBLE_EQ(note, 7.0);
    EXPECT_DOUBLE_EQ(bill, 11.0);
}

TEST_P(NextYearTransferTest, ANextYearsReturnSetAgainstACarriedBillCountsAsItsSettlement) {
    // A buyer's return of the next year set 40.00 against carried invoice 7
    // of 2007-08; a return carried in with its own year (set off there
    // already) and one set against purchase bill 7 do not settle the
    // invoice.
    NextInsert("ReturnSetOff", {{"ReturnKind", "P"}, {"ReturnNo", "T4/001"}, {"ReturnYear", 809}, {"BillKind", "S"},
                                {"BillNo", "7"}, {"BillYear", 708}, {"Amount", 40.004}});
    NextInsert("ReturnSetOff", {{"ReturnKind", "P"}, {"ReturnNo", "T3/001"}, {"ReturnYear", 708}, {"BillKind", "S"},
                                {"BillNo", "7"}, {"BillYear", 708}, {"Amount", 300.0}});
    NextInsert("ReturnSetOff", {{"ReturnKind", "S"}, {"ReturnNo", "DN/1"}, {"ReturnYear", 809}, {"BillKind", "P"},
                                {"BillNo", "7"}, {"BillYear", 708}, {"Amount", 11.0}});
    double invoice = -1, bill = -1;
    std::map<yearend::BillKey, double> byBill;
    ASSERT_TRUE(Transfer([&](TransferRun& run) {
                    invoice = yearend::GetNextYearAdjustments(run.sides.target, "S", "7", 708, run.nextYearCode);
                    bill = yearend::GetNextYearAdjustments(run.sides.target, "P", "7", 708, run.nextYearCode);
                    byBill = yearend::GetNextYearAdjustmentsByBill(run.sides.target, "S", run.nextYearCode);
                }).ok);
    EXPECT_DOUBLE_EQ(invoice, 40.0);
    EXPECT_DOUBLE_EQ(bill, 11.0);
    EXPECT_EQ(byBill, (std::map<yearend::BillKey, double>{{{"7", 708}, 40.0}}));
}

// Whatever stops a run reaches the clerk in our words: a value the data
// layer could not read as asked ("Type mismatch", "Invalid use of Null"),
// also inside a routine's chain, and an engine's own words, each as a text
// of ours; a failure already in our words as it is.
TEST_P(NextYearTransferTest, AFailureReachesTheClerkInOurWordsNeverTheEnginesOrTheLayers) {
    const std::string unreadable = yearend::RunFailureText(Error(kErrTypeMismatch, kDbSource, "Type mismatch"));
    EXPECT_NE(unreadable.find("could not be read as the year-end needs it"), std::string::npos) << unreadable;
    const struct {
        Error failure;
        std::string shown;
    } cases[] = {
        {Error(kErrTypeMismatch, kDbSource, "Type mismatch"), unreadable},
        {Error(kErrInvalidUseOfNull, kDbSource, "Invalid use of Null"), unreadable},
        {ChainError(FunctionLocation("daAdvances", "Fetch"), Error(kErrTypeMismatch, kDbSource, "Type mismatch")),
         unreadable},
        {Error(kErrEngine, kPostgresSource, "column \"x\" does not exist"), kTextDatabaseCannotDoIt},
        {Error(kErrInvalidArgument, "Veltrano", "Advance 7 of year 708 names no party."),
         "Advance 7 of year 708 names no party."},
    };
    for (const auto& c : cases) {
        const yearend::TransferOutcome outcome = Transfer([&](TransferRun&) { throw c.failure; });
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, c.shown) << c.failure.Description();
        EXPECT_EQ(lines.back(), yearend::kNothingWritten);
    }
    const yearend::TransferOutcome odd = Transfer([](TransferRun&) { throw std::runtime_error("vector::at"); });
    EXPECT_EQ(odd.message.find("vector"), std::string::npos) << odd.message;
    EXPECT_NE(odd.message.find("The books were not changed"), std::string::npos) << odd.message;
}

// A document whose copy into the next year failed when it was saved is
// carried by the administrator's next run, as it stands then, and told on
// the run's list; one still owed stays owed and is told so.
TEST_P(NextYearTransferTest, ARunCarriesTheDocumentsOwedToTheNextYearFirst) {
    g.gFYFrom = *Date::FromParts(2007, 4, 1);
    g.gFYTo = *Date::FromParts(2008, 3, 31);
    Insert(*Company(), "Stock", {{"StockID", "110700007"}, {"DocNo", "0007"}, {"DocType", "11"},
                                 {"Consignor", "SP1"}, {"Consignee", "GD0001"}, {"DocDate", SqlDate::Ymd(2008, 3, 30)}});
    Insert(*Company(), "StockInward", {{"StockID", "110700007"}});
    Insert(*Company(), "StockItem",
           {{"StockItemId", "110700007-01001"}, {"StockId", "110700007"}, {"ItemCode", "IT1"}, {"Quantity", 4.0}});
    Insert(*Company(), "NextYearOwed", {{"DocKind", "R"}, {"DocumentId", "110700007"}});
    ASSERT_TRUE(Transfer([](TransferRun&) {}).ok);
    EXPECT_EQ(lines, (std::vector<std::string>{yearend::kOpeningNextYear,
                                               "Carried into the next year: GRN (Fresh) 0007 of 30/03/2008"}));
    EXPECT_EQ(Next().Scalar("SELECT COUNT(*) FROM \"StockItem\" WHERE \"StockId\" = '110700007'").AsInt(), 1);
    EXPECT_EQ(Company()->Connection()->Scalar("SELECT COUNT(*) FROM \"NextYearOwed\"").AsInt(), 0);
    // Carried once: the next run has nothing owed to tell.
    ASSERT_TRUE(Transfer([](TransferRun&) {}).ok);
    EXPECT_EQ(lines, std::vector<std::string>{yearend::kOpeningNextYear});
}

// A desk points the books' record of their next year at another company's
// database: the run carries nothing there, keeps the document owed and
// names it with why; once the record is mended, the next run carries it to
// the registered next year, once.
TEST_P(NextYearTransferTest, AnOwedDocumentGoesOnlyToTheRegisteredNextYear) {
    g.gFYFrom = *Date::FromParts(2007, 4, 1);
    g.gFYTo = *Date::FromParts(2008, 3, 31);
    ScratchDatabase other(GetParam(), DbContent::Company);
    Insert(*System(), "Comp2FY", {{"Comp2FYId", "CF0003"}, {"CompanyId", "C2007999"}, {"FYId", "F200809001"},
                                  {"ConnectionString", other.ConnectionString()}, {"Status", "A"}, {"DBType", g.gDBType}});
    Insert(*Company(), "Stock", {{"StockID", "110700007"}, {"DocNo", "0007"}, {"DocType", "11"},
                                 {"Consignor", "SP1"}, {"Consignee", "GD0001"}, {"DocDate", SqlDate::Ymd(2008, 3, 30)}});
    Insert(*Company(), "StockInward", {{"StockID", "110700007"}});
    Insert(*Company(), "StockItem",
           {{"StockItemId", "110700007-01001"}, {"StockId", "110700007"}, {"ItemCode", "IT1"}, {"Quantity", 4.0}});
    Insert(*Company(), "NextYearOwed", {{"DocKind", "R"}, {"DocumentId", "110700007"}});
    const auto record = [&](const std::string& nextFyDb) {
        Company()->Connection()->Execute("UPDATE \"Par\" SET \"NextFYDB\" = ?", {nextFyDb});
    };
    record(other.ConnectionString());
    ASSERT_TRUE(Transfer([](TransferRun&) {}).ok);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         yearend::kOpeningNextYear,
                         "Still owed to the next year: GRN (Fresh) 0007 of 30/03/2008: the books name as the next "
                         "year a database that is not this company's registered next year"}));
    {
        Connection db(other.ConnectionString());
        db.Open();
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM \"Stock\"").AsInt(), 0) << "the other company's books were written";
        db.Close();
    }
    EXPECT_EQ(Next().Scalar("SELECT COUNT(*) FROM \"Stock\" WHERE \"StockID\" = '110700007'").AsInt(), 0);
    CloseNext();

    record(g.gNextFYDB);
    ASSERT_TRUE(Transfer([](TransferRun&) {}).ok);
    EXPECT_EQ(lines, (std::vector<std::string>{yearend::kOpeningNextYear,
                                               "Carried into the next year: GRN (Fresh) 0007 of 30/03/2008"}));
    ASSERT_TRUE(Transfer([](TransferRun&) {}).ok);
    EXPECT_EQ(lines, std::vector<std::string>{yearend::kOpeningNextYear});
    EXPECT_EQ(Next().Scalar("SELECT COUNT(*) FROM \"StockItem\" WHERE \"StockId\" = '110700007'").AsInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NextYearTransferTest, testing::Values(DbKind::File, DbKind::Server), DaKindName);

}  // namespace
}  // namespace veltrano::test
