/*
 * Holds the state of the cheque layout screen and carries it to and from ChequeMaster. Leaving the
 * account box checks the account and, except in New mode, lists its formats and shows the first;
 * Add, Modify and Delete then work on the boxes or the chosen format. chosen_ is an index into
 * formats_, with -1 for none, so both are reset together. Each write runs through InTransaction,
 * and the boxes are cleared only after it succeeds, so a failed save leaves the input in place.
 */
#include "app/accounts/ChequeLayoutRules.h"

#include "app/accounts/BankAccounts.h"
#include "app/core/CompanyDbAccess.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/daWriter.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

// Entry i belongs to positions[i]. ShowLayout and LayoutFromBoxes both walk this table, so
// changing the order here would move values to other boxes.
constexpr std::array<double daChequeMaster::*, kChequePositions> kPositionColumns = {
    &daChequeMaster::PartyLeft, &daChequeMaster::PartyTop,    &daChequeMaster::ChqDtLeft,
    &daChequeMaster::ChqDtTop,  &daChequeMaster::AmtLeft,     &daChequeMaster::AmtTop,
    &daChequeMaster::WordAmtLeft, &daChequeMaster::WordAmtTop};

std::string Upper(std::string_view text) { return ToUpperAscii(TrimBlanks(text)); }

}  // namespace

// Pads the description to 50 characters so that the id starts at the same column: "Standard" is
// followed by 42 blanks and then the id. A longer description is not cut.
std::string ChequeFormatEntry::ListText() const {
    std::string text = description;
    if (text.size() < 50) text.resize(50, ' ');
    return text + std::to_string(id);
}

ChequeLayoutRules::ChequeLayoutRules(ZRGBL& g) : g_(g) { Clear(); }

// Brings typed text to two decimals: "12.5" becomes "12.50".
std::string ChequeLayoutRules::PositionText(std::string_view text) {
    return FormatNumber(Val(text), "0.00");
}

std::string ChequeLayoutRules::StoredPositionText(double value) { return ReadText(Value(value)); }

// Leaves mode, font and paper layout alone, so these carry over to the next entry.
void ChequeLayoutRules::Clear() {
    account.clear();
    accountName.clear();
    description.clear();
    positions.fill("0.00");
    formats_.clear();
    chosen_ = -1;
    isDefault = false;
}

void ChequeLayoutRules::EnterMode(FormMode newMode) {
    Clear();
    mode = newMode;
}

// Returns true when the screen may go on. The account is upper-cased in place first, and the later
// queries use that form.
bool ChequeLayoutRules::AccountLeft() {
    if (TrimBlanks(account).empty()) {
        Clear();
        return false;
    }
    account = Upper(account);
    auto title = FindBankAccount(CompanyDbOf(g_), account);
    if (!title) {
        ShowMessage("Bank Code Not Valid", Icon::None);
        // In New mode only the account is dropped, so a description and positions already typed
        // survive the mistake; in the other modes they came from a stored layout and go too.
        if (mode == FormMode::New) {
            account.clear();
        } else {
            Clear();
        }
        return false;
    }
    accountName = *title;
    return mode == FormMode::New || ListFormats();
}

bool ChequeLayoutRules::ListFormats() {
    formats_.clear();
    chosen_ = -1;
    if (account.empty()) return false;
    // Status "A" sorts before "I", so the default format comes first and is the one Choose(0)
    // shows.
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT \"ChequeId\", \"Description\" FROM \"ChequeMaster\" WHERE \"AccountCode\" = ?"
        " ORDER BY \"Status\", \"ChequeId\"",
        {account});
    for (; !rs.Eof(); rs.MoveNext())
        formats_.push_back({static_cast<int>(rs["ChequeId"].AsInt()), rs["Description"].TextOr("")});
    if (formats_.empty()) {
        ShowMessage(kNoChequeFormat, Icon::None);
        Clear();
        return false;
    }
    return Choose(0);
}

// chosen_ is set before the layout is read and keeps the index even if the read fails. In New mode
// the boxes hold the user's input and are not overwritten.
bool ChequeLayoutRules::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(formats_.size())) return false;
    chosen_ = index;
    if (mode == FormMode::New) return true;
    auto row = ReadLayout(formats_[static_cast<std::size_t>(index)].id);
    if (!row) {
        ShowMessage("Bank Account Not Present.", Icon::None);
        return false;
    }
    ShowLayout(*row);
    return true;
}

// Gives nullopt both for a missing id and for a layout of another account; case and outer blanks
// do not count in that comparison.
std::optional<daChequeMaster> ChequeLayoutRules::ReadLayout(int id) const {
    daChequeMaster row;
    row.ChequeId = id;
    row.Initial(CompanyHolder(g_));
    if (!ReadRecord(CompanyHolder(g_).get(), row)) return std::nullopt;
    // A layout of another account is not this account's, whatever its id.
    if (!EqualsNoCase(TrimBlanks(row.AccountCode), account)) return std::nullopt;
    return row;
}

// Reads the row afresh instead of using the boxes, so edits not yet saved do not appear in it. The
// index needs no upper check, as formats_ is never emptied without resetting chosen_.
std::optional<daChequeMaster> ChequeLayoutRules::ChosenLayout() const {
    if (chosen_ < 0 || account.empty()) return std::nullopt;
    return ReadLayout(formats_[static_cast<std::size_t>(chosen_)].id);
}

void ChequeLayoutRules::ShowLayout(const daChequeMaster& row) {
    for (int i = 0; i < kChequePositions; ++i) positions[i] = StoredPositionText(row.*kPositionColumns[i]);
    fontName = row.FontName;
    fontSize = ReadText(Value(row.FontSize));
    // Any stored value other than 2 is shown as 1, and LayoutFromBoxes applies the same rule on
    // the way back.
    paperLayout = row.PaperLayout == 2 ? 2 : 1;
    isDefault = TrimBlanks(row.Status) == "A";
}

// Fills only what the boxes hold. The account, description and id are left for Add and Modify to
// set as each needs.
daChequeMaster ChequeLayoutRules::LayoutFromBoxes() const {
    daChequeMaster row;
    for (int i = 0; i < kChequePositions; ++i) row.*kPositionColumns[i] = Val(positions[i]);
    row.FontName = fontName;
    row.FontSize = Val(fontSize);
    row.PaperLayout = paperLayout == 2 ? 2 : 1;
    row.Status = isDefault ? "A" : "I";
    return row;
}

// The description is required only in New mode, the one mode in which it is typed.
bool ChequeLayoutRules::Validate() {
    if (TrimBlanks(account).empty()) {
        ShowMessage("Bank Account cannot be blank");
        return false;
    }
    if (mode == FormMode::New && TrimBlanks(description).empty()) {
        ShowMessage("Cheque Format Description cannot be blank");
        return false;
    }
    return true;
}

// Runs the given step between opening the guard and Commit. An Error leaves the try block first,
// which ends the guard without a commit, so the transaction is over before the message box waits
// for the user. Other exception types pass through to the caller.
template <typename Body>
bool ChequeLayoutRules::InTransaction(Body&& save) {
    try {
        Connection& db = CompanyDbOf(g_);
        TransactionGuard guard(db);
        save(db);
        guard.Commit();
        return true;
    } catch (const Error& e) {
        ShowMessage("Error Number :  " + std::to_string(e.Number()) + "\n" + FailureText(e), Icon::None);
        return false;
    }
}

namespace {

// Only one default per account: the others lose theirs inside the save.
void TakeDefaultAway(const ZRGBL& g, const std::string& account) {
    auto holder = CompanyHolder(g);
    UpdateRows(*holder, daChequeMaster::kTable, {{"Status", Value("I")}},
               {{"AccountCode", Value(ToUpperAscii(TrimBlanks(account)))}});
}

}  // namespace

// The old default must lose its status before the new row is inserted: TakeDefaultAway touches all
// rows of the account and would otherwise reset the new one as well.
bool ChequeLayoutRules::Add() {
    if (!Validate()) return false;
    daChequeMaster row = LayoutFromBoxes();
    row.AccountCode = account;
    row.Description = description;
    row.Initial(CompanyHolder(g_));
    if (!InTransaction([&](Connection&) {
            if (isDefault) TakeDefaultAway(g_, account);
            row.InsertRecords();
        }))
        return false;
    ShowMessage(" Cheque Print Setting Successfully Added\n\n");
    Clear();
    return true;
}

bool ChequeLayoutRules::Modify() {
    if (!Validate()) return false;
    if (chosen_ < 0) {
        ShowMessage(kNoChequeFormat, Icon::None);
        return false;
    }
    // A reference into formats_, so Clear() may run only after its last use.
    const ChequeFormatEntry& entry = formats_[static_cast<std::size_t>(chosen_)];
    daChequeMaster row = LayoutFromBoxes();
    row.ChequeId = entry.id;
    // The description is not typed in this mode: it is written back as the
    // list entry's first ten characters, padded with blanks.
    row.Description = entry.ListText().substr(0, 10);
    row.Initial(CompanyHolder(g_));
    if (!InTransaction([&](Connection&) {
            // The id must still be this account's layout.
            if (!RowExists(*CompanyHolder(g_), daChequeMaster::kTable,
                           {{"ChequeId", Value(entry.id)}, {"AccountCode", Value(account)}}))
                throw Error(kErrNoCurrentRow, "Cheque Printing", "Bank Account Not Present.");
            // Comes before the update for the same reason as in Add: afterwards it would turn this
            // row's own "A" back into "I".
            if (isDefault) TakeDefaultAway(g_, account);
            row.UpdateRecords();
        }))
        return false;
    ShowMessage(" Cheque Print Setting Successfully Modified \n\n");
    Clear();
    return true;
}

bool ChequeLayoutRules::Delete() {
    if (!Validate()) return false;
    // Any answer but Yes ends here, before a transaction is opened.
    if (Ask("Are You Sure ?", Buttons::YesNo, Answer::No, Icon::Information) != Answer::Yes) return false;
    if (chosen_ < 0) return false;
    daChequeMaster row;
    row.ChequeId = formats_[static_cast<std::size_t>(chosen_)].id;
    row.Initial(CompanyHolder(g_));
    if (!InTransaction([&](Connection&) { row.DeleteRecords(); })) return false;
    Clear();
    return true;
}

}  // namespace veltrano
