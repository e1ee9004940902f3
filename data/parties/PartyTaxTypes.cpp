#include "data/parties/PartyTaxTypes.h"

#include "common/AsciiText.h"
#include "data/items/TaxGroups.h"
#include "platform/db/Connection.h"

namespace veltrano {

int LocalTaxType(std::string_view vatTin, std::string_view salesTaxReg) {
    return TrimBlanks(vatTin).empty() && !TrimBlanks(salesTaxReg).empty() ? kLstTaxType : kVatTaxType;
}

int DefaultTaxType(std::string_view companyState, std::string_view partyState, int localTaxType) {
    const std::string_view company = TrimBlanks(companyState);
    const std::string_view party = TrimBlanks(partyState);
    if (company.empty() || party.empty()) return kCstTaxType;
    return EqualsNoCase(company, party) ? localTaxType : kCstTaxType;
}

std::string TaxTypeName(int taxType) {
    if (taxType < 0 || taxType >= static_cast<int>(kTaxGroups.size())) return {};
    return std::string(kTaxGroups[static_cast<std::size_t>(taxType)].displayName);
}

CompanyTaxHome ReadCompanyTaxHome(Connection& db) {
    CompanyTaxHome home;
    Recordset rs = db.Query("SELECT \"State\", \"VATTIN\", \"SalesTaxReg\" FROM \"Par\"");
    if (rs.Eof()) return home;
    home.state = std::string(TrimBlanks(rs.Field("State").TextOr("")));
    home.localTaxType = LocalTaxType(rs.Field("VATTIN").TextOr(""), rs.Field("SalesTaxReg").TextOr(""));
    return home;
}

}  // namespace veltrano
