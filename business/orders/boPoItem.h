// One line of a purchase order (table POItem): the item, quantity, rate,
// discount and tax rate (fractions kept: 12.5 stays 12.5), the line's tax
// head, the supplier's confirmation, the agreed rate and the delivery date.
// The order's Add gives it POId and POItemId; Edit and Delete address the
// line's own row, and an empty POItemId is refused before anything is
// written. Add and Edit store every text as held (an empty tax head or
// confirmation empty), as the order screens store their lines.
// Read next: boPoItems.h, boPO.h, data/orders/daPoItem.h.
#pragma once

#include <memory>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boItem;
class boSalesTax;

class boPoItem : public boObject {
public:
    bool Delete();
    bool Edit();
    bool Add();

    std::string DeliveryDate;
    double AgreedRate = 0;
    std::string ConfirmationNo;
    double SalesTaxRate = 0;
    double DiscPercent = 0;
    double Rate = 0;
    double Quantity = 0;
    std::string Narration;
    std::string POId;
    std::string POItemId;

    const std::shared_ptr<boSalesTax>& SalesTax();
    void SetSalesTax(std::shared_ptr<boSalesTax> value) { salesTax_ = std::move(value); }
    const std::shared_ptr<boItem>& Item();
    void SetItem(std::shared_ptr<boItem> value) { item_ = std::move(value); }

private:
    std::shared_ptr<boSalesTax> salesTax_;
    std::shared_ptr<boItem> item_;
};

// One term of a purchase order (table POTC): a commercial ("CT") or payment
// ("PT") term. The order's Add gives it POId and TermsId (the row's POTCId);
// Edit and Delete address the term's own row, and an empty TermsId is
// refused.
class boPOTC : public boObject {
public:
    bool Delete();
    bool Edit();
    bool Add();

    std::string Narration;
    std::string AttributeType;
    std::string POId;
    std::string TermsId;
};

}  // namespace veltrano
