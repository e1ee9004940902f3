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

// Registers the program's data steps (once), then brings `db` up to this
// build's schema version; raises schema::kErrSchemaVersion with the refusal
// for the user.
void BringCompanyUpToDate(Connection& db, const schema::UpgradeProgress& progress = {});

// The same for a company the program opens for `g`'s user. On a server the
// desks' role `db` signs in as may not change the tables of a company the
// administrator owns: an older one is brought up to date in a session of the
// administrator's own, whose password is asked once (AdministratorSession)
// and forgotten when the upgrade ends. Without it the company is refused with
// kErrSchemaVersion, saying that the administrator must open it once.
void BringCompanyUpToDate(ZRGBL& g, Connection& db, const schema::UpgradeProgress& progress = {});

}  // namespace veltrano
