// Points a report's tables at the company-year database open now, for both
// faces of a report request: the control face (data files) and the designer
// object face (table locations). A file company binds every table to its
// database file; a server company qualifies each table by the database name
// ("CO0708.dbo.Txn"). In both cases the request reads through the bound
// company connection, so no login or password is written into the request.
// Read next: platform/report/ReportRequest.h, DocNoScheme_Stationery.h.
#pragma once

#include <string>
#include <string_view>

namespace veltrano {

class ZRGBL;
class ReportRequest;

// The location of a report table on a server company: a plain name becomes
// database ".dbo." name; a qualified name keeps everything from its first "."
// after the database name ("OLDDB.dbo.Txn" and "dbo.Txn" alike).
std::string ServerTableLocation(std::string_view databaseName, std::string_view tableText);

// The file of a file company's connection string (its Data Source), or the
// text itself when it names no Data Source.
std::string CompanyDatabaseFile(std::string_view connectionString);
// The database of a server company's connection string (its Database), or
// empty.
std::string CompanyDatabaseName(std::string_view connectionString);

// Control face: the first `tableCount` data files. On a server company the
// connect text names the data source and database only ("DSN=...;DSQ=...").
void BindReportControl(const ZRGBL& g, int tableCount, ReportRequest& report);

// Designer object face: table locations 1 to `tableCount`.
void BindReportObject(const ZRGBL& g, int tableCount, ReportRequest& report);

}  // namespace veltrano
