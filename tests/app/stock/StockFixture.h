// The fixture of the stock model's tests: the global routines' company (year
// 2007-08, a RecordingPrompt) with a supplier, a godown and a customer, two
// items of a class, a purchase order line, and helpers that build receipts
// and despatches in memory and count stored rows.
// Read next: tests/app/core/CoreFixture.h.
#pragma once

#include <initializer_list>
#include <string>

#include "app/stock/clsStock.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {

class StockTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        daCommon& c = *Company();
        Insert(c, "PartyMaster", {{"PartyCode", "S1"}, {"PartyName", "Supplier One"}, {"PartyType", "SU"},
                                  {"Address1", "Dock Road"}, {"TaxTypeId", 2}});
        Insert(c, "PartyMaster", {{"PartyCode", "GD1"}, {"PartyName", "Main Godown"}, {"PartyType", "GD"},
                                  {"TaxTypeId", 7}});
        Insert(c, "PartyMaster", {{"PartyCode", "C1"}, {"PartyName", "Customer One"}, {"PartyType", "CU"}});
        Insert(c, "ItemMasterClass", {{"ICNo", 1}, {"LotwiseStkMgmt", "B"}});
        for (const char* item : {"IT1", "IT2"})
            Insert(c, "ItemMaster", {{"ItemCode", item}, {"ItemDesc", std::string("Item ") + item}, {"ICNo", 1},
                                     {"UOM", "Nos"}});
        Insert(c, "PO", {{"POId", "PO1"}, {"PONo", "PO/1"}});
        Insert(c, "POItem", {{"POItemId", "PO1-01"}, {"POId", "PO1"}, {"ItemCode", "IT1"}, {"Quantity", 50.0}});
        Exec(c, "UPDATE \"Par\" SET \"PCAutoNumbering\" = ?, \"PCNumberStyle\" = 'GRF/', \"PCNumberFormat\" = '0000',"
                " \"SCAutoNumbering\" = ?, \"SCNumberStyle\" = 'DC/', \"SCNumberFormat\" = ''",
             {true, true});
    }

    // A header of `type` dated `date`, held in `docs`.
    clsStock& NewDocument(clsStocks& docs, const char* type, const char* date = "10/04/2007") {
        clsStock& h = docs.Add("");
        h.SetDocType(type);
        h.DocDate = date;
        if (h.InOut() == "I") {
            h.Consignor = "S1";
            h.Consignee = "GD1";
        } else {
            h.Consignor = "GD1";
            h.Consignee = "C1";
        }
        return h;
    }

    clsStockItem& AddLine(clsStock& h, const char* item, double quantity) {
        clsStockItem& line = h.clsStockItems().Add(std::to_string(h.clsStockItems().Count() + 1));
        line.ItemCode = item;
        line.Quantity = quantity;
        line.AEDStatus = kToAdd;
        return line;
    }

    // A saved receipt of one line of `quantity` of IT1; its id.
    std::string SavedReceipt(double quantity) {
        clsStocks docs(g);
        clsStock& h = NewDocument(docs, "11");
        AddLine(h, "IT1", quantity);
        EXPECT_TRUE(h.Add());
        return h.StockID();
    }

    // A saved receipt into `godown` (challan CH-9 of 05/04/2007) of one line
    // of `item` in lots of the given sizes (none for an empty list); the
    // line's id.
    std::string ReceiveInLots(const char* item, double quantity, std::initializer_list<double> lots = {},
                              const char* godown = "GD1") {
        clsStocks docs(g);
        clsStock& h = NewDocument(docs, "11");
        h.Consignee = godown;
        h.clsStockInward().ChallanNo = "CH-9";
        h.clsStockInward().ChallanDate = "05/04/2007";
        clsStockItem& line = AddLine(h, item, quantity);
        int n = 0;
        for (double q : lots) {
            auto& lot = line.clsStockItemLots().Add(std::to_string(++n));
            lot.LotNo = "L" + std::to_string(n);
            lot.Quantity = q;
        }
        EXPECT_TRUE(h.Add()) << LastMessage();
        return line.StockItemID;
    }

    // A despatch drawing `quantity` from the receipt line `receiptLine`.
    clsStock& DrawingDespatch(clsStocks& docs, const std::string& receiptLine, double quantity,
                              const char* date = "12/04/2007") {
        clsStock& h = NewDocument(docs, "31", date);
        clsStockItem& line = AddLine(h, "IT1", quantity);
        clsStockOut2In& link = line.clsStockOut2Ins().Add(receiptLine);
        link.StockItemInId = receiptLine;
        link.Quantity = quantity;
        link.AEDStatus = kToAdd;
        return h;
    }

    std::string Text(const std::string& sql, const Params& params = {}) { return Db().Scalar(sql, params).TextOr(""); }

    std::int64_t Rows(const char* table) { return Count(std::string("FROM \"") + table + "\""); }

    std::string LastMessage() { return prompt.Entries().empty() ? "" : prompt.Entries().back().text; }
};

}  // namespace veltrano::test
