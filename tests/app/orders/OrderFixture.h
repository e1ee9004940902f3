// The fixture of the order tests: the session context of the global
// routines' tests (a fresh company on each engine, year 2007-08, user
// CLERK, a RecordingPrompt), automatic numbering "SO/FY/" and "PO/Party/"
// with "0000", a customer C001 and a supplier V001 (both abbreviated ABC),
// three items, one signatory; helpers that fill a new order and store a
// goods link against a line. A registry of its own (VELTRANO_HOME points at
// a fresh folder) keeps screen defaults off the machine's.
// Read next: tests/app/core/CoreFixture.h.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/orders/PurchaseOrderRules.h"
#include "app/orders/SalesOrderRules.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/support/ScopedHome.h"

namespace veltrano::test {

struct OrderLine {
    std::string code;
    std::string qty = "1";
    std::string rate = "100";
};

class OrderTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        if (HasFatalFailure()) return;
        Exec(*Company(),
             "UPDATE \"Par\" SET \"SOAutoNumbering\" = ?, \"SONumberStyle\" = ?, \"SONumberFormat\" = ?,"
             " \"POAutoNumbering\" = ?, \"PONumberStyle\" = ?, \"PONumberFormat\" = ?",
             {true, "SO/FY/", "0000", true, "PO/Party/", "0000"});
        Insert(*Company(), "AttributeDtls", {{"AttributeNo", 501}, {"AttributeType", "SG"}, {"AttributeValue", "R. Mehta"}});
        MakeParty("C001", "BY", "Kiran Traders", "ABC");
        MakeParty("V001", "SP", "Vinod Supplies", "ABC");
        for (const char* code : {"I1", "I2", "I3"})
            Insert(*Company(), "ItemMaster",
                   {{"ItemCode", code}, {"ItemDesc", std::string("Item ") + code}, {"UOM", "Nos"}, {"Price", 250.0},
                    {"PurchasePrice", 200.0}, {"PerUOM", 1}});
    }

    void MakeParty(const char* code, const char* type, const char* name, const char* abbr = "") {
        Insert(*Company(), "PartyMaster",
               {{"PartyCode", code}, {"PartyType", type}, {"PartyName", name}, {"PartyAbbr", abbr},
                {"Address1", "12 MG Road"}});
    }

    static void SetSettings(OrderRules& r, bool disc, bool agreed) {
        r.settings.lineLevelDisc = disc;
        r.settings.agreedRate = agreed;
    }

    static void Lines(OrderRules& r, const std::vector<OrderLine>& lines) {
        GridModel& m = r.Items();
        m.SetMaxRows(static_cast<int>(lines.size()) + 1);
        int row = 0;
        for (const OrderLine& l : lines) {
            ++row;
            m.SetText(ocol::kItemCode, row, l.code, GridModel::Notify::No);
            m.SetText(ocol::kQty, row, l.qty, GridModel::Notify::No);
            m.SetText(ocol::kRate, row, l.rate, GridModel::Notify::No);
            r.ComputeLine(row);
        }
        r.CalculateTotals();
    }

    static void Terms(OrderRules& r, OrderTerms kind, const std::vector<std::string>& texts) {
        GridModel& t = r.Terms(kind);
        t.SetMaxRows(static_cast<int>(texts.size()) + 1);
        for (std::size_t i = 0; i < texts.size(); ++i)
            t.SetText(1, static_cast<int>(i) + 1, texts[i], GridModel::Notify::No);
    }

    // A new sales order of 15/04/2007 for C001.
    void NewSO(SalesOrderRules& r, const std::vector<OrderLine>& lines) {
        r.Load();
        r.mode = FormMode::New;
        r.ClearScreen();
        r.header.date = Date::FromParts(2007, 4, 15);
        r.header.partyCode = "C001";
        r.PartyLeft();
        Lines(r, lines);
    }

    void NewPO(PurchaseOrderRules& r, const std::vector<OrderLine>& lines) {
        r.Load();
        r.mode = FormMode::New;
        r.ClearScreen();
        r.header.date = Date::FromParts(2007, 4, 15);
        r.header.partyCode = "V001";
        r.PartyLeft();
        Lines(r, lines);
    }

    // Goods moved against an order line by a stock document.
    void Link(daCommon& holder, const char* table, const char* lineColumn, const std::string& stockItem,
              const std::string& line, double qty) {
        Insert(holder, table, {{"StockItemId", stockItem}, {lineColumn, line}, {"Quantity", qty}});
    }

    std::vector<std::string> Column(const std::string& sql, const Params& params = {}) {
        std::vector<std::string> values;
        for (Recordset rs = Db().Query(sql, params); !rs.Eof(); rs.MoveNext())
            values.push_back(rs.Field(0).TextOr("<null>"));
        return values;
    }

private:
    // A registry of its own, so Set Default never touches the machine's.
    ScopedHome home_;
};

}  // namespace veltrano::test
