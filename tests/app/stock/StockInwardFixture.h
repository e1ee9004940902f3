// The fixture of the stock receipt tests: the purchase voucher company
// (supplier account S1, purchase account PU1, tax account TX1, heads VAT18
// posted apart and VAT18N not, items IT1 and IT2, the received challan
// 110704001) with a godown GD1, a supplier party SP1, a buyer BY1, a sales
// account SL1 and a debtor P1, the items in a class without lots; the
// receipt series numbered by hand. Helpers
// fill a receipt of any kind and read back what a save wrote.
// Read next: tests/app/purchase/PurchaseFixture.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/stock/StockInwardRules.h"
#include "app/stock/clsStock.h"
#include "tests/app/purchase/PurchaseFixture.h"

namespace veltrano::test {

struct ReceiptLine {
    const char* item;
    const char* qty;
    const char* rate = "";
};

class StockInwardTest : public PurchaseTest {
protected:
    void SetUp() override {
        PurchaseTest::SetUp();
        daCommon& c = *Company();
        Insert(c, "PartyMaster", {{"PartyCode", "GD1"}, {"PartyName", "Main Godown"}, {"PartyType", "GD"}});
        Insert(c, "PartyMaster", {{"PartyCode", "GD2"}, {"PartyName", "Yard"}, {"PartyType", "GD"}});
        Insert(c, "PartyMaster",
               {{"PartyCode", "SP1"}, {"PartyName", "Supplier Party"}, {"PartyType", "SP"}, {"Address1", "Dock Road"}});
        Insert(c, "PartyMaster", {{"PartyCode", "BY1"}, {"PartyName", "Buyer One"}, {"PartyType", "BY"}});
        // The items' class keeps no lots (first in, first out).
        Insert(c, "ItemMasterClass", {{"ICNo", 1}, {"LotwiseStkMgmt", "N"}});
        Exec(c, "UPDATE \"ItemMaster\" SET \"ICNo\" = 1");
        MakeCategory("SA", "SL", 1, 6);
        MakeLedger("SA", "SL", "SL1", 0, false, 0, "Sales");
        Insert(c, "CustomerMaster", {{"accountcode", "P1"}, {"address1", "Hill Road"}});
        Exec(c, "UPDATE \"Par\" SET \"PCAutoNumbering\" = ?, \"PVAutoNumbering\" = ?, \"SRAutoNumbering\" = ?,"
                " \"IGAutoNumbering\" = ?",
             {false, false, false, false});
    }

    // A new receipt of `caption` dated `day`/04/2007 from SP1 (a buyer for
    // returns, GD2 for a transfer) into GD1, numbered `docNo`, with `lines`;
    // the bill kinds take VAT18, party S1 (P1 for a return) and PU1 (SL1).
    // Entered by `clerk` (another workstation), or by this test's own.
    std::unique_ptr<StockInwardRules> NewReceipt(const char* caption, const std::vector<ReceiptLine>& lines,
                                                 const char* docNo = "0007", int day = 15,
                                                 ZRGBL* clerk = nullptr) {
        auto r = std::make_unique<StockInwardRules>(clerk ? *clerk : g, caption);
        r->Load();
        r->SetMode(FormMode::New);
        ReceiptFields& f = r->fields;
        f.docNo = docNo;
        f.docDate = *Date::FromParts(2007, 4, day, 10, 30);
        f.consigneeCode = "GD1";
        r->ConsigneeLeft();
        const std::string code = r->DocTypeCode();
        if (code == "12" || code == "16") {
            r->SelectConsignorType("BY");
            f.consignorCode = "BY1";
        } else if (code == "13") {
            f.consignorCode = "GD2";
        } else {
            r->SelectConsignorType("SP");
            f.consignorCode = "SP1";
        }
        r->ConsignorLeft();
        f.challanNo = "CH-7";
        f.challanDate = *Date::FromParts(2007, 4, day - 1);
        if (r->Valued()) {
            const bool ret = code == "16";
            r->SelectPurchaseAccount(ret ? "SL1" : "PU1");
            f.account = ret ? "P1" : "S1";
            EXPECT_TRUE(r->AccountLeft()) << prompt.LastMessage();
            f.invoiceNo = "INV-7";
            f.invoiceDate = *Date::FromParts(2007, 4, day);
            r->TaxHeadChosen("VAT18");
        }
        GridModel& m = r->Grid().Lines();
        int row = 1;
        for (const ReceiptLine& l : lines) {
            m.SetText(ircol::kItemCode, row, l.item);  // the entry row makes the line
            m.SetText(ircol::kQty, row, l.qty);
            if (*l.rate) m.SetText(ircol::kRate, row, l.rate);
            ++row;
        }
        r->ComputeTotals();
        return r;
    }

    // A stored receipt of `caption` numbered `docNo`, shown in `mode`.
    std::unique_ptr<StockInwardRules> Shown(const char* caption, const char* docNo, FormMode mode) {
        auto r = std::make_unique<StockInwardRules>(g, caption);
        r->Load();
        r->SetMode(mode);
        r->fields.docNo = docNo;
        EXPECT_TRUE(r->ShowDocument(docNo)) << prompt.LastMessage();
        return r;
    }

    std::string StockIdOf(const char* docNo, const char* type) {
        return Text("SELECT \"StockID\" FROM \"Stock\" WHERE \"DocNo\" = ? AND \"DocType\" = ?", {docNo, type});
    }

    std::string Text(const std::string& sql, const Params& params = {}) { return Db().Scalar(sql, params).TextOr(""); }

    // Every row a receipt save writes, the counters, the books and the
    // stock documents' change counters.
    std::string ReceiptState() {
        std::string out = State();
        for (const char* table : {"Stock", "StockInward", "StockItem", "StockItemLot", "StockItemMfgDoc",
                                  "StockOut2In"})
            out += " " + std::string(table) + "=" + std::to_string(Count(std::string("FROM \"") + table + "\""));
        for (Recordset rs = Db().Query("SELECT \"StockID\", \"ChangeCount\" FROM \"Stock\" ORDER BY 1"); !rs.Eof();
             rs.MoveNext())
            out += " " + rs.Field(0).AsText() + ":" + rs.Field(1).AsText();
        for (Recordset rs = Db().Query("SELECT \"PNumber\", \"ChangeCount\", \"Total\" FROM \"PurchaseHeader\" ORDER BY 1");
             !rs.Eof(); rs.MoveNext())
            out += " " + rs.Field(0).AsText() + ":" + rs.Field(1).AsText() + ":" + rs.Field(2).AsText();
        return out;
    }
};

}  // namespace veltrano::test
