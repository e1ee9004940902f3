// The company the stock reports' tests share (both engines, year 2007-08),
// written through the stock, lot, purchase and sales writers as the screens
// write it:
//
//   classes  01 Goods > 0101 Fans (IT1);  02 Parts > 0201 Bolts (IT2, bought
//            at 12.00 per 1), both under the root class
//   R1 20/04  L1  IT1 100                    into GD0001 from SP1
//   R2 10/05  L2  IT1  60 (lot A 30, lot B 30), L3 IT2 200
//   P1 25/04  bills L1 100 (net 50.00, before tax 47.50, after tax 52.00)
//   P2 15/05  bills L2  40 (net 55.00, before tax 52.00, after tax 57.20); L3 unbilled
//   D1 15/05        D1-1 IT1 70 from L1             to DB7, invoiced whole by S1
//   D2 10/06 14:00  D2-1 IT1 30 from L1; D2-2 IT1 10 from L2 lot A   to DB8
//   D3 05/07        D3-1 IT1 20 from L2 lot B, with commercial details
//
// Every despatch carries a DO of its own number and date. Each document is
// saved in one transaction that ends with the draw re-check the stock
// screens run, so the fixture can never over-draw a line or a lot; a
// receipt records the cost its lines came in at, as the stock save does.
// Read next: tests/app/reports/ReportsFixture.h.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "data/lots/daStockItemLot.h"
#include "data/lots/daStockOut2In.h"
#include "data/lots/daStockOutItemLot.h"
#include "data/purchase/daPurchaseDetail.h"
#include "data/purchase/daPurchaseHeader.h"
#include "data/sales/daInvoiceDetail.h"
#include "data/sales/daInvoiceHeader.h"
#include "data/stock/StockDraws.h"
#include "data/stock/StockValue.h"
#include "data/stock/daStock.h"
#include "data/stock/daStockInward.h"
#include "data/stock/daStockItem.h"
#include "data/stock/daStockItemValue.h"
#include "data/stock/daStockOutItemComDtl.h"
#include "data/stock/daStockOutward.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/reports/ReportsFixture.h"

namespace veltrano::test {

class StockReportsTest : public ShippedReportsTest {
protected:
    // A draw of a despatch line on a receipt line, and on one of its lots
    // when `lot` is given.
    struct Draw {
        const char* receiptLine;
        double quantity;
        const char* lot = nullptr;
    };
    struct OutLine {
        const char* id;
        const char* item;
        std::vector<Draw> draws;
    };
    struct InLine {
        const char* id;
        const char* item;
        double quantity;
        std::vector<std::pair<const char*, double>> lots = {};  // lot number, quantity
    };

    void SetUp() override {
        ShippedReportsTest::SetUp();
        Party("GD0001", "Main Godown", "GD");
        Party("SP1", "Bharat Metals", "SP");
        Party("DB7", "Apex Traders", "BY");
        Party("DB8", "O'Neil & Co", "BY");
        // The root's path is empty: its children are 01 and 02.
        ItemClass(1, 0, "", "All Items");
        ItemClass(2, 1, "01", "Goods");
        ItemClass(3, 2, "0101", "Fans");
        ItemClass(4, 1, "02", "Parts");
        ItemClass(5, 4, "0201", "Bolts");
        Item("IT1", "Ceiling Fan", 3, 0, 1);
        Item("IT2", "Hex Bolt", 5, 12.00, 1);

        Receipt("R1", "20/04/2007", "CH-11", {{"L1", "IT1", 100}});
        Receipt("R2", "10/05/2007", "CH-12", {{"L2", "IT1", 60, {{"A", 30}, {"B", 30}}}, {"L3", "IT2", 200}});
        PurchaseBill("P1", "25/04/2007", "L1", 100, {50.00, 47.50, 52.00});
        PurchaseBill("P2", "15/05/2007", "L2", 40, {55.00, 52.00, 57.20});
        Despatch("D1", "15/05/2007", "DB7", {{"D1-1", "IT1", {{"L1", 70}}}});
        Despatch("D2", "2007-06-10 14:00:00", "DB8", {{"D2-1", "IT1", {{"L1", 30}}}, {"D2-2", "IT1", {{"L2", 10, "A"}}}});
        Despatch("D3", "05/07/2007", "DB7", {{"D3-1", "IT1", {{"L2", 20, "B"}}}}, true);
        SalesInvoice("S1", "16/05/2007", "DB7", "D1-1", 70, 90.00);
    }

    template <typename T>
    T Writer() {
        T row;
        row.Initial(Company());
        return row;
    }

    void ItemClass(int no, int parent, const char* treeId, const char* description) {
        Insert(*Company(), "ItemMasterClass",
               {{"ICNo", no}, {"ParentICNo", parent}, {"TreeID", treeId}, {"Description", description}});
    }
    void Item(const char* code, const char* description, int classNo, double purchasePrice, int perUom) {
        Insert(*Company(), "ItemMaster",
               {{"ItemCode", code}, {"ItemDesc", description}, {"ICNo", classNo}, {"UOM", "Nos"},
                {"PurchasePrice", purchasePrice}, {"PurchasePricePerUOM", perUom}});
    }

    // A goods received note (type 11) into GD0001 from SP1.
    void Receipt(const char* no, const char* date, const char* challan, std::initializer_list<InLine> lines) {
        TransactionGuard tx(*Company()->Connection());
        Header(no, date, "11", "SP1", "GD0001");
        auto inward = Writer<daStockInward>();
        inward.StockID = no;
        inward.ChallanNo = challan;
        inward.ChallanDate = date;
        inward.InsertRecords();
        std::vector<std::string> ids;
        for (const InLine& l : lines) {
            Line(l.id, no, l.item, l.quantity);
            for (const auto& [lotNo, quantity] : l.lots) {
                auto lot = Writer<daStockItemLot>();
                lot.StockLotId = LotId(l.id, lotNo);
                lot.StockItemId = l.id;
                lot.LotNo = lotNo;
                lot.Quantity = quantity;
                lot.InsertRecords();
            }
            ids.push_back(l.id);
        }
        RecordReceivedCosts(*Company()->Connection(), std::string(no));
        RecheckStockDraws(*Company()->Connection(), ids);
        tx.Commit();
    }

    // A despatch (type 31, or `type`: 36 a transfer to another godown) from
    // GD0001 to `party`, its DO numbered and dated as the document.
    void Despatch(const char* no, const char* date, const char* party, std::initializer_list<OutLine> lines,
                  bool commercialDetails = false, const char* type = "31") {
        TransactionGuard tx(*Company()->Connection());
        Header(no, date, type, "GD0001", party);
        auto outward = Writer<daStockOutward>();
        outward.StockID = no;
        outward.DONo = std::string("DO-") + no;
        outward.DODate = date;
        outward.HasComDtls = commercialDetails;
        outward.InsertRecords();
        std::vector<std::string> drawn;
        for (const OutLine& l : lines) {
            double quantity = 0;
            for (const Draw& d : l.draws) quantity += d.quantity;
            Line(l.id, no, l.item, quantity);
            for (const Draw& d : l.draws) {
                auto onLine = Writer<daStockOut2In>();
                onLine.StockItemOutId = l.id;
                onLine.StockItemInId = d.receiptLine;
                onLine.Quantity = d.quantity;
                onLine.InsertRecords();
                if (d.lot) {
                    auto onLot = Writer<daStockOutItemLot>();
                    onLot.StockItemOutId = l.id;
                    onLot.StockLotId = LotId(d.receiptLine, d.lot);
                    onLot.StockItemInId = d.receiptLine;
                    onLot.Quantity = d.quantity;
                    onLot.InsertRecords();
                }
                drawn.push_back(d.receiptLine);
            }
            if (commercialDetails) {
                auto details = Writer<daStockOutItemComDtl>();
                details.StockItemId = l.id;
                details.Rate = 80.00;
                details.PerUnitOfMeasure = 1;
                details.InsertRecords();
            }
        }
        RecheckStockDraws(*Company()->Connection(), drawn);
        tx.Commit();
    }

    struct Rates {
        double net, beforeTax, afterTax;
    };
    // A purchase bill (type 21) of SP1 with one line billing `quantity` of
    // the receipt line, and the value row the bill leaves on that line.
    void PurchaseBill(const char* no, const char* date, const char* receiptLine, double quantity, Rates rates,
                      const char* taxHead = "VAT4") {
        TransactionGuard tx(*Company()->Connection());
        auto h = Writer<daPurchaseHeader>();
        h.PNumber = no;
        h.Year = 708;
        h.PInvID = std::string("B") + no;
        h.InvoiceType = "21";
        h.PNumberDate = h.InvoiceDate = date;
        h.PartyCode = "SP1";
        h.InvoiceNo = std::string("V") + no;
        h.Total = quantity * rates.afterTax;
        h.InsertRecords();
        const std::string billLine = std::string(no) + "-1";
        auto d = Writer<daPurchaseDetail>();
        d.PNumber = no;
        d.Year = 708;
        d.PInvItemID = billLine;
        d.StockItemId = receiptLine;
        d.EntryNo = 1;
        d.Quantity = quantity;
        d.Rate = rates.net;
        d.PerUnitOfMeasure = 1;
        d.InsertRecords();
        auto v = Writer<daStockItemValue>();
        v.StockItemId = receiptLine;
        v.InvItemID = billLine;
        v.Quantity = quantity;
        v.BaseRate = v.AfterDiscRate = v.NetRate = rates.net;
        v.BeforeTaxRate = rates.beforeTax;
        v.AfterTaxRate = rates.afterTax;
        v.SalesTaxId = taxHead;
        v.InsertRecords();
        tx.Commit();
    }

    // A sales invoice (type 44) with one line billing `quantity` of a despatch line.
    void SalesInvoice(const char* no, const char* date, const char* party, const char* despatchLine, double quantity,
                      double rate) {
        TransactionGuard tx(*Company()->Connection());
        auto h = Writer<daInvoiceHeader>();
        h.InvoiceNo = no;
        h.Year = 708;
        h.SInvID = std::string("I") + no;
        h.InvoiceDate = date;
        h.InvoiceType = "44";
        h.PartyCode = party;
        h.SubTotal = h.Total = quantity * rate;
        h.InsertRecords();
        auto d = Writer<daInvoiceDetail>();
        d.InvoiceNo = no;
        d.Year = 708;
        d.StockItemId = despatchLine;
        d.SInvItemID = std::string(no) + "-1";
        d.EntryNo = 1;
        d.Quantity = quantity;
        d.Rate = rate;
        d.PerUnitOfMeasure = 1;
        d.InsertRecords();
        tx.Commit();
    }

    // "L2-A": the lot id of lot `lotNo` of a receipt line.
    static std::string LotId(const char* receiptLine, const char* lotNo) {
        return std::string(receiptLine) + "-" + lotNo;
    }

    // A stock document's header and a line of it, written as they are, for
    // a document the helpers above do not make.
    void Header(const char* no, const char* date, const char* type, const char* consignor, const char* consignee) {
        auto h = Writer<daStock>();
        h.StockID = no;
        h.DocNo = no;
        h.DocDate = date;
        h.DocType = type;
        h.Consignor = consignor;
        h.Consignee = consignee;
        h.InsertRecords();
    }
    void Line(const char* id, const char* stockId, const char* item, double quantity) {
        auto l = Writer<daStockItem>();
        l.StockItemId = id;
        l.StockID = stockId;
        l.ItemCode = item;
        l.Quantity = quantity;
        l.InsertRecords();
    }
};

}  // namespace veltrano::test
