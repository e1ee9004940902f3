/*
 * Builds parts of the transfer XML by appending lines to a string the caller owns. The head leaves
 * Root and Stocks open, the caller adds its documents with their items, and the tail closes both,
 * so the calls must come in that order. An item takes one of two paths: a receipt's line lists its
 * own documents and lots, while a despatched line follows its StockOut2Ins links to the documents
 * and lots it draws. Maker names that were not read with a document are looked up on the way.
 */
#include "business/stock/StockTransferBlocks.h"

#include <vector>

#include "business/items/boItem.h"
#include "business/lots/boStockItemMfgDoc.h"
#include "business/lots/boStockItemMfgDocLot.h"
#include "business/lots/boStockItemMfgDocs.h"
#include "business/lots/boStockOut2In.h"
#include "business/lots/boStockOutDraws.h"
#include "business/parties/boParty.h"
#include "business/sales/DocumentLookups.h"
#include "business/stock/boStockItem.h"
#include "business/stock/boStockItemLot.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Numbers.h"
#include "platform/xml/XmlEscape.h"

namespace veltrano {

namespace {

// Attribute values below stand in single quotes, so a raw apostrophe in a stored name would end
// the value early. New text attributes must go through here too.
std::string E(std::string_view text) { return XmlEscape(text); }
std::string N(double value) { return NumberText(value); }

// No lots gives "FIFO", one "One", two or more "Many". ReadLine in StockTransferFile.cpp reads Lot
// elements under "One" and "Many" and skips them under any other type.
const char* LotType(std::size_t lots) { return lots == 0 ? "FIFO" : lots == 1 ? "One" : "Many"; }

void Line(std::string& text, const std::string& line) {
    text += line;
    text += "\r\n";
}

// The maker's name as stored: documents read back carry the code only.
std::string MakerName(const std::shared_ptr<daCommon>& holder, boStockItemMfgDoc& doc) {
    boParty& maker = *doc.MfgrCode();
    // A name already present, or a blank code that leaves nothing to look up, is returned without
    // a database read.
    if (!maker.PartyName.empty() || maker.PartyCode.empty()) return maker.PartyName;
    return PartyOf(holder, maker.PartyCode)->PartyName;
}

// A receipt line's own documents, each with the lots received under it.
void AppendReceivedDocs(std::string& x, const std::shared_ptr<daCommon>& holder, boStockItem& line) {
    for (const auto& doc : *line.StockItemMfgDocs()) {
        // A receipt's document has no consignor or supplier values here, but the attributes are
        // written empty so that the element has the same set as in AppendExciseDocs. The start tag
        // runs over several Line calls and closes with the SaleQty line.
        Line(x, "<ExciseDoc ConsignorRgNo='' SuppRgNo='" + E(doc->SuppRG23DNo) + "' Suppliercode=''");
        Line(x, "SupplierName='' SupplierDocNo='' SupplierDocDate=''");
        Line(x, "SuppQty='" + N(doc->SuppQty) + "' ManufacturerCode='" + E(doc->MfgrCode()->PartyCode) +
                    "' ManufacturerName='" + E(MakerName(holder, *doc)) + "'");
        Line(x, "ManufacturerDocNo='" + E(doc->MfgrExInvNo) + "' ManufacturerDocDt='" + E(doc->MfgrExInvDate) +
                    "' ManufacturerExInvQty='" + N(doc->MfgrExInvQty) + "'");
        Line(x, "UnitAssVal='" + N(doc->UnitAssVal) + "' ExciseDutyPer='" + N(doc->ExDutyPercent) +
                    "' EduCessPer='" + N(doc->ExDutyEduCess) + "' SaleQty='" + N(doc->SuppQty) + "'>");
        const auto lots = doc->StockItemMfgDocLots();
        Line(x, std::string("<Lots LotType='") + LotType(static_cast<std::size_t>(lots->Count())) + "'>");
        for (const auto& lot : *lots) {
            Line(x, "<Lot LotNo='" + E(lot->StockLotNo) + "' LotQty='" + N(lot->Quantity) + "' LotSaleQty='" +
                        N(lot->Quantity) + "'>");
            Line(x, "</Lot>");
        }
        Line(x, "</Lots>");
        Line(x, "</ExciseDoc>");
    }
}

// Follows one link from a despatched line to its receipt: for each draw, the drawn documents, and
// under each document those lots of the link that came in with it.
void AppendExciseDocs(std::string& x, const std::shared_ptr<daCommon>& holder, boStockOut2In& link) {
    // The count covers the whole link. Two lots from two documents write "Many" above a single Lot
    // in each document, which ReadLine treats the same as "One".
    const std::size_t lots = static_cast<std::size_t>(link.StockOutItemLots()->Count());
    for (const auto& drawn : *link.StockOutItemMfgDocs()) {
        // The draw as read back carries its receipt's consignor and the
        // drawn document itself.
        const boParty& supplier = *drawn->Supplier();
        for (const auto& doc : *drawn->StockItemMfgInwardDetails()) {
            Line(x, "<ExciseDoc ConsignorRgNo='" + E(doc->RG23DNo) + "' SuppRgNo='" + E(doc->SuppRG23DNo) +
                        "' Suppliercode='" + E(supplier.PartyCode) + "'");
            Line(x, "SupplierName='" + E(supplier.PartyName) + "' SupplierDocNo='" + E(drawn->SupplierDocNo) +
                        "' SupplierDocDate='" + E(drawn->SupplierDocDate) + "'");
            Line(x, "SuppQty='" + N(doc->SuppQty) + "' ManufacturerCode='" + E(doc->MfgrCode()->PartyCode) +
                        "' ManufacturerName='" + E(MakerName(holder, *doc)) + "'");
            Line(x, "ManufacturerDocNo='" + E(doc->MfgrExInvNo) + "' ManufacturerDocDt='" + E(doc->MfgrExInvDate) +
                        "' ManufacturerExInvQty='" + N(doc->MfgrExInvQty) + "'");
            Line(x, "UnitAssVal='" + N(doc->UnitAssVal) + "' ExciseDutyPer='" + N(doc->ExDutyPercent) +
                        "' EduCessPer='" + N(doc->ExDutyEduCess) + "' SaleQty='" + N(doc->SuppQty) + "'>");
            Line(x, std::string("<Lots LotType='") + LotType(lots) + "'>");
            for (const auto& lot : *link.StockOutItemLots()) {
                // The link holds its lots in one list, so each document picks out its own by id.
                // Blanks around either id are ignored, so padding does not separate a lot from its
                // document.
                if (TrimBlanks(lot->StockMfgDocId) != TrimBlanks(doc->StockMfgDocId)) continue;
                // The two quantities differ here: LotQty is the document's quantity, LotSaleQty
                // what was drawn. With a document of 100 and a draw of 40 the lot reads
                // LotQty='100' LotSaleQty='40', and ReadLine prefers the 40.
                Line(x, "<Lot LotNo='" + E(lot->LotNo) + "' LotQty='" + N(doc->SuppQty) + "' LotSaleQty='" +
                            N(lot->Quantity) + "' >");
                Line(x, "</Lot>");
            }
            Line(x, "</Lots>");
            Line(x, "</ExciseDoc>");
        }
    }
}

}  // namespace

void AppendTransferHead(std::string& x, std::string_view fileName, std::string_view description, const Date& today,
                        std::size_t count) {
    Line(x, "<Root>");
    Line(x, "<FileInfo>");
    Line(x, "<File Name='" + E(fileName) + "' Description='" + E(description) + "'> </File>");
    Line(x, "<Sender name='XXXX' date='" + FormatDate(today, kDatePattern) + "'>");
    Line(x, "</Sender>");
    Line(x, "<Receiver Name='YYYY'></Receiver>");
    // The head is written before any document, so the caller must know the number in advance and
    // then append exactly that many.
    Line(x, "<RecordCount>" + std::to_string(count) + "</RecordCount>");
    Line(x, "</FileInfo>");
    Line(x, "<Stocks>");
}

void AppendTransferTail(std::string& x) {
    Line(x, "</Stocks>");
    Line(x, "</Root>");
}

// Both directions write the same frame of Item, ExciseDocs and Lots. When `inward` is set,
// `exciseDocs` has no effect.
void AppendTransferItem(std::string& x, const std::shared_ptr<daCommon>& holder, boStockItem& line,
                        const TransferItemValues& values) {
    const boItem& item = *line.itemcode();
    Line(x, "<Item SrNo='" + std::to_string(values.serial) + "' Code='" + E(item.itemcode) + "' Name='" +
                E(item.ItemDesc) + "'");
    // The caller chooses the quantity's attribute name. ReadLine accepts "Qty" and "ReceivedQty",
    // so a third name would make the file unreadable there.
    Line(x, "Narration='" + E(line.Narration) + "' BasicSpecs='" + E(item.BasicSpecs) + "' AddlSpecs='" +
                E(item.AddlSpecs) + "' " + std::string(values.quantityAttribute) + "='" + N(line.Quantity) +
                "' Unit='" + E(item.UOM) + "' Rate='" + E(values.rate) + "' Disc='" + E(values.disc) + "'>");
    // Written even when nothing goes inside: ReadLine refuses a line without this element when the
    // document is marked for the register.
    Line(x, "<ExciseDocs>");
    if (values.inward) {
        AppendReceivedDocs(x, holder, line);
    } else if (values.exciseDocs) {
        for (const auto& link : *line.StockOut2Ins()) AppendExciseDocs(x, holder, *link);
    }
    Line(x, "</ExciseDocs>");
    if (values.inward) {
        const auto lots = line.StockItemLots();
        Line(x, std::string("<Lots LotType='") + LotType(static_cast<std::size_t>(lots->Count())) + "'>");
        for (const auto& lot : *lots) {
            // This quantity is held as text, so it is escaped rather than formatted as a number.
            // There is no LotSaleQty for a receipt's lot, and readers fall back on LotQty.
            Line(x, "<Lot LotNo='" + E(lot->LotNo) + "' LotQty='" + E(lot->Quantity) + "'>");
            Line(x, "</Lot>");
        }
        Line(x, "</Lots>");
        Line(x, "</Item>");
        return;
    }
    // The lots of all links are gathered first because LotType stands in the opening tag, ahead of
    // the lots it counts. Two links with one lot each give "Many", not "One" twice.
    std::vector<std::shared_ptr<boStockOutItemLot>> lots;
    for (const auto& link : *line.StockOut2Ins()) {
        for (const auto& lot : *link->StockOutItemLots()) lots.push_back(lot);
    }
    Line(x, std::string("<Lots LotType='") + LotType(lots.size()) + "'>");
    for (const auto& lot : lots) {
        Line(x, "<Lot LotNo='" + E(lot->LotNo) + "' LotQty='" + N(lot->Quantity) + "' LotSaleQty='" +
                    N(lot->Quantity) + "'>");
        Line(x, "</Lot>");
    }
    Line(x, "</Lots>");
    Line(x, "</Item>");
}

}  // namespace veltrano
