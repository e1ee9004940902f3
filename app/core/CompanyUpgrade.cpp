#include "app/core/CompanyUpgrade.h"

#include <mutex>

namespace veltrano {

namespace {

// The data steps of the program, each under the schema version that needs it
// (raise Version in data/schema/company-version.schema with it). Structure
// needs no step: tables, columns and indexes come from the schema source.
void RegisterCompanyUpgradeSteps() {
}

}  // namespace

void BringCompanyUpToDate(Connection& db, const schema::UpgradeProgress& progress) {
    static std::once_flag registered;
    std::call_once(registered, RegisterCompanyUpgradeSteps);
    schema::BringCompanyDatabaseUpToDate(db, progress);
}

}  // namespace veltrano
