// The fixture of the sales invoice tests: the global routines' company moved
// to the year 2008-09, with a debtor CU1 (customer profile, consignee C1), a
// sales account, a tax account, two tax heads of 18 % (TXY posts its tax
// apart, TXN does not), an item priced 100, two despatches to C1 of one line
// of 10 each (DC/1 and DC/2), and the invoice series numbered "0001" on.
// Read next: tests/app/core/CoreFixture.h.
#pragma once

#include <string>
#include <tuple>

#include "app/sales/SalesInvoiceRules.h"
#include "common/Numbers.h"
#include "platform/db/Dialect.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {

class SalesInvoiceTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        daCommon& c = *Company();
        Exec(c, "UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?, \"INAutoNumbering\" = ?,"
                " \"INNumberStyle\" = '', \"INNumberFormat\" = '0000'",
             {SqlDate::Ymd(2008, 4, 1), SqlDate::Ymd(2009, 3, 31), true});
        ASSERT_EQ(g.LoadCompanyParameters(), ParLoad::Loaded);
        g.gUserLevel = 1;
        Insert(c, "CategoryMaster", {{"Categorycode", "SD"}, {"Subcategorycode", "01"}, {"Accounttype", 3}, {"Crdr", 1}});
        Insert(c, "CategoryMaster", {{"Categorycode", "SL"}, {"Subcategorycode", "01"}, {"Accounttype", 2}});
        for (auto [code, cat] : {std::pair{"CU1", "SD"}, {"SALES", "SL"}, {"STAX", "SL"}})
            Insert(c, "AccountMaster", {{"Categorycode", cat}, {"Subcategorycode", "01"}, {"Accountcode", code},
                                        {"Accounttitle", std::string("Title ") + code}});
        Insert(c, "CustomerMaster", {{"accountcode", "CU1"}, {"address1", "Mill Road"}});
        Insert(c, "PartyMaster", {{"PartyCode", "C1"}, {"PartyName", "Customer One"}, {"PartyType", "CU"},
                                  {"AccountCode", "CU1"}});
        Insert(c, "ItemMaster", {{"ItemCode", "IT1"}, {"ItemDesc", "Item one"}, {"UOM", "Nos"}, {"Price", 100.0},
                                 {"PerUOM", 1}});
        Insert(c, "SalesTaxMaster", {{"TaxID", "TXY"}, {"SalesTax", "VAT 18 apart"}, {"Rate", 18.0},
                                     {"PostTxn", "Y"}, {"PostTxnAccCode", "STAX"}, {"Form", "F1"}});
        Insert(c, "SalesTaxMaster", {{"TaxID", "TXN"}, {"SalesTax", "VAT 18"}, {"Rate", 18.0}, {"PostTxn", "N"}});
        AddChallan("310805001", "DC/1", 10);
        AddChallan("310805002", "DC/2", 10);
    }

    void AddChallan(const std::string& id, const std::string& no, double qty, const char* type = "31") {
        Insert(*Company(), "Stock", {{"StockID", id}, {"DocNo", no}, {"DocDate", SqlDate::Ymd(2008, 5, 2)},
                                     {"DocType", type}, {"Consignor", "GD1"}, {"Consignee", "C1"}});
        Insert(*Company(), "StockItem",
               {{"StockItemId", id + "-01001"}, {"StockId", id}, {"ItemCode", "IT1"}, {"Quantity", qty}});
        Insert(*Company(), "StockOutward", {{"StockID", id}, {"HasComDtls", false}});
    }

    // A stored invoice "OLD" of CU1 whose one line takes `qty` from challan
    // line `stockItemId`.
    void AddStoredInvoiceLine(const std::string& stockItemId, double qty) {
        Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "OLD"}, {"Year", 809}, {"SInvID", "440804001"},
                                             {"InvoiceType", "44"}, {"PartyCode", "CU1"}});
        Insert(*Company(), "InvoiceDetail", {{"InvoiceNo", "OLD"}, {"Year", 809}, {"StockItemId", stockItemId},
                                             {"SInvItemID", "440804001-01001"}, {"EntryNo", 1}, {"Quantity", qty}});
    }

    // Every line challan `stockId` has left to invoice, added at the foot of
    // `rules`' lines.
    void PickChallan(SalesInvoiceRules& rules, const std::string& stockId) {
        for (const PendingChallan& c : rules.PendingChallans())
            if (c.stockId == stockId) rules.PickChallan(rules.Lines().MaxRows(), c, true);
    }

    // A new invoice on `rules` dated 05/05/2008 for CU1 over all of challan
    // `stockId`, with tax head `taxId`.
    void Fill(SalesInvoiceRules& rules, const std::string& stockId = "310805001", const char* taxId = "TXY") {
        rules.header.invoiceDate = Date::FromParts(2008, 5, 5, 14, 30);
        rules.header.party = "CU1";
        ASSERT_TRUE(rules.PartyLeft());
        rules.SetSalesAccountCode("SALES");
        PickChallan(rules, stockId);
        ASSERT_TRUE(rules.ChooseTaxHead(taxId));
    }

    // Broker BR1, salesman SM1 and transporter TR1 ("Broker One", "Salesman
    // One", "Transporter One") as parties, and on every stored invoice.
    void GiveInvoicesTheirParties() {
        for (auto [code, name, type] : {std::tuple{"BR1", "Broker One", "BR"}, {"SM1", "Salesman One", "SM"},
                                        {"TR1", "Transporter One", "TR"}})
            Insert(*Company(), "PartyMaster", {{"PartyCode", code}, {"PartyName", name}, {"PartyType", type}});
        Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"BrokerCode\" = 'BR1', \"SalesManCode\" = 'SM1',"
                         " \"Transporter\" = 'TR1'");
    }
    // The broker and transporter, and the customers' profiles, removed.
    void RemoveInvoicesParties() {
        Exec(*Company(), "DELETE FROM \"PartyMaster\" WHERE \"PartyCode\" IN ('BR1', 'TR1')");
        Exec(*Company(), "DELETE FROM \"CustomerMaster\"");
    }

    std::string Entries(const std::string& voucher) {
        std::string out;
        auto rs = Db().Query("SELECT \"Entryno\", \"Accountno\", \"Amount\", \"Crdr\" FROM " +
                                 Dialect::QuoteIdentifier(Dialect(Db()).PostingTable()) +
                                 " WHERE \"Voucherno\" = ? AND \"Type\" = 'S' ORDER BY \"Entryno\"",
                             {voucher});
        for (; !rs.Eof(); rs.MoveNext())
            out += std::to_string(rs.Field(0).AsInt()) + " " + rs.Field(1).AsText() + " " +
                   FormatNumber(rs.Field(2).AsDouble(), "0.00") + (rs.Field(3).AsBool() ? " Cr; " : " Dr; ");
        return out;
    }

    std::string Messages() {
        std::string out;
        for (const auto& e : prompt.Entries()) out += e.text + "|";
        return out;
    }

    std::string Text(const std::string& sql) { return Db().Scalar(sql).TextOr(""); }

    std::int64_t Rows(const char* table) { return Count(std::string("FROM \"") + table + "\""); }
};

}  // namespace veltrano::test
