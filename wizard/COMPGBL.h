// What the wizard's steps share once the settings step has made the
// company: the company itself, the holder on its database (open, with no
// transaction pending when a step opens; each step's Next runs one
// transaction of its own on it), and where the templates are.
// Read next: invokeQVInstallKit.h (who fills it), CompanyCreation.h.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wizard/CompanyCreation.h"

namespace veltrano {
class daCommon;
}

namespace veltrano::wizard {

// What the trading step made for the opening stock: the codes of the
// balance-sheet closing stock, trading closing stock and trading opening
// stock accounts, the numbers of its two vouchers (none when the value was
// nil) and the value itself. The opening stock step checks its own total
// against it at Finish.
struct OpeningStockEntry {
    std::string closingStock, tradingClosing, tradingOpening;
    std::vector<std::string> vouchers;
    // The vouchers' change counters as last saved (none: as added).
    std::vector<std::int64_t> voucherCounts;
    double value = 0;
};

// A look-up a step opens with Insert: parties whose codes start with
// `codePrefix` by name ("Look in" on the name), ledger accounts of
// `accountType` by code ("Look in" on the title), or items.
struct WizardLookup {
    enum class Kind { Parties, Accounts, Items } kind = Kind::Parties;
    std::string codePrefix;
    int accountType = 0;
};
// The chosen row's code and name over the company's database, both empty
// when the user cancelled.
using LookupRunner =
    std::function<std::array<std::string, 2>(const WizardLookup& request, const std::shared_ptr<daCommon>& company)>;

struct COMPGBL {
    CreatedCompany company;
    std::shared_ptr<daCommon> gCompanyCommon;
    std::string gApplicationPath;
    std::filesystem::path templatesFolder;
    OpeningStockEntry openingStock;
    // A supplier-like party was committed in this run (the opening stock
    // step needs one); each run starts without.
    bool gSupplierCreated = false;
    // The program's look-up dialogs over the company; without them Insert
    // opens nothing.
    LookupRunner lookup;
    // Where the item look-up's settings are kept; empty for the program's own.
    std::filesystem::path registryFile;
    // What the last step's Finish announces before its window closes; empty
    // for the plain success text.
    std::string createdMessage = {};
    // A step ended the wizard without the company (its openings did not
    // tally); the runner takes the company away as for a cancel.
    bool abandoned = false;
};

// How the wizard reaches the company it made: a file as registered; a
// server database (the register keeps its name alone) on the server of the
// administrator's connection, which is this desk's own, as the product role.
std::string CompanyConnectionOf(const CreatedCompany& company, const ServerSetup& server);
// A holder on the company's database, open; the server kind signs in as the
// product role with its password.
std::shared_ptr<daCommon> OpenCompanyHolder(const CreatedCompany& company, const ServerSetup& server);

}  // namespace veltrano::wizard
