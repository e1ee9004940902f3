// A line of a sales order (table SOItem): the line id SOItemId, the owning
// order SOId, the item, quantity, rate, discount percent (fractions kept), the sales-tax
// head (SalesTaxId) and the line's tax rate (SalesTaxRate, stored in the
// column SalesTax), the customer's confirmation and the agreed rate.
// Filled by daReadAll::GetSOItem; written by the sales order business
// objects, which set SOItemId before an update or a delete.
// Read next: daSO.h (the order), daPoItem.h (the purchase twin).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daSOItem {
public:
    static constexpr std::string_view kTable = "SOItem";
    // The columns of SOItem in table order, with their insert and update rules.
    static std::span<const daColumn<daSOItem>> Columns();

    std::string SOItemId;
    std::string SOId;
    std::string ItemCode;
    std::string Narration;
    double Quantity = 0;
    double Rate = 0;
    double DiscPercent = 0;
    std::string SalesTaxId;
    double SalesTaxRate = 0;
    std::string ConfirmationNo;
    double AgreedRate = 0;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. Update and delete
    // address the line's own row by SOItemId, never the order's first line. A failure (no
    // holder, closed connection, a refused value, a key already held, or for
    // update and delete a key no row has) raises the 5555 chain with the
    // member's location text and writes nothing.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
