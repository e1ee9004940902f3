// A line of a purchase order (table POItem): the line id POItemId (built
// from the order's POId), the item, quantity, rate, discount percent (fractions kept),
// the sales-tax head (SalesTaxId) and its rate (SalesTax), the supplier's
// confirmation, the agreed rate and the delivery date (text "dd/MM/yyyy" or
// ISO stored as a date; Null when empty). Filled by daReadAll::GetPoItem;
// the writers address the one row of POItemId within its order POId, so a
// line id handed over with another order's id finds nothing.
// Read next: daPO.h (the order), daPOTC.h (its terms).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daPoItem {
public:
    static constexpr std::string_view kTable = "POItem";
    // The columns of POItem in table order, with their insert and update rules.
    static std::span<const daColumn<daPoItem>> Columns();

    std::string POItemId;
    std::string POId;
    std::string ItemCode;
    std::string Narration;
    double Quantity = 0;
    double Rate = 0;
    double DiscPercent = 0;
    std::string SalesTaxId;
    double SalesTax = 0;
    std::string ConfirmationNo;
    double AgreedRate = 0;
    std::string DeliveryDate;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // As daPO's writers, for the one row of POItemId.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
