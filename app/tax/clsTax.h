// One sales-tax head of the open company (a row of SalesTaxMaster): its code,
// description, rate, statutory form, surcharge, turnover tax, group, set-off
// factor and the account its tax may be posted to as an entry of its own.
// A plain value: clsTaxs::ReadAll fills heads, a caller fills a new one
// (TaxGroup first: it sets the prefix of a generated code) and calls Add, or
// changes a read one and calls Edit, or calls Delete.
//
// Add, Edit and Delete each write in one transaction on the company
// database, show their own messages through the prompt and answer true or
// false; no failure reaches the caller. A failure is rolled back and shown
// as its number, " : " and its description (information icon); Add shows a
// code already present as "Tax code already present. Please give a unique
// tax code". Delete never removes a head that a document uses: it offers to
// close it (Status "N") instead, and that check runs again inside the
// delete's transaction.
// Read next: clsTaxs.h (reading heads), data/items/TaxGroups.h (the groups),
// data/items/TaxHeadRow.h (how the row is stored).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Value.h"

namespace veltrano {

class ZRGBL;

// The prompt texts of Add and Delete.
inline constexpr const char* kTaxCodePresent = "Tax code already present. Please give a unique tax code";

class clsTax {
public:
    explicit clsTax(const ZRGBL& g);

    // Filled by clsTaxs::ReadAll from the posting account's title; never
    // written to the table.
    std::string PostTxnAccName;

    // A new list on each call, by the kind asked for (compared exactly):
    // "NAME" the group names ("CST" ... "Tax Exempt"), "ID" their numbers
    // -1 to 3, "NAME_AND_ID" "CST;-1" ... "Tax Exempt;3"; any other text an
    // empty list.
    std::vector<Value> TaxGroups(std::string_view ReturnType) const;
    // The group's short name ("CST", "LST", "VAT", "ST", "TE"), set by
    // SetTaxGroup; empty until a group of -1 to 3 was written.
    const std::string& TaxGroupName() const { return taxGroupName_; }

    bool Delete();
    bool Edit();
    // A blank TaxID gets the group's next code in the row only; TaxID keeps
    // what the caller set.
    bool Add();

    std::string PostTxnAccCode;
    std::string PostTxn;  // "Y" or "N"
    double SetOffFactor = 0;
    std::int32_t TaxGroup() const { return taxGroup_; }
    // Stores the group; a group of -1 to 3 also sets TaxGroupName, any other
    // number leaves it as it was.
    void SetTaxGroup(std::int32_t group);
    double Surcharge = 0;
    double TurnoverTax = 0;
    std::string Status;  // "Y" valid for use, "N" closed
    std::string TaxForm;
    double TaxRate = 0;
    std::string TaxDescription;
    std::string TaxID;

private:
    // The documents that use the head, each kind's words in the fixed order;
    // empty when none does.
    std::string UsedBy() const;
    // Asks whether to close the head that `usedBy` lists; Yes closes it
    // through Edit and answers what Edit answered.
    bool OfferToClose(const std::string& usedBy);

    const ZRGBL* g_;
    std::int32_t taxGroup_ = 0;
    std::string taxGroupName_;
};

}  // namespace veltrano
