#include "app/shell/clsCompany.h"

#include <memory>
#include <optional>
#include <system_error>

#include "app/core/ZRGBL.h"
#include "app/shell/clsParameter.h"
#include "common/Date.h"
#include "common/Error.h"
#include "data/core/daCommon.h"
#include "data/schema/CompanyFile.h"
#include "data/system/daComp2FY.h"
#include "data/system/daMstComp.h"
#include "data/system/daMstFY.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

constexpr const char* kSource = "Veltrano";

Date DayOf(const std::string& text) {
    std::optional<Date> day = ParseDate(text, "dd/MM/yyyy");
    if (!day) throw Error(13, kSource, "Type mismatch");
    return *day;
}

}  // namespace

void clsCompany::Add(ZRGBL& g) {
    try {
        if (!g.gSystemDb) throw Error(kErrClosed, kSource, "Operation is not allowed when the object is closed.");
        const Date first = DayOf(FYFromDate);
        const Date last = DayOf(FYToDate);
        const std::string years = FormatDate(first, "yyyy") + FormatDate(last, "yy");

        TransactionGuard transaction(*g.gSystemDb);
        auto holder = std::make_shared<daCommon>();
        holder->SetConnection(g.gSystemDb);

        daMstComp company;
        company.Initial(holder);
        company.CompanyId = company.GetCompanyId("C" + years);
        company.CompanyName = CompanyName;
        company.Status = "A";
        company.InsertRecords();

        daMstFY year;
        year.Initial(holder);
        std::string yearId = year.GetFYId("F" + years, first, last);
        if (!yearId.empty() && yearId.back() == 'E') {
            yearId.pop_back();  // a year with these two days exists: share it
        } else {
            year.FyId = yearId;
            year.FYName = FormatDate(first, "yyyy") + "-" + FormatDate(last, "yyyy");
            year.FYFromDate = first;
            year.FYToDate = last;
            year.Status = "A";
            year.InsertRecords();
        }

        const std::string connectionString = "Provider=Veltrano.File;Data Source=" + ConnectionString;
        daComp2FY companyYear;
        companyYear.Initial(holder);
        companyYear.comp2fyId = companyYear.GetComp2FyId("CF");
        companyYear.CompanyId = company.CompanyId;
        companyYear.FyId = Value(yearId);
        companyYear.ConnectionString = connectionString;
        companyYear.Status = "A";
        companyYear.DBType = "ACC";
        companyYear.InsertRecords();

        // The new database on a connection of its own: an open company of
        // the session stays open and current.
        Connection business(connectionString);
        business.Open();
        clsParameter parameter(business);
        parameter.CompanyName = CompanyName;
        parameter.FYFromDate = FormatDate(first, kDatePattern);
        parameter.FYToDate = FormatDate(last, kDatePattern);
        parameter.Edit();
        business.Close();

        transaction.Commit();
    } catch (...) {
        if (!CreatedFile.empty()) {
            schema::RemoveDatabaseFile(CreatedFile);
            CreatedFile.clear();
        }
        throw;
    }
    CreatedFile.clear();
}

}  // namespace veltrano
