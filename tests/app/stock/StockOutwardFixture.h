// The fixture of the despatch screen's rules: the stock fixture's company
// with a first-in-first-out item F1 (class "N") beside the lot-wise IT1,
// IT2, a debtor CU1 with sales and tax accounts, a tax head TXY of 18 %
// posting its tax apart (group VAT), the cash memo and invoice series
// numbered "0001" on, and helpers that book receipts and fill a despatch;
// a registry of its own, so remembered entries stay with the test.
// Read next: StockFixture.h.
#pragma once

#include <optional>
#include <string>

#include "app/stock/LotRules.h"
#include "app/stock/StockOutwardRules.h"
#include "common/Numbers.h"
#include "platform/db/Dialect.h"
#include "tests/app/stock/StockFixture.h"
#include "tests/support/ScopedHome.h"

namespace veltrano::test {

class StockOutwardTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        home_.emplace();
        daCommon& c = *Company();
        Insert(c, "ItemMasterClass", {{"ICNo", 2}, {"LotwiseStkMgmt", "N"}});
        Insert(c, "ItemMaster", {{"ItemCode", "F1"}, {"ItemDesc", "Item F1"}, {"ICNo", 2}, {"UOM", "Nos"},
                                 {"PerUOM", 1}, {"Price", 100.0}});
        Exec(c, "UPDATE \"ItemMaster\" SET \"PerUOM\" = 1, \"Price\" = 100");
        Insert(c, "CategoryMaster", {{"Categorycode", "SD"}, {"Subcategorycode", "01"}, {"Accounttype", 3}, {"Crdr", 1}});
        Insert(c, "CategoryMaster", {{"Categorycode", "SL"}, {"Subcategorycode", "01"}, {"Accounttype", 2}});
        for (auto [code, cat] : {std::pair{"CU1", "SD"}, {"SALES", "SL"}, {"STAX", "SL"}})
            Insert(c, "AccountMaster", {{"Categorycode", cat}, {"Subcategorycode", "01"}, {"Accountcode", code},
                                        {"Accounttitle", std::string("Title ") + code}});
        Insert(c, "SalesTaxMaster", {{"TaxID", "TXY"}, {"SalesTax", "VAT 18 apart"}, {"Rate", 18.0}, {"CST", 1},
                                     {"PostTxn", "Y"}, {"PostTxnAccCode", "STAX"}});
        Insert(c, "SalesTaxMaster", {{"TaxID", "T12"}, {"SalesTax", "VAT 12.5"}, {"Rate", 12.5}, {"CST", 1},
                                     {"PostTxn", "N"}});
        Exec(c, "UPDATE \"Par\" SET \"CMAutoNumbering\" = ?, \"CMNumberStyle\" = 'CM/', \"CMNumberFormat\" = '0000',"
                " \"INAutoNumbering\" = ?, \"INNumberStyle\" = '', \"INNumberFormat\" = '0000',"
                " \"PRAutoNumbering\" = ?, \"PRNumberStyle\" = 'DN/', \"PRNumberFormat\" = '0000'",
             {true, true, true});
        g.gUserLevel = 1;
    }

    // Moves the company to the year 2008-09.
    void MoveToNextYear() {
        Exec(*Company(), "UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?",
             {SqlDate::Ymd(2008, 4, 1), SqlDate::Ymd(2009, 3, 31)});
        ASSERT_EQ(g.LoadCompanyParameters(), ParLoad::Loaded);
        g.gUserLevel = 1;
    }

    // A saved receipt into GD1 dated `date` of one line; the line's id.
    std::string Receive(const char* date, double quantity, const char* item = "F1", const char* godown = "GD1") {
        clsStocks docs(g);
        clsStock& h = NewDocument(docs, "11", date);
        h.Consignee = godown;
        AddLine(h, item, quantity);
        EXPECT_TRUE(h.Add()) << LastMessage();
        return h.clsStockItems().Item(1).StockItemID;
    }

    // A new despatch of `kind` from GD1 to C1 dated `date`; invoicing kinds
    // bill CU1 under TXY at the sales account.
    void Begin(StockOutwardRules& r, const char* date = "10/04/2007") {
        r.SetMode(FormMode::New);
        r.header.docDate = date;
        r.header.consignorCode = "GD1";
        r.header.consigneeCode = "C1";
        r.header.taxType = "VAT";
        if (r.Kind().IsInvoice()) {
            r.header.account = "CU1";
            r.salesAccount = "SALES";
            ASSERT_TRUE(r.ChooseTaxHead("TXY"));
        }
    }

    // A line of `item` with `quantity` at `rate` per 1, allocated by its
    // stock button; its row.
    int Line(StockOutwardRules& r, const char* item, double quantity, double rate = 100) {
        const int row = r.Items().MaxRows();
        EXPECT_TRUE(r.EnterItem(row, item)) << LastMessage();
        r.Items().SetText(socol::kRate, row, NumberText(rate));
        r.Items().SetText(socol::kPer, row, "1");
        r.EnterQuantity(row, quantity);
        r.StockButton(row);
        return row;
    }

    // The draws of `row`'s line: "<receipt line>:<quantity>" by allocation.
    std::string Draws(StockOutwardRules& r, int row) {
        std::string out;
        for (auto& link : r.LineOf(row)->clsStockOut2Ins())
            if (link.AEDStatus != kToDelete) out += link.StockItemInId + ":" + NumberText(link.Quantity) + " ";
        return out;
    }

    std::string Entries(const std::string& voucher, const char* type = "S") {
        std::string out;
        auto rs = Db().Query("SELECT \"Entryno\", \"Accountno\", \"Amount\", \"Crdr\" FROM " +
                                 Dialect::QuoteIdentifier(Dialect(Db()).PostingTable()) +
                                 " WHERE \"Voucherno\" = ? AND \"Type\" = ? ORDER BY \"Entryno\"",
                             {voucher, std::string(type)});
        for (; !rs.Eof(); rs.MoveNext())
            out += std::to_string(rs.Field(0).AsInt()) + " " + rs.Field(1).AsText() + " " +
                   FormatNumber(rs.Field(2).AsDouble(), "0.00") + (rs.Field(3).AsBool() ? " Cr; " : " Dr; ");
        return out;
    }

    std::string Balance(const char* account) {
        return FormatNumber(Db().Scalar("SELECT \"Closingbal\" FROM \"AccountMaster\" WHERE \"Accountcode\" = ?",
                                        {std::string(account)})
                                .AsDouble(),
                            "0.00");
    }

private:
    std::optional<ScopedHome> home_;
};

}  // namespace veltrano::test
