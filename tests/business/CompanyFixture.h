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
#include "tests/business/BoFixture.h"

namespace veltrano::test {

class CompanyTest : public BoTest {
protected:
    void SetUp() override { Company()->BeginTrans(); }

    Connection& Db() { return *Company()->Connection(); }

    // The rows of `sql` on the company database, one line each.
    std::vector<std::string> Rows(const std::string& sql, const Params& params = {}) {
        return RowsOn(*Company(), sql, params);
    }
    // The one value of `sql` as text ("<none>" without a row).
    std::string One(const std::string& sql, const Params& params = {}) {
        auto rows = Rows(sql, params);
        return rows.empty() ? "<none>" : rows.front();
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
