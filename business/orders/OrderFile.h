// What the sales and purchase order files share: the frame of the text (the
// file block, the order list, the item lines and the terms of each order)
// and the reading of such a file, checked whole before any order is given
// back. SalesOrderFile.h and PurchaseOrderFile.h fill in the header
// elements of their own orders.
//
// The text has no declaration; attribute values stand in apostrophes and
// every line ends with CR LF. Every text value goes through XmlEscape, so a
// name holding "<", "&" or an apostrophe reads back as it was written;
// numbers are written by NumberText, the date "dd/MM/yyyy".
//
// Reading refuses (kErrOrderFile) a file that cannot be read, is not
// well-formed, is too large or nested too deep, lacks an element or
// attribute, holds a number that is not wholly a number, or repeats an order
// number (of the file or of those already held), with one message that names
// the order and the element. Lines and terms are keyed by their position, so
// two lines of one item or two terms of one text are both kept.
// Read next: SalesOrderFile.h, PurchaseOrderFile.h, platform/xml/XmlDocument.h.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "business/items/boItem.h"
#include "platform/xml/XmlDocument.h"

namespace veltrano {

class Date;

// An order file that cannot be taken in.
inline constexpr long kErrOrderFile = 321;

// How one kind of order file spells its frame.
struct OrderFileLayout {
    std::string_view title;          // names the file in refusals: "Sales order file"
    std::string_view fileName;       // File Name: "SO"
    std::string_view description;    // File Description: "Sales Order"
    std::string_view receiverName;   // Receiver Name, as written: "YYYY"
    std::string_view listElement;    // "Salesorders"
    std::string_view orderElement;   // "Salesorder"
    bool breakInsideName = false;    // the item's first line ends inside its Name value
    std::string_view unitLead;       // written before the item's unit
};

// Builds the text of one file, line by line.
class OrderFileWriter {
public:
    // Writes the file block for `orderCount` orders sent `today` and opens
    // the order list.
    OrderFileWriter(const OrderFileLayout& layout, std::size_t orderCount, const Date& today);

    void Line(const std::string& text);
    // The order element's start tag.
    void OrderStart(const std::string& number, const std::string& date);
    // "<name>" escaped text `closing`"</name>".
    void Element(std::string_view name, std::string_view text, std::string_view closing = {});

    // The "Items" element of an order's lines (Item(), Narration, Quantity),
    // numbered from 1.
    template <typename Lines>
    void Items(const Lines& lines) {
        Line("<Items>");
        int serial = 0;
        for (const auto& line : lines) ItemLine(++serial, *line->Item(), line->Narration, line->Quantity);
        Line("</Items>");
    }

    // The "CommercialTerms" and "PaymentTerms" elements, then the end of the
    // order element.
    template <typename Terms>
    void TermsAndEnd(const Terms& commercial, const Terms& payment) {
        Line("<CommercialTerms>");
        for (const auto& term : commercial) Element("CommercialTerm", term->Narration, " ");
        Line("</CommercialTerms>");
        Line("<PaymentTerms>");
        for (const auto& term : payment) Element("PaymentTerm", term->Narration);
        Line("</PaymentTerms>");
        Line("</" + std::string(layout_.orderElement) + ">");
    }

    // Closes the order list and the root; the whole text.
    std::string Finish();

private:
    void ItemLine(int serial, const boItem& product, const std::string& narration, double quantity);

    const OrderFileLayout& layout_;
    std::string text_;
};

// Reads the elements of one order, naming the order in every refusal.
class OrderElementReader {
public:
    OrderElementReader(const OrderFileLayout& layout, const XmlNode& element);

    std::string Attribute(const XmlNode& node, std::string_view name, std::string_view elementName) const;
    XmlNode Element(std::string_view name) const;
    std::string Text(std::string_view name) const { return Element(name).Text(); }
    double Number(const std::string& text, std::string_view name) const;
    // The order's number (attribute OrderNo) and date (OrderDate).
    std::string OrderNo() const;
    std::string OrderDate() const;

    // The item lines of "Items": code, narration and quantity, each added
    // under its position.
    template <typename Line, typename LineList>
    void Items(LineList& lines) {
        for (const XmlNode& item : Element("Items").ChildNodes()) {
            auto line = std::make_shared<Line>();
            line->Item()->itemcode = Attribute(item, "Code", "Item");
            line->Narration = Attribute(item, "Narration", "Item");
            line->Quantity = Number(Attribute(item, "OrderQty", "Item"), "Item");
            lines.Add(line, std::to_string(++position_));
        }
    }

    // The terms of "CommercialTerms" ("CT") and "PaymentTerms" ("PT"), each
    // added under its position.
    template <typename Term, typename TermList>
    void Terms(TermList& commercial, TermList& payment) {
        for (const auto& [list, kind] : {std::pair{"CommercialTerms", "CT"}, std::pair{"PaymentTerms", "PT"}}) {
            TermList& terms = std::string_view(kind) == "CT" ? commercial : payment;
            for (const XmlNode& node : Element(list).ChildNodes()) {
                auto term = std::make_shared<Term>();
                term->AttributeType = kind;
                term->Narration = node.Text();
                terms.Add(term, std::to_string(++position_));
            }
        }
    }

private:
    [[noreturn]] void Refuse(const std::string& what) const;

    const OrderFileLayout& layout_;
    XmlNode element_;
    std::string where_;
    int position_ = 0;
};

// Loads the file at `path` and hands each order element to `readOrder`,
// which reads it (refusing through the reader) and gives back its number;
// a number already in `held` or earlier in the file is refused.
void ReadOrderFile(const OrderFileLayout& layout, const std::filesystem::path& path,
                   const std::set<std::string>& held,
                   const std::function<std::string(OrderElementReader&)>& readOrder);

}  // namespace veltrano
