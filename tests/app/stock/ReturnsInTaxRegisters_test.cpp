// A return saved through its screen's rules stands in its own side's tax
// registers: a sales return (a value bill among the purchase bills) in the
// sales side's views, a purchase return (an invoice among the sales
// invoices) in the purchase side's, each with its figures negative, and in
// neither view of the other side. The registers' notes match each row to
// its postings by number, year and the row's type letter; the tax those
// postings put on the head's account is the row's tax.
#include <gtest/gtest.h>

#include <string>

#include "common/Numbers.h"
#include "platform/db/Dialect.h"
#include "tests/app/stock/StockInwardFixture.h"
#include "tests/app/stock/StockOutwardFixture.h"
#include "tests/support/SameNumberVoucher.h"

namespace veltrano::test {
namespace {

// "number type tax total account dd/MM/yyyy; " for each row of a tax
// summary view that is a return (the fixtures' books hold an invoice and a
// bill beside them).
std::string RowsOf(Connection& db, const char* view, const char* account) {
    std::string out;
    const char* const number = std::string(view) == "SalesTaxSummary" ? "\"InvoiceNo\"" : "\"PNumber\"";
    Recordset rs = db.Query(std::string("SELECT ") + number + ", \"PostedAs\", \"TaxAmount\", \"Total\", " +
                            Dialect::QuoteIdentifier(account) + ", \"VDate\" FROM " + Dialect::QuoteIdentifier(view) +
                            " WHERE \"InvoiceType\" IN ('25', '47')");
    for (; !rs.Eof(); rs.MoveNext()) {
        const Value when = rs.Field(5);
        const std::string day =
            when.IsNull() ? "no date"
                          : FormatDate(*Date::FromParts(when.AsDate().year, when.AsDate().month, when.AsDate().day),
                                       "dd/MM/yyyy");
        out += rs.Field(0).TextOr("") + " " + rs.Field(1).TextOr("") + " " +
               FormatNumber(rs.Field(2).DoubleOr(0), "0.00") + " " + FormatNumber(rs.Field(3).DoubleOr(0), "0.00") +
               " " + rs.Field(4).TextOr("") + " " + day + "; ";
    }
    return out;
}

// What the postings of each row of `view` put on `taxAccount`, credit
// positive (the sales side's tax) or debit positive, found as the notes
// find them.
double PostedTax(Connection& db, const char* view, const char* number, const char* taxAccount, bool credit) {
    const std::string sign = credit ? "CASE WHEN t.\"Crdr\" THEN t.\"Amount\" ELSE -t.\"Amount\" END"
                                    : "CASE WHEN t.\"Crdr\" THEN -t.\"Amount\" ELSE t.\"Amount\" END";
    return db
        .Scalar("SELECT SUM(" + sign + ") FROM " + Dialect::QuoteIdentifier(view) + " v JOIN " +
                    Dialect::QuoteIdentifier(Dialect(db).PostingTable()) + " t ON t.\"Voucherno\" = v." +
                    Dialect::QuoteIdentifier(number) + " AND t.\"Year\" = v.\"Year\" AND t.\"Type\" = v.\"PostedAs\""
                    " WHERE t.\"Accountno\" = ?",
                {std::string(taxAccount)})
        .AsDouble();
}

using SalesReturnInTaxRegisters = StockInwardTest;

TEST_P(SalesReturnInTaxRegisters, ASavedSalesReturnIsANegativeRowOfTheSalesSideOnly) {
    ASSERT_TRUE(NewReceipt("Sales Return [With Value]", {{"IT1", "10", "100"}})->Ok()) << prompt.LastMessage();
    ASSERT_EQ(VoucherPostingsText(Db(), g.gYearCode, "T4/001", "T"),
              "1 P1 Cr 1180.00; 2 SL1 Dr 1000.00; 3 TX1 Dr 180.00; ");
    EXPECT_EQ(RowsOf(Db(), "SalesTaxSummary", "SalesAccount"), "T4/001 T -180.00 -1180.00 SL1 15/04/2007; ");
    EXPECT_EQ(RowsOf(Db(), "PurchaseTaxSummary", "PurchaseAccount"), "");
    EXPECT_EQ(FormatNumber(PostedTax(Db(), "SalesTaxSummary", "InvoiceNo", "TX1", true), "0.00"), "-180.00");
    EXPECT_EQ(FormatNumber(Db().Scalar("SELECT SUM(\"Tax\") FROM \"SalesTaxDocuments\" WHERE \"DocKind\" = 'T'")
                               .AsDouble(),
                           "0.00"),
              "-180.00");
}

using PurchaseReturnInTaxRegisters = StockOutwardTest;

TEST_P(PurchaseReturnInTaxRegisters, ASavedPurchaseReturnIsANegativeRowOfThePurchaseSideOnly) {
    Receive("01/04/2007", 30);
    {
        StockOutwardRules r(g, "38");
        Begin(r);
        r.header.consigneeCode = "S1";
        Line(r, "F1", 10, 100);
        ASSERT_TRUE(r.Ok()) << LastMessage();
    }
    ASSERT_EQ(VoucherPostingsText(Db(), g.gYearCode, "DN/0001", "U"),
              "1 CU1 Dr 1180.00; 2 SALES Cr 1000.00; 3 STAX Cr 180.00; ");
    EXPECT_EQ(RowsOf(Db(), "PurchaseTaxSummary", "PurchaseAccount"), "DN/0001 U -180.00 -1180.00 SALES 10/04/2007; ");
    EXPECT_EQ(RowsOf(Db(), "SalesTaxSummary", "SalesAccount"), "");
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM \"SalesTaxDocuments\"").AsInt(), 0);
    EXPECT_EQ(FormatNumber(PostedTax(Db(), "PurchaseTaxSummary", "PNumber", "STAX", false), "0.00"), "-180.00");
}

DA_ON_BOTH_ENGINES(SalesReturnInTaxRegisters);
DA_ON_BOTH_ENGINES(PurchaseReturnInTaxRegisters);

}  // namespace
}  // namespace veltrano::test
