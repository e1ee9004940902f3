// The fixture of the company-database business objects' tests (accounts,
// parties, company parameters, list entries): a fresh company database on
// the case's engine (tests/data/core/DaFixture.h) with a transaction open on
// its holder, as every caller of these objects has one, a recording prompt
// that catches every message box, and small helpers that state rows in and
// read rows out.
#pragma once

#include <string>
#include <vector>

#include "common/Numbers.h"
#include "common/RecordingPrompt.h"
#include "data/core/daCommon.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {

class CompanyTest : public DaTest {
protected:
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};

    void SetUp() override { Company()->BeginTrans(); }

    Connection& Db() { return *Company()->Connection(); }

    // One line per row of `sql`, the row's columns joined with "|" (Null as
    // "<null>"), in the order the query gives.
    std::vector<std::string> Rows(const std::string& sql, const Params& params = {}) {
        std::vector<std::string> rows;
        Recordset rs = Company()->GetRecordset(sql, params);
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
            std::string line;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                if (i) line += "|";
                line += rs.Field(i).IsNull() ? "<null>" : rs.Field(i).AsText();
            }
            rows.push_back(line);
        }
        return rows;
    }
    // The one value of `sql` as text ("<none>" without a row).
    std::string One(const std::string& sql, const Params& params = {}) {
        auto rows = Rows(sql, params);
        return rows.empty() ? "<none>" : rows.front();
    }

    std::size_t Boxes() const { return prompt.Count(RecordingPrompt::Kind::Message); }

    // The module text of the last box (its last labelled line).
    std::string LastModule() const {
        const std::string text = prompt.LastMessage();
        const std::string label = "Module :       ";
        auto at = text.rfind(label);
        if (at == std::string::npos) return {};
        return text.substr(at + label.size(), text.size() - at - label.size() - 2);
    }

    // A chart row with its counter and account type.
    void StoreCategory(const std::string& category, const std::string& sub, int lastAccountNo, int accountType = 2,
                       const std::string& schedule = "S1") {
        Insert(*Company(), "CategoryMaster",
               {{"Categorycode", category}, {"Categoryname", "Category " + category}, {"Subcategorycode", sub},
                {"Subcategoryname", "Sub " + sub}, {"Lastaccountno", lastAccountNo}, {"Accounttype", accountType},
                {"Schedule", schedule}});
    }

    // An account row with its balances (signed, credit positive).
    void StoreAccount(const std::string& code, const std::string& category, const std::string& sub,
                      double opening = 0, bool openingCredit = false, double closing = 0,
                      const std::string& map = {}) {
        Insert(*Company(), "AccountMaster",
               {{"Categorycode", category}, {"Subcategorycode", sub}, {"Accountcode", code},
                {"Accounttitle", "Account " + code}, {"Openingbal", opening}, {"Obcrdr", openingCredit},
                {"Closingbal", closing}, {"Cbcrdr", closing >= 0}, {"AccountMap", map.empty() ? code : map}});
    }

    // An account's stored figures, "closing side | credit turnover | debit
    // turnover" ("-1000.00 Dr|0.00|1000.00"), the same text on both engines.
    std::string Balance(const std::string& code) {
        Recordset rs = Company()->GetRecordset(
            "SELECT \"Closingbal\", \"Cbcrdr\", \"Turnovercr\", \"Turnoverdr\" FROM \"AccountMaster\" "
            "WHERE \"Accountcode\" = ?",
            {code});
        if (rs.Eof()) return "<none>";
        return FormatNumber(rs["Closingbal"].AsDouble(), "0.00") + (rs["Cbcrdr"].AsBool() ? " Cr|" : " Dr|") +
               FormatNumber(rs["Turnovercr"].AsDouble(), "0.00") + "|" + FormatNumber(rs["Turnoverdr"].AsDouble(), "0.00");
    }
};

}  // namespace veltrano::test
