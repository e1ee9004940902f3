// One item line of a sales order (table SOItem): the item, quantity, rate,
// discount percent (fractions kept: 12.5 stays 12.5), the line's sales-tax
// head and rate, the customer's confirmation and the agreed rate. The order's
// Add gives it SOId and SOItemId; Edit and Delete address the line's own row
// by SOItemId, and an empty SOItemId is refused before anything is written.
// Add and Edit store every text as held (an empty tax head or confirmation
// empty), as the order screen stores its lines.
// Read next: boSOItems.h, boSO.h, data/orders/daSOItem.h.
#pragma once

#include <memory>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boItem;
class boSalesTax;

class boSOItem : public boObject {
public:
    bool Delete();
    bool Edit();
    bool Add();

    double AgreedRate = 0;
    std::string ConfirmationNo;
    double SalesTaxRate = 0;
    double DiscPercent = 0;
    double Rate = 0;
    double Quantity = 0;
    std::string Narration;
    std::string SOId;
    std::string SOItemId;

    const std::shared_ptr<boSalesTax>& SalesTax();
    void SetSalesTax(std::shared_ptr<boSalesTax> value) { salesTax_ = std::move(value); }
    const std::shared_ptr<boItem>& Item();
    void SetItem(std::shared_ptr<boItem> value) { item_ = std::move(value); }

private:
    std::shared_ptr<boSalesTax> salesTax_;
    std::shared_ptr<boItem> item_;
};

}  // namespace veltrano
