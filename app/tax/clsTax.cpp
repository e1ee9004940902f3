/*
 * Writes a sales-tax head to its table and removes it, with the questions and failure messages
 * that go with it. Add and Edit copy the object's properties into a row and write it in a
 * transaction of their own. Delete first looks for documents that carry the head: an unused one is
 * deleted after a question, a used one can only be closed, which goes through Edit. Each of the
 * three catches Error, shows it and answers false, so a caller tells success by the result alone.
 */
#include "app/tax/clsTax.h"

#include <memory>
#include <utility>

#include "app/core/CompanyDbAccess.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/core/daReadAll.h"
#include "data/core/daWriter.h"
#include "data/items/TaxGroups.h"
#include "data/items/TaxHeadRow.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

// The tables whose documents carry a tax head, with the column as the schema
// spells it and the words the in-use question lists, in the order listed.
struct TaxHeadUse {
    std::string_view table;
    std::string_view column;
    std::string_view words;
};
// UsedBy joins these words without adding a separator, so each entry carries its own "; ".
constexpr TaxHeadUse kTaxHeadUses[] = {
    {"CrDrNoteHdr", "SalesTaxID", "Credit/Debit Note; "},
    {"InvoiceHeader", "SalesTaxId", "Invoice; "},
    {"PO", "SalesTaxID", "Purchase Order; "},
    {"ProInvHdr", "SalesTaxId", "Proforma Invoice; "},
    {"PurchaseHeader", "SalesTaxId", "Purchase Voucher; "},
    {"SO", "SalesTaxID", "Sales Order; "},
    {"StockItemValue", "SalesTaxID", "Stock; "},
    {"StockOutward", "SalesTaxId", "Challan (with commercial details); "},
};

// Called from the catch blocks, after unwinding has ended any transaction, so none is held open
// while the message waits.
void ShowFailure(const Error& e) {
    if (IsRecordInUse(e))
        ShowMessage(kTextRecordInUse, Icon::Information);
    else
        ShowMessage(std::to_string(e.Number()) + " : " + FailureText(e), Icon::Information);
}

}  // namespace

clsTax::clsTax(const ZRGBL& g) : g_(&g) {}

void clsTax::SetTaxGroup(std::int32_t group) {
    taxGroup_ = group;
    if (const TaxGroupInfo* info = FindTaxGroup(group)) taxGroupName_ = std::string(info->shortName);
}

std::vector<Value> clsTax::TaxGroups(std::string_view ReturnType) const {
    std::vector<Value> list;
    for (const TaxGroupInfo& group : kTaxGroups) {
        if (ReturnType == "NAME") {
            list.emplace_back(std::string(group.displayName));
        } else if (ReturnType == "ID") {
            list.emplace_back(static_cast<long long>(group.id));
        } else if (ReturnType == "NAME_AND_ID") {
            list.emplace_back(std::string(group.displayName) + ";" + std::to_string(group.id));
        }
    }
    return list;
}

namespace {

// The group goes into CST by its number; the group name and the account title have no place in the
// row.
TaxHeadRow RowOf(const clsTax& head) {
    TaxHeadRow row;
    row.TaxID = head.TaxID;
    row.SalesTax = head.TaxDescription;
    row.Rate = head.TaxRate;
    row.Form = head.TaxForm;
    row.Status = head.Status;
    row.TurnoverTax = head.TurnoverTax;
    row.Surcharge = head.Surcharge;
    row.CST = head.TaxGroup();
    row.SetOffFactor = head.SetOffFactor;
    row.PostTxn = head.PostTxn;
    row.PostTxnAccCode = head.PostTxnAccCode;
    return row;
}

}  // namespace

bool clsTax::Add() {
    try {
        auto holder = CompanyHolder(*g_);
        TransactionGuard tx(CompanyDbOf(*g_));
        TaxHeadRow row = RowOf(*this);
        if (IsBlank(TaxID)) {
            // Drawn inside the insert's transaction; a second station that
            // draws the same code at the same moment is refused as a duplicate.
            daReadAll reader;
            reader.Initial(holder);
            // The prefix comes from the group name, so SetTaxGroup must have run; on a head whose
            // group was never set the name is empty.
            row.TaxID = reader.NewTaxCode(taxGroupName_);
        }
        InsertRow(holder.get(), row);
        tx.Commit();
        return true;
    } catch (const Error& e) {
        // A duplicate code gets its own wording; any other failure goes to the general message.
        if (auto text = ConflictText(e, kTaxCodePresent)) {
            ShowMessage(*text, Icon::Information);
        } else {
            ShowFailure(e);
        }
        return false;
    }
}

bool clsTax::Edit() {
    try {
        auto holder = CompanyHolder(*g_);
        TransactionGuard tx(CompanyDbOf(*g_));
        UpdateRow(holder.get(), RowOf(*this));
        tx.Commit();
        return true;
    } catch (const Error& e) {
        ShowFailure(e);
        return false;
    }
}

// A head used by an invoice and a sales order gives "Invoice; Sales Order; ". Nothing is caught
// here: a failing query ends up in the handler of Delete.
std::string clsTax::UsedBy() const {
    auto holder = CompanyHolder(*g_);
    std::string list;
    for (const TaxHeadUse& use : kTaxHeadUses) {
        if (RowExists(*holder, use.table, {{use.column, Value(TaxID)}})) list += use.words;
    }
    return list;
}

bool clsTax::OfferToClose(const std::string& usedBy) {
    const std::string question = "You cannot delete Sales Tax Head '" + TaxDescription +
                                 "' since it is in use by one or more \r\n" + usedBy +
                                 "\r\n\r\nDo you want to mark it as closed.";
    if (Ask(question, Buttons::YesNo, Answer::Yes, Icon::Critical) != Answer::Yes) return false;
    // Edit writes from the properties, so the status has to be changed first.
    Status = "N";
    return Edit();
}

bool clsTax::Delete() {
    try {
        std::string usedBy = UsedBy();
        if (usedBy.empty()) {
            if (Ask("Are you sure you want to delete '" + TaxDescription + "'", Buttons::YesNo, Answer::No) !=
                Answer::Yes)
                return false;
            auto holder = CompanyHolder(*g_);
            TransactionGuard tx(CompanyDbOf(*g_));
            // A document may have taken the head up while the question was
            // open: the check runs again under the delete's transaction.
            usedBy = UsedBy();
            if (usedBy.empty()) {
                DeleteRow(holder.get(), RowOf(*this));
                tx.Commit();
                return true;
            }
        }
        // Reached from either check when uses were found. The delete's transaction has ended with
        // its block by now, so none is open during the question, and Edit can begin its own.
        return OfferToClose(usedBy);
    } catch (const Error& e) {
        ShowFailure(e);
        return false;
    }
}

}  // namespace veltrano
