// The sales order file: the XML text in which orders are exchanged (a file
// block, then one Salesorder element per order with its buyer, references,
// delivery, tax head, gate-pass flag, item lines and terms), and the reading
// of such a file back into orders that are not yet stored.
//
// The frame of the text and the checks of a file read are the order
// files' own (OrderFile.h); a sales order names its buyer, the buyer's
// purchase order, where and when to deliver, and its tax head.
// Read next: OrderFile.h, boSOs.h.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "business/orders/OrderFile.h"

namespace veltrano {

class boSO;
class Date;

// The file text of `orders`, dated `today`.
std::string SalesOrderXml(const std::vector<std::shared_ptr<boSO>>& orders, const Date& today);

// The orders of the file at `path`; raises kErrOrderFile (nothing returned)
// when the file fails any check above, an order number in `held` included.
std::vector<std::shared_ptr<boSO>> ReadSalesOrderFile(const std::filesystem::path& path,
                                                      const std::set<std::string>& held);

}  // namespace veltrano
