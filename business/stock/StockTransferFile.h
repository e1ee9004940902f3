// The stock transfer file: one company's stock documents as XML text (a file
// head, then one Stock element per document with consignee, register flag,
// consignor and challan, the lines with their manufacturer's documents and
// lots, the transport details and empty charge and general blocks), and the
// reading of such a file into the receiving company's goods receipts, not
// yet stored.
//
// The text has no declaration; attribute values stand in apostrophes and
// every line ends with CR LF. Every text goes through XmlEscape, numbers
// through NumberText, the sender's date is "dd/MM/yyyy".
//
// Reading checks the whole file before it gives back a single receipt: a file
// that cannot be loaded (too large, nested too deep, a DOCTYPE), a missing
// element or attribute, a number or date that is not wholly one, a document
// number held already or given twice, or a lot number given twice on one line
// raises kErrStockTransferFile with "Business Object: GRNFs. Method:
// ExecuteXml", CR LF and the reason, and nothing is returned. Then each
// document's consignee, consignor, items and makers are looked up by exact
// name and type or code (a blank matches nothing); a document with one
// missing, or matching two parties, is left out after a warning titled
// "Veltrano Warning", as is one whose manufacturer's document lacks a
// required value. A missing transporter warns and the receipt comes without.
// A receipt's lines are keyed by their position, so two lines of one item
// both arrive; a lot's quantity is LotSaleQty or, as receipts write it,
// LotQty, a line's Qty or, as invoices write it, ReceivedQty.
// Read next: boStocks.h, StockTransferBlocks.h.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace veltrano {

class Date;
class boStock;
class daCommon;

// A stock transfer file that cannot be taken in.
inline constexpr long kErrStockTransferFile = 323;

// The file text of `docs` (read whole), dated `today`; party, supplier and
// maker names are read on `holder`. Sets each document's InOut from its type.
std::string StockTransferXml(const std::vector<std::shared_ptr<boStock>>& docs,
                             const std::shared_ptr<daCommon>& holder, const Date& today);

// The receipts of the file at `path`, looked up on `holder`; `held` names the
// document numbers already taken (compared without letter case).
std::vector<std::shared_ptr<boStock>> ReadStockTransferFile(const std::filesystem::path& path,
                                                            const std::shared_ptr<daCommon>& holder,
                                                            const std::set<std::string>& held);

}  // namespace veltrano
