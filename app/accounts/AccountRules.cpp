#include "app/accounts/AccountRules.h"

#include <cmath>
#include <cstdlib>

#include "app/core/ZRGBL_Records.h"
#include "app/core/ZRTRANS.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

double Signed(double amount, bool credit) { return credit ? amount : -amount; }

Connection& Db(const ZRGBL& g) {
    if (!g.gCompanyDb) throw Error(3704, "Veltrano", "Operation is not allowed when the object is closed.");
    return *g.gCompanyDb;
}

std::string Text(const Recordset& rs, std::string_view column) { return rs[column].TextOr(""); }

std::string RateText(double rate) {
    std::string t = FormatNumber(rate, "0.0000");
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t.empty() || t == "-" ? "0" : t;
}

}  // namespace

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
    Connection& db = Db(g);
    TransactionGuard guard(db);
    const std::string code = GetNewAccountCode(g, false, node.categoryCode, node.subCategoryCode);
    if (code.empty()) {
        guard.Rollback();
        ShowMessage("Sub Category does not exist. Account not saved.", Icon::Exclamation);
        return {};
    }
    const double closing = RoundPaiseHalfAway(Signed(f.closingAmount, f.cbCredit));
    db.Execute(
        "INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\", \"Accounttitle\", "
        "\"Description\", \"Openingbal\", \"Obcrdr\", \"Closingbal\", \"Cbcrdr\", \"Depreciation\", \"Closed\", "
        "\"Turnovercr\", \"Turnoverdr\", \"Interest\", \"InterestCrDr\", \"TDS\", \"TDSCrDr\", \"AccountMap\", "
        "\"CreditLimit\", \"CreditDays\", \"CreditLock\", \"CreditLockLevel\") "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, 0, ?, ?, ?, ?, ?, 1)",
        {node.categoryCode, node.subCategoryCode, code, f.title, f.description, RoundPaiseHalfAway(f.openingBal),
         f.obCredit, closing, f.cbCredit, RoundPaiseHalfAway(f.depreciation), f.closed, true, true,
         f.map.empty() ? code : f.map, RoundPaiseHalfAway(f.creditLimit), static_cast<long>(f.creditDays), true});
    if (accountType == kBank) SaveBankInfo(db, code, bank);
    if (HasCustomerParticulars(accountType)) SaveCustomerInfo(db, code, customer);
    ZRTRANS::WriteEventLog(g, kLedgerAccountProgramId, code, "1", "A", "", ZRTRANS::kRecordsAdded);
    guard.Commit();
    return code;
}

bool ModifyAccount(const ZRGBL& g, const AccountNode& node, const AccountFields& f, int accountType,
                   const PartyMoreInfo& customer, const BankInfo* bank) {
    Connection& db = Db(g);
    const Params key{node.categoryCode, node.subCategoryCode, f.code};
    const char* where = " WHERE \"Categorycode\" = ? AND \"Subcategorycode\" = ? AND \"Accountcode\" = ?";
    if (db.Query(std::string("SELECT 1 FROM \"AccountMaster\"") + where, key).Eof()) {
        ShowMessage("Account Does Not Exists.", Icon::Exclamation);
        return false;
    }
    TransactionGuard guard(db);
    // The opening balance's change moves the closing balance as stored now,
    // so postings made since the account was shown are kept.
    Recordset row = db.Query(
        std::string("SELECT \"Openingbal\", \"Obcrdr\", \"Closingbal\" FROM \"AccountMaster\"") + where, key);
    if (row.Eof()) {
        guard.Rollback();
        ShowMessage("Account Does Not Exists.", Icon::Exclamation);
        return false;
    }
    const double newOpening = RoundPaiseHalfAway(f.openingBal);
    const double closing = PreviewClosing(row["Closingbal"].DoubleOr(0), row["Openingbal"].DoubleOr(0),
                                          row["Obcrdr"].BoolOr(false), newOpening, f.obCredit);
    db.Execute(
        "UPDATE \"AccountMaster\" SET \"Accounttitle\" = ?, \"Description\" = ?, \"Openingbal\" = ?, \"Obcrdr\" = ?, "
        "\"Closingbal\" = ?, \"Cbcrdr\" = ?, \"Depreciation\" = ?, \"Closed\" = ?, \"AccountMap\" = ?, "
        "\"CreditLimit\" = ?, \"CreditDays\" = ?, \"CreditLock\" = ?" +
            std::string(where),
        {f.title, f.description, newOpening, f.obCredit, closing, closing >= 0, RoundPaiseHalfAway(f.depreciation),
         f.closed, f.map.empty() ? f.code : f.map, RoundPaiseHalfAway(f.creditLimit), static_cast<long>(f.creditDays),
         f.creditLock, node.categoryCode, node.subCategoryCode, f.code});
    if (accountType == kBank && bank) SaveBankInfo(db, f.code, *bank);
    if (HasCustomerParticulars(accountType)) SaveCustomerInfo(db, f.code, customer);
    ZRTRANS::WriteEventLog(g, kLedgerAccountProgramId, f.code, "1", "M", "", ZRTRANS::kRecordModified);
    guard.Commit();
    return true;
}

bool CheckAccountInUse(const ZRGBL& g, std::string_view code, std::string& text) {
    Connection& db = Db(g);
    const Params key{std::string(code)};
    text.clear();
    bool used = false;
    Recordset posts = db.Query("SELECT \"Voucherno\" FROM " + Dialect::QuoteIdentifier(Dialect(db).PostingTable()) +
                                   " WHERE \"Accountno\" = ?",
                               key);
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

void DeleteAccount(const ZRGBL& g, const AccountNode& node, std::string_view code, int accountType,
                   std::string_view reason) {
    Connection& db = Db(g);
    const std::string c(code);
    TransactionGuard guard(db);
    if (accountType == kBank) db.Execute("DELETE FROM \"BankMaster\" WHERE \"accountcode\" = ?", {c});
    if (HasCustomerParticulars(accountType)) db.Execute("DELETE FROM \"CustomerMaster\" WHERE \"accountcode\" = ?", {c});
    db.Execute(
        "DELETE FROM \"AccountMaster\" WHERE \"Categorycode\" = ? AND \"Subcategorycode\" = ? AND \"Accountcode\" = ?",
        {node.categoryCode, node.subCategoryCode, c});
    ZRTRANS::WriteEventLog(g, kLedgerAccountProgramId, c, "0", "D", reason, ZRTRANS::kRecordsDeleted);
    guard.Commit();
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
    f.closingAmount = std::fabs(a.closingBal);
    f.cbCredit = rs["Cbcrdr"].BoolOr(false);
    f.depreciation = rs["Depreciation"].DoubleOr(0);
    f.closed = rs["Closed"].BoolOr(false);
    f.creditLimit = rs["CreditLimit"].DoubleOr(0);
    f.creditDays = static_cast<long>(rs["CreditDays"].IntOr(0));
    f.creditLock = rs["CreditLock"].BoolOr(false);
    a.creditLockLevel = rs["CreditLockLevel"].DoubleOr(0);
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
    i.interestRate = RateText(rs["InterestRate"].DoubleOr(0));
    i.reference = Text(rs, "Reference");
    i.pan = Text(rs, "pan");
    i.gir = Text(rs, "gir");
    i.natureOfPayment = static_cast<int>(rs["NatureOfPayment"].IntOr(0));
    return i;
}

void SaveCustomerInfo(Connection& db, std::string_view code, const PartyMoreInfo& i) {
    const std::string c(code);
    if (db.Query("SELECT 1 FROM \"CustomerMaster\" WHERE \"accountcode\" = ?", {c}).Eof()) {
        db.Execute("INSERT INTO \"CustomerMaster\" (\"accountcode\") VALUES (?)", {c});
    }
    db.Execute(
        "UPDATE \"CustomerMaster\" SET \"address1\" = ?, \"address2\" = ?, \"address3\" = ?, \"address4\" = ?, "
        "\"City\" = ?, \"Region\" = ?, \"telephone\" = ?, \"fax\" = ?, \"contactperson\" = ?, \"contactadd1\" = ?, "
        "\"contactadd2\" = ?, \"contactadd3\" = ?, \"contactadd4\" = ?, \"residencetel\" = ?, \"mobile\" = ?, "
        "\"pan\" = ?, \"gir\" = ?, \"NatureOfPayment\" = ?, \"Customer Segment\" = ?, \"Group\" = ?, "
        "\"InterestRate\" = ?, \"Reference\" = ? WHERE \"accountcode\" = ?",
        {i.address1, i.address2, i.address3, i.address4, i.city, i.region, i.telephone, i.fax, i.contact, i.caddress1,
         i.caddress2, i.caddress3, i.caddress4, i.contactPhone, i.mobile, i.pan, i.gir, i.natureOfPayment, i.segment,
         i.group, LeadingAmount(i.interestRate), i.reference, c});
}

bool LoadBankInfo(Connection& db, std::string_view code, BankInfo& b) {
    Recordset rs = db.Query("SELECT * FROM \"BankMaster\" WHERE \"accountcode\" = ?", {std::string(code)});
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
    if (db.Query("SELECT 1 FROM \"BankMaster\" WHERE \"accountcode\" = ?", {c}).Eof()) {
        db.Execute("INSERT INTO \"BankMaster\" (\"accountcode\") VALUES (?)", {c});
    }
    db.Execute(
        "UPDATE \"BankMaster\" SET \"address1\" = ?, \"address2\" = ?, \"address3\" = ?, \"address4\" = ?, "
        "\"telephone\" = ?, \"fax\" = ?, \"telex\" = ?, \"accountno\" = ?, \"bankcode\" = ?, \"bankname\" = ?, "
        "\"branchmanager\" = ?, \"notes\" = ? WHERE \"accountcode\" = ?",
        {b.address1, b.address2, b.address3, b.address4, b.telephone, b.fax, b.telex, b.accountno, b.bankcode,
         b.bankname, b.branchmanager, b.notes, c});
}

double PreviewClosing(double storedClosing, double storedOpening, bool storedOBCredit, double newOpening,
                      bool newOBCredit) {
    return RoundPaiseHalfAway(storedClosing - Signed(storedOpening, storedOBCredit) + Signed(newOpening, newOBCredit));
}

std::optional<std::string> BillSettlementKind(int side) {
    if (side == -1) return std::string("S");
    if (side == 0) return std::string("P");
    return std::nullopt;
}

}  // namespace veltrano
