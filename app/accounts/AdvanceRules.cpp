/*
 * Checks, shows and saves advance vouchers, which exist only as sets of rows in Advances with the
 * header fields repeated on each row. A display remembers the number, year, first entry and change
 * counter it read; Modify and Delete lean on that memory to find the stored rows and to notice a
 * save made in between. Each save passes ValidateVoucher and then works in a callback under
 * voucher::RunSave, where a returned refusal ends it. Modify replaces rows instead of updating
 * them: it steps the counter, reverses the old rows and writes the grid anew.
 */
#include "app/accounts/AdvanceRules.h"

#include <cmath>
#include <span>

#include "app/accounts/AdvanceRow.h"
#include "app/accounts/BillSettlement.h"
#include "app/accounts/VoucherSaving.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/ExtLookup.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daRecord.h"
#include "data/core/daWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

constexpr const char* kNotPresent = "Voucher Number Not Present.";
constexpr const char* kYearNotValid = "Please Enter A Valid Financial Year.";

// The % operator keeps the sign of the year, so adding 100 and reducing again holds the result in
// 0 to 99: 2007 gives 07 and -1 gives 99.
std::string TwoDigits(int year) { return FormatNumber(((year % 100) + 100) % 100, "00"); }

}  // namespace

AdvanceRules::AdvanceRules(ZRGBL& g) : VoucherRules(g, vcol::kBranch) {
    // The design entry row.
    grid_.WriteDefaults(1, "Cr");
    // DateLeft derives the year box from this date, so the date has to be set first: with an open
    // year from 01/04/2007 the form starts at 31/03/2007 and 0607.
    header.date = g_.gFYFrom.DateOnly().AddDays(-1);
    DateLeft();
}

std::vector<std::string> AdvanceRules::FinancialYears() const {
    std::vector<std::string> years;
    const int first = g_.gFYFrom.Year();
    for (int y = first; y > first - 11; --y) years.push_back(TwoDigits(y - 1) + TwoDigits(y));
    return years;
}

// The financial year turns on 1 April, so January to March belong to the code that began in the
// calendar year before: 01/04/1999 and 31/03/2000 both give 9900.
std::string AdvanceRules::YearCodeOf(const Date& date) {
    const int y = date.Year();
    return date.Month() <= 3 ? TwoDigits(y - 1) + TwoDigits(y) : TwoDigits(y) + TwoDigits(y + 1);
}

std::optional<int> AdvanceRules::YearNumber() const {
    auto n = ParseWholeNumber(TrimBlanks(header.year));
    // The limit is the largest four-digit code, which also keeps the cast to int lossless. The
    // leading zero drops out, so 0607 becomes 607.
    if (!n || *n < 0 || *n > 9999) return std::nullopt;
    return static_cast<int>(*n);
}

void AdvanceRules::DateLeft() {
    if (header.date) header.year = YearCodeOf(*header.date);
}

void AdvanceRules::ClearForm() {
    header.voucherNo.clear();
    header.balance = "0.00";
    total_ = "0.00";
    totalSide_.clear();
    grid_.Reset("Dr");
    // Forgetting the display makes StepShownCounter refuse Modify and Delete until a stored
    // advance is shown again.
    shown_.reset();
}

void AdvanceRules::ComputeTotals() { NetOfRows(total_, totalSide_); }

bool AdvanceRules::AccountLeft() {
    if (header.account.empty()) return true;
    header.account = ToUpperAscii(header.account);
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT a.\"Accounttitle\", a.\"Closingbal\" FROM \"AccountMaster\" a INNER JOIN \"CategoryMaster\" c"
        " ON c.\"Categorycode\" = a.\"Categorycode\" AND c.\"Subcategorycode\" = a.\"Subcategorycode\""
        " WHERE a.\"Accountcode\" = ? AND a.\"Closed\" = ?",
        {header.account, false});
    return TakeHeaderAccount(rs);
}

ExtLookupRequest AdvanceRules::VoucherLookup() const {
    ExtLookupRequest r;
    r.query.table = "Advances";
    r.query.joins = {LookupJoin{"AccountMaster", "Accountcode", "Advances", "AgainstCode"}};
    r.query.columns = {LookupColumn{"Advances", "VoucherNo", "VoucherNo", "VoucherNo", 0, false},
                       LookupColumn{"Advances", "VoucherDate", "VoucherDate", "VoucherDate", 0, false},
                       LookupColumn{"AccountMaster", "Accounttitle", "AccountTitle", "AccountTitle", 0, false},
                       LookupColumn{"Advances", "Narration", "Narration", "Narration", 0, false}};
    // A year box that holds no number lists nothing.
    r.query.where = {LookupCondition{"Advances", "Year", LookupOp::Eq, Value(YearNumber().value_or(-1))}};
    r.query.distinct = true;
    r.query.sortBy = {LookupField{"Advances", "VoucherDate"}};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Text};
    return r;
}

// Joins on category and sub-category and leaves out closed accounts as AccountLeft does, so the
// list and the check go by the same conditions.
CodeNameRequest AdvanceRules::HeaderAccountLookup() const {
    CodeNameRequest r;
    r.table = "AccountMaster";
    r.joins = {LookupJoin{"CategoryMaster", "Categorycode", "AccountMaster", "Categorycode",
                          {{"Subcategorycode", "Subcategorycode"}}}};
    r.code = LookupField{"AccountMaster", "Accountcode"};
    r.name = LookupField{"AccountMaster", "Accounttitle"};
    r.criteria = {LookupCondition{"AccountMaster", "Closed", LookupOp::Eq, Value(false)}};
    return r;
}

// ---- display ----------------------------------------------------------------

bool AdvanceRules::DisplayHeader(std::string_view voucherNo) {
    // An empty number returns before ClearForm, so the form keeps what it shows.
    if (voucherNo.empty()) return false;
    ClearForm();
    header.voucherNo = std::string(voucherNo);
    const std::optional<int> year = YearNumber();
    if (!year) {
        ShowMessage(kYearNotValid, Icon::Information);
        return false;
    }
    // Each row repeats the date, AgainstCode and counter, so the first row by entry number is
    // enough for the header.
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT v.\"VoucherNo\", v.\"VoucherDate\", v.\"AgainstCode\", v.\"EntryNo\", v.\"ChangeCount\","
        " a.\"Accounttitle\", a.\"Closingbal\", a.\"Cbcrdr\" FROM \"Advances\" v"
        " INNER JOIN \"AccountMaster\" a ON a.\"Accountcode\" = v.\"AgainstCode\""
        " WHERE v.\"VoucherNo\" = ? AND v.\"Year\" = ? ORDER BY v.\"EntryNo\"",
        {header.voucherNo, *year});
    if (rs.Eof()) {
        ShowMessage(kNotPresent, Icon::None);
        return false;
    }
    ShowStoredHeader(rs, "AgainstCode");
    // Set only once a row was found: after a failed display shown_ stays empty, and StoredYear
    // falls back to the year box.
    shown_ = std::make_pair(header.voucherNo, *year);
    shownFirstEntry_ = static_cast<std::int32_t>(rs["EntryNo"].IntOr(0));
    shownChangeCount_ = rs["ChangeCount"].IntOr(0);
    DisplayDetail(header.voucherNo, *year);
    return true;
}

void AdvanceRules::DisplayDetail(std::string_view voucherNo, int year) {
    // A row whose account is gone still shows, with no name, so that a
    // Modify cannot drop it unseen.
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT v.*, a.\"Accounttitle\" FROM \"Advances\" v LEFT JOIN \"AccountMaster\" a"
        " ON a.\"Accountcode\" = v.\"AccountNo\" WHERE v.\"VoucherNo\" = ? AND v.\"Year\" = ? ORDER BY v.\"EntryNo\"",
        {std::string(voucherNo), year});
    ShowStoredRows(rs);
}

// The year box can be edited after the display. If an advance shown under 607 gets 0506 in the
// box, Modify takes the rows away under 607 and writes them under 506; using the box for both
// would miss the stored rows.
int AdvanceRules::StoredYear(int boxYear) const {
    return shown_ && EqualsNoCase(shown_->first, header.voucherNo) ? shown_->second : boxYear;
}

// ---- saving -----------------------------------------------------------------

bool AdvanceRules::ValidateVoucher() {
    StartChecks();
    if (mode == FormMode::Modify && !voucher::MayChange(g_)) return false;
    if (header.voucherNo.empty()) return Refuse("Please Enter A Valid Voucher No.", CheckFocus::VoucherNo);
    if (!header.date) return Refuse("Voucher Date is not valid", CheckFocus::Date);
    // The day count is 0 on the first day of the open year and negative before it. With a year
    // opening on 01/04/2007, 31/03/2007 gives -1 and passes, while 01/04/2007 gives 0 and is
    // refused.
    if (DaysBetween(g_.gFYFrom, *header.date) >= 0)
        return Refuse("Voucher Date should be prior to current financial year start date.", CheckFocus::Date);
    // A year box that holds no number names no year: never read as 0.
    if (!YearNumber()) return Refuse(kYearNotValid);
    if (header.account.empty()) return Refuse("Please Enter A Valid Account No.");
    // An advance of no rows would store nothing at all.
    if (mode == FormMode::New && grid_.LastVoucherRow() < 1) {
        grid_.Model().SetActiveCell(vcol::kAccount, 1);
        return Refuse("Please Enter A Valid Account No. In Row 1", CheckFocus::Grid);
    }
    return CheckGridRows();
}

namespace {

// Stores the grid's rows as entries 1 to n of the advance, each carrying
// the advance's change counter.
std::optional<voucher::Refusal> WriteAdvanceRows(const ZRGBL& g, Connection& db, const AdvanceHeader& h, int year,
                                                 const VoucherGrid& grid, std::int64_t changeCount) {
    const auto holder = CompanyHolder(g);
    // One row object serves all entries: the fields set here are shared, and the callback
    // overwrites the rest for each grid row. A new per-row column must be assigned inside the
    // callback, or it would carry over the value of the row before.
    AdvanceRow row;
    row.ChangeCount = static_cast<std::int32_t>(changeCount);
    row.VoucherNo = h.voucherNo;
    row.Year = year;
    // Dereferencing the date relies on ValidateVoucher having refused a form without one.
    row.VoucherDate = FormatDate(*h.date, kDatePattern);
    row.AgainstCode = h.account;
    return voucher::StoreRows(db, grid, [&](const voucher::RowValues& v, int r) {
        row.EntryNo = r;
        row.AccountNo = v.account;
        row.Narration = v.narration;
        row.TransType = v.kind;
        row.Amount = v.amount;
        row.CrDr = v.credit;
        row.InstrumentNo = v.instrumentNo;
        row.ChqDate = v.chqDate;
        row.PendingVoucherNo = v.billNo;
        row.PVoucherYear = v.billYear;
        row.PAmount = v.pending;
        row.Bank = v.bank;
        row.Branch = v.branch;
        InsertRow(holder.get(), row);
    });
}

}  // namespace

// Steps the counter on the first entry only, matched with the count read at display. If two users
// both show count 3 and one saves a Modify, the rows come back with 4; the other's step finds no
// row with 3 and is refused before anything is reversed.
std::optional<voucher::Refusal> AdvanceRules::StepShownCounter(Connection& db) const {
    if (!shown_ || !EqualsNoCase(shown_->first, header.voucherNo)) return voucher::Refusal{kNotPresent};
    if (!StepChangeCount(db, AdvanceRow::kTable,
                         {{"VoucherNo", Value(shown_->first)}, {"Year", Value(shown_->second)},
                          {"EntryNo", Value(shownFirstEntry_)}},
                         shownChangeCount_))
        return voucher::Refusal{kNotPresent};
    return std::nullopt;
}

bool AdvanceRules::AddVoucher() {
    if (!ValidateVoucher()) return false;
    // Has a value here, since ValidateVoucher refuses a year box without a number.
    const int year = *YearNumber();
    return voucher::RunSave(g_, [&](Connection& db) -> std::optional<voucher::Refusal> {
        // Asked inside the save, so an account closed while the form was being filled in is still
        // caught; 0 means none was found.
        if (const int r = voucher::FirstClosedRowAccount(db, grid_))
            return voucher::Refusal{"Please Enter A Valid Account No. In Row " + std::to_string(r), Icon::Information};
        // A new advance starts at count 0, which the first Modify raises to 1.
        if (auto refused = WriteAdvanceRows(g_, db, header, year, grid_, 0)) return refused;
        ZRTRANS::WriteEventLog(g_, kAdvancesProgramId, header.voucherNo, "1", "A", "", ZRTRANS::kRecordAdded);
        return std::nullopt;
    });
}

bool AdvanceRules::ModifyVoucher() {
    if (!ValidateVoucher()) return false;
    const int year = *YearNumber();
    const int stored = StoredYear(year);
    return voucher::RunSave(g_, [&](Connection& db) -> std::optional<voucher::Refusal> {
        if (const int r = voucher::FirstClosedRowAccount(db, grid_))
            return voucher::Refusal{"Please Enter A Valid Account No. In Row " + std::to_string(r), Icon::Information};
        // The step must come before the reversal, which deletes the very row that carries the
        // counter.
        if (auto refused = StepShownCounter(db)) return refused;
        BillSettlement::ReverseVoucherRows(db, BillLookupType::Advances, header.voucherNo, stored,
                                           SettlingKinds::AllBills);
        // The reversal removed the stepped row, so the new rows have to bring the stepped count
        // themselves: shown with 3, they are stored with 4.
        if (auto refused = WriteAdvanceRows(g_, db, header, year, grid_, shownChangeCount_ + 1)) return refused;
        ZRTRANS::WriteEventLog(g_, kAdvancesProgramId, header.voucherNo, "1", "M", "", ZRTRANS::kRecordModified);
        return std::nullopt;
    });
}

bool AdvanceRules::DeleteVoucher() {
    const std::optional<std::string> reason = voucher::AskDeleteReason(g_);
    if (!reason || !ValidateVoucher()) return false;
    const int stored = StoredYear(*YearNumber());
    return voucher::RunSave(
        g_,
        [&](Connection& db) -> std::optional<voucher::Refusal> {
            if (auto refused = StepShownCounter(db)) return refused;
            // No row reversed means there was nothing to delete, so the refusal ends the save and
            // undoes the counter step with it.
            if (BillSettlement::ReverseVoucherRows(db, BillLookupType::Advances, header.voucherNo, stored,
                                                   SettlingKinds::AllBills) == 0)
                return voucher::Refusal{kNotPresent};
            ZRTRANS::WriteEventLog(g_, kAdvancesProgramId, header.voucherNo, "1", "D", *reason,
                                   ZRTRANS::kRecordDeleted);
            return std::nullopt;
        },
        voucher::ShowOkFailure);
}

}  // namespace veltrano
