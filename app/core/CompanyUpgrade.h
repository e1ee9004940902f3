// The one door through which the program opens a company database: the
// chooser, the year end's reopen and the next-year transfers bring the
// database up to date here before they read it (data/schema/SchemaUpgrade.h),
// with the program's data steps registered first.
// Read next: data/schema/SchemaUpgrade.h.
#pragma once

#include "data/schema/SchemaUpgrade.h"

namespace veltrano {

class Connection;
class ZRGBL;

// What a bookkeeper does with postings that do not agree with their
// documents; the upgrade's notice and the maintenance check end with it.
inline constexpr const char* kPostingFindingsAdvice =
    "Display each of these vouchers and save it again, or enter again what it lost, so that its postings are "
    "right; Maintenance lists them again under Postings checking.";

// Registers the program's data steps (once), then brings `db` up to this
// build's schema version; raises schema::kErrSchemaVersion with the refusal
// for the user. A database brought up from before version 12 has its
// postings checked (data/accounts/PostingBalance.h): what does not agree
// with its documents is listed on the message board once the upgrade has
// committed, and nothing of it is changed.
void BringCompanyUpToDate(Connection& db, const schema::UpgradeProgress& progress = {});

// The same for a company the program opens for `g`'s user. On a server the
// desks' role `db` signs in as may not change the tables of a company the
// administrator owns: an older one is brought up to date in a session of the
// administrator's own on this desk's server, whose password is asked once
// (AdministratorSession) and forgotten when the upgrade ends, and the
// installation's desks' role (ProductRole) is granted what it made. Without
// the password the company is refused with kErrSchemaVersion, saying that
// the administrator must open it once. Before anything is asked or built,
// an older server database must be a company database of this installation
// (RequireCompanyDatabaseOfInstallation): the system database, or any other
// a row may name, is refused with kErrNotCompanyDatabase.
void BringCompanyUpToDate(ZRGBL& g, Connection& db, const schema::UpgradeProgress& progress = {});

// Tells the clerk, save by save, what became of the saves on this server
// database whose commit answers an earlier run of the program lost before
// it could learn them (stored, not stored, not yet known), each settled
// against the server now. Nothing on the file kind, or when there are none.
void TellUnansweredSaves(Connection& db);

}  // namespace veltrano
