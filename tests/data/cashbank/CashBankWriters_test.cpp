// The writers of cash and bank vouchers and of debit and credit notes: rows
// that come back column for column (Null dates included), the location texts
// of their failures, and updates and deletes that reach one voucher of one
// year, or one row of it, and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/cashbank/daCashDetail.h"
#include "data/cashbank/daCashHeader.h"
#include "data/cashbank/daCrDrNoteDtl.h"
#include "data/cashbank/daCrDrtNoteHdr.h"
#include "tests/data/core/DaFixture.h"
#include "tests/data/core/DaTestHelpers.h"

namespace veltrano::test {
namespace {

// Builds filled cash vouchers and rows, writes them, and checks the stored columns by direct
// queries instead of the typed readers. Header and Detail return complete objects already bound to
// a holder, so a test changes just the properties it is about before it calls a write. Successful
// writes are judged by the text of the stored row, refused ones by the number and the opening of
// the Error they raise. The tests pass Company() as the holder throughout, so writes and checks
// meet in the same database.
daCashHeader Header(std::shared_ptr<daCommon> holder, const char* voucher, int year) {
    daCashHeader h;
    h.Initial(std::move(holder));
    h.voucherno = voucher;
    h.Year = year;
    h.voucherdate = "10/04/2007";
    h.accountcode = "BK1";
    h.amount = 1000.5;
    h.crdr = true;
    h.Narration = "Rent";
    h.ClearingNo = 2;
    return h;
}

// Narration and amount follow the entry number, so rows of one voucher can be told apart: entry 2
// gives "Row 2" and 200.5. Multiples of 100.25 are exact in binary, which keeps the amount's text
// free of rounding digits.
daCashDetail Detail(std::shared_ptr<daCommon> holder, const char* voucher, int year, int entry) {
    daCashDetail d;
    d.Initial(std::move(holder));
    d.voucherno = voucher;
    d.Year = year;
    d.EntryNo = entry;
    d.voucherdate = "10/04/2007";
    d.AccountNo = "P1";
    d.Narration = "Row " + std::to_string(entry);
    d.TransType = "S";
    d.amount = 100.25 * entry;
    d.om = true;
    d.InstrumentNo = "100200";
    d.pendingvoucherno = "I1";
    d.crdr = true;
    d.PVoucherYear = 708;
    d.pamount = 400;
    d.ChqDate = "09/04/2007";
    d.Bank = "State Bank";
    d.Branch = "Fort";
    d.Cleared = true;
    d.ClearingDate = "12/04/2007";
    return d;
}

class CashBankWriters : public DaTest {
protected:
    // Gives the selected columns joined by bars: dates as year-month-day, flags as 1 or 0, a Null
    // as "-", and the word "none" when no row matches.
    std::string Row(const std::string& table, const char* columns, const std::string& where, const Params& params) {
        return RowText(*Company(), table, columns, where, params);
    }
    // A table name cannot be bound as a parameter, so it is quoted into the statement; the
    // argument has to be a plain table name.
    std::int64_t Count(const std::string& table) {
        return Company()->Connection()->Scalar("SELECT COUNT(*) FROM \"" + table + "\"").AsInt();
    }
};

TEST_P(CashBankWriters, RowsComeBackColumnForColumnAndEmptyDatesAsNull) {
    ASSERT_TRUE(Header(Company(), "B4/001", 708).InsertRecords());
    daCashDetail full = Detail(Company(), "B4/001", 708, 1);
    ASSERT_TRUE(full.InsertRecords());
    daCashDetail bare = Detail(Company(), "B4/001", 708, 2);
    // Row 2 takes the other side of each choice: no cheque date, no clearing date, and both flags
    // false. The two empty texts must arrive as Null, seen as "-" in the expected row.
    bare.ChqDate = "";
    bare.ClearingDate = "";
    bare.Cleared = false;
    bare.om = false;
    ASSERT_TRUE(bare.InsertRecords());

    // ChangeCount is read although Header never sets it; a newly inserted voucher has 0 there.
    const char* headerColumns =
        "\"VoucherDate\", \"AccountCode\", \"Amount\", \"CrDr\", \"Narration\", \"ClearingNo\", \"ChangeCount\"";
    EXPECT_EQ(Row("CashHeader", headerColumns, "\"VoucherNo\" = ? AND \"Year\" = ?", {"B4/001", 708}),
              "2007-04-10|BK1|1000.5|1|Rent|2|0");
    const char* detailColumns =
        "\"VoucherDate\", \"AccountNo\", \"Narration\", \"TransType\", \"Amount\", \"om\", \"InstrumentNo\","
        " \"pendingvoucherno\", \"CrDr\", \"PVoucherYear\", \"pamount\", \"ChqDate\", \"Bank\", \"Branch\","
        " \"Cleared\", \"ClearingDate\"";
    const std::string where = "\"VoucherNo\" = ? AND \"Year\" = ? AND \"EntryNo\" = ?";
    EXPECT_EQ(Row("CashDetail", detailColumns, where, {"B4/001", 708, 1}),
              "2007-04-10|P1|Row 1|S|100.25|1|100200|I1|1|708|400|2007-04-09|State Bank|Fort|1|2007-04-12");
    EXPECT_EQ(Row("CashDetail", detailColumns, where, {"B4/001", 708, 2}),
              "2007-04-10|P1|Row 2|S|200.5|0|100200|I1|1|708|400|-|State Bank|Fort|0|-");

    // A note, with every column the update rewrites.
    daCrDrtNoteHdr note;
    note.Initial(Company());
    note.voucherno = "CR/0001/07-08";
    note.Year = 708;
    note.voucherdate = "01/05/2007";
    note.accountcode = "P1";
    note.Total = 1180;
    note.crdr = true;
    note.Adjustableamt = 1180;
    // RefDate starts out empty and gets its date below, so the expected 2007-04-30 can come from
    // the update alone. Total, crdr and Adjustableamt keep their values, and their columns must
    // come through the update unchanged.
    note.RefDate = "";
    ASSERT_TRUE(note.InsertRecords());
    note.againstcode = "SL1";
    note.SalesTaxId = "VAT4";
    note.SalesTax = 4;
    note.SalesTaxRate = 45.38;
    note.Inward = true;
    note.RefNo = "R/9";
    note.RefDate = "30/04/2007";
    note.surchargepercent = 10;
    note.totaxvalue = 1.5;
    note.Adjustedamt = 200;
    note.TaxAccount = "TX1";
    ASSERT_TRUE(note.UpdateRecords());
    EXPECT_EQ(Row("CrDrNoteHdr",
                  "\"againstcode\", \"SalesTaxID\", \"SalesTax\", \"SalesTaxRate\", \"Total\", \"CrDr\", \"Inward\","
                  " \"RefNo\", \"RefDate\", \"SurchargePercent\", \"TotaxValue\", \"AdjustableAmt\", \"AdjustedAmt\","
                  " \"TaxAccount\"",
                  "\"VoucherNo\" = ? AND \"Year\" = ?", {"CR/0001/07-08", 708}),
              "SL1|VAT4|4|45.38|1180|1|1|R/9|2007-04-30|10|1.5|1180|200|TX1");
}

TEST_P(CashBankWriters, FailuresCarryTheirMembersLocationTexts) {
    // This one header sets up the failures below. Writing its key again is a duplicate, while
    // voucher B4/002 and year 709 miss it. No cash row, note or note line is stored at all, so
    // their updates and deletes find nothing. A write that reaches no row therefore raises an
    // Error and does not merely return false.
    ASSERT_TRUE(Header(Company(), "B4/001", 708).InsertRecords());
    daCrDrNoteDtl line;
    line.Initial(Company());
    line.voucherno = "DR/0001/07-08";
    line.Year = 708;
    line.EntryNo = 1;
    line.voucherdate = "01/05/2007";
    daCrDrtNoteHdr note;
    note.Initial(Company());
    note.voucherno = "DR/0001/07-08";
    note.Year = 708;
    note.voucherdate = "01/05/2007";
    struct Case {
        const char* location;
        // The lambdas capture the locals and the fixture by reference, so they must run while note
        // and line are still in scope, as the loop below does.
        std::function<bool()> write;
    } cases[] = {
        {"Data Acces:daCashHeader. Function: InsertRecodrs.", [&] { return Header(Company(), "B4/001", 708).InsertRecords(); }},
        {"Data Acces:daCashHeader. Function: UpdateRecodrs.", [&] { return Header(Company(), "B4/002", 708).UpdateRecords(); }},
        {"Data Acces:daCashHeader. Function: DeleteRecodrs.", [&] { return Header(Company(), "B4/001", 709).DeleteRecords(); }},
        {"Data Acces:daCashDetail. Function: UpdateRecodrs.", [&] { return Detail(Company(), "B4/001", 708, 1).UpdateRecords(); }},
        {"Data Acces:daCashDetail. Function: DeleteRecodr.", [&] { return Detail(Company(), "B4/001", 708, 1).DeleteRecords(); }},
        {"Data Acces:daCrDrNoteHdr. Function: UpdateRecodrs.", [&] { return note.UpdateRecords(); }},
        {"Data Acces:daCrSrNoteHdr. Function: DeleteRecodrs.", [&] { return note.DeleteRecords(); }},
        {"Data Acces:daCrDrNoteDtl. Function: UpdateRecodrs.", [&] { return line.UpdateRecords(); }},
        {"Data Acces:daCrDrNoteDtl. Function: DeleteRecodrs.", [&] { return line.DeleteRecords(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        const Error e = ErrorOf(c.write);
        EXPECT_EQ(e.Number(), kDataAccessError);
        // With position 0, rfind can match at the start of the text and nowhere else, so 0 means
        // the description begins with the location and its line break. The message after that is
        // left open and is printed when the check fails.
        EXPECT_EQ(e.Description().rfind(std::string(c.location) + "\r\n", 0), 0u) << e.Description();
    }
    // The refused duplicate left the stored voucher as it was.
    EXPECT_EQ(Count("CashHeader"), 1);
    EXPECT_EQ(Row("CashHeader", "\"Amount\"", "\"VoucherNo\" = ?", {"B4/001"}), "1000.5");
}

TEST_P(CashBankWriters, UpdateAndDeleteReachOneVoucherOfOneYearOrOneRowOfIt) {
    for (int year : {707, 708}) {
        // The quote in the voucher number would end the literal early in a statement that pasted
        // the text in, so the test also needs the writers to pass it as a value.
        ASSERT_TRUE(Header(Company(), "B4/0'1", year).InsertRecords());
        for (int entry = 1; entry <= 3; ++entry) ASSERT_TRUE(Detail(Company(), "B4/0'1", year, entry).InsertRecords());
    }

    daCashHeader h = Header(Company(), "B4/0'1", 708);
    h.Narration = "";
    h.amount = 5;
    ASSERT_TRUE(h.UpdateRecords());
    ASSERT_TRUE(Detail(Company(), "B4/0'1", 708, 2).DeleteRecords());
    ASSERT_TRUE(Header(Company(), "B4/0'1", 707).DeleteRecords());

    const std::string key = "\"VoucherNo\" = ? AND \"Year\" = ?";
    // The bar with nothing after it is an empty text; a Null narration would read "5|-".
    EXPECT_EQ(Row("CashHeader", "\"Amount\", \"Narration\"", key, {"B4/0'1", 708}), "5|");
    EXPECT_EQ(Row("CashHeader", "\"Amount\"", key, {"B4/0'1", 707}), "none");
    // The header's delete left its rows; the row's delete took row 2 alone.
    EXPECT_EQ(Row("CashDetail", "COUNT(*)", key, {"B4/0'1", 707}), "3");
    // Entries 1 to 3 were stored. Two are left with 1 as the lowest and 3 as the highest, so the
    // missing one must be 2.
    EXPECT_EQ(Row("CashDetail", "MIN(\"EntryNo\"), MAX(\"EntryNo\"), COUNT(*)", key, {"B4/0'1", 708}), "1|3|2");
}

DA_ON_BOTH_ENGINES(CashBankWriters);

}  // namespace
}  // namespace veltrano::test
