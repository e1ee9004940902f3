// The sales order file: the XML text in which orders are exchanged (a file
// block, then one Salesorder element per order with its buyer, references,
// delivery, tax head, gate-pass flag, item lines and terms), and the reading
// of such a file back into orders that are not yet stored.
//
// The text has no declaration; attribute values stand in apostrophes and
// every line ends with CR LF. Every text value goes through XmlEscape, so a
// name holding "<", "&" or an apostrophe reads back as it was written;
// numbers are written by NumberText, the date "dd/MM/yyyy".
//
// Reading checks the whole file before it gives back a single order: a file
// that cannot be read, is not well-formed, is too large or nested too deep,
// lacks an element or attribute, holds a number that is not wholly a number,
// or repeats an order number gives one error that names the order and the
// element, and no order. Lines and terms are keyed by their position.
// Read next: boSOs.h, platform/xml/XmlDocument.h.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace veltrano {

class boSO;
class Date;

// A sales order file that cannot be taken in.
inline constexpr long kErrOrderFile = 321;

// The file text of `orders`, dated `today`.
std::string SalesOrderXml(const std::vector<std::shared_ptr<boSO>>& orders, const Date& today);

// The orders of the file at `path`; raises kErrOrderFile (nothing returned)
// when the file fails any check above, an order number in `held` included.
std::vector<std::shared_ptr<boSO>> ReadSalesOrderFile(const std::filesystem::path& path,
                                                      const std::set<std::string>& held);

}  // namespace veltrano
