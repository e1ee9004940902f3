// The tax type a new party starts with, and the company's own. A party's
// TaxTypeId is a position in the list of tax groups ("CST", "LST", "VAT",
// "Service Tax", "Tax Exempt", data/items/TaxGroups.h); a party of the
// company's state starts with the local type (VAT, or LST for a company
// that gave a local sales-tax number and no VAT TIN), any other with CST.
// The new-company wizard and the party master both start their parties so.
// Reads Par (State, VATTIN, SalesTaxReg).
// Read next: data/items/TaxGroups.h.
#pragma once

#include <string>
#include <string_view>

namespace veltrano {

class Connection;

inline constexpr int kCstTaxType = 0;
inline constexpr int kLstTaxType = 1;
inline constexpr int kVatTaxType = 2;
inline constexpr int kExemptTaxType = 4;

// The type a party of the company's own state starts with.
int LocalTaxType(std::string_view vatTin, std::string_view salesTaxReg);

// The type a party of `partyState` starts with: the local type when both
// states are given and equal (without regard to case and surrounding
// blanks), CST otherwise.
int DefaultTaxType(std::string_view companyState, std::string_view partyState, int localTaxType);

// The list's name of a type ("VAT"); empty outside the list.
std::string TaxTypeName(int taxType);

// The company's state as the wizard took it (empty when none was given) and
// its local tax type, from the company's parameter record.
struct CompanyTaxHome {
    std::string state;
    int localTaxType = kVatTaxType;
};
CompanyTaxHome ReadCompanyTaxHome(Connection& db);

}  // namespace veltrano
