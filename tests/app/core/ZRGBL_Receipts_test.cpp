/*
 * Checks two read-only texts built from company tables: the list of what has settled one sales
 * invoice, and the last prices at which an item was sold to a party. The tests insert rows, call
 * the function and compare the entire string, so column order, tabs, date format and line ends are
 * all part of the contract. Rows that resemble a match but belong to another bill are mixed in to
 * show which key fields count.
 */
#include "app/core/ZRGBL_Receipts.h"

#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

using ReceiptsTest = CoreTest;

// The rows go in out of date order and next to near matches, so the expected text proves both the
// sorting and the filtering.
TEST_P(ReceiptsTest, ListsWhatSettlesTheInvoiceOldestFirst) {
    const Date invoiceDate = *Date::FromParts(2007, 5, 2);
    Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "IN1"}, {"Year", 708}, {"SInvID", "S1"}});
    // With nothing settled yet there is no text, and the show call stays silent instead of putting
    // up an empty board.
    EXPECT_FALSE(InvoiceReceiptsText(g, "IN1", invoiceDate).has_value());
    ShowInvoiceReceipts(g, "IN1", invoiceDate);
    EXPECT_EQ(prompt.Entries().size(), 0u);

    // R2 is stored before R1 but carries the later date, so a listing in insertion order would
    // fail.
    Insert(*Company(), "CashDetail", {{"VoucherNo", "R2"}, {"Year", 708}, {"EntryNo", 1}, {"VoucherDate", SqlDate::Ymd(2007, 6, 9)},
                                      {"InstrumentNo", "CHQ9"}, {"Amount", 250.0}, {"TransType", "S"},
                                      {"pendingvoucherno", "IN1"}, {"PVoucherYear", 708}});
    // No instrument number is given here; the column stays as an empty field between two tabs,
    // which keeps the amount aligned with its heading.
    Insert(*Company(), "CashDetail", {{"VoucherNo", "R1"}, {"Year", 708}, {"EntryNo", 1}, {"VoucherDate", SqlDate::Ymd(2007, 6, 1)},
                                      {"Amount", 100.0}, {"TransType", "S"}, {"pendingvoucherno", "IN1"}, {"PVoucherYear", 708}});
    Insert(*Company(), "CashDetail", {{"VoucherNo", "R3"}, {"Year", 708}, {"EntryNo", 1}, {"VoucherDate", SqlDate::Ymd(2007, 6, 1)},
                                      {"Amount", 999.0}, {"TransType", "S"}, {"pendingvoucherno", "IN1"},
                                      {"PVoucherYear", 607}});  // another year's bill
    // A credit note typed IN1 is another bill: the payment settling it and
    // the note setting it against a purchase bill are not this invoice's.
    Insert(*Company(), "CashDetail", {{"VoucherNo", "R4"}, {"Year", 708}, {"EntryNo", 1}, {"VoucherDate", SqlDate::Ymd(2007, 6, 2)},
                                      {"Amount", 77.0}, {"TransType", "C"}, {"pendingvoucherno", "IN1"}, {"PVoucherYear", 708}});
    Insert(*Company(), "CrDrNoteDtl", {{"VoucherNo", "N1"}, {"Year", 708}, {"EntryNo", 1}, {"VoucherDate", SqlDate::Ymd(2007, 6, 3)},
                                       {"Amount", 66.0}, {"SorP", "P"}, {"PVoucherNo", "IN1"}, {"PVYear", 708}});
    // A journal line names its bill in PVoucherNo and PVYear, where a cash line uses
    // pendingvoucherno and PVoucherYear.
    Insert(*Company(), "JournalDetail", {{"VoucherNo", "J1"}, {"Year", 708}, {"EntryNo", 1}, {"VoucherDate", SqlDate::Ymd(2007, 7, 1)},
                                         {"Amount", 5.5}, {"TrnType", "S"}, {"PVoucherNo", "IN1"}, {"PVYear", 708}});
    ShowInvoiceReceipts(g, "IN1", invoiceDate);
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Board), 1u);
    // R3, R4 and N1 are absent. Only the cash and journal headings appear, so a kind of voucher
    // with no matching row adds no heading.
    EXPECT_EQ(prompt.Entries().back().text,
              "Details of Receipt/Credits for Sales Invoice No: IN1 dt 02/05/2007\r\n\r\n"
              "Cash/Bank Details\r\nV.No. \tV. Date      \tInstr # \tAmount\r\n"
              "R1\t01/06/2007\t\t100.00\r\n"
              "R2\t09/06/2007\tCHQ9\t250.00\r\n"
              "\r\nJournal Details\r\nV.No. \tV. Date      \tAmount\r\n"
              "J1\t01/07/2007\t5.50\r\n");
}

TEST_P(ReceiptsTest, LastSalesPricesOfAnItemToAParty) {
    const std::string header =
        "Inv #\tInv Date\t\tQty\tRate\tDisc\tDisc(O1)\tDisc(O2)\tDisc(O3)\tSC\tED\tConsignee\t\t\tConsignor\t"
        "Sales Tax\t\tGrossRate\tGrossDisc\t\r\n" + std::string(180, '=') + "\r\n\r\n";
    // With no sale on record the heading still comes back, so an empty string is not the sign for
    // no sales.
    EXPECT_EQ(GetLastSalesPrices(g, "P1", "IT"), header);

    Insert(*Company(), "PartyMaster", {{"PartyCode", "GD1"}, {"PartyName", "Godown"}});
    Insert(*Company(), "PartyMaster", {{"PartyCode", "CE1"}, {"PartyName", "Buyer Site"}});
    // The consignor and consignee names are reached through the stock line: invoice line to D1001,
    // D1001 to D1, then D1 to the parties GD1 and CE1.
    Insert(*Company(), "Stock", {{"StockID", "D1"}, {"DocNo", "1"}, {"DocType", "34"}, {"Consignor", "GD1"}, {"Consignee", "CE1"}});
    Insert(*Company(), "StockItem", {{"StockItemId", "D1001"}, {"StockId", "D1"}, {"ItemCode", "IT"}, {"Quantity", 2.0}});
    Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "IN1"}, {"Year", 708}, {"SInvID", "S1"}, {"PartyCode", "P1"},
                                         {"InvoiceDate", SqlDate::Ymd(2007, 5, 2)}, {"DiscPercent1", 2.5}});
    Insert(*Company(), "InvoiceDetail", {{"InvoiceNo", "IN1"}, {"Year", 708}, {"SInvItemID", "S1001"}, {"EntryNo", 1},
                                         {"StockItemId", "D1001"}, {"Quantity", 2.0}, {"Rate", 150.25}});
    // DiscPercent1 of 2.5 lands under Disc(O1), the sixth field, while the fifth, Disc, stays
    // empty. The quantity 2.0 prints as 2 without decimals.
    EXPECT_EQ(GetLastSalesPrices(g, "P1", "IT"),
              header + "IN1\t02/05/2007\t2\t150.25\t\t2.5\t\t\t\t\tBuyer Site\tGodown\t\t\t\r\n");
}

// Value-parameterized tests need an instantiation to run, so this line must name the fixture.
DA_ON_BOTH_ENGINES(ReceiptsTest);

}  // namespace
}  // namespace veltrano::test
