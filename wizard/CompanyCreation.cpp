/*
 * Makes a company in two stages: first a database filled with its parameters, categories and net
 * profit account, then the rows that register it in the system database. CreateCompany drives
 * both. A step that fails throws, or returns false and is turned into a throw, so failures after
 * the opening checks meet in one set of catch clauses and one cleanup path. A MadeDatabase records
 * what was created and removes it unless Keep is reached, which happens after the registration
 * commits. A local copy of ServerSetup travels through the steps and collects the passwords as
 * they become known.
 */
#include "wizard/CompanyCreation.h"
#include "wizard/COMPGBL.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "business/accounts/boCategory.h"
#include "business/company/boPar.h"
#include "business/security/AdministratorRights.h"
#include "business/security/boMstComp.h"
#include "business/session/boComp2FY.h"
#include "business/session/boMstFY.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/accounts/FixedAccounts.h"
#include "data/core/daCommon.h"
#include "data/schema/CompanyFile.h"
#include "data/schema/Schema.h"
#include "data/system/CompanyAddress.h"
#include "data/system/ServerAdministration.h"
#include "data/system/ServerLogin.h"
#include "data/system/SystemDatabase.h"
#include "data/system/SystemDatabaseOpen.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/Dialect.h"
#include "wizard/CompanyRemoval.h"
#include "wizard/SettingsRules.h"
#include "wizard/TemplateTable.h"
#include "wizard/WizardAccounts.h"

namespace veltrano::wizard {

namespace {

constexpr const char* kSource = "Veltrano";

// A business object said no: its own box is shown, then the step's text.
struct Refused {
    // Empty when the person has already been told why or gave up a question; CreateCompany then
    // shows no further box.
    std::string message;
};

// Turns a business object's false into a Refused, so a refused row leaves through the same cleanup
// as a thrown error.
void RequireAdded(bool added, const char* message) {
    if (!added) throw Refused{message};
}

// Pads to two characters, so 7 gives "07" and 12 stays "12"; a longer number is not cut. The
// padding matters because the order columns are text: LiabilitySubCategory sorts them, and "10"
// would come before "9" without it.
std::string TwoDigits(long value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return text;
}

// What this call made and must take away again when it fails.
class MadeDatabase {
public:
    MadeDatabase() = default;
    MadeDatabase(const MadeDatabase&) = delete;
    MadeDatabase& operator=(const MadeDatabase&) = delete;
    // Covers an exit that bypasses the explicit Remove in CreateCompany. After Keep or an earlier
    // Remove both names are empty and this does nothing.
    ~MadeDatabase() { Remove(); }

    void MadeFile(std::filesystem::path file) { file_ = std::move(file); }
    // Takes the administrator's password by value along with the name, because the drop in Remove
    // opens a sign-in of its own and has no way to ask for it.
    void MadeServerDatabase(std::string adminConnectionString, std::string adminPassword, std::string name) {
        adminConnectionString_ = std::move(adminConnectionString);
        adminPassword_ = std::move(adminPassword);
        database_ = std::move(name);
    }
    // Gives up the claim on what was made: with both names cleared, neither Remove nor the
    // destructor touches the file or database again.
    void Keep() {
        file_.clear();
        database_.clear();
    }
    // Runs from the destructor too, so it must not throw; a failed drop is swallowed. Each name is
    // cleared after its attempt, which makes a second call harmless.
    void Remove() noexcept {
        if (!file_.empty()) schema::RemoveDatabaseFile(file_);
        file_.clear();
        if (database_.empty()) return;
        try {
            DropServerDatabase(adminConnectionString_, adminPassword_, database_);
        } catch (...) {
            // Nothing more can be done; the name stays taken until removed by hand.
        }
        database_.clear();
    }

private:
    std::filesystem::path file_;
    std::string adminConnectionString_;
    std::string adminPassword_;
    std::string database_;
};

std::string ServerConnectionString(const DatabaseAddress& server, const std::string& database,
                                   const std::string& role) {
    return veltrano::ServerConnectionString(InstallationServer{server.host, server.port}, database, role);
}

// The product role's password for this creation, and whether it was typed
// now (then it is kept once a sign-in with it worked).
struct RolePassword {
    std::string value;
    bool typed = false;
};

// Replaces the first "%1" only; a text without the mark comes back unchanged.
std::string WithRole(std::string text, const std::string& role) {
    const auto at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, role);
    return text;
}

// Given, kept or found in the user's password file; else asked in the
// hidden input box (twice for a role still to be made). Nothing when the
// person gave none; the refusal has been shown.
std::optional<RolePassword> PasswordOfRole(const ServerSetup& setup, const ServerLogin& login, bool roleExists) {
    // A password that was given or already kept is returned with typed false, so
    // CreateServerDatabase does not store it a second time.
    if (!setup.productPassword.empty()) return RolePassword{setup.productPassword, false};
    // A desk with a role of its own keeps that role's password, and signs in
    // as it where the connection names the desks' role.
    ServerLogin own = login;
    own.role = ServerSignInRole(login.host, login.port, login.role, {});
    if (auto known = KnownServerPassword(own); known && !known->empty()) return RolePassword{*known, false};
    const std::string& role = setup.productRole;
    const InputAnswer first =
        CurrentPrompt().SecretInput(WithRole(roleExists ? kRolePasswordText : kNewRolePasswordText, role), kWizardTitle);
    if (first.cancelled || first.text.empty()) {
        ShowMessage(WithRole(kNoRolePasswordText, role), Icon::Information, kWizardTitle);
        return std::nullopt;
    }
    // A role still to be made would take a mistyped password without complaint, hence the second
    // entry. For an existing role the server itself checks the answer at the trial sign-in.
    if (!roleExists) {
        const InputAnswer again = CurrentPrompt().SecretInput(WithRole(kRepeatPasswordText, role), kWizardTitle);
        if (again.cancelled || again.text != first.text) {
            ShowMessage(kPasswordsDifferText, Icon::Information, kWizardTitle);
            return std::nullopt;
        }
    }
    return RolePassword{first.text, true};
}

// Passed as the question function to the administrator sign-ins. A cancel gives nothing, while an
// empty answer is passed on as an empty string, so the two stay distinct.
std::optional<std::string> AskInWizard(const std::string& question) {
    const InputAnswer answer = CurrentPrompt().SecretInput(question, kWizardTitle);
    if (answer.cancelled) return std::nullopt;
    return answer.text;
}

// Creates the server database, owned by the administrator, builds the
// company schema in it and grants the product role (made first when
// missing, never changed when there) the use of it. Returns the company-year's connection
// string; `server` gets the password the role signed in with and the
// administrator's password when it was asked here.
std::string CreateServerDatabase(const NewCompanyRequest& request, ServerSetup& server, MadeDatabase& made) {
    const std::string name = ServerDatabaseName(request.alias, request.yearCode);
    Connection admin = OpenServerAdministration(server.adminConnectionString, server.adminPassword, AskInWizard);
    // PostgreSQL tells quoted names apart by case, so "Acme0708" and "ACME0708" could exist side
    // by side; comparing in lower case refuses the second. The check comes before anything is
    // recorded in `made`, so a database that was already there is never dropped by the cleanup.
    Recordset existing = admin.Query("SELECT 1 FROM pg_database WHERE lower(datname) = lower(?)", {Value(name)});
    if (!existing.Eof()) {
        throw Error(58, kSource, "The server already holds a database named " + name + ".");
    }
    const bool roleExists = ServerRoleExists(admin, server.productRole);
    const std::string connectionString = ServerConnectionString(AddressOf(server.adminConnectionString), name,
                                                                server.productRole);
    const ServerLogin login = ServerLoginOf(connectionString);
    // Settled before the role or database is created: a cancelled question leaves the server as it
    // was. PasswordOfRole has shown its own box by then, so the Refused thrown next carries no
    // message.
    const std::optional<RolePassword> password = PasswordOfRole(server, login, roleExists);
    if (!password) throw Refused{};
    if (!roleExists) CreateLoginRole(admin, server.productRole, password->value);
    CreateAdministeredDatabase(admin, name, server.productRole);
    // Recorded directly after the creation and before the schema is built, so a failure in any
    // later step drops the half-built database. By now server.adminPassword holds whatever the
    // administrator sign-in above obtained.
    made.MadeServerDatabase(server.adminConnectionString, server.adminPassword, name);
    admin.Close();
    {
        // Built by its owner, the administrator; the desks' role may read and
        // write the books but not change their tables.
        Connection owner = OpenAsAdministrator(server.adminConnectionString, server.adminPassword, name);
        schema::CreateCompanyDatabase(owner);
        GrantCompanyUse(owner, server.productRole);
        owner.Close();
    }

    // Trial sign-in as the product role, with exactly the string the company will be opened with.
    // It proves the password before it is stored or handed on, and an Error here is replaced by
    // the text that names the role.
    Connection company(connectionString);
    company.SetServerPassword(password->value);
    try {
        company.Open();
    } catch (const Error&) {
        throw Refused{WithRole(kRoleRefusedText, server.productRole)};
    }
    // Stored only after the sign-in has worked, so a mistyped password never ends up in the
    // password file and is not picked up by KnownServerPassword on the next try.
    if (password->typed) StoreServerPassword(login, password->value);
    // PostgreSQL refuses to drop a database that still has sessions, so no connection from this
    // step may linger while a later failure could call for the drop.
    company.Close();
    server.productPassword = password->value;
    // Where the company lives is each desk's own to know: the register
    // keeps its name alone.
    return RegisteredServerCompany(name);
}

std::string CreateFileDatabase(const NewCompanyRequest& request, MadeDatabase& made) {
    const std::filesystem::path target{request.location};
    schema::CopyCompanyTemplate(request.emptyTemplate, target);
    // Recorded after the copy has returned: if CopyCompanyTemplate throws, the target is not
    // counted as made here and the cleanup leaves whatever is at that path alone.
    made.MadeFile(target);
    return "Provider=Veltrano.File;Data Source=" + target.string();
}

// Runs on the transaction CreateCompany has opened on the company database. The state is trimmed
// here as it is for CreatedCompany::State, so both hold the same text; the dates are written as
// day/month/year text.
void WriteParameters(const NewCompanyRequest& request, const std::string& typeCode,
                     const std::shared_ptr<daCommon>& company) {
    const CompanyParticulars& p = request.particulars;
    boPar par;
    par.Initial(company);
    par.CompanyName = p.CompanyName;
    par.Address1 = p.Address1;
    par.Address2 = p.Address2;
    par.City = p.City;
    par.State = std::string(TrimBlanks(p.State));
    par.telephone = p.telephone;
    par.telex = p.telex;
    par.fax = p.fax;
    par.Email = p.Email;
    par.CompanyType = typeCode;
    par.Financialyearfrom = FormatDate(request.from, "dd/MM/yyyy");
    par.Financialyearto = FormatDate(request.to, "dd/MM/yyyy");
    par.CentExciseReg = p.CentExciseReg;
    par.EccNo = p.EccNo;
    par.SalesTaxReg = p.SalesTaxReg;
    par.CSalesTaxreg = p.CSalesTaxreg;
    par.SalesTaxAuthNo = p.SalesTaxAuthNo;
    par.Pan = p.Pan;
    par.Gir = p.Gir;
    par.VATTIN = p.VATTIN;
    par.CSTTIN = p.CSTTIN;
    par.Range = p.Range;
    par.PostalAddrRange1 = p.PostalAddrRange1;
    par.PostalAddrRange2 = p.PostalAddrRange2;
    par.Division = p.Division;
    par.PostalAddrDivision1 = p.PostalAddrDivision1;
    par.PostalAddrDivision2 = p.PostalAddrDivision2;
    par.Collectorate = p.Collectorate;
    par.PostalAddrCollectorate1 = p.PostalAddrCollectorate1;
    par.PostalAddrCollectorate2 = p.PostalAddrCollectorate2;
    par.ServiceTaxAssCdNo = p.ServiceTaxAssCdNo;
    par.ServiceTaxRegNo = p.ServiceTaxRegNo;
    par.TaxDeductionAcc = p.TaxDeductionAcc;
    RequireAdded(par.Edit(), "Error in updating records into Parameters.");
}

// Writes company, then year, then the company-year that joins them; the order matters because the
// last row refers to the other two. The caller holds the transaction, so a refusal part way leaves
// nothing committed.
void Register(const NewCompanyRequest& request, const std::shared_ptr<daCommon>& system, CreatedCompany& out) {
    // For a year from 1 April 2007 to 31 March 2008 this is "200708", giving the prefixes
    // "C200708" and "F200708", while FYName becomes "2007-2008".
    const std::string years = FormatDate(request.from, "yyyy") + FormatDate(request.to, "yy");
    auto company = std::make_shared<boMstComp>();
    company->Initial(system);
    company->CompanyName = request.particulars.CompanyName;
    company->Prefix = "C" + years;
    company->Status = "A";
    RequireAdded(company->Add(), "Error in adding records into MSTCompany.");

    auto year = std::make_shared<boMstFY>();
    year->Initial(system);
    year->FYName = FormatDate(request.from, "yyyy") + "-" + FormatDate(request.to, "yyyy");
    year->FYFromDate = request.from;
    year->FYToDate = request.to;
    year->Prefix = "F" + years;
    year->Status = "A";
    RequireAdded(year->Add(), "Error in adding records into MSTFY.");

    boComp2FY companyYear;
    companyYear.Initial(system);
    companyYear.SetCompanyId(company);
    companyYear.SetFYId(year);
    // The stored form: the whole string for a file, but the bare database name for a server
    // company. CompanyConnectionOf turns that name back into a full connection string.
    companyYear.ConnectionString = out.ConnectionString;
    companyYear.Prefix = "CF";
    companyYear.DBType = out.DBType;
    companyYear.Status = "A";
    RequireAdded(companyYear.Add(), "Error in adding records into Company2FY.");
    // Whoever the security switch later governs, the administrator who made
    // the company can work in it without the security manager.
    RequireAdded(GrantAdministratorRights(system, company->CompanyId, companyYear.Comp2FYId),
                 "Error in adding the administrator's rights.");

    // Read only after every row was accepted. CreateCompany needs Comp2FYId to mark the database,
    // and RemoveCompany uses all three ids to find the rows again.
    out.CompanyId = company->CompanyId;
    out.FYId = year->FYId;
    out.Comp2FYId = companyYear.Comp2FYId;
}

}  // namespace

std::string CompanyTypeCode(int index) {
    static const char* const kCodes[] = {"PRO", "PAR", "PRL", "PUL", "IND"};
    // Position 2 gives "PRL"; -1 or 5 falls outside the table and gives "PRO". The bound 5 must
    // follow the length of kCodes.
    return index >= 0 && index < 5 ? kCodes[index] : "PRO";
}

std::string CategoryTemplateName(std::string_view typeCode) {
    if (typeCode == "PAR") return "Partner_ship";
    if (typeCode == "PRL") return "Pvt_Ltd";
    if (typeCode == "PUL") return "Public_Ltd";
    if (typeCode == "IND") return "Individual";
    return "Proprietory";
}

// An alias of " ACME " with the year code "0708" gives "ACME0708". Inner blanks would survive,
// which is why CreateCompany checks the alias with IsPlainAlias first.
std::string ServerDatabaseName(std::string_view alias, std::string_view yearCode) {
    return std::string(TrimBlanks(alias)) + std::string(TrimBlanks(yearCode));
}

bool IsPlainAlias(std::string_view alias) {
    // Trimmed the same way as in ServerDatabaseName, so the text checked is the text used: " ab1 "
    // passes, "a b" and a blank alias do not.
    alias = TrimBlanks(alias);
    if (alias.empty()) return false;
    for (char c : alias) {
        if (!IsAsciiAlnum(c)) return false;
    }
    return true;
}

std::string YearCodeOf(const Date& from, const Date& to) {
    return FormatDate(from, "yy") + FormatDate(to, "yy");
}

bool FillCategories(const std::filesystem::path& templatesFolder, std::string_view typeCode,
                    const std::shared_ptr<daCommon>& company) {
    const TemplateTable table = TemplateTable::Load(templatesFolder / (CategoryTemplateName(typeCode) + ".csv"));
    // One object serves every row, so each pass has to set every field it writes; a field left out
    // would carry the previous row's value into the next record.
    boCategory category;
    category.Initial(company);
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        category.Category = table.Required(row, "CategoryCode");
        category.Categoryname = table.Required(row, "categoryname");
        category.Subcategory = table.Required(row, "subcategorycode");
        category.SubCategoryName = table.Required(row, "subcategoryname");
        const std::string& related = table.Text(row, "relatedcategorycode");
        // An empty related code is written as a single blank, and LiabilitySubCategory writes the
        // same, so rows from either source look alike.
        category.RelatedCategory = related.empty() ? " " : related;
        const std::string& relatedSub = table.Text(row, "relatedsubcategorycode");
        category.RelatedSubCategory = relatedSub.empty() ? " " : relatedSub;
        category.CrDr = static_cast<std::int32_t>(table.Whole(row, "crdr"));
        category.Consolidated = table.Flag(row, "consolidated");
        category.LastAccountNo = static_cast<std::int32_t>(table.Whole(row, "lastaccountno"));
        category.AccountType = static_cast<std::int32_t>(table.Whole(row, "accounttype"));
        category.OneMany = table.Flag(row, "onemany");
        category.CategoryOrder = TwoDigits(table.Whole(row, "CategoryOrder"));
        category.SubCategoryOrder = TwoDigits(table.Whole(row, "SubCategoryOrder"));
        category.Schedule.clear();
        if (!category.Add()) {
            ShowMessage("Error in adding records into CategoryMaster.", Icon::Information, kWizardTitle);
            // Rows added before the refused one stay in the open transaction; it is the caller's
            // rollback that takes them away.
            return false;
        }
    }
    return true;
}

std::optional<std::string> LiabilitySubCategory(const std::shared_ptr<daCommon>& company, const std::string& sub,
                                                const std::string& subName, bool oneMany) {
    Connection& db = *company->Connection();
    std::string category = fixed::kNetProfitCategory;
    Recordset placed = db.Query("SELECT \"Categorycode\" FROM \"CategoryMaster\" WHERE \"Subcategorycode\" = ?",
                                {Value(sub)});
    // The search goes by sub-category code alone, so a chart that keeps it under another category
    // gets that category back, and the account is placed where the chart already has it.
    if (!placed.Eof()) return placed.Field(0).TextOr(category);
    // Beside the template's own liabilities, after their last sub-category.
    Recordset liabilities = db.Query(
        "SELECT \"Categoryname\", \"CategoryOrder\", \"SubCategoryOrder\" FROM \"CategoryMaster\""
        " WHERE \"Categorycode\" = ? ORDER BY \"SubCategoryOrder\" DESC",
        {Value(category)});
    boCategory row;
    row.Initial(company);
    row.Category = category;
    row.Categoryname = liabilities.Eof() ? fixed::kNetProfitCategoryName
                                         : liabilities.Field(0).TextOr(fixed::kNetProfitCategoryName);
    row.Subcategory = sub;
    row.SubCategoryName = subName;
    row.RelatedCategory = " ";
    row.RelatedSubCategory = " ";
    row.CrDr = 0;
    row.Consolidated = false;
    row.LastAccountNo = 0;
    row.AccountType = 2;  // a normal account
    row.OneMany = oneMany;
    long after = 0;
    if (!liabilities.Eof()) {
        row.CategoryOrder = liabilities.Field(1).TextOr("01");
        // The order column is text and may not be a number; the new sub-category then counts as
        // the first instead of failing the whole creation.
        try {
            after = static_cast<long>(Val(liabilities.Field(2).TextOr("0")));
        } catch (const Error&) {
            after = 0;
        }
    } else {
        row.CategoryOrder = "01";
    }
    // A last order of "07" gives "08". The clamp keeps the result within "01" to "99": after "99"
    // the new row is "99" as well, and with no liabilities it is "01".
    row.SubCategoryOrder = TwoDigits(std::clamp(after, 0L, 98L) + 1);
    row.Schedule.clear();
    if (!row.Add()) {
        ShowMessage("Error in adding records into CategoryMaster.", Icon::Information, kWizardTitle);
        return std::nullopt;
    }
    return category;
}

bool CreateNetProfitAccount(const std::shared_ptr<daCommon>& company) {
    const std::optional<std::string> category =
        LiabilitySubCategory(company, fixed::kNetProfitSubCategory, fixed::kNetProfitSubCategoryName, true);
    // The refusal's box has been shown by LiabilitySubCategory, so false is passed up without
    // another.
    if (!category) return false;
    return CreateNewAccount(company, {*category, fixed::kNetProfitSubCategory, fixed::kNetProfitTitle, 0, true})
        .has_value();
}

int LocalTaxTypeOf(const CompanyParticulars& p) {
    return LocalTaxType(p.VATTIN, p.SalesTaxReg);
}

// A file company's string is complete as stored. For a server company only the database name is
// taken from it; host and port come from the administrator's connection and the role from the
// setup, so the same register entry works with whichever address this desk uses.
std::string CompanyConnectionOf(const CreatedCompany& company, const ServerSetup& server) {
    const DatabaseAddress at = AddressOf(company.ConnectionString);
    if (at.kind == DbKind::File) return company.ConnectionString;
    return ServerConnectionString(AddressOf(server.adminConnectionString), at.database, server.productRole);
}

std::shared_ptr<daCommon> OpenCompanyHolder(const CreatedCompany& company, const ServerSetup& server) {
    const std::string connectionString = CompanyConnectionOf(company, server);
    auto connection = std::make_shared<Connection>(connectionString);
    if (connection->Kind() == DbKind::Server) {
        // The password collected during creation wins; without one, as when the caller's setup
        // carries none, the installation's is used. Either must be set before OpenConnection signs
        // in.
        if (server.productPassword.empty()) {
            UseInstallationPassword(*connection);
        } else {
            connection->SetServerPassword(server.productPassword);
        }
    }
    auto holder = std::make_shared<daCommon>();
    holder->SetConnectionString(connectionString);
    holder->SetConnection(connection);
    holder->OpenConnection();
    return holder;
}

std::optional<CreatedCompany> CreateCompany(const NewCompanyRequest& request,
                                            const std::shared_ptr<daCommon>& system) {
    CreatedCompany out;
    out.CompanyType = CompanyTypeCode(request.companyTypeIndex);
    out.DBType = std::string(KindCode(request.kind));
    out.from = request.from;
    out.to = request.to;
    out.State = std::string(TrimBlanks(request.particulars.State));
    out.localTaxType = LocalTaxTypeOf(request.particulars);
    // Both checks return before anything has been made, so there is nothing to undo. A year that
    // begins and ends on the same day passes.
    if (request.to < request.from) {
        ShowMessage(kYearReversedText, Icon::Information, kWizardTitle);
        return std::nullopt;
    }
    if (request.kind == DbKind::Server && !IsPlainAlias(request.alias)) {
        ShowMessage("The alias of a server company may hold letters and digits only.", Icon::Information, kWizardTitle);
        return std::nullopt;
    }
    MadeDatabase made;
    // An empty holder to start with, so the cleanup below can ask it about a transaction even when
    // the database was never made or opened. It stands outside the try for the same reason, as
    // does `made`.
    auto company = std::make_shared<daCommon>();
    // A copy, because the request is constant while the steps fill in passwords. The later
    // administrator sign-ins reuse them, which spares the person a repeated question.
    ServerSetup server = request.server;
    try {
        out.ConnectionString = request.kind == DbKind::Server ? CreateServerDatabase(request, server, made)
                                                              : CreateFileDatabase(request, made);
        out.adminPassword = server.adminPassword;
        company = OpenCompanyHolder(out, server);
        company->BeginTrans();
        WriteParameters(request, out.CompanyType, company);
        if (!FillCategories(request.templatesFolder, out.CompanyType, company)) throw Refused{};
        if (!CreateNetProfitAccount(company)) throw Refused{};
        // Committed and closed before the registration starts, so the register never names a
        // company whose books are unfinished. From here a rollback no longer undoes the books;
        // only removing the whole database does.
        company->CommitTrans();
        company->CloseConnection();

        // The desks' role reads the admissions and rights of a server's
        // system database; the company is registered as its administrator.
        std::shared_ptr<daCommon> registry = system;
        if (system->Connection() && system->Connection()->Kind() == DbKind::Server) {
            // A separate holder, so the caller's `system` stays open under its own role and is not
            // switched to the administrator.
            registry = std::make_shared<daCommon>();
            registry->SetConnection(OpenSystemDatabaseAsAdministrator(
                system->Connection()->ConnectionString(), AddressOf(server.adminConnectionString).user,
                server.adminPassword, AskInWizard));
            // Copied again after this second sign-in, so the result carries the password as it now
            // stands for RemoveCompany.
            out.adminPassword = server.adminPassword;
        }
        registry->BeginTrans();
        Register(request, registry, out);
        // Comes after Register because Comp2FYId does not exist earlier. If it throws, the
        // registration is still uncommitted and the database is dropped, so neither is left
        // pointing at the other.
        if (request.kind == DbKind::Server) {
            // The register's row now names the company-year: the database
            // keeps it as its own, before the row is committed.
            Connection owner = OpenAsAdministrator(server.adminConnectionString, server.adminPassword,
                                                   AddressOf(out.ConnectionString).database);
            KeepCompanyYear(owner, out.Comp2FYId);
            owner.Close();
        }
        registry->CommitTrans();
        if (registry != system) registry->Connection()->Close();
        // Must follow the commit: called earlier, a failed commit would leave a database that no
        // register row names.
        made.Keep();
        return out;
    } catch (const Refused& refused) {
        if (!refused.message.empty()) ShowMessage(refused.message, Icon::Information, kWizardTitle);
    } catch (const Error& e) {
        ShowMessage(e.Description(), Icon::Information, kWizardTitle);
    } catch (const std::exception& e) {
        ShowMessage(e.what(), Icon::Information, kWizardTitle);
    }
    if (system->InTransaction()) system->RollbackTrans();
    if (company->InTransaction()) company->RollbackTrans();
    // Must come before Remove: an open session would make PostgreSQL refuse the drop, and the
    // error would be swallowed there.
    company->CloseConnection();
    made.Remove();
    return std::nullopt;
}

}  // namespace veltrano::wizard
