/*
 * Keeps the state of a cash or bank voucher while it is entered, shown and saved, and turns it
 * into header, detail and ledger rows. Field events write the header, the grid and the totals;
 * ValidateVoucher judges these before a save starts. DisplayHeader records the number and change
 * count in shown_, and ModifyVoucher and DeleteVoucher go no further unless shown_ matches the
 * header's number. Each save runs as a callback of voucher::RunSave and can return a refusal.
 * AddVoucher and ModifyVoucher share HeaderRow and WriteRows and finish by requiring balanced
 * postings.
 */
#include "app/accounts/CashBankRules.h"

#include <cmath>

#include "app/accounts/BillSettlement.h"
#include "app/accounts/VoucherSaving.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/ExtLookup.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/accounts/PostingBalance.h"
#include "data/cashbank/daCashDetail.h"
#include "data/cashbank/daCashHeader.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

constexpr const char* kNotPresent = "Voucher Number Not Present.";
// Cash and bank vouchers post under one type, whatever letter their number has.
constexpr const char* kPostingType = "B";

// Amounts are kept as text in this one form; ValidateVoucher compares the header amount with the
// literal "0.00", so the two must stay alike.
std::string Amount(double value) { return FormatNumber(value, "#0.00"); }

// The kind follows from the letters of the code, not from the category: "CA01" and "ca01" are
// cash, any other code counts as bank. It decides the number series, "C" or "B".
int KindOfCode(std::string_view code) { return StartsWithNoCase(code, "CA") ? kCashAccountKind : kBankAccountKind; }

// An open account whose category is of type bank (0) or cash (4).
Recordset FindCashBankAccount(Connection& db, const std::string& code) {
    return db.Query(
        "SELECT a.\"Accounttitle\", a.\"Closingbal\" FROM \"AccountMaster\" a INNER JOIN \"CategoryMaster\" c"
        " ON c.\"Categorycode\" = a.\"Categorycode\" AND c.\"Subcategorycode\" = a.\"Subcategorycode\""
        " WHERE a.\"Accountcode\" = ? AND c.\"Accounttype\" IN (0, 4) AND a.\"Closed\" = ?",
        {code, false});
}

// The number alone does not identify a voucher, since years can share numbers; the year completes
// the key.
std::vector<ColumnValue> HeaderKey(std::string_view voucherNo, int year) {
    return {{"VoucherNo", Value(voucherNo)}, {"Year", Value(year)}};
}

}  // namespace

// Any type other than kPayment is taken as a receipt. The side is set before ClearForm, because
// ClearForm resets the grid with RowSide, which reads header.credit.
CashBankRules::CashBankRules(ZRGBL& g, int txnType)
    : VoucherRules(g, vcol::kClearingDate), txnType_(txnType == kPayment ? kPayment : kReceipt) {
    header.credit = txnType_ == kPayment;
    ClearForm();
}

std::string CashBankRules::Nature() const {
    if (accountKind == kCashAccountKind) return header.credit ? "Cash Payment" : "Cash Receipt";
    return header.credit ? "Bank Withdrawal" : "Bank Deposit";
}

void CashBankRules::ClearForm() {
    header.voucherNo.clear();
    clearingNumbers.Clear();
    header.clearingNo.clear();
    header.balance = "0.00";
    header.amount = "0.00";
    header.narration.clear();
    totals_ = CashBankTotals{};
    grid_.Reset(RowSide());
    // With no voucher on display, IsShown is false, and Modify and Delete refuse until
    // DisplayHeader succeeds again.
    shown_.reset();
    // The document leaves the form before any default is read: a default
    // that cannot be read must not leave a saved document for a second OK.
    header.date = ParseDate(DocNoScheme::GetDefaultDocumentDate(g_, false), kDatePattern);
}

// The net counts credits as positive, so a payment adds it to the header amount and a receipt
// subtracts it. A payment of 500 with Dr rows of 300 has a net of -300 and leaves 200.00 Cr; a
// receipt of 500 with Cr rows of 300 leaves 200.00 Dr. A balanced voucher shows 0.00 Cr in both
// cases.
void CashBankRules::ComputeTotals() {
    const double net = NetOfRows(totals_.total, totals_.totalSide);
    const double a = HeaderAmount();
    if (header.credit) {
        const double u = RoundPaiseHalfAway(a + net);
        totals_.unadjusted = Amount(std::fabs(u));
        totals_.unadjustedSide = u >= 0 ? "Cr" : "Dr";
    } else {
        const double u = RoundPaiseHalfAway(a - net);
        totals_.unadjusted = Amount(std::fabs(u));
        totals_.unadjustedSide = u > 0 ? "Dr" : "Cr";
    }
}

// Totals, checks, header row and header posting all take the amount from here, so they agree to
// the paisa.
double CashBankRules::HeaderAmount() const { return RoundPaiseHalfAway(VoucherGrid::CellNumber(header.amount)); }

void CashBankRules::HeaderSideChanged() {
    // Only a grid with a single row follows the header; with more rows each keeps the side it has.
    if (grid_.Model().MaxRows() == 1) grid_.Write(vcol::kCrDr, 1, RowSide());
    ComputeTotals();
}

void CashBankRules::AmountLeft() {
    // A text that is not wholly a number stays as typed for the save to
    // refuse; its leading digits are no amount.
    if (const std::optional<double> amount = PlainNumber(header.amount)) header.amount = Amount(*amount);
    ComputeTotals();
}

bool CashBankRules::AccountLeft() {
    // An empty field passes without a message here; ValidateVoucher refuses it at the save.
    if (header.account.empty()) return true;
    header.account = ToUpperAscii(header.account);
    Recordset rs = FindCashBankAccount(CompanyDbOf(g_), header.account);
    if (!TakeHeaderAccount(rs)) return false;
    // The kind must be known before DateStep, which chooses the number series by it.
    accountKind = KindOfCode(header.account);
    DateStep();
    return true;
}

// The code is not looked up again here: HeaderAccountLookup already filters on open bank and cash
// accounts, and RecheckAccounts tests the account once more inside the save.
void CashBankRules::AccountChosen(const std::string& code, const std::string& title) {
    header.account = code;
    header.accountName = title;
    accountKind = KindOfCode(code);
    DateStep();
}

void CashBankRules::DateStep() {
    // A stored voucher keeps its number and clearing number, so nothing is filled outside New.
    // Without a date there is nothing to draw either from.
    if (mode != FormMode::New || !header.date) return;
    FillClearingNumbers(g_, clearingNumbers, *header.date);
    // A negative selection means that no entry is chosen; the combo's own text is taken then.
    header.clearingNo = clearingNumbers.selected >= 0
                            ? clearingNumbers.entries[static_cast<size_t>(clearingNumbers.selected)].text
                            : clearingNumbers.editText;
    // The number shown is a preview, asked for with true. AddVoucher asks again with false and
    // stores that number, which may differ from this one.
    header.voucherNo =
        ZRTRANS::GetNewVoucherNo(g_, *header.date, accountKind == kCashAccountKind ? "C" : "B", true);
}

// ---- lookups ----------------------------------------------------------------

ExtLookupRequest CashBankRules::VoucherLookup() const {
    ExtLookupRequest r;
    r.query.table = "CashHeader";
    r.query.joins = {LookupJoin{"AccountMaster", "Accountcode", "CashHeader", "AccountCode"}};
    r.query.columns = {LookupColumn{"CashHeader", "VoucherNo", "VoucherNo", "VoucherNo", 0, false},
                       LookupColumn{"CashHeader", "VoucherDate", "VoucherDate", "VoucherDate", 0, false},
                       LookupColumn{"AccountMaster", "Accounttitle", "AccountTitle", "AccountTitle", 0, false},
                       LookupColumn{"CashHeader", "Amount", "Amount", "Amount", 0, false},
                       LookupColumn{"CashHeader", "Narration", "Narration", "Narration", 0, false}};
    // CrDr is true for payments, so each screen lists vouchers of its own kind only.
    r.query.where = {LookupCondition{"CashHeader", "CrDr", LookupOp::Eq, Value(txnType_ == kPayment)},
                     LookupCondition{"CashHeader", "Year", LookupOp::Eq, Value(g_.gYearCode)}};
    r.query.sortBy = {LookupField{"CashHeader", "VoucherDate"}, LookupField{"CashHeader", "VoucherNo"}};
    // One filter kind for each column, in the order of the columns above; a column added or moved
    // there needs the same change here.
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Number,
                     ExtFilterKind::Text};
    return r;
}

CodeNameRequest CashBankRules::HeaderAccountLookup() const {
    CodeNameRequest r;
    r.table = "AccountMaster";
    // A category is identified by code and subcode together, so the join needs both pairs, as in
    // FindCashBankAccount.
    r.joins = {LookupJoin{"CategoryMaster", "Categorycode", "AccountMaster", "Categorycode",
                          {{"Subcategorycode", "Subcategorycode"}}}};
    r.code = LookupField{"AccountMaster", "Accountcode"};
    r.name = LookupField{"AccountMaster", "Accounttitle"};
    LookupCondition type{"CategoryMaster", "Accounttype", LookupOp::In, Value()};
    // The In test takes its list from values; the single value given above is only a placeholder.
    // The types and the closed test must match FindCashBankAccount, or the lookup would offer
    // accounts that the field and the save refuse.
    type.values = {Value(0), Value(4)};
    r.criteria = {type, LookupCondition{"AccountMaster", "Closed", LookupOp::Eq, Value(false)}};
    return r;
}

// ---- display ----------------------------------------------------------------

bool CashBankRules::DisplayHeader(std::string_view voucherNo) {
    // An empty number returns before ClearForm, so the form stays as it was and no message
    // appears.
    if (voucherNo.empty()) return false;
    ClearForm();
    header.voucherNo = std::string(voucherNo);
    // The inner join also means that a voucher whose header account no longer exists is reported
    // as not present.
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT h.*, a.\"Accounttitle\", a.\"Closingbal\", a.\"Cbcrdr\" FROM \"CashHeader\" h INNER JOIN"
        " \"AccountMaster\" a ON a.\"Accountcode\" = h.\"AccountCode\" WHERE h.\"VoucherNo\" = ? AND h.\"Year\" = ?",
        {header.voucherNo, g_.gYearCode});
    if (rs.Eof()) {
        ShowMessage(kNotPresent, Icon::None);
        return false;
    }
    // Both kinds are refused before shown_ is set, so a voucher opened on the wrong screen can be
    // neither modified nor deleted from there.
    const bool payment = rs["CrDr"].BoolOr(false);
    if (payment && txnType_ == kReceipt) {
        ShowMessage("The requested voucher is a paymemt voucher. Please use the Payment option", Icon::Information);
        return false;
    }
    if (!payment && txnType_ == kPayment) {
        ShowMessage("The requested voucher is a receipt voucher. Please use the Receipt option", Icon::Information);
        return false;
    }
    ShowStoredHeader(rs, "AccountCode");
    // A stored null shows as 1, the same value HeaderRow writes for an empty clearing number.
    header.clearingNo = rs["ClearingNo"].IsNull() ? "1" : rs["ClearingNo"].AsText();
    header.amount = Amount(rs["Amount"].DoubleOr(0));
    accountKind = KindOfCode(header.account);
    header.credit = payment;
    header.narration = rs["Narration"].TextOr("");
    // The change count read here is what a later save compares with the stored one, to notice a
    // change made in between.
    shown_ = Shown{header.voucherNo, rs["ChangeCount"].IntOr(0)};
    DisplayDetail(header.voucherNo);
    return true;
}

void CashBankRules::DisplayDetail(std::string_view voucherNo) {
    // A row whose account is gone still shows, with no name, so that a
    // Modify cannot drop it unseen.
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT d.*, a.\"Accounttitle\" FROM \"CashDetail\" d LEFT JOIN \"AccountMaster\" a"
        " ON a.\"Accountcode\" = d.\"AccountNo\" WHERE d.\"VoucherNo\" = ? AND d.\"Year\" = ? ORDER BY d.\"EntryNo\"",
        {std::string(voucherNo), g_.gYearCode});
    ShowStoredRows(rs, [this](const Recordset& row, int r) {
        grid_.Write(vcol::kOM, r, row["om"].BoolOr(false) ? "M" : "O");
        // Three states are kept apart on display: null is blank, true is -1, false is 0. WriteRows
        // reads the cell back as a number and takes any value but zero as cleared.
        grid_.Write(vcol::kCleared, r, row["Cleared"].IsNull() ? "" : (row["Cleared"].BoolOr(false) ? "-1" : "0"));
        grid_.Write(vcol::kClearingDate, r, voucher::DateText(row["ClearingDate"]));
    });
}

// The number field can be edited after a display. Comparing it with the displayed number keeps a
// save from reaching a voucher whose rows are not in the grid.
bool CashBankRules::IsShown() const { return shown_ && EqualsNoCase(shown_->voucherNo, header.voucherNo); }

// ---- saving -----------------------------------------------------------------

bool CashBankRules::ValidateVoucher() {
    StartChecks();
    if (mode == FormMode::Modify && !voucher::MayChange(g_)) return false;
    if ((mode == FormMode::Modify || mode == FormMode::Delete) && header.voucherNo.empty())
        return Refuse("Please Enter A Valid Voucher No.", CheckFocus::VoucherNo);
    if (!header.date) return Refuse("Please Enter A Valid Date.", CheckFocus::Date);
    // Only the calendar days are compared, so both the first and the last day of the year are
    // accepted whatever time they carry.
    if (header.date->DateOnly() < g_.gFYFrom.DateOnly() || header.date->DateOnly() > g_.gFYTo.DateOnly())
        return Refuse("The Financial Year is From " + g_.FYFromText() + " To " + g_.FYToText());
    if (header.account.empty()) return Refuse("Please Enter A Valid Account No.");
    // An amount that is not a number is no amount, whatever the rows hold.
    constexpr const char* kZeroAmount = "Cannot Create Transactions With Zero (0.00) Amount !";
    if (!PlainNumber(header.amount)) return Refuse(kZeroAmount);
    // This reads the text that ComputeTotals last wrote, so a change of amount or rows must have
    // gone through it first. A payment of 500 against Dr rows of 300 stands at 200.00 and is
    // refused.
    if (!AmountsEqual(VoucherGrid::CellNumber(totals_.unadjusted), 0))
        return Refuse("Credit Total Does Not Match With Debit Total !");
    // A negative amount is no more a voucher than a zero one.
    if (header.amount == "0.00" || CompareAmounts(HeaderAmount(), 0) <= 0) return Refuse(kZeroAmount);
    return CheckGridRows();
}

namespace {

// The checks of the fields, again inside the save: the header account still
// an open bank or cash account, every row's account still open.
std::optional<voucher::Refusal> RecheckAccounts(Connection& db, const std::string& header, const VoucherGrid& grid) {
    if (FindCashBankAccount(db, header).Eof()) return voucher::Refusal{"Account No. Not Valid"};
    // Zero means that every row's account is still open; any other result is the number of the
    // first row that fails.
    if (const int r = voucher::FirstClosedRowAccount(db, grid))
        return voucher::Refusal{"Please Enter A Valid Account No. In Row " + std::to_string(r), Icon::Information};
    return std::nullopt;
}

// Needs a header that passed ValidateVoucher, since the date is read without a test.
daCashHeader HeaderRow(const CashBankHeader& h, int year, double amount) {
    daCashHeader row;
    row.voucherno = h.voucherNo;
    row.Year = year;
    row.voucherdate = FormatDate(*h.date, kDatePattern);
    row.accountcode = h.account;
    row.amount = amount;
    row.crdr = h.credit;
    row.Narration = h.narration;
    // An empty clearing number reads as 1.
    const std::string_view clearing = TrimBlanks(h.clearingNo);
    if (clearing.empty()) {
        row.ClearingNo = 1;
    } else {
        auto n = ParseWholeNumber(clearing);
        // The clearing number must fit 16 signed bits: 32767 is stored, 32768 or a text that is no
        // whole number throws. The caller builds this row before its insert or update starts, so a
        // bad number stops the save there.
        if (!n || *n < -32768 || *n > 32767) throw Error(kErrTypeMismatch, kDbSource, "Type mismatch");
        row.ClearingNo = static_cast<std::int32_t>(*n);
    }
    return row;
}

// Posts and stores the grid's rows as rows 1 to n of the voucher.
std::optional<voucher::Refusal> WriteRows(const ZRGBL& g, Connection& db, const CashBankHeader& h,
                                          const VoucherGrid& grid) {
    const Date date = *h.date;
    const auto holder = CompanyHolder(g);
    // One row object serves all grid rows. The number, year and date stay the same; every other
    // field has to be set again for each row, or it would carry over the value of the row before.
    daCashDetail row;
    row.voucherno = h.voucherNo;
    row.Year = g.gYearCode;
    row.voucherdate = FormatDate(date, kDatePattern);
    return voucher::StoreRows(db, grid, [&](const voucher::RowValues& v, int r) {
        row.EntryNo = r;
        row.AccountNo = v.account;
        // A row without its own narration is stored with the header's, and so shows it as its own
        // at the next display.
        row.Narration = v.narration.empty() ? h.narration : v.narration;
        row.TransType = v.kind;
        row.pendingvoucherno = v.billNo;
        row.pamount = v.pending;
        row.amount = v.amount;
        row.crdr = v.credit;
        row.InstrumentNo = v.instrumentNo;
        row.om = grid.Text(vcol::kOM, r) == "M";
        row.PVoucherYear = v.billYear;
        row.ChqDate = v.chqDate;
        row.Bank = v.bank;
        row.Branch = v.branch;
        row.Cleared = VoucherGrid::CellNumber(grid.Text(vcol::kCleared, r)) != 0;
        row.ClearingDate = grid.Text(vcol::kClearingDate, r);
        // Ledger entry 1 belongs to the header, so rows start at 2: grid row 3 posts as entry 4
        // with detail 3.
        ZRTRANS::PostToLedger(g, h.voucherNo, date, r + 1, r, row.amount, row.AccountNo, kPostingType, row.crdr,
                              row.TransType);
        InsertRow(holder.get(), row);
    });
}

}  // namespace

bool CashBankRules::AddVoucher() {
    if (!ValidateVoucher()) return false;
    return voucher::RunSave(g_, [&](Connection& db) -> std::optional<voucher::Refusal> {
        if (auto refused = RecheckAccounts(db, header.account, grid_)) return refused;
        const Date date = *header.date;
        // The accounts are checked first, so a refusal there draws no number.
        savedNo_ = ZRTRANS::GetNewVoucherNo(g_, date, accountKind == kCashAccountKind ? "C" : "B", false);
        // HeaderRow and WriteRows take the number from the header, so it must be in place before
        // either runs.
        header.voucherNo = savedNo_;
        const double amount = HeaderAmount();
        InsertRow(CompanyHolder(g_).get(), HeaderRow(header, g_.gYearCode, amount));
        ZRTRANS::PostToLedger(g_, savedNo_, date, 1, 0, amount, header.account, kPostingType, header.credit, "N");
        if (auto refused = WriteRows(g_, db, header, grid_)) return refused;
        ZRTRANS::WriteEventLog(g_, ProgramId(), savedNo_, "1", "A", "", ZRTRANS::kRecordAdded);
        // Runs last, when header and row postings are all written; any earlier the two sides could
        // not yet agree.
        ledger::RequireBalancedVoucher(db, g_.gYearCode, savedNo_, kPostingType);
        return std::nullopt;
    });
}

bool CashBankRules::ModifyVoucher() {
    if (!ValidateVoucher()) return false;
    // Past this test shown_ holds a value, which the change count step below relies on.
    if (!IsShown()) {
        ShowMessage(kNotPresent, Icon::None);
        return false;
    }
    return voucher::RunSave(g_, [&](Connection& db) -> std::optional<voucher::Refusal> {
        // First: the voucher stays locked for the rest of the save, and a
        // second clerk's save of it waits and is then refused.
        if (!StepChangeCount(db, daCashHeader::kTable, HeaderKey(header.voucherNo, g_.gYearCode),
                             shown_->changeCount))
            return voucher::Refusal{kNotPresent};
        if (auto refused = RecheckAccounts(db, header.account, grid_)) return refused;
        const Date date = *header.date;
        const double amount = HeaderAmount();
        UpdateRow(CompanyHolder(g_).get(), HeaderRow(header, g_.gYearCode, amount));
        // The header posting is updated in place, while the row postings are deleted and written
        // anew. A voucher cut from five rows to three would otherwise keep its old entries 5 and
        // 6.
        ZRTRANS::UpdatePosting(g_, header.voucherNo, date, 1, amount, header.account, kPostingType, header.credit, "N");
        ZRTRANS::DeletePostingsAfterEntry(g_, header.voucherNo, date, 1, kPostingType);
        // The old settlements are undone before WriteRows stores the new rows, so a bill that
        // stays on the voucher is not settled twice.
        BillSettlement::ReverseVoucherRows(db, BillLookupType::CashBank, header.voucherNo, g_.gYearCode,
                                           SettlingKinds::AllBills);
        if (auto refused = WriteRows(g_, db, header, grid_)) return refused;
        ZRTRANS::WriteEventLog(g_, ProgramId(), header.voucherNo, "1", "M", "", ZRTRANS::kRecordModified);
        ledger::RequireBalancedVoucher(db, g_.gYearCode, header.voucherNo, kPostingType);
        return std::nullopt;
    });
}

bool CashBankRules::DeleteVoucher() {
    // The reason is asked for before any check; without one the delete ends here and nothing has
    // changed.
    const std::optional<std::string> reason = voucher::AskDeleteReason(g_);
    if (!reason || !ValidateVoucher()) return false;
    if (!IsShown()) {
        ShowMessage(kNotPresent, Icon::None);
        return false;
    }
    // Failures here reach OK's own handler.
    return voucher::RunSave(
        g_,
        [&](Connection& db) {
            // The date was already required by ValidateVoucher, so the fallback to an empty Date
            // is not reached. The displayed change count goes along, so a voucher changed since
            // then is refused.
            const voucher::StoredVoucher stored{daCashHeader::kTable, header.voucherNo, g_.gYearCode,
                                                shown_->changeCount, header.date.value_or(Date()), kPostingType,
                                                BillLookupType::CashBank, ProgramId()};
            return voucher::DeleteStoredVoucher(g_, db, stored, [&] {
                // Number and year are set because they form the key of the header row; the other
                // fields keep their defaults.
                daCashHeader row;
                row.voucherno = header.voucherNo;
                row.Year = g_.gYearCode;
                DeleteRow(CompanyHolder(g_).get(), row);
            }, *reason, kNotPresent);
        },
        voucher::ShowOkFailure);
}

}  // namespace veltrano
