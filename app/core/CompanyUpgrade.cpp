#include "app/core/CompanyUpgrade.h"

#include <mutex>

#include "data/stock/StockFigures.h"
#include "platform/db/Connection.h"

namespace veltrano {

namespace {

// The data steps of the program, each under the schema version that needs it
// (raise Version in data/schema/company-version.schema with it). Structure
// needs no step: tables, columns and indexes come from the schema source.
void RegisterCompanyUpgradeSteps() {
    // Stock in hand and first-in-first-out read what each receipt line still
    // holds, and the date and kind it is drawn in the order of, the lot lists
    // what each lot still holds; a database made before all these were kept
    // (version 2 kept the lines' figures alone, version 3 no lots') works
    // them out once from its history.
    schema::RegisterCompanyDataStep(4, "Stock figures", [](Connection& db, const schema::UpgradeProgress& progress) {
        BringStockFiguresUpToDate(db, [&](const std::string& text) {
            if (progress) progress(text, 0, 0);
        });
    });
    // The open lines' index of version 5 serves what these two did; kept,
    // they would only cost every receipt line and every draw two more writes.
    schema::RegisterCompanyDataStep(5, "Stock indexes", [](Connection& db, const schema::UpgradeProgress&) {
        db.Execute("DROP INDEX IF EXISTS \"StockItem_Open\"");
        db.Execute("DROP INDEX IF EXISTS \"StockItem_OpenInOrder\"");
    });
}

}  // namespace

void BringCompanyUpToDate(Connection& db, const schema::UpgradeProgress& progress) {
    static std::once_flag registered;
    std::call_once(registered, RegisterCompanyUpgradeSteps);
    schema::BringCompanyDatabaseUpToDate(db, progress);
}

}  // namespace veltrano
