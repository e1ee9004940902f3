// The purchase order file: the XML text in which a buyer sends its purchase
// orders (a file block, then one Purchaseorder element per order with its
// vendor, reference, tax head, gate-pass flag, printed texts, signatory,
// item lines and terms), and the reading of such a file back into orders
// that are not yet stored.
//
// The frame of the text and the checks of a file read are the order files'
// own (OrderFile.h). This file's receiver value ends in a blank, an item's
// first line ends inside its Name value and its unit follows one blank, as
// the receiving side expects. The reference written from RefSOID is read
// into CustomerPONo: to the receiver it is the customer's order number.
// Read next: OrderFile.h, boPOs.h.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "business/orders/OrderFile.h"

namespace veltrano {

class boPO;
class Date;

// The file text of `orders`, dated `today`.
std::string PurchaseOrderXml(const std::vector<std::shared_ptr<boPO>>& orders, const Date& today);

// The orders of the file at `path`; raises kErrOrderFile (nothing returned)
// when the file fails any check, an order number in `held` included.
std::vector<std::shared_ptr<boPO>> ReadPurchaseOrderFile(const std::filesystem::path& path,
                                                         const std::set<std::string>& held);

}  // namespace veltrano
