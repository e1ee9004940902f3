// The rules of the sales-tax head dialog (frmST) without widgets: the
// dialog's fields as texts and list positions, which fields a tax group
// shows, filling the fields from a head and the head from the fields, the
// checks OK runs, the posting account check on leaving its box, and whether
// a head's posting account is still free to change. Numbers are read from
// the boxes by their leading number (Val); texts that are not a number read
// as 0.
// Read next: frmST.h (the dialog), clsTax.h (the head it writes).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltrano {

class clsTax;
class Connection;

// cmbStatus: 0 "Active" ("Y"), 1 "Inactive"; cmbPostTxn: 0 "Yes" ("Y"),
// 1 "No"; -1 is no selection.
struct TaxHeadFields {
    std::string code;
    std::string description;
    std::string percent;
    std::string setOffFactor;
    std::string form;
    int statusIndex = 0;
    int postTxnIndex = 1;
    std::string accountCode;
    std::string accountName;
    std::string surcharge;
    std::string turnoverTax;
};

// What the dialog shows for a tax group. A group outside -1 to 3 is not
// known: the fields stay as designed (the three hidden) and the percent box
// as it was.
struct TaxGroupLayout {
    bool known = false;
    bool form = false;
    bool surcharge = false;
    bool turnoverTax = false;
    bool percentLocked = false;  // Tax Exempt: shown, enabled, but not typed in
};
TaxGroupLayout LayoutForTaxGroup(int group);

// The fields of a head: percent, surcharge and turnover tax as "0.00", the
// set-off factor as plain number text.
TaxHeadFields ShowTaxHead(const clsTax& head);
// The head's properties from the fields; the code only when `withCode`.
void FillTaxHead(const TaxHeadFields& fields, clsTax& head, bool withCode);

// "0.00" of a box's text when it is a number; otherwise the text unchanged.
std::string RateText(std::string_view text);

// A head that posts its tax needs an account of its own; a new rate has
// none yet, and the list offers only accounts already made.
inline constexpr const char* kTaxAccountMissing =
    "Please enter Account Code.\n\nThis head posts its tax to an account of its own. A new rate needs a new "
    "account: make it first in Master > Ledger Account, under Duties and Taxes, then choose it here with the ... "
    "button. Or choose No in Post Txn to have the tax go into the sales or purchase account.";

enum class TaxHeadFocus { None, Description, PostTxn, AccountCode };
// OK's checks in order; the first that fails is shown (its message and icon)
// and names the field that takes the focus. None when all pass.
TaxHeadFocus ValidateTaxHead(const TaxHeadFields& fields);

// The title of the open account `code` whose category row exists (Null read
// as ""); nullopt when there is none.
std::optional<std::string> OpenAccountTitle(Connection& db, std::string_view code);

// False when a credit or debit note, sales invoice or purchase invoice posts
// its tax to `accountCode`: the head's posting account is then locked.
bool PostTxnAccountUnused(Connection& db, std::string_view accountCode);

// Where a head's tax is booked, said where a clerk chooses Post Txn or a
// document's tax head: a head that posts no tax of its own leaves the tax in
// the document's own account, which the figures shown would not tell.
enum class TaxBookingSide { Head, Sales, Purchase, Note };
// Empty for a head that posts its tax (Post Txn "Y") and for no head.
std::string TaxBookingNotice(bool postsTax, TaxBookingSide side);
// The same for a document's chosen head (nullptr: none).
std::string TaxBookingNotice(const clsTax* head, TaxBookingSide side);

// What a document screen shows of its chosen tax head beside its "Sales Tax"
// caption: the head's description, whatever form it asks for; empty for none.
std::string ChosenTaxHeadText(const clsTax* head);

}  // namespace veltrano
