// The fixture of the tax masters' and tax forms' tests: the session context
// of the global routines' tests (a fresh company on each engine, year
// 2007-08, user CLERK, a RecordingPrompt) with helpers that make tax heads,
// account categories and accounts, sales and purchase invoices, read a
// column back; a screen's controls are found by object name through
// tests/support/ScreenControls.h.
// Read next: tests/app/core/CoreFixture.h.
#pragma once

#include <string>

#include "tests/app/core/CoreFixture.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {

struct HeadRow {
    const char* id;
    const char* description;
    double rate = 0;
    int group = 0;
    const char* form = "";
    const char* postTxn = "N";
    const char* account = "";
};

class TaxTest : public CoreTest {
protected:
    void MakeHead(const HeadRow& h) {
        Insert(*Company(), "SalesTaxMaster",
               {{"TaxID", h.id}, {"SalesTax", h.description}, {"Rate", h.rate}, {"Form", h.form}, {"Status", "Y"},
                {"CST", h.group}, {"PostTxn", h.postTxn}, {"PostTxnAccCode", h.account}});
    }
    // A category row of `type` (3 Sundry, 4 Cash...) on side `crdr` (-1/0).
    void MakeCategory(const char* cat, const char* sub, int type, int crdr) {
        Insert(*Company(), "CategoryMaster",
               {{"Categorycode", cat}, {"Subcategorycode", sub}, {"Accounttype", type}, {"Crdr", crdr}});
    }
    void MakeLedger(const char* code, const char* title, const char* cat, const char* sub, bool closed = false) {
        Insert(*Company(), "AccountMaster",
               {{"Accountcode", code}, {"Accounttitle", title}, {"Categorycode", cat}, {"Subcategorycode", sub},
                {"Closed", closed}});
    }
    // A sales invoice of 2007-08, taxed at 4 % of its total as the invoice
    // screen stores it (the rate in SalesTax, the amount in SalesTaxRate);
    // `form` Null leaves it without a form.
    void MakeInvoice(const char* no, const char* party, const char* head, SqlDate date, double total,
                     Value form = Value(), Value attached = Value()) {
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", no}, {"Year", 708}, {"SInvID", std::string("SI") + no}, {"PartyCode", party},
                {"SalesTaxId", head}, {"InvoiceDate", date}, {"Total", total}, {"SalesTax", 4.0},
                {"SalesTaxRate", total / 25}, {"SalesTaxDesc", "Central sales tax"}, {"STFormNo", std::move(form)},
                {"STFormAttached", std::move(attached)}});
    }
    // A purchase of 2007-08 (`pno` its own number, `invoiceNo` the supplier's),
    // taxed as the invoices are.
    void MakePurchase(const char* pno, const char* invoiceNo, const char* party, const char* head, SqlDate date,
                      double total, Value form = Value()) {
        Insert(*Company(), "PurchaseHeader",
               {{"PNumber", pno}, {"Year", 708}, {"PInvID", std::string("PI") + pno}, {"InvoiceNo", invoiceNo},
                {"PNumberDate", date}, {"InvoiceDate", date}, {"PartyCode", party}, {"SalesTaxId", head},
                {"Total", total}, {"SalesTax", 4.0}, {"SalesTaxRate", total / 25},
                {"STFormno", std::move(form)}});
    }
    // One column of the row of `table` whose `keyColumn` is `key`.
    Value Column(const char* table, const char* column, const char* keyColumn, Value key) {
        return Db().Scalar(std::string("SELECT \"") + column + "\" FROM \"" + table + "\" WHERE \"" + keyColumn +
                               "\" = ?",
                           {std::move(key)});
    }
};

}  // namespace veltrano::test
