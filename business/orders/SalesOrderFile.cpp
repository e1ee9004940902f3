/*
 * Writes sales orders as one XML text and reads such a file back into new order objects. Writing
 * appends line by line to a single string, escaping the order texts on the way. Reading loads the
 * whole document, finds the order list, then lets OrderOf build each order through an OrderReader,
 * which names the order in refusals. A refusal is thrown through Refuse, so one bad order ends the
 * read and no partial list is returned. Element and attribute names are spelled out separately in
 * both directions and must be changed together.
 */
#include "business/orders/SalesOrderFile.h"

#include <optional>

#include "business/core/boObject.h"
#include "business/items/boItem.h"
#include "business/items/boSalesTax.h"
#include "business/orders/boSO.h"
#include "business/orders/boSOItems.h"
#include "business/parties/boParty.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlEscape.h"

namespace veltrano {

namespace {

constexpr std::string_view kEol = "\r\n";

// Texts from orders pass through this before they are joined into markup, where a raw "&" or "<"
// would break the document.
std::string E(std::string_view text) { return XmlEscape(text); }

// `where` is empty or already ends in a comma and a blank, so the two parts are simply joined. As
// this never returns, callers may use the tested value right after the call.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw Error(kErrOrderFile, kBusinessSource, "Sales order file: " + where + what);
}

// Reads one order element, naming the order in every refusal.
class OrderReader {
public:
    explicit OrderReader(const XmlNode& element) : element_(element) {
        // Worked out before any other read, so even the refusal of a missing OrderNo has a text to
        // start with: "an order, ".
        const auto number = element.Attribute("OrderNo");
        where_ = number ? "order \"" + *number + "\", " : std::string("an order, ");
    }

    std::string Attribute(const XmlNode& node, std::string_view name, std::string_view elementName) const {
        auto value = node.Attribute(name);
        // Only absence is refused; an attribute that is present but empty gives an empty text.
        if (!value) Refuse(where_, "element \"" + std::string(elementName) + "\": attribute \"" + std::string(name) + "\" is missing.");
        return *value;
    }

    XmlNode Element(std::string_view name) const {
        // The first match is taken; further elements of the same name are ignored.
        XmlNode found = element_.ElementsByTagName(name).Item(0);
        if (!found) Refuse(where_, "element \"" + std::string(name) + "\" is missing.");
        return found;
    }

    std::string Text(std::string_view name) const { return Element(name).Text(); }

    double Number(const std::string& text, std::string_view name) const {
        auto value = PlainNumber(text);
        if (!value) Refuse(where_, "element \"" + std::string(name) + "\": \"" + text + "\" is not a number.");
        return *value;
    }

    const std::string& Where() const { return where_; }

private:
    XmlNode element_;
    std::string where_;
};

std::shared_ptr<boSO> OrderOf(const XmlNode& element) {
    OrderReader in(element);
    auto order = std::make_shared<boSO>();
    order->OrderNo = in.Attribute(element, "OrderNo", "Salesorder");
    order->OrderDate = in.Attribute(element, "OrderDate", "Salesorder");
    order->Party()->PartyCode = in.Text("BuyerCode");
    order->Party()->PartyName = in.Text("BuyerName");
    order->PartyPONo = in.Text("RefPONo");
    order->PartyPODate = in.Text("RefPODate");
    order->DispatchTo()->PartyName = in.Text("DispatchTo");
    order->DeliveryAt = in.Text("DeliveryAt");
    order->DeliveryDate = in.Text("DeliveryDate");
    order->SalesTaxId()->SalesTax = in.Text("SalesTaxName");
    order->SalesTaxId()->Rate = in.Number(in.Text("SalesTaxPercent"), "SalesTaxPercent");
    order->EDGPReqd = EqualsNoCase(in.Text("ExciseGatePassRequired"), "Yes");
    // One count runs on through the items and both term lists: two items and three terms get the
    // keys "1" to "5".
    int position = 0;
    // Each child is read as an item, whatever its name. Name, specs and unit are written to the
    // file but not read back; the item is known by its code.
    for (const XmlNode& item : in.Element("Items").ChildNodes()) {
        auto line = std::make_shared<boSOItem>();
        line->Item()->itemcode = in.Attribute(item, "Code", "Item");
        line->Narration = in.Attribute(item, "Narration", "Item");
        line->Quantity = in.Number(in.Attribute(item, "OrderQty", "Item"), "Item");
        order->SOItems()->Add(line, std::to_string(++position));
    }
    // `kind` is a plain char pointer here, so it is wrapped in a string_view to compare the
    // letters rather than the addresses.
    for (const auto& [list, kind] : {std::pair{"CommercialTerms", "CT"}, std::pair{"PaymentTerms", "PT"}}) {
        auto& terms = std::string_view(kind) == "CT" ? order->SOCommercialTerms() : order->SOPaymentTerms();
        for (const XmlNode& node : in.Element(list).ChildNodes()) {
            auto term = std::make_shared<boSOTC>();
            term->AttributeType = kind;
            term->Narration = node.Text();
            terms->Add(term, std::to_string(++position));
        }
    }
    return order;
}

}  // namespace

std::string SalesOrderXml(const std::vector<std::shared_ptr<boSO>>& orders, const Date& today) {
    std::string x;
    auto line = [&](const std::string& text) {
        x += text;
        x += kEol;
    };
    line("<root>");
    line("<FileInfo>");
    line("<File Name='SO' Description='Sales Order'> </File>");
    line("<Sender name='XXXX' date='" + FormatDate(today, kDatePattern) + "'>");
    line("</Sender>");
    line("<Receiver Name='YYYY'></Receiver>");
    line("<RecordCount>" + std::to_string(orders.size()) + "</RecordCount>");
    line("</FileInfo>");
    line("<Salesorders>");
    for (const auto& order : orders) {
        line("<Salesorder OrderNo='" + E(order->OrderNo) + "' OrderDate='" + E(order->OrderDate) + "'>");
        line("<BuyerCode>" + E(order->Party()->PartyCode) + "</BuyerCode>");
        // The blank before the closing tag belongs to the written value, as it does for DispatchTo
        // and CommercialTerm; PaymentTerm has none.
        line("<BuyerName>" + E(order->Party()->PartyName) + " </BuyerName>");
        line("<RefPONo>" + E(order->PartyPONo) + "</RefPONo>");
        line("<RefPODate>" + E(order->PartyPODate) + "</RefPODate>");
        line("<DispatchTo>" + E(order->DispatchTo()->PartyName) + " </DispatchTo>");
        line("<DeliveryAt>" + E(order->DeliveryAt) + "</DeliveryAt>");
        line("<DeliveryDate>" + E(order->DeliveryDate) + "</DeliveryDate>");
        line("<SalesTaxName>" + E(order->SalesTaxId()->SalesTax) + "</SalesTaxName>");
        line("<SalesTaxPercent>" + NumberText(order->SalesTaxId()->Rate) + "</SalesTaxPercent>");
        line(std::string("<ExciseGatePassRequired>") + (order->EDGPReqd ? "Yes" : "No") + "</ExciseGatePassRequired>");
        line("<Items>");
        int serial = 0;
        for (const auto& item : *order->SOItems()) {
            const boItem& product = *item->Item();
            // The start tag is spread over two lines: this one breaks after the Name value, where
            // XML allows white space between attributes, and the next closes the tag.
            line("<Item SrNo='" + std::to_string(++serial) + "' Code='" + E(product.itemcode) + "' Name='" +
                 E(product.ItemDesc) + "'");
            line(" Narration='" + E(item->Narration) + "' BasicSpecs='" + E(product.BasicSpecs) + "' AddlSpecs='" +
                 E(product.AddlSpecs) + "' OrderQty='" + NumberText(item->Quantity) + "' Unit='" + E(product.UOM) +
                 "'>");
            line("</Item>");
        }
        line("</Items>");
        line("<CommercialTerms>");
        for (const auto& term : *order->SOCommercialTerms()) {
            line("<CommercialTerm>" + E(term->Narration) + " </CommercialTerm>");
        }
        line("</CommercialTerms>");
        line("<PaymentTerms>");
        for (const auto& term : *order->SOPaymentTerms()) line("<PaymentTerm>" + E(term->Narration) + "</PaymentTerm>");
        line("</PaymentTerms>");
        line("</Salesorder>");
    }
    line("</Salesorders>");
    line("</root>");
    return x;
}

std::vector<std::shared_ptr<boSO>> ReadSalesOrderFile(const std::filesystem::path& path,
                                                      const std::set<std::string>& held) {
    XmlDocument doc{XmlLimits{}};
    if (!doc.Load(path)) {
        Refuse("", doc.ParseError().Text());
    }
    XmlNode root = doc.DocumentElement();
    XmlNodeList children = root.ChildNodes();
    // A leading FileInfo is stepped over; without one the first child itself is taken as the order
    // list. Only the name FileInfo is compared.
    XmlNode list = children.Item(0);
    if (list && list.Name() == "FileInfo") list = children.Item(1);
    if (!list) Refuse("", "element \"Salesorders\" is missing.");
    std::vector<std::shared_ptr<boSO>> orders;
    std::set<std::string> seen;
    // Numbers are compared in capitals, so a held "so-1" refuses "SO-1". Numbers from the file
    // join the same set, which also catches a repeat within the file.
    for (const auto& number : held) seen.insert(ToUpperAscii(number));
    for (const XmlNode& element : list.ChildNodes()) {
        auto order = OrderOf(element);
        if (!seen.insert(ToUpperAscii(order->OrderNo)).second) {
            Refuse("order \"" + order->OrderNo + "\", ", "element \"Salesorder\": the order number is held already.");
        }
        orders.push_back(std::move(order));
    }
    return orders;
}

}  // namespace veltrano
