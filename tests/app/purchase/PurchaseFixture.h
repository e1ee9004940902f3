// The fixture of the purchase voucher tests: the company of the voucher
// tests (year 2007-08, user CLERK at level 1) with a supplier S1 (a
// creditor with its customer row and a consignor party), a purchase account
// PU1, a tax account TX1, tax heads VAT18 (18 %, posted apart to TX1) and
// VAT18N (18 %, account TX1 but not posted apart), items IT1 and IT2, and a
// goods-received challan "11" of S1 (CH/1) with lines of 10 IT1 and 5 IT2;
// helpers that fill a voucher over those lines and read back what a save
// wrote.
// Read next: tests/app/accounts/VoucherFixture.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/purchase/PurchaseRules.h"
#include "tests/app/accounts/VoucherFixture.h"

namespace veltrano::test {

inline const Date kApril15 = *Date::FromParts(2007, 4, 15);

struct GoodsLine {
    const char* stockItem;
    const char* qty;
    const char* rate;
};

class PurchaseTest : public VoucherTest {
protected:
    void SetUp() override {
        VoucherTest::SetUp();
        MakeCategory("SC", "CR", 0, 3);
        MakeCategory("PA", "PU", 1, 5);
        MakeLedger("SC", "CR", "S1", 0, false, 0, "Supplier One");
        MakeLedger("PA", "PU", "PU1", 0, false, 0, "Purchases");
        MakeLedger("EX", "EP", "TX1", 0, false, 0, "Input Tax");
        Insert(*Company(), "CustomerMaster", {{"accountcode", "S1"}, {"address1", "Main Road"}});
        Insert(*Company(), "PartyMaster", {{"PartyCode", "SUP01"}, {"PartyName", "Supplier One"}, {"AccountCode", "S1"}});
        for (const auto& [id, posted] : {std::pair{"VAT18", "Y"}, std::pair{"VAT18N", "N"}})
            Insert(*Company(), "SalesTaxMaster",
                   {{"TaxID", id}, {"SalesTax", std::string("VAT 18% ") + posted}, {"Rate", 18.0}, {"Form", "F1"},
                    {"Status", "Y"}, {"PostTxn", posted}, {"PostTxnAccCode", "TX1"}});
        for (const char* item : {"IT1", "IT2"})
            Insert(*Company(), "ItemMaster",
                   {{"ItemCode", item}, {"ItemDesc", std::string("Item ") + item}, {"UOM", "Nos"},
                    {"PurchasePrice", 100.0}, {"PurchasePricePerUOM", 1}});
        Insert(*Company(), "Stock",
               {{"StockID", "110704001"}, {"DocNo", "GRN/1"}, {"DocDate", SqlDate::Ymd(2007, 4, 5)}, {"DocType", "11"},
                {"Consignor", "SUP01"}});
        Insert(*Company(), "StockInward",
               {{"StockID", "110704001"}, {"ChallanNo", "CH/1"}, {"ChallanDate", SqlDate::Ymd(2007, 4, 4)}});
        Insert(*Company(), "StockItem",
               {{"StockItemId", "110704001-01001"}, {"StockId", "110704001"}, {"ItemCode", "IT1"}, {"Quantity", 10.0}});
        Insert(*Company(), "StockItem",
               {{"StockItemId", "110704001-01002"}, {"StockId", "110704001"}, {"ItemCode", "IT2"}, {"Quantity", 5.0}});
    }

    // A new goods voucher of S1 dated 15/04/2007 over `lines`, head `taxId`.
    std::unique_ptr<PurchaseRules> NewGoods(const std::vector<GoodsLine>& lines, const char* taxId = "VAT18") {
        auto p = std::make_unique<PurchaseRules>(g, "21");
        p->Load();
        p->mode = FormMode::New;
        p->header.date = kApril15;
        p->DateLeft();
        p->header.party = "S1";
        EXPECT_TRUE(p->PartyLeft());
        p->header.invoiceNo = "INV-7";
        p->SelectPurchaseAccount("PU1");
        p->TaxHeadChosen(taxId);
        GridModel& m = p->Grids().Lines();
        m.SetMaxRows(static_cast<int>(lines.size()) + 1);
        int row = 1;
        for (const GoodsLine& l : lines) {
            m.SetText(pcol::kStockId, row, "110704001");
            m.SetText(pcol::kChallanNo, row, "CH/1");
            m.SetText(pcol::kStockItemId, row, l.stockItem);
            m.SetText(pcol::kItemCode, row, "IT1");
            m.SetText(pcol::kQty, row, l.qty);
            m.SetText(pcol::kPer, row, "1");
            m.SetText(pcol::kRate, row, l.rate);
            ++row;
        }
        p->Grids().ComputeTotals();
        return p;
    }

    // A stored voucher shown in `mode`.
    std::unique_ptr<PurchaseRules> Shown(const std::string& number, FormMode mode, const char* kind = "21") {
        auto p = std::make_unique<PurchaseRules>(g, kind);
        p->Load();
        p->mode = mode;
        EXPECT_TRUE(p->DisplayRecord(number)) << prompt.LastMessage();
        return p;
    }

    // Every row a save writes, the counters and the books.
    std::string State() {
        std::string out = Books();
        for (const char* table : {"PurchaseHeader", "PurchaseDetail", "PurchaseServices", "StockItemValue",
                                  "EventLog", "Vouchers"})
            out += " " + std::string(table) + "=" + std::to_string(Count(std::string("FROM \"") + table + "\""));
        out += " postings=" +
               std::to_string(Count("FROM " + Dialect::QuoteIdentifier(Dialect(Db()).PostingTable())));
        for (Recordset rs = Db().Query("SELECT * FROM \"Vouchers\""); !rs.Eof(); rs.MoveNext())
            for (int i = 0; i < rs.FieldCount(); ++i) out += " " + rs.Field(i).TextOr("-");
        return out;
    }
};

}  // namespace veltrano::test
