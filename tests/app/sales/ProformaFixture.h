// The fixture of the pro forma tests: the session context of the global
// routines' tests (a fresh company on each engine, year 2007-08, user CLERK,
// a RecordingPrompt), a customer C001 in Pune, Maharashtra, a broker and a
// salesman, three items at 250 per 1, an active 4 % sales-tax head ST4, and
// helpers that fill a pro forma and store a quotation.
// Read next: tests/app/core/CoreFixture.h, app/sales/SalesProRules.h.
#pragma once

#include <string>
#include <vector>

#include "app/sales/SalesProRules.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {

struct ProLine {
    std::string code;
    std::string qty = "1";
    std::string rate = "100";
    std::string per = "1";
};

class ProformaTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        if (HasFatalFailure()) return;
        Insert(*Company(), "AttributeDtls",
               {{"AttributeNo", 701}, {"AttributeType", "CI"}, {"AttributeValue", "Pune"}});
        Insert(*Company(), "AttributeDtls",
               {{"AttributeNo", 702}, {"AttributeType", "ST"}, {"AttributeValue", "Maharashtra"}});
        MakeParty("C001", "BY", "Kiran Traders");
        MakeParty("S01", "SM", "Sunil");
        MakeParty("B01", "BR", "Bharat");
        for (const char* code : {"I1", "I2", "I3"})
            Insert(*Company(), "ItemMaster",
                   {{"ItemCode", code}, {"ItemDesc", std::string("Item ") + code}, {"UOM", "Nos"}, {"Price", 250.0},
                    {"PerUOM", 1}});
        Insert(*Company(), "SalesTaxMaster",
               {{"TaxID", "ST4"}, {"SalesTax", "VAT 4%"}, {"Rate", 4.0}, {"Form", "C"}, {"Status", "Y"}});
    }

    void MakeParty(const char* code, const char* type, const char* name) {
        Insert(*Company(), "PartyMaster",
               {{"PartyCode", code}, {"PartyType", type}, {"PartyName", name}, {"Address1", "12 MG Road"},
                {"Address2", "Camp"}, {"City", 701}, {"State", 702}});
    }

    // Rules in `mode`, cleared.
    void Open(SalesProRules& r, FormMode mode = FormMode::New) { r.SetMode(mode); }

    // A pro forma of 15/04/2007 for C001 with `lines`, typed in as the clerk would.
    void Fill(SalesProRules& r, const std::vector<ProLine>& lines) {
        r.header.invoiceDate = Date::FromParts(2007, 4, 15);
        r.header.party = "C001";
        r.PartyLeft();
        GridModel& m = r.Lines();
        for (const ProLine& l : lines) {
            const int row = m.MaxRows();
            ASSERT_TRUE(m.TypeText(pcol::kItemCode, row, l.code)) << l.code;
            ASSERT_TRUE(m.TypeText(pcol::kQty, row, l.qty));
            ASSERT_TRUE(m.TypeText(pcol::kPer, row, l.per));
            ASSERT_TRUE(m.TypeText(pcol::kRate, row, l.rate));
        }
    }

    // A stored pro forma with `items` lines, straight into the tables.
    void StorePro(const std::string& no, int lineCount = 1, int year = 708) {
        Insert(*Company(), "ProInvHdr",
               {{"InvoiceNo", no}, {"Year", year}, {"InvoiceDate", SqlDate::Ymd(2007, 5, 2)}, {"PartyCode", "C001"},
                {"SubTotal", 100.0 * lineCount}, {"Total", 100.0 * lineCount}, {"AmountReceived", 0.0}});
        for (int n = 1; n <= lineCount; ++n)
            Insert(*Company(), "ProInvDtl",
                   {{"InvoiceNo", no}, {"Year", year}, {"EntryNo", n}, {"ItemCode", "I" + std::to_string(n)},
                    {"Quantity", 1.0}, {"Rate", 100.0}, {"PerUnitOfMeasure", 1.0}});
    }

    std::vector<std::string> Column(const std::string& sql, const Params& params = {}) {
        std::vector<std::string> values;
        for (Recordset rs = Db().Query(sql, params); !rs.Eof(); rs.MoveNext())
            values.push_back(rs.Field(0).TextOr("<null>"));
        return values;
    }
};

}  // namespace veltrano::test
