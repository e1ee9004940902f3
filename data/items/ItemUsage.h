// Where item-master rows are still referred to, asked before a delete: a
// product by its code, a class branch by the products below it, an
// attribute value by the tables of its type, a tariff by the classes that
// name it. Callers ask again inside the delete's transaction, so a row added
// meanwhile by another workstation still blocks it.
// Read next: daItem.h, daItemClass.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltrano {

class Connection;

inline constexpr const char* kProductInUseHeading = "Item is in use by following modules:";

// The modules that hold `itemCode`, one per line in a fixed order:
// "Quotation", "PO", "Performa Invoice", "Sales Order", "Stock", "Sales
// Return", "Purchase Return", "Delivery Note". Every name after the first
// place starts with a line break, so a product only in a sales order reads
// "\nSales Order"; "" when nothing holds it.
std::string ProductUsage(Connection& db, std::string_view itemCode);

inline constexpr const char* kClassInUseText = "Product Classification Cannot Be Deleted. It is in Use.";

// True when a product belongs to the class with path code `treeId` or to
// any class below it.
bool IsClassInUse(Connection& db, std::string_view treeId);

// The refusal for deleting attribute value `number` (text `text`) of type
// `type`, or nullopt when nothing refers to it (types without users are
// never refused).
std::optional<std::string> AttributeValueInUse(Connection& db, std::string_view type, std::int32_t number,
                                               std::string_view text);

// "You cannot delete Tariff Heading '<heading>' since it is in use" when a
// class names tariff `exciseId`, otherwise nullopt.
std::optional<std::string> TariffInUse(Connection& db, std::int32_t exciseId, std::string_view heading);

}  // namespace veltrano
