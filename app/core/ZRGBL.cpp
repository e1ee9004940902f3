/*
 * Loads and clears the parameters of the open company, lists the companies and years the user may
 * open, and formats a few values for screens. The routines work on the fields of one shared
 * context: the parameters come from gCompanyDb, the lists and admissions from gSystemDb. So the
 * company database has to be open before its parameters are loaded, and the system database before
 * the lists are filled. The lists and the check at opening use the same admission reading, which
 * is made afresh on each call.
 */
#include "app/core/ZRGBL.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "business/security/CompanyAdmission.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/core/daCommon.h"
#include "platform/config/ConfigFolders.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

namespace veltrano {

namespace {

// A date column of Par as a calendar date; a Null or unreadable value is a
// broken row.
Date ParDate(const Recordset& rs, std::string_view column) {
    // A Null and a year, month and day that form no calendar date both end in the throw below,
    // whose text names the column.
    const Value& v = rs.Field(column);
    if (!v.IsNull()) {
        SqlDate d = v.AsDate();
        if (auto date = Date::FromParts(d.year, d.month, d.day)) return *date;
    }
    throw Error(kErrValueRequired, "ZRGBL", "Par." + std::string(column) + " holds no date.");
}

}  // namespace

ZRGBL& Gbl() {
    static ZRGBL context;
    return context;
}

// Leaves gCompanyDb and gDBType alone, because LoadCompanyParameters calls this first and then
// reads from that connection.
void ZRGBL::ClearCompanyParameters() {
    gCompanyName.clear();
    gCompanyNameSpaced.clear();
    gFYFrom = Date();
    gFYTo = Date();
    gYearCode = 0;
    gNextFYDB.clear();
    gMemoCaption.clear();
    gDocSortOn = 0;
    gServicesInvoice = gPServicesInvoice = gFreeDescInvoice = gPFreeDescInvoice = false;
    gAllowSalesWithoutPurchase = false;
    gDNReqd = false;
    gGraceCreditDays = 0;
    gCreditLockOption = 0;
}

void ZRGBL::CloseCompany() {
    ClearCompanyParameters();
    // Closing comes before letting go: the connection is shared, so the reset alone would leave it
    // open for as long as another holder kept it.
    if (gCompanyDb) gCompanyDb->Close();
    gCompanyDb.reset();
    gConnectionString.clear();
    gDBType.clear();
    gComp2FYId.clear();
}

ParLoad ZRGBL::LoadCompanyParameters() {
    ClearCompanyParameters();
    try {
        // Thrown inside the try on purpose of the result: a missing connection also ends as a
        // message and Failed, not as an exception to the caller.
        if (!gCompanyDb) throw Error(kErrProgramFault, "ZRGBL", "No company database is open.");
        Recordset rs = gCompanyDb->OpenRecordset("SELECT * FROM \"Par\" WHERE 1=1", {}, RecordsetType::Snapshot);
        // Missing returns without a message and with the parameters already cleared. With more
        // than one row, the first one read is used.
        if (rs.RecordCount() < 1) return ParLoad::Missing;

        // Read everything into a fresh context first: a row that fails half-way
        // leaves no mixture of this company's and nobody's values.
        ZRGBL loaded;
        const Value& name = rs.Field("name");
        if (name.IsNull()) throw Error(kErrValueRequired, "ZRGBL", "Par.name holds no value.");
        loaded.gCompanyName = name.AsText();
        loaded.gFYFrom = ParDate(rs, "financialyearfrom");
        loaded.gFYTo = ParDate(rs, "financialyearto");
        loaded.gYearCode = FinancialYearCode(FinancialYear{loaded.gFYFrom, loaded.gFYTo});
        loaded.gMemoCaption = rs.Field("MemoCaption").TextOr("");
        loaded.gDocSortOn = static_cast<std::int32_t>(rs.Field("DocSortOn").AsInt());
        loaded.gNextFYDB = rs.Field("NextFYDB").TextOr("");
        loaded.gServicesInvoice = rs.Field("ServicesInvoice").AsBool();
        loaded.gPServicesInvoice = rs.Field("PServicesInvoice").AsBool();
        loaded.gFreeDescInvoice = rs.Field("FreeDescInvoice").AsBool();
        loaded.gPFreeDescInvoice = rs.Field("PFreeDescInvoice").AsBool();
        loaded.gGraceCreditDays = static_cast<int>(rs.Field("GraceCreditDays").AsInt());
        loaded.gCreditLockOption = static_cast<int>(rs.Field("CreditLockOption").AsInt());
        loaded.gAllowSalesWithoutPurchase = rs.Field("AllowSalesWithoutPurchase").AsBool();
        loaded.gDNReqd = rs.Field("DNReqd").AsBool();

        // Nothing is read from the database from here on. A new parameter needs a line in
        // ClearCompanyParameters, in the reading above and in this copy; left out here, it would
        // stay at its cleared value.
        gCompanyName = std::move(loaded.gCompanyName);
        gFYFrom = loaded.gFYFrom;
        gFYTo = loaded.gFYTo;
        gYearCode = loaded.gYearCode;
        gMemoCaption = std::move(loaded.gMemoCaption);
        gDocSortOn = loaded.gDocSortOn;
        gNextFYDB = std::move(loaded.gNextFYDB);
        gServicesInvoice = loaded.gServicesInvoice;
        gPServicesInvoice = loaded.gPServicesInvoice;
        gFreeDescInvoice = loaded.gFreeDescInvoice;
        gPFreeDescInvoice = loaded.gPFreeDescInvoice;
        gGraceCreditDays = loaded.gGraceCreditDays;
        gCreditLockOption = loaded.gCreditLockOption;
        gAllowSalesWithoutPurchase = loaded.gAllowSalesWithoutPurchase;
        gDNReqd = loaded.gDNReqd;
        // Has to follow the copy of the name, as it is built from this context's gCompanyName; the
        // one in loaded has been moved away.
        gCompanyNameSpaced = SpaceOutCompanyName();
        return ParLoad::Loaded;
    } catch (const Error& e) {
        ClearCompanyParameters();
        ShowMessage(std::to_string(e.CauseNumber()) + " " + FailureText(e), Icon::Exclamation);
        return ParLoad::Failed;
    }
}

std::string ZRGBL::FinancialYearPanelText() const {
    // The panel is blank only when both the code and the first day hold the values
    // ClearCompanyParameters gives them.
    if (gYearCode == 0 && gFYFrom == Date()) return {};
    return FormatDate(gFYFrom, "yyyy") + "-" + FormatDate(gFYTo, "yyyy");
}

std::string ZRGBL::FYFromText() const { return FormatDate(gFYFrom, "dd/MM/yyyy"); }
std::string ZRGBL::FYToText() const { return FormatDate(gFYTo, "dd/MM/yyyy"); }

// The open connection's own kind goes before gDBType, which decides only while no company database
// is open; an empty gDBType then gives false.
bool ZRGBL::IsServerKind() const {
    if (gCompanyDb) return gCompanyDb->Kind() == DbKind::Server;
    return EqualsNoCase(gDBType, "SQL");
}

std::string ZRGBL::SpaceOutCompanyName() const { return LetterSpaced(gCompanyName); }

namespace {

// Both the year itself and its link to the company must be active. The key is the link's
// Comp2FYId, the same id the admitted set holds, so the two can be compared directly.
std::vector<ListEntry> ActiveYearsOf(Connection& system, std::string_view companyId) {
    std::vector<ListEntry> list;
    Recordset rs = system.OpenRecordset(
        "SELECT c.\"Comp2FYId\", f.\"FYName\" FROM \"MstFY\" f INNER JOIN \"Comp2FY\" c ON f.\"FYId\" = c.\"FYId\""
        " WHERE f.\"Status\" = ? AND c.\"Status\" = ? AND c.\"CompanyId\" = ? ORDER BY f.\"FYId\"",
        {"A", "A", std::string(companyId)}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext())
        list.push_back({rs.Field("Comp2FYId").TextOr(""), rs.Field("FYName").TextOr("")});
    return list;
}

// Keeps the order of the years. Ids are compared exactly, with case.
std::vector<ListEntry> AdmittedOnly(std::vector<ListEntry> years, const std::set<std::string>& admitted) {
    std::erase_if(years, [&](const ListEntry& year) { return !admitted.contains(year.key); });
    return years;
}

}  // namespace

// Both parts are needed: another user at level 99 is not the administrator here, nor is ADMIN at a
// lower level.
bool ZRGBL::IsAdministrator() const { return EqualsNoCase(gUserId, "ADMIN") && gUserLevel == 99; }

// No set and an empty set are opposites: no set means no restriction, an empty one means that no
// year may be opened. Callers must test for the set before they look into it.
std::optional<std::set<std::string>> ZRGBL::CompanyYearsAdmitted() const {
    if (!gSecurityActive || IsAdministrator()) return std::nullopt;
    if (!gSystemDb) throw Error(kErrClosed, "Veltrano", "Operation is not allowed when the object is closed.");
    auto holder = std::make_shared<daCommon>();
    holder->SetConnection(gSystemDb);
    return AdmittedCompanyYears(holder, gUserId);
}

bool ZRGBL::MayOpenCompanyYear(std::string_view comp2FYId) const {
    const std::optional<std::set<std::string>> admitted = CompanyYearsAdmitted();
    return !admitted || admitted->contains(std::string(comp2FYId));
}

std::vector<ListEntry> ZRGBL::FillCompanyList() const {
    // Read once before the loop, so the whole list is judged by one state of the admissions. When
    // there is a set, each active company costs one more query for its years.
    const std::optional<std::set<std::string>> admitted = CompanyYearsAdmitted();
    std::vector<ListEntry> list;
    Recordset rs = gSystemDb->OpenRecordset(
        "SELECT \"CompanyId\", \"CompanyName\" FROM \"MstComp\" WHERE \"Status\" = ?", {"A"},
        RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        ListEntry company{rs.Field("CompanyID").TextOr(""), rs.Field("CompanyName").TextOr("")};
        // A company is offered only with a year that can be opened.
        if (admitted && AdmittedOnly(ActiveYearsOf(*gSystemDb, company.key), *admitted).empty()) continue;
        list.push_back(std::move(company));
    }
    return list;
}

std::vector<ListEntry> ZRGBL::FillYearList(std::string_view companyId) const {
    const std::optional<std::set<std::string>> admitted = CompanyYearsAdmitted();
    std::vector<ListEntry> years = ActiveYearsOf(*gSystemDb, companyId);
    return admitted ? AdmittedOnly(std::move(years), *admitted) : years;
}

std::string RootPathOf(std::string_view vossysPath) { return DataFolderOfSystemDatabase(vossysPath); }

std::string AppendBackslash(std::string_view path) {
    std::string out(path);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    // An empty or all-blank path becomes "/", so a caller for whom blank means no folder must test
    // before calling. "data  " gives "data/", and "data\" stays as it is.
    if (out.empty() || (out.back() != '/' && out.back() != '\\')) out += '/';
    return out;
}

std::string CutAtNul(std::string_view text) {
    auto nul = text.find('\0');
    return std::string(nul == std::string_view::npos ? text : text.substr(0, nul));
}

std::string DueDateText(const std::optional<Date>& invoiceDate, double days) {
    // Beyond a few centuries no date is meant (and past the calendar's end
    // none exists): no due date rather than a failed field.
    constexpr double kMaxCreditDays = 100000;
    // Written as a negated comparison so that a days value that is not a number is refused too,
    // since any comparison with it is false. The limit also keeps the cast below within the range
    // of its integer type. Negative days pass and count backwards.
    if (!invoiceDate || !(std::fabs(days) <= kMaxCreditDays)) return {};
    // The cast cuts towards zero: 30.9 days count as 30.
    return FormatDate(invoiceDate->DateOnly().AddDays(static_cast<std::int64_t>(days)), kDatePattern);
}

}  // namespace veltrano
