// The fixture of the receivables' tests: the session context of the global
// routines' tests (a fresh company on each engine, year 2007-08, a
// RecordingPrompt) with helpers that make debtor accounts with customer
// records, sales invoices with stock lines, item classes, quotations and
// regions, row by row with every value bound.
// Read next: tests/app/core/CoreFixture.h.
#pragma once

#include <string>

#include "tests/app/core/CoreFixture.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {

struct CustomerRow {
    const char* address1 = "";
    const char* address2 = nullptr;
    const char* telephone = nullptr;
    int region = 0;
};

class ReceivablesTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        g.gConnectionString = Company()->Connection()->ConnectionString();
        g.gDBType = GetParam() == DbKind::File ? "ACC" : "SQL";
        MakeCategory("SU", "SD", 3, -1);
        MakeCategory("SU", "SC", 3, 0);
        MakeCategory("IN", "SA", 1, 0);
        MakeLedger("SA01", "Sales", "IN", "SA");
    }

    void MakeCategory(const char* cat, const char* sub, int type, int crdr) {
        Insert(*Company(), "CategoryMaster",
               {{"Categorycode", cat}, {"Subcategorycode", sub}, {"Accounttype", type}, {"Crdr", crdr}});
    }
    void MakeLedger(const char* code, const char* title, const char* cat, const char* sub, bool closed = false,
                    double closingbal = 0) {
        Insert(*Company(), "AccountMaster",
               {{"Accountcode", code}, {"Accounttitle", title}, {"Categorycode", cat}, {"Subcategorycode", sub},
                {"Closed", closed}, {"Closingbal", closingbal}, {"CreditLimit", 5000.0}, {"CreditDays", 30}});
    }
    // A debtor (sub-category SD) with a customer record.
    void MakeDebtor(const char* code, const char* title, const CustomerRow& c = {}) {
        MakeLedger(code, title, "SU", "SD");
        Insert(*Company(), "CustomerMaster",
               {{"accountcode", code},
                {"address1", c.address1},
                {"address2", c.address2 ? Value(c.address2) : Value()},
                {"telephone", c.telephone ? Value(c.telephone) : Value()},
                {"Region", c.region}});
    }
    void MakeRegion(int no, const char* name) {
        Insert(*Company(), "AttributeDtls", {{"AttributeNo", no}, {"AttributeValue", name}, {"AttributeType", "RG"}});
    }
    void MakeInvoice(const std::string& no, const char* party, SqlDate date, double total, double received = 0,
                     Value credit = Value(30), int year = 708) {
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", no}, {"Year", year},
                // The number again in another year is another bill.
                {"SInvID", "SI" + no + (year == 708 ? "" : "/" + std::to_string(year))}, {"PartyCode", party},
                {"SalesAccount", "SA01"}, {"InvoiceDate", date}, {"Total", total}, {"AmountReceived", received},
                {"Credit", std::move(credit)}});
    }
    // One stock line of invoice `no` of item `item`.
    void MakeSaleLine(const std::string& no, const std::string& line, const char* item, double qty, double rate) {
        Insert(*Company(), "InvoiceDetail",
               {{"InvoiceNo", no}, {"Year", 708}, {"SInvItemID", "L" + line}, {"EntryNo", std::stoi(line)}});
        Insert(*Company(), "StockItem", {{"StockItemId", "S" + line}, {"StockId", "ST1"}, {"ItemCode", item}});
        Insert(*Company(), "StockItemValue",
               {{"StockItemId", "S" + line}, {"InvItemID", "L" + line}, {"Quantity", qty}, {"NetRate", rate}});
    }
    void MakeClass(int no, int parent, const char* description) {
        Insert(*Company(), "ItemMasterClass", {{"ICNo", no}, {"ParentICNo", parent}, {"Description", description}});
    }
    void MakeItem(const char* code, const char* description, int cls) {
        Insert(*Company(), "ItemMaster", {{"ItemCode", code}, {"ItemDesc", description}, {"ICNo", cls}});
    }
};

}  // namespace veltrano::test
