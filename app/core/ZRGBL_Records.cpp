/*
 * Looks up and creates party, customer and account rows in the open company database. The lookups
 * answer a missing row in different ways: the address functions return a fixed sentence in place
 * of the address, and the balance function shows a message and returns 0. Creating an account
 * draws its code from the account counter first, since the code goes into the row, and then
 * inserts the row. The customer record is a separate insert, keyed by the account code its caller
 * supplies.
 */
#include "app/core/ZRGBL_Records.h"

#include "app/core/CompanyDbAccess.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/accounts/AccountCounter.h"
#include "data/accounts/daAccount.h"
#include "data/core/daWriter.h"
#include "data/parties/daCustomer.h"

namespace veltrano {

namespace {

// Empty parts are kept, so the number of separators depends only on the number of parts: "A", ""
// and "B" give "A, , B".
std::string Joined(std::initializer_list<std::string> parts) {
    std::string text;
    bool first = true;
    for (const auto& part : parts) {
        // A flag is used because the text so far may still be empty after the first part: "" and
        // "B" must give ", B".
        if (!first) text += ", ";
        text += part;
        first = false;
    }
    return text;
}

}  // namespace

// An id outside 0 to 2 gives an empty text, the same as GetPartyDetails stores for a null id, so
// taxType alone does not tell the two apart.
std::string TaxTypeText(std::int64_t taxTypeId) {
    switch (taxTypeId) {
        case 0: return "CST";
        case 1: return "LST";
        case 2: return "VAT";
        default: return "";
    }
}

std::string GetPartyDetails(const ZRGBL& g, std::string_view partyCode, PartyDetails& details) {
    // City and State hold attribute numbers, and the bank, transporter, broker and salesman are
    // themselves parties, so PartyMaster is joined to itself four times. All are left joins: a
    // party that lacks one of them is still found, with that name blank.
    Recordset rs = CompanyDbOf(g).OpenRecordset(
        R"(SELECT p."Address1", p."Address2", p."Address3", p."ECCNo", p."PaymentTerms", p."Delivery",
                  p."StandardDiscount", p."Remarks", p."TaxTypeId",
                  ci."AttributeValue" AS "City", st."AttributeValue" AS "State",
                  p."Bank", b."PartyName" AS "BankName", p."Transporter", t."PartyName" AS "TransporterName",
                  p."BrokerCode", br."PartyName" AS "BrokerName", p."SalesManCode", sm."PartyName" AS "SalesManName"
             FROM "PartyMaster" p
             LEFT JOIN "AttributeDtls" ci ON p."City" = ci."AttributeNo"
             LEFT JOIN "AttributeDtls" st ON p."State" = st."AttributeNo"
             LEFT JOIN "PartyMaster" b ON p."Bank" = b."PartyCode"
             LEFT JOIN "PartyMaster" t ON p."Transporter" = t."PartyCode"
             LEFT JOIN "PartyMaster" br ON p."BrokerCode" = br."PartyCode"
             LEFT JOIN "PartyMaster" sm ON p."SalesManCode" = sm."PartyCode"
            WHERE p."PartyCode" = ?)",
        {Value(partyCode)}, RecordsetType::Snapshot);
    // The sentence returned here stands where the address would, so a caller sees that the party
    // is missing only by comparing the text.
    if (rs.Eof()) {
        details.eccNo.clear();
        details.bankCode.clear();
        details.bankName.clear();
        details.transporterCode.clear();
        details.transporterName.clear();
        details.paymentTerms.clear();
        details.delivery.clear();
        details.standardDiscount = 0;
        return "Party does not exist";
    }
    auto text = [&](const char* field) { return rs[field].TextOr(""); };
    details.eccNo = text("ECCNo");
    details.bankCode = text("Bank");
    details.bankName = text("BankName");
    details.transporterCode = text("Transporter");
    details.transporterName = text("TransporterName");
    details.paymentTerms = text("PaymentTerms");
    details.delivery = text("Delivery");
    details.standardDiscount = rs["StandardDiscount"].DoubleOr(0.0);
    details.brokerCode = text("BrokerCode");
    details.brokerName = text("BrokerName");
    details.salesManCode = text("SalesManCode");
    details.salesManName = text("SalesManName");
    details.remarks = text("Remarks");
    // Null is tested apart because 0 is a real id: a null counted as 0 would read "CST".
    details.taxType = rs["TaxTypeId"].IsNull() ? "" : TaxTypeText(rs["TaxTypeId"].AsInt());
    return Joined({text("Address1"), text("Address2"), text("Address3"), text("City"), text("State")});
}

// Reads CustomerMaster by account code, whereas GetPartyDetails reads PartyMaster by party code.
// Blank address lines leave their separators in the result.
std::string GetCustomerAddress(const ZRGBL& g, std::string_view accountCode) {
    Recordset rs = CompanyDbOf(g).OpenRecordset(
        R"(SELECT "address1", "address2", "address3", "address4" FROM "CustomerMaster" WHERE "accountcode" = ?)",
        {Value(accountCode)}, RecordsetType::Snapshot);
    if (rs.Eof()) return "Account doesn't exist";
    return Joined({rs["address1"].TextOr(""), rs["address2"].TextOr(""), rs["address3"].TextOr(""),
                   rs["address4"].TextOr("")});
}

// `peek` stands second here but last in the ledger function. The two codes have the same type, so
// swapping them would still compile.
std::string GetNewAccountCode(const ZRGBL& g, bool peek, std::string_view categoryCode,
                              std::string_view subCategoryCode) {
    return ledger::GetNewAccountCode(CompanyDbOf(g), categoryCode, subCategoryCode, peek);
}

// Draws the code with peek off, fills a record, limits the insert to the columns a new account
// sets, and returns the code. An empty code raises the error before any account row is inserted.
std::string CreateAccount(const ZRGBL& g, std::string_view categoryCode, std::string_view subCategoryCode,
                          std::string_view title, double creditLimit, std::int64_t creditDays) {
    std::string code = GetNewAccountCode(g, false, categoryCode, subCategoryCode);
    if (code.empty()) {
        throw Error(kErrCannotProceed, "Veltrano",
                    "No account code can be drawn: category " + std::string(categoryCode) + " and sub-category " +
                        std::string(subCategoryCode) + " do not exist.");
    }
    daAccount account;
    account.Categorycode = std::string(categoryCode);
    account.Subcategorycode = std::string(subCategoryCode);
    account.accountcode = code;
    account.Accounttitle = std::string(title);
    // True is the credit side: MasterOpeningBalance counts an amount with Obcrdr true as positive.
    // BuildLedgerTables likewise stores a nil balance as credit.
    account.Obcrdr = true;
    account.Cbcrdr = true;
    account.InterestCrDr = true;
    account.TDSCrDr = true;
    // The new account is mapped to itself, which is one more reason the code must be drawn before
    // the record is filled.
    account.AccountMap = code;
    // Half a paisa rounds away from zero, so 0.125 is stored as 0.13.
    account.CreditLimit = RoundPaiseHalfAway(creditLimit);
    account.CreditDays = ToInt32(static_cast<double>(creditDays));
    account.CreditLock = true;
    account.CreditLockLevel = 1;
    // A new account sets these columns alone; the rest (the machine, the
    // trial-balance opening, the interest rate, ...) keep the table's
    // defaults, as an account made any other way would.
    static constexpr std::string_view kSet[] = {
        "Categorycode", "Subcategorycode", "Accountcode", "Accounttitle", "Description",  "Openingbal",
        "Obcrdr",       "Closingbal",      "Cbcrdr",      "Depreciation", "Closed",       "Turnovercr",
        "Turnoverdr",   "Interest",        "InterestCrDr", "TDS",         "TDSCrDr",      "AccountMap",
        "CreditLimit",  "CreditDays",      "CreditLock",  "CreditLockLevel"};
    // A cell whose column is not in kSet is switched to the table's default, whatever the record
    // holds. A field newly assigned above therefore needs its column in kSet too, or its value is
    // not inserted.
    auto cells = writer_detail::Cells(account);
    for (WriteCell& cell : cells) {
        bool listed = false;
        // Compared without regard to case, since spellings differ: the record's field is
        // accountcode, the list has Accountcode.
        for (std::string_view name : kSet) listed = listed || EqualsNoCase(cell.column, name);
        if (!listed) cell.insert = InsertRule::Default;
    }
    writer_detail::InsertRow(CompanyHolder(g).get(), daAccount::kTable, cells);
    return code;
}

// Copies the caller's texts field by field without checking that the account exists. A field of
// the row not assigned here keeps the initial value daCustomer gives it.
void CreateCustomerRecord(const ZRGBL& g, const CustomerRecord& r) {
    daCustomer row;
    row.accountcode = r.accountCode;
    row.address1 = r.address1;
    row.address2 = r.address2;
    row.address3 = r.address3;
    row.address4 = r.address4;
    row.telephone = r.telephone;
    row.fax = r.fax;
    row.residencetel = r.residenceTel;
    row.mobile = r.mobile;
    row.contactperson = r.contactPerson;
    row.pan = r.pan;
    row.CustomerSegment = r.customerSegment;
    row.Region = r.region;
    row.Group = r.group;
    row.City = r.city;
    row.SalesTaxReg = r.salesTaxReg;
    row.CSTNo = r.cstNo;
    // Fixed text, not taken from the caller's record.
    row.DiscountOthers = "0";
    // The party master's record keeps empty texts empty.
    InsertRowAsGiven(CompanyHolder(g).get(), row);
}

double GetClosingBalance(const ZRGBL& g, std::string_view accountCode) {
    Value balance = CompanyDbOf(g).Scalar(R"(SELECT "Closingbal" FROM "AccountMaster" WHERE "Accountcode" = ?)",
                                          {Value(accountCode)});
    // Null can mean no such account or an account whose Closingbal is null. The second query, run
    // only in this case, tells them apart: SELECT 1 cannot yield null for a row that exists. A
    // null balance of an existing account returns 0 without a message.
    if (balance.IsNull()) {
        bool exists = !CompanyDbOf(g)
                           .Scalar(R"(SELECT 1 FROM "AccountMaster" WHERE "Accountcode" = ?)", {Value(accountCode)})
                           .IsNull();
        if (!exists) {
            ShowMessage("Account Code does not exist", Icon::Critical);
            return 0.0;
        }
    }
    return balance.DoubleOr(0.0);
}

// Name and type must both match, so the same name held under another party type does not count.
bool PartyNameExists(const ZRGBL& g, std::string_view partyName, std::string_view partyType) {
    return !CompanyDbOf(g)
                .Scalar(R"(SELECT 1 FROM "PartyMaster" WHERE "PartyName" = ? AND "PartyType" = ?)",
                        {Value(partyName), Value(partyType)})
                .IsNull();
}

}  // namespace veltrano
