/*
 * Holds the rules of the tax head screen: moving a head between its record and the text fields,
 * checking the fields, and wording the notice on where its tax is booked. ShowTaxHead and
 * FillTaxHead are counterparts and must agree on how flags map to list positions. FillTaxHead
 * rejects nothing, so ValidateTaxHead has to be asked separately. Two functions read the database
 * through the connection they are given; none writes to it.
 */
#include "app/tax/TaxHeadRules.h"

#include "app/tax/clsTax.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"

namespace veltrano {

namespace {

// The leading number of a box; a number beyond a double's range reads as 0.
double BoxNumber(std::string_view text) {
    try {
        return Val(text);
    } catch (const Error&) {
        return 0;
    }
}

}  // namespace

// The flags are positional, so reordering the members of TaxGroupLayout would silently change
// every case. Group 0 sets the first four, group 3 the first and last; an unlisted group gets the
// struct's defaults.
TaxGroupLayout LayoutForTaxGroup(int group) {
    switch (group) {
        case -1: return {true, true, false, false, false};
        case 0: return {true, true, true, true, false};
        case 1:
        case 2: return {true, false, false, false, false};
        case 3: return {true, false, false, false, true};
        default: return {};
    }
}

TaxHeadFields ShowTaxHead(const clsTax& head) {
    TaxHeadFields f;
    f.code = head.TaxID;
    f.description = head.TaxDescription;
    f.percent = FormatNumber(head.TaxRate, "0.00");
    f.setOffFactor = NumberText(head.SetOffFactor);
    f.form = head.TaxForm;
    // Index 0 stands for "Y" and 1 for anything else, so an empty flag shows as no and FillTaxHead
    // then stores "N".
    f.statusIndex = head.Status == "Y" ? 0 : 1;
    f.postTxnIndex = head.PostTxn == "Y" ? 0 : 1;
    f.accountCode = head.PostTxnAccCode;
    f.accountName = head.PostTxnAccName;
    f.turnoverTax = FormatNumber(head.TurnoverTax, "0.00");
    f.surcharge = FormatNumber(head.Surcharge, "0.00");
    return f;
}

void FillTaxHead(const TaxHeadFields& f, clsTax& head, bool withCode) {
    // Without withCode the record keeps the code it already had. The account name is not copied
    // back in either case.
    if (withCode) head.TaxID = f.code;
    head.TaxDescription = f.description;
    head.TaxRate = BoxNumber(f.percent);
    head.SetOffFactor = BoxNumber(f.setOffFactor);
    head.TaxForm = f.form;
    head.Status = f.statusIndex == 0 ? "Y" : "N";
    head.PostTxn = f.postTxnIndex == 0 ? "Y" : "N";
    head.PostTxnAccCode = f.accountCode;
    head.TurnoverTax = BoxNumber(f.turnoverTax);
    head.Surcharge = BoxNumber(f.surcharge);
}

// "12.5" becomes "12.50"; text that is not a plain number comes back unchanged, so the user's
// typing is not lost.
std::string RateText(std::string_view text) {
    const auto number = PlainNumber(text);
    return number ? FormatNumber(*number, "0.00") : std::string(text);
}

// Stops at the first failure, shows one message and returns the field to go to; None means all
// checks passed. The rate and account are checked only for a head that posts its tax separately,
// and the account only for being filled in, not for existing.
TaxHeadFocus ValidateTaxHead(const TaxHeadFields& f) {
    if (IsBlank(f.description)) {
        ShowMessage("Please enter Tax Description", Icon::Critical);
        return TaxHeadFocus::Description;
    }
    const bool posted = f.postTxnIndex == 0;
    if (posted && BoxNumber(f.percent) == 0) {
        ShowMessage("You cannot have separate transaction entry for taxes with zero percentage", Icon::Information);
        return TaxHeadFocus::PostTxn;
    }
    if (posted && IsBlank(f.accountCode)) {
        ShowMessage(kTaxAccountMissing, Icon::Critical);
        return TaxHeadFocus::AccountCode;
    }
    return TaxHeadFocus::None;
}

// The inner join means an account whose category and subcategory pair has no CategoryMaster row
// also counts as not found. An open account with a null title gives an empty text, which is
// distinct from nullopt.
std::optional<std::string> OpenAccountTitle(Connection& db, std::string_view code) {
    Recordset rs = db.OpenRecordset(
        R"(SELECT a."Accounttitle" FROM "AccountMaster" a
             INNER JOIN "CategoryMaster" c ON c."Categorycode" = a."Categorycode"
                                          AND c."Subcategorycode" = a."Subcategorycode"
            WHERE a."Closed" = ? AND a."Accountcode" = ?)",
        {Value(false), Value(std::string(code))}, RecordsetType::Snapshot);
    if (rs.Eof()) return std::nullopt;
    return rs["Accounttitle"].TextOr("");
}

bool PostTxnAccountUnused(Connection& db, std::string_view accountCode) {
    for (const char* table : {"CrDrNoteHdr", "InvoiceHeader", "PurchaseHeader"}) {
        // Table names cannot be bound as parameters, so they come from the fixed list above, while
        // the account code is bound. Scalar gives null when no row matches; the first table with a
        // match ends the search.
        const std::string sql = std::string(R"(SELECT 1 FROM ")") + table + R"(" WHERE "TaxAccount" = ?)";
        if (!db.Scalar(sql, {Value(std::string(accountCode))}).IsNull()) return false;
    }
    return true;
}

// An empty result means there is nothing to tell the user.
std::string TaxBookingNotice(bool postsTax, TaxBookingSide side) {
    if (postsTax) return {};
    switch (side) {
        case TaxBookingSide::Head:
            return "No tax account: the tax of this head goes into the sales or purchase account of each document.";
        case TaxBookingSide::Sales:
            return "The tax head posts no tax of its own: its tax goes into the sales account.";
        case TaxBookingSide::Purchase:
            return "The tax head posts no tax of its own: its tax goes into the purchase account.";
        case TaxBookingSide::Note:
            return "The tax head posts no tax of its own: its tax goes into the account set against the note.";
    }
    return {};
}

// With no head chosen there is no notice, rather than the one for a head that posts no tax.
std::string TaxBookingNotice(const clsTax* head, TaxBookingSide side) {
    if (!head) return {};
    return TaxBookingNotice(head->PostTxn == "Y", side);
}

std::string ChosenTaxHeadText(const clsTax* head) { return head ? head->TaxDescription : std::string(); }

}  // namespace veltrano
