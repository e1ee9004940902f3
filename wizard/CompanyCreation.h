// Making a new company, without windows: its database (a copy of the empty
// company template, or a new server database owned by the product's role),
// its parameter record and account categories, and its registration in the
// system database (company, financial year, company-year).
//
// All or nothing. The company database is filled in one transaction and
// committed before the registration is written in another; a failure at any
// point removes what this call made (the file, or the server database it
// created - never one that was there before) and rolls the registration
// back, so no half-made company or company-year is left and a retry with the
// same location and alias works. A business object's refusal counts as a
// failure: its own box has been shown, then the step's message.
// Read next: TemplateTable.h (the category template), business/session/
// boComp2FY.h (the register row), data/schema/Schema.h (the company schema).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/Date.h"
#include "data/parties/PartyTaxTypes.h"
#include "platform/db/Connection.h"

namespace veltrano {
class daCommon;
}

namespace veltrano::wizard {

// Positions in the party's tax-type list (data/parties/PartyTaxTypes.h).
using veltrano::kCstTaxType;
using veltrano::kLstTaxType;
using veltrano::kVatTaxType;

// The title of every box the wizard shows.
inline constexpr const char* kWizardTitle = "VELTRANO New Company Wizard";

// The company's particulars as the settings step takes them; each text is
// written to the parameter record unchanged; the state decides the tax type
// the parties start with, here and in the party master.
struct CompanyParticulars {
    std::string CompanyName, Address1, Address2, City, State, telephone, telex, fax, Email;
    std::string CentExciseReg, EccNo, SalesTaxReg, CSalesTaxreg, SalesTaxAuthNo, Pan, Gir, VATTIN, CSTTIN;
    std::string Range, PostalAddrRange1, PostalAddrRange2, Division, PostalAddrDivision1, PostalAddrDivision2;
    std::string Collectorate, PostalAddrCollectorate1, PostalAddrCollectorate2;
    std::string ServiceTaxAssCdNo, ServiceTaxRegNo, TaxDeductionAcc;
};

// Where a server company database is made. The administrator connection
// names the server (Host, Port) and an administrator role; the product role
// owns the new database and is the one the company-year's string names.
//
// The product role's password is the installation's: productPassword when
// the caller holds it, else the installation's password file, else the
// user's libpq password file (platform/config/ServerPasswordFile.h); with
// none of them the wizard asks it once in a hidden input box and keeps it in
// the installation's file once a sign-in with it worked. A missing role is
// created with that password, sent only as libpq's SCRAM verifier; an
// existing role's password is never changed.
//
// The administrator's password: adminPassword when the caller holds it,
// else libpq's password file; when neither serves, the wizard asks it in a
// hidden input box and holds it in memory for the run, never storing it
// (data/system/ServerAdministration.h gives the messages of a failed
// sign-in).
struct ServerSetup {
    std::string adminConnectionString;
    std::string adminPassword;  // memory only; empty when the password file holds it or it is still to ask
    std::string productRole;
    std::string productPassword;  // memory only; see above
};

struct NewCompanyRequest {
    CompanyParticulars particulars;
    // Position in the company-type list: 0 Proprietory, 1 Partnership,
    // 2 Private Limited, 3 Public Limited, 4 Individual.
    int companyTypeIndex = 0;
    Date from;
    Date to;
    DbKind kind = DbKind::File;
    std::string alias;     // server: with the year code, the database's name
    std::string yearCode;  // "0708"
    // File kind: the new file's full path. Server kind: not used.
    std::string location;
    std::filesystem::path templatesFolder;  // holds the category templates
    std::filesystem::path emptyTemplate;    // file kind: the empty company database
    ServerSetup server;
};

struct CreatedCompany {
    std::string CompanyId;
    std::string FYId;
    std::string Comp2FYId;
    std::string ConnectionString;  // as stored in the company-year: a file's, or a server database's name alone
    std::string DBType;            // "ACC" or "SQL"
    std::string CompanyType;       // "PRO", "PAR", ...
    Date from;                     // the financial year
    Date to;
    // The company's state as the settings step took it, and the tax type (a
    // position in the party's tax-type list) a party of that state starts
    // with: parties elsewhere sell to it under the central tax.
    std::string State;
    int localTaxType = kVatTaxType;
    // The server administrator's password when it was asked while making
    // the company: memory only, for taking the company away again in this
    // run of the wizard.
    std::string adminPassword;
};

// The tax type a party of the company's own state starts with: "VAT",
// unless the company gave a local sales-tax number and no VAT TIN ("LST").
int LocalTaxTypeOf(const CompanyParticulars& particulars);

// "PRO", "PAR", "PRL", "PUL", "IND" for positions 0 to 4; "PRO" otherwise.
std::string CompanyTypeCode(int index);
// The category template's base name for a type code; "Proprietory" for an
// unknown one.
std::string CategoryTemplateName(std::string_view typeCode);
// The server database's name: alias and year code, each trimmed, joined.
std::string ServerDatabaseName(std::string_view alias, std::string_view yearCode);
// True when the alias is one or more ASCII letters and digits alone (after
// trimming blanks): a quote or ";" would break the database's name and the
// connection string that names it.
bool IsPlainAlias(std::string_view alias);
// The year code of two days: "0708" for 2007-08.
std::string YearCodeOf(const Date& from, const Date& to);

// Makes the company. `system` is an open holder on the system database with
// no transaction open. Returns the company's ids and connection string, or
// nothing after a failure, which has been shown and has left nothing behind.
std::optional<CreatedCompany> CreateCompany(const NewCompanyRequest& request,
                                            const std::shared_ptr<daCommon>& system);

// What the wizard says when the product role's password is needed and not
// given: "%1" stands for the role's name.
inline constexpr const char* kNewRolePasswordText =
    "The server role %1 that will own the company databases does not exist yet. Type the password it is to "
    "have. It is kept for this installation in a file only you can read.";
inline constexpr const char* kRepeatPasswordText = "Type the password of the server role %1 again.";
inline constexpr const char* kRolePasswordText =
    "Type the password of the server role %1, which owns the company databases. It is kept for this "
    "installation in a file only you can read.";
inline constexpr const char* kNoRolePasswordText = "A server company cannot be made without the password of the server role %1.";
inline constexpr const char* kRoleRefusedText =
    "The server refused the sign-in of the server role %1 with that password.";
inline constexpr const char* kPasswordsDifferText = "The two passwords differ. Nothing was made.";

// Copies the category template of `typeCode` into CategoryMaster through the
// category object, on the holder's open transaction. False after the first
// row the object refused ("Error in adding records into CategoryMaster."
// shown); a damaged template raises.
bool FillCategories(const std::filesystem::path& templatesFolder, std::string_view typeCode,
                    const std::shared_ptr<daCommon>& company);

// Makes the net profit account NP1 (data/accounts/FixedAccounts.h), into
// which the year-end carries each year's result, with a nil opening, on the
// holder's open transaction. A chart without its sub-category (a category
// template installed before it had one is kept as the user left it) gets
// it first, among the liabilities. False after a refusal, its box shown.
bool CreateNetProfitAccount(const std::shared_ptr<daCommon>& company);

// The category holding the sub-category `sub` of the liabilities, which is
// made first (named `subName`, after the template's last liability) when
// the chart has none; on the holder's open transaction. Nothing after a
// refusal, its box shown.
std::optional<std::string> LiabilitySubCategory(const std::shared_ptr<daCommon>& company, const std::string& sub,
                                                const std::string& subName, bool oneMany);

}  // namespace veltrano::wizard
