// The fixture of the quotation tests: the session context of the global
// routines' tests (a fresh company on each engine, year 2007-08, user
// CLERK, a RecordingPrompt), the quotation settings "Q/FY/" with "0000" and
// automatic numbering, a customer C001 (abbreviation ABC, in Pune,
// Maharashtra), three items, one signatory and one inquiry mode; a registry
// of its own (VELTRANO_HOME points at a fresh folder) so the defaults never
// touch the machine's; and helpers that fill a new quotation.
// Read next: tests/app/core/CoreFixture.h.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/sales/QuotationRules.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/support/ScopedHome.h"

namespace veltrano::test {

struct LineInput {
    std::string code;
    std::string qty = "1";
    std::string rate = "100";
    std::string per = "1";
};

class QuotationTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        if (HasFatalFailure()) return;
        Exec(*Company(),
             "UPDATE \"Par\" SET \"QUAutoNumbering\" = ?, \"QUNumberStyle\" = ?, \"QUNumberFormat\" = ?,"
             " \"QULineLevelDisc\" = ?, \"QULineLevelSurcharge\" = ?, \"PerUOMReqd\" = ?",
             {true, "Q/FY/", "0000", false, true, true});
        Insert(*Company(), "AttributeDtls", {{"AttributeNo", 501}, {"AttributeType", "SG"}, {"AttributeValue", "R. Mehta"}});
        Insert(*Company(), "AttributeDtls", {{"AttributeNo", 601}, {"AttributeType", "IQ"}, {"AttributeValue", "Phone"}});
        Insert(*Company(), "AttributeDtls", {{"AttributeNo", 701}, {"AttributeType", "CI"}, {"AttributeValue", "Pune"}});
        Insert(*Company(), "AttributeDtls",
               {{"AttributeNo", 702}, {"AttributeType", "ST"}, {"AttributeValue", "Maharashtra"}});
        MakeParty("C001", "BY", "Kiran Traders", "ABC");
        MakeParty("S01", "SM", "Sunil");
        MakeParty("B01", "BR", "Bharat");
        for (const char* code : {"I1", "I2", "I3"})
            Insert(*Company(), "ItemMaster",
                   {{"ItemCode", code}, {"ItemDesc", std::string("Item ") + code}, {"UOM", "Nos"}, {"Price", 250.0},
                    {"PerUOM", 1}});
    }

    void MakeParty(const char* code, const char* type, const char* name, const char* abbr = "") {
        Insert(*Company(), "PartyMaster",
               {{"PartyCode", code}, {"PartyType", type}, {"PartyName", name}, {"PartyAbbr", abbr},
                {"Address1", "12 MG Road"}, {"City", 701}, {"State", 702}});
    }

    // A screen's rules after its load, in `mode`, cleared.
    void Open(QuotationRules& r, FormMode mode = FormMode::New) {
        r.Load(false);
        r.mode = mode;
        r.ClearScreen();
    }

    // A new quotation of 15/04/2007 for C001 with `lines`, signed by the one
    // signatory.
    void Fill(QuotationRules& r, const std::vector<LineInput>& lines) {
        r.header.date = Date::FromParts(2007, 4, 15);
        r.header.partyCode = "C001";
        r.PartyLeft();
        GridModel& m = r.Items();
        m.SetMaxRows(static_cast<int>(lines.size()) + 1);
        int row = 0;
        for (const LineInput& l : lines) {
            ++row;
            m.SetText(qcol::kItemCode, row, l.code, GridModel::Notify::No);
            m.SetText(qcol::kQty, row, l.qty, GridModel::Notify::No);
            m.SetText(qcol::kRate, row, l.rate, GridModel::Notify::No);
            m.SetText(qcol::kPer, row, l.per, GridModel::Notify::No);
        }
        r.signatories.selected = 0;
    }

    void Terms(QuotationRules& r, TermKind kind, const std::vector<std::string>& texts) {
        GridModel& t = r.Terms(kind);
        t.SetMaxRows(static_cast<int>(texts.size()) + 1);
        for (std::size_t i = 0; i < texts.size(); ++i)
            t.SetText(1, static_cast<int>(i) + 1, texts[i], GridModel::Notify::No);
    }

    std::vector<std::string> Column(const std::string& sql, const Params& params = {}) {
        std::vector<std::string> values;
        for (Recordset rs = Db().Query(sql, params); !rs.Eof(); rs.MoveNext()) values.push_back(rs.Field(0).TextOr("<null>"));
        return values;
    }

    ScopedHome home_;

private:
};

}  // namespace veltrano::test
