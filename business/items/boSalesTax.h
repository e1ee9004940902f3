// A sales-tax head (table SalesTaxMaster): the code, its description, rate,
// form, surcharge, turnover tax, set-off factor and the account its tax is
// posted to, as the new-company wizard adds them and documents name them.
// Rates keep their fractions.
//
// Add makes the code when TaxID is empty: the group's short name and the
// next serial of that group by number (VAT09 -> VAT10, VAT99 -> VAT100 ->
// VAT101), read in the caller's transaction so codes added earlier in the
// same save count. The made code is not written back into TaxID, so one
// object serves row after row. The group always follows CST: a number
// outside the groups leaves no group, and Add then refuses to make a code
// rather than store one under a stale prefix or a bare serial. Edit and
// Delete address the head by TaxID.
// Read next: boSalesTaxes.h, data/items/daSalesTax.h, data/items/TaxGroups.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "business/accounts/boAccount.h"
#include "business/core/boObject.h"

namespace veltrano {

class daSalesTax;

// Raised inside Add for a code to make with no tax group known.
inline constexpr long kErrNoTaxGroup = 3012;

class boSalesTax : public boObject {
public:
    // Inserts the code (made when TaxID is empty) with the values held.
    bool Add();
    // Rewrites every column of the head coded TaxID; a missing head fails.
    bool Edit();
    // Removes the head coded TaxID; a missing head fails.
    bool Delete();
    // The next code of the group (see above); "" after a failure (shown),
    // among them a CST with no group.
    std::string NewTaxCode();

    // The tax group: -1 CST, 0 LST, 1 VAT, 2 ST, 3 TE.
    void SetCST(std::int32_t group);
    std::int32_t CST() const { return cst_; }
    const std::string& GroupName() const { return groupName_; }
    const std::string& TaxGroupName() const { return groupName_; }

    // The posting account; only its Account (the code) is stored, Null
    // when blank.
    std::shared_ptr<boAccount> PostTxnAcc() { return HeldObject(postTxnAcc_); }
    void SetPostTxnAcc(std::shared_ptr<boAccount> account) { postTxnAcc_ = std::move(account); }

    std::string TaxID;
    std::string SalesTax;
    std::string Form;
    std::string Status;
    std::string TaxClass;
    std::string PostTxn;
    double Rate = 0;
    double SetOffFactor = 0;
    double Surcharge = 0;
    double TurnOverTax = 0;
    std::int32_t TaxType = 0;

private:
    void Fill(daSalesTax& row) const;
    std::string MadeCode();

    std::int32_t cst_ = 0;
    std::string groupName_;
    std::shared_ptr<boAccount> postTxnAcc_;
};

}  // namespace veltrano
