/*
 * Writes the text of an order file from its frame inwards and reads such a file back order by
 * order. The writer only appends, so calls must follow the order of the text: constructor, then
 * for each order its start, header elements, items and terms, and Finish last. On reading,
 * ReadOrderFile finds the order list and gives the callback a fresh reader per order; the first
 * fault throws and ends the whole read.
 */
#include "business/orders/OrderFile.h"

#include "business/core/boObject.h"
#include "business/items/boItem.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "platform/xml/XmlEscape.h"

namespace veltrano {

namespace {

constexpr std::string_view kEol = "\r\n";

std::string E(std::string_view text) { return XmlEscape(text); }

// Being noreturn, it lets callers use a value right after the check that refuses its absence.
// `where` is empty or ends in a comma and a blank, since `what` follows directly.
[[noreturn]] void RefuseFile(const OrderFileLayout& layout, const std::string& where, const std::string& what) {
    throw Error(kErrOrderFile, kBusinessSource, std::string(layout.title) + ": " + where + what);
}

}  // namespace

// The layout is kept by reference and must outlive the writer. Its texts are written without
// escaping, so they must hold no markup characters.
OrderFileWriter::OrderFileWriter(const OrderFileLayout& layout, std::size_t orderCount, const Date& today)
    : layout_(layout) {
    Line("<root>");
    Line("<FileInfo>");
    Line("<File Name='" + std::string(layout.fileName) + "' Description='" + std::string(layout.description) +
         "'> </File>");
    Line("<Sender name='XXXX' date='" + FormatDate(today, kDatePattern) + "'>");
    Line("</Sender>");
    Line("<Receiver Name='" + std::string(layout.receiverName) + "'></Receiver>");
    Line("<RecordCount>" + std::to_string(orderCount) + "</RecordCount>");
    Line("</FileInfo>");
    Line("<" + std::string(layout.listElement) + ">");
}

// Appends the text as it stands; escaping is up to the caller.
void OrderFileWriter::Line(const std::string& text) {
    text_ += text;
    text_ += kEol;
}

void OrderFileWriter::OrderStart(const std::string& number, const std::string& date) {
    Line("<" + std::string(layout_.orderElement) + " OrderNo='" + E(number) + "' OrderDate='" + E(date) + "'>");
}

// `closing` follows the escaped text unescaped: "Net 30" with a closing blank gives
// "<CommercialTerm>Net 30 </CommercialTerm>".
void OrderFileWriter::Element(std::string_view name, std::string_view text, std::string_view closing) {
    Line("<" + std::string(name) + ">" + E(text) + std::string(closing) + "</" + std::string(name) + ">");
}

void OrderFileWriter::ItemLine(int serial, const boItem& product, const std::string& narration, double quantity) {
    const std::string start = "<Item SrNo='" + std::to_string(serial) + "' Code='" + E(product.itemcode) +
                              "' Name='" + E(product.ItemDesc);
    const std::string rest = " Narration='" + E(narration) + "' BasicSpecs='" + E(product.BasicSpecs) +
                             "' AddlSpecs='" + E(product.AddlSpecs) + "' OrderQty='" + NumberText(quantity) +
                             "' Unit='" + std::string(layout_.unitLead) + E(product.UOM) + "'>";
    // The break inside the Name value reads back as one blank at its end.
    if (layout_.breakInsideName) {
        // The closing apostrophe moves to the next line: "Name='Bolt" ends the first and "'
        // Narration=" starts the second.
        Line(start);
        Line("'" + rest);
    } else {
        Line(start + "'");
        Line(rest);
    }
    Line("</Item>");
}

std::string OrderFileWriter::Finish() {
    Line("</" + std::string(layout_.listElement) + ">");
    Line("</root>");
    // Moves the text out, so this must be the writer's last call.
    return std::move(text_);
}

OrderElementReader::OrderElementReader(const OrderFileLayout& layout, const XmlNode& element)
    : layout_(layout), element_(element) {
    const auto number = element.Attribute("OrderNo");
    // A missing number is not refused here, only when OrderNo is called; until then messages say
    // "an order".
    where_ = number ? "order \"" + *number + "\", " : std::string("an order, ");
}

void OrderElementReader::Refuse(const std::string& what) const { RefuseFile(layout_, where_, what); }

std::string OrderElementReader::Attribute(const XmlNode& node, std::string_view name,
                                          std::string_view elementName) const {
    auto value = node.Attribute(name);
    if (!value) {
        Refuse("element \"" + std::string(elementName) + "\": attribute \"" + std::string(name) + "\" is missing.");
    }
    return *value;
}

XmlNode OrderElementReader::Element(std::string_view name) const {
    XmlNode found = element_.ElementsByTagName(name).Item(0);
    if (!found) Refuse("element \"" + std::string(name) + "\" is missing.");
    return found;
}

double OrderElementReader::Number(const std::string& text, std::string_view name) const {
    // The whole text must be a number: "12x" is refused, not read as 12.
    auto value = PlainNumber(text);
    if (!value) Refuse("element \"" + std::string(name) + "\": \"" + text + "\" is not a number.");
    return *value;
}

std::string OrderElementReader::OrderNo() const { return Attribute(element_, "OrderNo", layout_.orderElement); }

std::string OrderElementReader::OrderDate() const { return Attribute(element_, "OrderDate", layout_.orderElement); }

void ReadOrderFile(const OrderFileLayout& layout, const std::filesystem::path& path,
                   const std::set<std::string>& held,
                   const std::function<std::string(OrderElementReader&)>& readOrder) {
    XmlDocument doc{XmlLimits{}};
    if (!doc.Load(path)) RefuseFile(layout, "", doc.ParseError().Text());
    XmlNode root = doc.DocumentElement();
    XmlNodeList children = root.ChildNodes();
    XmlNode list = children.Item(0);
    // The file block is optional: with it the list is the second child of the root, without it the
    // first.
    if (list && list.Name() == "FileInfo") list = children.Item(1);
    if (!list) RefuseFile(layout, "", "element \"" + std::string(layout.listElement) + "\" is missing.");
    std::set<std::string> seen;
    for (const auto& number : held) seen.insert(ToUpperAscii(number));
    for (const XmlNode& element : list.ChildNodes()) {
        // A new reader per order restarts the positions. They run on from items to terms, so after
        // two items the first term is keyed "3".
        OrderElementReader in(layout, element);
        // The callback runs before the duplicate check and before later orders are read, so it
        // should only collect; its orders count once ReadOrderFile returns.
        const std::string number = readOrder(in);
        // insert gives false for a number already present. Both sides are upper-cased, so a held
        // "so-7" refuses "SO-7" in the file.
        if (!seen.insert(ToUpperAscii(number)).second) {
            RefuseFile(layout, "order \"" + number + "\", ",
                       "element \"" + std::string(layout.orderElement) + "\": the order number is held already.");
        }
    }
}

}  // namespace veltrano
