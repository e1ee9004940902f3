#include "app/parties/PartyRules.h"

#include <cmath>
#include <variant>
#include <vector>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL_Records.h"
#include "app/core/ZRTRANS.h"
#include "app/parties/PartyDeletion.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daCommon.h"
#include "data/core/daWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

// Credit days as the account stores them: the nearest whole number, halves to
// the even neighbour; beyond a 16-bit count it is an overflow, not a wrap.
std::int64_t WholeCreditDays(double days) {
    const double whole = std::nearbyint(days);
    if (!(whole >= -32768 && whole <= 32767)) throw Error(kErrOverflow, kProductTitle, kOverflowDescription);
    return static_cast<std::int64_t>(whole);
}

int WholeLockLevel(double level) { return static_cast<int>(std::floor(level)); }

void CreateAccountFor(const ZRGBL& g, PartyEntry& entry) {
    const AccountCategory where = AccountCategoryOf(entry.party.PartyType);
    const daParty& p = entry.party;
    const std::string code = CreateAccount(g, where.category, where.subCategory, p.PartyName, entry.creditLimit,
                                           WholeCreditDays(entry.creditDays));
    entry.party.accountcode = code;
    CustomerRecord record;
    record.accountCode = code;
    record.address1 = p.address1;
    record.address2 = p.address2;
    record.address3 = p.address3;
    record.address4 = CustomerAddress4(entry);
    record.telephone = p.telephone;
    record.fax = p.fax;
    record.residenceTel = p.ContactPhone;
    record.mobile = p.ContactMobile;
    record.contactPerson = p.contactperson;
    record.pan = p.pan;
    record.customerSegment = p.IndustrySegment;
    record.region = p.Region;
    record.group = p.GroupCompany;
    record.city = p.City;
    record.salesTaxReg = p.STNo;
    record.cstNo = p.CSTNo;
    CreateCustomerRecord(g, record);
}

// No tax type chosen is stored as Null, which the row's integer cannot hold.
void StoreTaxType(Connection& db, const PartyEntry& entry) {
    if (entry.taxTypeId) return;
    ExecuteOneRow(db, "UPDATE \"PartyMaster\" SET \"TaxTypeId\" = NULL WHERE \"PartyCode\" = ?",
                  {entry.party.PartyCode});
}

// Writes the credit terms to the linked account when the user may: a level
// below the account's stored lock level leaves the account as it is.
void WriteCreditTerms(const ZRGBL& g, Connection& db, const PartyEntry& entry) {
    const std::string code(TrimBlanks(entry.party.accountcode));
    if (code.empty()) return;
    const std::string sql = "SELECT \"CreditLockLevel\", \"ChangeCount\" FROM \"AccountMaster\""
                            " WHERE \"Accountcode\" = ?" + std::string(Dialect(db).ForUpdate());
    Recordset rs = db.Query(sql, {code});
    if (rs.Eof()) return;
    const double lockLevel = rs.Field(0).DoubleOr(0);
    const std::int64_t accountCount = rs.Field(1).AsInt();
    rs.Close();
    if (g.gUserLevel < WholeLockLevel(lockLevel)) return;
    // Steps the account's counter so a ledger account screen showing the old
    // terms cannot write them back over these.
    StepChangeCount(db, "AccountMaster", {{"Accountcode", Value(code)}}, accountCount);
    ExecuteOneRow(db,
                  "UPDATE \"AccountMaster\" SET \"CreditLimit\" = ?, \"CreditDays\" = ?, \"CreditLock\" = ?"
                  " WHERE \"Accountcode\" = ?",
                  {entry.creditLimit, WholeCreditDays(entry.creditDays), entry.creditLock, code});
}

void ReportFailure(const Error& e) {
    if (auto text = ConflictText(e, kPartyCodePresent)) {
        ShowMessage(*text, Icon::Information);
    } else {
        ShowMessage(std::to_string(e.Number()) + " " + FailureText(e), Icon::None);
    }
}

}  // namespace

AccountCategory AccountCategoryOf(std::string_view partyType) {
    if (partyType == "BY") return {"AS", "SD"};
    if (partyType == "SP" || partyType == "MF" || partyType == "IM") return {"LB", "SC"};
    if (partyType == "TR") return {"LB", "TR"};
    return {};
}

std::string CustomerAddress4(const PartyEntry& entry) {
    return entry.cityName + " " + entry.party.Pincode + " " + entry.stateName;
}

std::optional<StoredParty> ReadPartyForDisplay(const ZRGBL& g, std::string_view partyCode) {
    Connection& db = CompanyDbOf(g);
    Recordset rs = db.Query(
        "SELECT \"PartyMaster\".\"PartyCode\", \"AccountMaster\".\"Accounttitle\","
        " \"AccountMaster\".\"CreditLimit\", \"AccountMaster\".\"CreditDays\", \"AccountMaster\".\"CreditLock\","
        " \"AccountMaster\".\"CreditLockLevel\", \"PartyMaster\".\"TaxTypeId\","
        " \"TM\".\"PartyName\" AS \"TransporterName\", \"BM\".\"PartyName\" AS \"BankName\","
        " \"BR\".\"PartyName\" AS \"BrokerName\", \"SM\".\"PartyName\" AS \"SalesManName\""
        " FROM \"PartyMaster\""
        " LEFT JOIN \"AccountMaster\" ON \"PartyMaster\".\"AccountCode\" = \"AccountMaster\".\"Accountcode\""
        " LEFT JOIN \"PartyMaster\" \"BM\" ON \"PartyMaster\".\"Bank\" = \"BM\".\"PartyCode\""
        " LEFT JOIN \"PartyMaster\" \"TM\" ON \"PartyMaster\".\"Transporter\" = \"TM\".\"PartyCode\""
        " LEFT JOIN \"PartyMaster\" \"BR\" ON \"PartyMaster\".\"BrokerCode\" = \"BR\".\"PartyCode\""
        " LEFT JOIN \"PartyMaster\" \"SM\" ON \"PartyMaster\".\"SalesManCode\" = \"SM\".\"PartyCode\""
        " WHERE \"PartyMaster\".\"PartyCode\" = ?",
        {std::string(partyCode)});
    if (rs.Eof()) return std::nullopt;
    StoredParty out;
    out.accountTitle = rs.Field("Accounttitle").TextOr("");
    out.creditLimit = rs.Field("CreditLimit").DoubleOr(0);
    out.creditDays = rs.Field("CreditDays").DoubleOr(0);
    out.creditLock = rs.Field("CreditLock").BoolOr(false);
    out.creditLockLevel = WholeLockLevel(rs.Field("CreditLockLevel").DoubleOr(0));
    if (!rs.Field("TaxTypeId").IsNull()) out.taxTypeId = static_cast<std::int32_t>(rs.Field("TaxTypeId").AsInt());
    out.transporterName = rs.Field("TransporterName").TextOr("");
    out.bankName = rs.Field("BankName").TextOr("");
    out.brokerName = rs.Field("BrokerName").TextOr("");
    out.salesManName = rs.Field("SalesManName").TextOr("");
    rs.Close();
    out.party.PartyCode = std::string(partyCode);
    ReadRecord(CompanyHolder(g).get(), out.party);
    for (const auto& column : daParty::Columns()) {
        const auto* text = std::get_if<std::string daParty::*>(&column.property);
        if (column.type != ColumnType::Text || !text) continue;
        if (std::string& value = out.party.*(*text); value == " ") value.clear();
    }
    return out;
}

std::optional<std::string> UnlistedValueRefusal(std::string_view caption, std::string_view typed,
                                                const std::vector<std::string>& listed, bool addable) {
    if (typed.empty()) return std::nullopt;
    for (const std::string& entry : listed)
        if (entry == typed) return std::nullopt;
    return std::string(caption) + " \"" + std::string(typed) + "\" is not in the list. Choose a " +
           std::string(caption) + " from the list" +
           (addable ? ", or add it to the list with the + button beside the box." : ".");
}

std::optional<std::string> CreditLockLabel(const StoredParty& stored) {
    if (!stored.creditLock) return std::nullopt;
    return "(Level " + std::to_string(stored.creditLockLevel) + " user can unlock)";
}

bool MayChangeCreditTerms(const ZRGBL& g, const StoredParty& stored) {
    return g.gUserLevel >= stored.creditLockLevel;
}

namespace {

// Runs `write` in one transaction on the company database and writes the
// EventLog row after it; any failure rolls it all back and puts the entry's
// account code back as it was. The add save shows the failure itself; the
// modify save leaves it to the command bar's report.
template <typename Write>
bool SaveParty(const ZRGBL& g, PartyEntry& entry, const char* operation, const char* remark, bool show,
               Write&& write) {
    Connection& db = CompanyDbOf(g);
    const std::string accountBefore = entry.party.accountcode;
    try {
        TransactionGuard guard(db);
        auto holder = CompanyHolder(g);
        write(db, *holder);
        StoreTaxType(db, entry);
        ZRTRANS::WriteEventLog(g, kPartyProgramId, entry.party.PartyCode, "0", operation, "", remark);
        guard.Commit();
        return true;
    } catch (const Error& e) {
        entry.party.accountcode = accountBefore;
        if (!show) throw;
        ReportFailure(e);
        return false;
    }
}

}  // namespace

bool AddParty(const ZRGBL& g, const PartyNumbering& numbering, PartyEntry& entry) {
    return SaveParty(g, entry, "A", ZRTRANS::kRecordAdded, true, [&](Connection&, daCommon& holder) {
        entry.party.PartyCode = NextPartyCode(holder, numbering, entry.party.PartyType, entry.party.PartyName,
                                              entry.party.PartyCode);
        if (entry.addAccount) CreateAccountFor(g, entry);
        entry.party.TaxTypeId = entry.taxTypeId.value_or(0);
        InsertRowAsGiven(&holder, entry.party);
    });
}

bool ModifyParty(const ZRGBL& g, PartyEntry& entry) {
    return SaveParty(g, entry, "M", ZRTRANS::kRecordModified, false, [&](Connection& db, daCommon& holder) {
        // First, so that the row stays locked for the rest of the save.
        if (!StepChangeCount(db, daParty::kTable, {{"PartyCode", Value(entry.party.PartyCode)}},
                             entry.displayedChangeCount)) {
            throw Error(kErrNoCurrentRow, kProductTitle, "No current record.");
        }
        daParty stored;
        stored.PartyCode = entry.party.PartyCode;
        ReadRecord(&holder, stored);
        WriteCreditTerms(g, db, entry);
        if (entry.addAccount) CreateAccountFor(g, entry);
        daParty changed = entry.party;
        changed.PartyType = stored.PartyType;  // the type is fixed when the party is added
        changed.TaxTypeId = entry.taxTypeId.value_or(0);
        UpdateRow(&holder, daParty::kTable, changed);
    });
}

}  // namespace veltrano

namespace veltrano {

std::string ContactSummary(const ContactTexts& t) {
    std::string out = "Phone: " + t.phone + ";  Fax: " + t.fax + ";  Resi/Direct: " + t.contactPhone + "\r\n";
    out += "Mobile: " + t.mobile + ";  email: " + t.email + "\r\n";
    out += "LST: " + t.lstNo + ";  CST: " + t.cstNo + "\r\n";
    const std::string ecc(TrimBlanks(t.eccNo));
    const std::string reg(TrimBlanks(t.ceRegNo));
    if (!ecc.empty()) out += "ECC No.: " + ecc + ";";
    else if (!reg.empty()) out += "CE Reg No.: " + reg + ";";
    return out;
}

}  // namespace veltrano
