// The one door through which the program opens a company database: the
// chooser, the year end's reopen and the next-year transfers bring the
// database up to date here before they read it (data/schema/SchemaUpgrade.h),
// with the program's data steps registered first.
// Read next: data/schema/SchemaUpgrade.h.
#pragma once

#include "data/schema/SchemaUpgrade.h"

namespace veltrano {

class Connection;

// Registers the program's data steps (once), then brings `db` up to this
// build's schema version; raises schema::kErrSchemaVersion with the refusal
// for the user.
void BringCompanyUpToDate(Connection& db, const schema::UpgradeProgress& progress = {});

}  // namespace veltrano
