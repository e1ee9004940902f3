// Company databases made by earlier builds. Each company database carries
// its schema version (the table SchemaVersion, stamped by the schema's seed
// rows when the database is made). Every path that opens a company database
// calls BringCompanyDatabaseUpToDate before it reads anything else: a
// database of this version passes at the cost of one read; an older one is
// brought up to date in one transaction; a newer one, or one that cannot be
// brought up, is refused with kErrSchemaVersion naming both versions, and
// nothing in it is changed.
//
// The structure comes from the schema source itself, so a change there needs
// no step of its own: missing tables, columns (with their width checks),
// indexes and triggers are made, the server's width checks are added where
// missing, functions and views are made again, and seed rows missing by their
// key are inserted. Work the structure cannot express (filling a new column
// from history) is a numbered data step: register it with
// RegisterCompanyDataStep under the version that needs it.
// Read next: Schema.h (the statements and seed rows this compares against).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace veltrano {

class Connection;

namespace schema {

// "The company database ... version ..." refusals (newer database, or an
// upgrade that failed and was rolled back).
inline constexpr long kErrSchemaVersion = 3049;

// The version this build's company schema has (the SchemaVersion seed row).
int CompanySchemaVersion();

// The version stamped in the database; 0 for a database made before
// databases were stamped. The connection is opened when closed.
int StoredSchemaVersion(Connection& db);

// Progress of an upgrade: a text for the status bar and the steps done of
// all steps.
using UpgradeProgress = std::function<void(std::string_view text, int done, int total)>;

// One data step: runs inside the upgrade's transaction on a database whose
// structure is already this build's, and raises to refuse the upgrade.
using CompanyDataStep = std::function<void(Connection& db, const UpgradeProgress& progress)>;

// Registers a data step for databases stamped below `version` (at most
// CompanySchemaVersion()); steps run in version order, then in the order they
// were registered. `name` is the progress text. Call it before the first
// company database is opened (the program's assembly, a test's set-up).
void RegisterCompanyDataStep(int version, std::string name, CompanyDataStep step);

// Brings the company database up to this build's version, as described
// above. Returns whether anything had to be done. Raises kErrSchemaVersion
// with the message for the user; the database is then left as it was.
bool BringCompanyDatabaseUpToDate(Connection& db, const UpgradeProgress& progress = {});

}  // namespace schema
}  // namespace veltrano
