/*
 * Both binders attach the open company connection, if there is one, then choose file or server
 * once and write a location for each of the first tableCount tables. File path and database name
 * come from g.gConnectionString through one key lookup. On a server each location is built from
 * the table text the report already holds, so that text must be in place before binding.
 */
#include "app/core/ZRGBL_ReportBinding.h"

#include "app/core/CompanyDbAccess.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

namespace {

// The first matching key wins; a missing key and a blank value both come back empty.
std::string ValueOfKey(std::string_view connectionString, std::string_view key) {
    std::size_t start = 0;
    // At start == size the substr is still valid and yields an empty pair; the last pass sets
    // start to size + 1, which ends the loop before substr could throw.
    while (start <= connectionString.size()) {
        std::size_t end = connectionString.find(';', start);
        if (end == std::string_view::npos) end = connectionString.size();
        std::string_view pair = connectionString.substr(start, end - start);
        std::size_t eq = pair.find('=');
        if (eq != std::string_view::npos && EqualsNoCase(TrimBlanks(pair.substr(0, eq)), key)) {
            // Only the first "=" splits the pair, so a value may itself contain "=".
            return std::string(TrimBlanks(pair.substr(eq + 1)));
        }
        start = end + 1;
    }
    return {};
}

bool ServerCompany(const ZRGBL& g) {
    // An open connection's own kind outranks the session's setting.
    if (g.gCompanyDb) return g.gCompanyDb->Kind() == DbKind::Server;
    return g.IsServerKind();
}

std::string DatabaseNameOf(const ZRGBL& g) { return CompanyDatabaseName(g.gConnectionString); }

}  // namespace

std::string ServerTableLocation(std::string_view databaseName, std::string_view tableText) {
    auto dot = tableText.find('.');
    if (dot == std::string_view::npos) return std::string(databaseName) + ".dbo." + std::string(tableText);
    // The dot is kept, so a name already qualified with this database comes out unchanged and can
    // be qualified again.
    return std::string(databaseName) + std::string(tableText.substr(dot));
}

std::string CompanyDatabaseFile(std::string_view connectionString) {
    std::string file = ValueOfKey(connectionString, "Data Source");
    return file.empty() ? std::string(connectionString) : file;
}

std::string CompanyDatabaseName(std::string_view connectionString) {
    return ValueOfKey(connectionString, "Database");
}

void BindReportControl(const ZRGBL& g, int tableCount, ReportRequest& report) {
    if (g.gCompanyDb) report.BindConnection(*g.gCompanyDb);
    if (!ServerCompany(g)) {
        const std::string file = CompanyDatabaseFile(g.gConnectionString);
        for (int i = 0; i < tableCount; ++i) report.SetDataFile(i, file);
        return;
    }
    const std::string database = DatabaseNameOf(g);
    report.SetConnect("DSN=" + g.gSqlServer + ";DSQ=" + database);
    for (int i = 0; i < tableCount; ++i) report.SetDataFile(i, ServerTableLocation(database, report.DataFile(i)));
}

void BindReportObject(const ZRGBL& g, int tableCount, ReportRequest& report) {
    if (g.gCompanyDb) report.BindConnection(*g.gCompanyDb);
    const bool server = ServerCompany(g);
    const std::string file = CompanyDatabaseFile(g.gConnectionString);
    const std::string database = DatabaseNameOf(g);
    for (int index = 1; index <= tableCount; ++index) {
        // Table locations count from 1 but data files from 0: location 1 is built from
        // DataFile(0).
        report.SetTableLocation(index, server ? ServerTableLocation(database, report.DataFile(index - 1)) : file);
    }
}

}  // namespace veltrano
