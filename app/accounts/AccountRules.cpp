/*
 * Adds, modifies and deletes one ledger account, each inside its own transaction, and converts
 * between database rows and the structs the screen edits. A load hands out the row's change
 * counter; a later modify or delete passes it back, and stepping it comes before the other writes.
 * Opening and closing balances go through the ledger routine so that they move together. The
 * account type decides which particulars are written, and their save functions open no transaction
 * of their own but run in the caller's. The event log row is written just before the commit, so it
 * stands or falls with the change.
 */
#include "app/accounts/AccountRules.h"

#include <cmath>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL_Records.h"
#include "app/core/ZRTRANS.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/accounts/LedgerPosting.h"
#include "data/accounts/daAccount.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daWriter.h"
#include "data/parties/daCustomer.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

// The account as the screen addresses it: its code under the chosen node.
std::vector<ColumnValue> AccountKey(const AccountNode& node, std::string_view code) {
    // All three columns must match, so an account filed under another sub-category counts as
    // missing even when its code exists.
    return {{"Categorycode", Value(node.categoryCode)},
            {"Subcategorycode", Value(node.subCategoryCode)},
            {"Accountcode", Value(code)}};
}

// The account's descriptive columns from the screen; balances are the
// balance routine's.
void WriteAccountDetails(Connection& db, const AccountNode& node, const AccountFields& f) {
    // An empty map is stored as the account's own code: account 1001 without a map gets AccountMap
    // 1001. CreditLockLevel is not in the list and keeps its stored value.
    ExecuteOneRow(db,
                  "UPDATE \"AccountMaster\" SET \"Accounttitle\" = ?, \"Description\" = ?, \"Depreciation\" = ?, "
                  "\"Closed\" = ?, \"AccountMap\" = ?, \"CreditLimit\" = ?, \"CreditDays\" = ?, \"CreditLock\" = ? "
                  "WHERE \"Categorycode\" = ? AND \"Subcategorycode\" = ? AND \"Accountcode\" = ?",
                  {f.title, f.description, RoundPaiseHalfAway(f.depreciation), f.closed,
                   f.map.empty() ? f.code : f.map, RoundPaiseHalfAway(f.creditLimit),
                   static_cast<long>(f.creditDays), f.creditLock, node.categoryCode, node.subCategoryCode, f.code});
}

std::string Text(const Recordset& rs, std::string_view column) { return rs[column].TextOr(""); }

// Formats with four decimals, then strips zeros and a bare point: 12.5 goes from 12.5000 to 12.5,
// and 12 from 12.0000 over "12." to 12. The point stops the stripping, so 100 keeps its own zeros.
std::string RateText(double rate) {
    std::string t = FormatNumber(rate, "0.0000");
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t.empty() || t == "-" ? "0" : t;
}

}  // namespace

// Saving and deleting share this test, so the types that are given a CustomerMaster row are also
// the ones whose row is removed with the account.
bool HasCustomerParticulars(int accountType) {
    return accountType == kLoans || accountType == kSundry || accountType == kAgents;
}

double LeadingAmount(std::string_view text) {
    try {
        return Val(text);
    } catch (const Error&) {
        return 0;  // beyond a double's range: no amount
    }
}

std::string AmountText(double amount) { return FormatNumber(RoundPaiseHalfAway(amount), "#0.00"); }

bool OneAccountLimitReached(Connection& db, std::string_view categoryCode, std::string_view subCategoryCode) {
    // The inner join gives a row only when the sub-category already has an account, so an empty
    // one returns false even with Onemany set. A Null flag also reads as false.
    Recordset rs = db.Query(
        "SELECT c.\"Onemany\" FROM \"CategoryMaster\" c INNER JOIN \"AccountMaster\" a ON a.\"Categorycode\" = "
        "c.\"Categorycode\" AND a.\"Subcategorycode\" = c.\"Subcategorycode\" WHERE c.\"Categorycode\" = ? AND "
        "c.\"Subcategorycode\" = ?",
        {std::string(categoryCode), std::string(subCategoryCode)});
    return !rs.Eof() && rs["Onemany"].BoolOr(false);
}

std::string OpeningBalanceQuestion(int side, double openingBal) {
    if (openingBal <= 0) return {};
    if (side == 1) return "You are entering Opening balance for Profit and Loss account. \r\nDo you want to continue?";
    if (side == 2) return "You are entering Opening balance for Trading account. \r\nDo you want to continue?";
    return {};
}

std::string AddAccount(const ZRGBL& g, const AccountNode& node, const AccountFields& f, int accountType,
                       const PartyMoreInfo& customer, const BankInfo& bank) {
    Connection& db = CompanyDbOf(g);
    TransactionGuard guard(db);
    // The code is drawn inside the transaction that also inserts the row; f.code is ignored for a
    // new account.
    const std::string code = GetNewAccountCode(g, false, node.categoryCode, node.subCategoryCode);
    if (code.empty()) {
        // The transaction ends before the message, so it is not held open while the user reads.
        guard.Rollback();
        ShowMessage("Sub Category does not exist. Account not saved.", Icon::Exclamation);
        return {};
    }
    daAccount account;
    account.Categorycode = node.categoryCode;
    account.Subcategorycode = node.subCategoryCode;
    account.accountcode = code;
    account.Accounttitle = f.title;
    account.Description = f.description;
    account.Obcrdr = f.obCredit;
    account.Cbcrdr = true;
    account.Depreciation = RoundPaiseHalfAway(f.depreciation);
    account.Closed = f.closed;
    account.InterestCrDr = true;
    account.TDSCrDr = true;
    account.TBOBCrDr = true;
    account.AccountMap = f.map.empty() ? code : f.map;
    account.CreditLimit = RoundPaiseHalfAway(f.creditLimit);
    account.CreditDays = static_cast<std::int32_t>(f.creditDays);
    // A new account starts with the lock on at level 1, whatever f.creditLock says; ModifyAccount
    // is where the screen's value gets stored.
    account.CreditLock = true;
    account.CreditLockLevel = 1;
    // The row must exist before SetOpeningBalance, which finds the account by its code.
    InsertRow(CompanyHolder(g).get(), account);
    // The closing balance and its side come from the opening balance as
    // stored, never from the screen's preview of them.
    ledger::SetOpeningBalance(db, code, f.openingBal, f.obCredit);
    if (accountType == kBank) SaveBankInfo(db, code, bank);
    if (HasCustomerParticulars(accountType)) SaveCustomerInfo(g, code, customer);
    ZRTRANS::WriteEventLog(g, kLedgerAccountProgramId, code, "1", "A", "", ZRTRANS::kRecordsAdded);
    guard.Commit();
    return code;
}

bool ModifyAccount(const ZRGBL& g, const AccountNode& node, const AccountFields& f, std::int64_t displayedChangeCount,
                   int accountType, const PartyMoreInfo& customer, const BankInfo* bank) {
    Connection& db = CompanyDbOf(g);
    TransactionGuard guard(db);
    // First, so that the row stays locked for the rest of the save and a
    // second clerk's save of the same account waits and is then refused.
    if (!StepChangeCount(db, daAccount::kTable, AccountKey(node, f.code), displayedChangeCount)) {
        guard.Rollback();
        ShowMessage("Account Does Not Exist.", Icon::Exclamation);
        return false;
    }
    // f.closingAmount and f.cbCredit are not written by this save; only the opening balance and
    // its side go on to SetOpeningBalance.
    WriteAccountDetails(db, node, f);
    ledger::SetOpeningBalance(db, f.code, f.openingBal, f.obCredit);
    // A null bank leaves the BankMaster row alone. The customer particulars have no such switch
    // and are rewritten on each save of a matching type, so the caller must pass the loaded
    // values, not blanks.
    if (accountType == kBank && bank) SaveBankInfo(db, f.code, *bank);
    if (HasCustomerParticulars(accountType)) SaveCustomerInfo(g, f.code, customer);
    ZRTRANS::WriteEventLog(g, kLedgerAccountProgramId, f.code, "1", "M", "", ZRTRANS::kRecordModified);
    guard.Commit();
    return true;
}

namespace {

// The in-use text of an account: postings, parties and tax heads that refer
// to its code.
bool AccountInUse(Connection& db, std::string_view code, std::string& text) {
    // The search goes on after a hit, so the text can name postings, parties and taxes together.
    const Params key{std::string(code)};
    text.clear();
    bool used = false;
    Recordset posts = db.Query("SELECT \"Voucherno\" FROM " + Dialect::QuoteIdentifier(Dialect(db).PostingTable()) +
                                   " WHERE \"Accountno\" = ?",
                               key);
    // Only the first row's voucher is named, in no set order because the query has no ORDER BY;
    // parties and taxes are listed in full.
    if (!posts.Eof()) {
        used = true;
        text = "Account is in use by voucherno " + Text(posts, "Voucherno") +
               ".\r\nTo find out all the vouchers, view the ledger of the account.\r\n";
    }
    Recordset parties = db.Query("SELECT \"PartyCode\", \"PartyName\" FROM \"PartyMaster\" WHERE \"AccountCode\" = ?", key);
    if (!parties.Eof()) {
        used = true;
        text += "\r\nFollowing parties refer to this account:\r\n";
        for (; !parties.Eof(); parties.MoveNext())
            text += Text(parties, "PartyCode") + "  " + Text(parties, "PartyName") + "\r\n";
    }
    Recordset taxes =
        db.Query("SELECT \"TaxID\", \"SalesTax\" FROM \"SalesTaxMaster\" WHERE \"PostTxnAccCode\" = ?", key);
    if (!taxes.Eof()) {
        used = true;
        text += "\r\nFollowing tax refer to this account:\r\n";
        for (; !taxes.Eof(); taxes.MoveNext()) text += Text(taxes, "TaxID") + "  " + Text(taxes, "SalesTax") + "\r\n";
    }
    return used;
}

}  // namespace

// This answer can be out of date by the time of the delete, so DeleteAccount asks again once it
// has locked the account.
bool CheckAccountInUse(const ZRGBL& g, std::string_view code, std::string& text) {
    return AccountInUse(CompanyDbOf(g), code, text);
}

bool DeleteAccount(const ZRGBL& g, const AccountNode& node, std::string_view code, std::int64_t displayedChangeCount,
                   int accountType, std::string_view reason, std::string& inUseText) {
    Connection& db = CompanyDbOf(g);
    const std::string c(code);
    TransactionGuard guard(db);
    // The step locks the account before the in-use check, so a posting still
    // being saved by someone else is either seen by the check or, once the
    // account is gone, fails on the missing account and rolls back.
    if (!StepChangeCount(db, daAccount::kTable, AccountKey(node, code), displayedChangeCount)) {
        guard.Rollback();
        ShowMessage("Account Does Not Exist.", Icon::Exclamation);
        return false;
    }
    // inUseText is rebuilt only from here on. After the missing-row return above it still holds
    // what the caller passed in, so a caller who starts with an empty text can tell the two
    // refusals apart.
    if (AccountInUse(db, code, inUseText)) {
        guard.Rollback();
        return false;
    }
    // The particulars rows exist only when they were ever saved.
    const auto holder = CompanyHolder(g);
    // The type passed in decides which particulars are removed, so it must be the type they were
    // saved under; another type would leave them behind.
    if (accountType == kBank) DeleteRows(*holder, "BankMaster", {{"accountcode", Value(c)}});
    if (HasCustomerParticulars(accountType)) DeleteRows(*holder, daCustomer::kTable, {{"accountcode", Value(c)}});
    ExecuteOneRow(db,
                  "DELETE FROM \"AccountMaster\" WHERE \"Categorycode\" = ? AND \"Subcategorycode\" = ? AND "
                  "\"Accountcode\" = ?",
                  {node.categoryCode, node.subCategoryCode, c});
    ZRTRANS::WriteEventLog(g, kLedgerAccountProgramId, c, "0", "D", reason, ZRTRANS::kRecordsDeleted);
    guard.Commit();
    return true;
}

std::optional<AccountNode> AccountGroupOf(Connection& db, std::string_view code) {
    Recordset rs = db.Query("SELECT \"Categorycode\", \"Subcategorycode\" FROM \"AccountMaster\" WHERE \"Accountcode\" = ?",
                            {std::string(code)});
    if (rs.Eof()) return std::nullopt;
    // side is not read and stays 0, which BillSettlementKind would take as "P"; a caller who needs
    // the side must get it elsewhere.
    AccountNode node;
    node.categoryCode = Text(rs, "Categorycode");
    node.subCategoryCode = Text(rs, "Subcategorycode");
    return node;
}

std::optional<StoredAccount> LoadAccount(Connection& db, const AccountNode& node, std::string_view code) {
    Recordset rs = db.Query(
        "SELECT * FROM \"AccountMaster\" WHERE \"Categorycode\" = ? AND \"Subcategorycode\" = ? AND \"Accountcode\" = ?",
        {node.categoryCode, node.subCategoryCode, std::string(code)});
    if (rs.Eof()) return std::nullopt;
    StoredAccount a;
    AccountFields& f = a.fields;
    f.code = Text(rs, "Accountcode");
    f.title = Text(rs, "Accounttitle");
    f.description = Text(rs, "Description");
    f.map = Text(rs, "AccountMap");
    f.openingBal = rs["Openingbal"].DoubleOr(0);
    f.obCredit = rs["Obcrdr"].BoolOr(false);
    a.closingBal = rs["Closingbal"].DoubleOr(0);
    // Only closingBal keeps the sign: a stored -250.50 gives closingBal -250.50 and closingAmount
    // 250.50. The side comes from its own column, not from the sign.
    f.closingAmount = std::fabs(a.closingBal);
    f.cbCredit = rs["Cbcrdr"].BoolOr(false);
    f.depreciation = rs["Depreciation"].DoubleOr(0);
    f.closed = rs["Closed"].BoolOr(false);
    f.creditLimit = rs["CreditLimit"].DoubleOr(0);
    f.creditDays = static_cast<long>(rs["CreditDays"].IntOr(0));
    f.creditLock = rs["CreditLock"].BoolOr(false);
    a.creditLockLevel = rs["CreditLockLevel"].DoubleOr(0);
    a.changeCount = rs["ChangeCount"].IntOr(0);
    return a;
}

std::optional<PartyMoreInfo> LoadCustomerInfo(Connection& db, std::string_view code) {
    Recordset rs = db.Query("SELECT * FROM \"CustomerMaster\" WHERE \"accountcode\" = ?", {std::string(code)});
    if (rs.Eof()) return std::nullopt;
    PartyMoreInfo i;
    i.address1 = Text(rs, "address1");
    i.address2 = Text(rs, "address2");
    i.address3 = Text(rs, "address3");
    i.address4 = Text(rs, "address4");
    i.city = static_cast<int>(rs["City"].IntOr(0));
    i.region = static_cast<int>(rs["Region"].IntOr(0));
    i.telephone = Text(rs, "telephone");
    i.fax = Text(rs, "fax");
    i.contact = Text(rs, "contactperson");
    i.caddress1 = Text(rs, "contactadd1");
    i.caddress2 = Text(rs, "contactadd2");
    i.caddress3 = Text(rs, "contactadd3");
    i.caddress4 = Text(rs, "contactadd4");
    i.contactPhone = Text(rs, "residencetel");
    i.mobile = Text(rs, "mobile");
    i.segment = static_cast<int>(rs["Customer Segment"].IntOr(0));
    i.group = static_cast<int>(rs["Group"].IntOr(0));
    // The rate travels as text, and SaveCustomerInfo turns it back into a number. RateText keeps
    // four decimals, so a finer stored rate is rounded once it has been loaded and saved again.
    i.interestRate = RateText(rs["InterestRate"].DoubleOr(0));
    i.reference = Text(rs, "Reference");
    i.pan = Text(rs, "pan");
    i.gir = Text(rs, "gir");
    i.natureOfPayment = static_cast<int>(rs["NatureOfPayment"].IntOr(0));
    return i;
}

void SaveCustomerInfo(const ZRGBL& g, std::string_view code, const PartyMoreInfo& i) {
    const auto holder = CompanyHolder(g);
    daCustomer row;
    // The key is set first because ReadRecord looks the row up by it. The screen's values are
    // assigned after the read, which would otherwise overwrite them with the stored ones.
    row.accountcode = std::string(code);
    // The columns the screen does not show keep what is stored.
    const bool stored = ReadRecord(holder.get(), row);
    row.address1 = i.address1;
    row.address2 = i.address2;
    row.address3 = i.address3;
    row.address4 = i.address4;
    row.City = i.city;
    row.Region = i.region;
    row.telephone = i.telephone;
    row.fax = i.fax;
    row.contactperson = i.contact;
    row.contactadd1 = i.caddress1;
    row.contactadd2 = i.caddress2;
    row.contactadd3 = i.caddress3;
    row.contactadd4 = i.caddress4;
    row.residencetel = i.contactPhone;
    row.mobile = i.mobile;
    row.pan = i.pan;
    row.gir = i.gir;
    row.NatureOfPayment = i.natureOfPayment;
    row.CustomerSegment = i.segment;
    row.Group = i.group;
    // Text after the number is dropped and text without a number gives 0: "12.5 pct" is stored as
    // 12.5 and "nil" as 0.
    row.InterestRate = LeadingAmount(i.interestRate);
    row.Reference = i.reference;
    // The screen stores what was typed, an empty box as an empty text.
    if (stored)
        UpdateRow(holder.get(), row);
    else
        InsertRowAsGiven(holder.get(), row);
}

bool LoadBankInfo(Connection& db, std::string_view code, BankInfo& b) {
    Recordset rs = db.Query("SELECT * FROM \"BankMaster\" WHERE \"accountcode\" = ?", {std::string(code)});
    // With no row, b stays as the caller passed it, so values from another account remain unless
    // the caller clears them.
    if (rs.Eof()) return false;
    b.accountno = Text(rs, "accountno");
    b.address1 = Text(rs, "address1");
    b.address2 = Text(rs, "address2");
    b.address3 = Text(rs, "address3");
    b.address4 = Text(rs, "address4");
    b.telephone = Text(rs, "telephone");
    b.fax = Text(rs, "fax");
    b.telex = Text(rs, "telex");
    b.bankcode = Text(rs, "bankcode");
    b.bankname = Text(rs, "bankname");
    b.branchmanager = Text(rs, "branchmanager");
    b.notes = Text(rs, "notes");
    return true;
}

void SaveBankInfo(Connection& db, std::string_view code, const BankInfo& b) {
    const std::string c(code);
    // A missing row is first made with its key alone, so that one UPDATE serves both cases. The
    // caller's transaction keeps a failure between the two steps from leaving a blank row.
    if (db.Query("SELECT 1 FROM \"BankMaster\" WHERE \"accountcode\" = ?", {c}).Eof()) {
        db.Execute("INSERT INTO \"BankMaster\" (\"accountcode\") VALUES (?)", {c});
    }
    ExecuteOneRow(
        db,
        "UPDATE \"BankMaster\" SET \"address1\" = ?, \"address2\" = ?, \"address3\" = ?, \"address4\" = ?, "
        "\"telephone\" = ?, \"fax\" = ?, \"telex\" = ?, \"accountno\" = ?, \"bankcode\" = ?, \"bankname\" = ?, "
        "\"branchmanager\" = ?, \"notes\" = ? WHERE \"accountcode\" = ?",
        {b.address1, b.address2, b.address3, b.address4, b.telephone, b.fax, b.telex, b.accountno, b.bankcode,
         b.bankname, b.branchmanager, b.notes, c});
}

double PreviewClosing(double storedClosing, double storedOpening, bool storedOBCredit, double newOpening,
                      bool newOBCredit) {
    // Works on the given figures without reading the database: closing 400 with the signed opening
    // going from 100 to 150 gives 450. The saved figure can differ when postings have arrived
    // since the display.
    return ledger::ClosingAfterOpeningChange(storedClosing, storedOpening, storedOBCredit, newOpening, newOBCredit);
}

std::optional<std::string> BillSettlementKind(int side) {
    // Sides 1 and 2, the ones OpeningBalanceQuestion asks about, fall through to nullopt.
    if (side == -1) return std::string("S");
    if (side == 0) return std::string("P");
    return std::nullopt;
}

}  // namespace veltrano
