// A loaded XML file for the imports (item-class trees, sales and purchase
// orders, invoices, stock transfers): the document element, a node's children,
// name, text and attributes, descendants by tag name and the first child of a
// name. Whitespace-only text between elements is dropped on loading, so the
// children of an element in the files the writers produce are its elements.
// Comments and processing instructions are dropped too. Broken markup fails
// the load with a reason; the reader does take a bare "&" or an unknown entity
// in text as the literal characters rather than refusing the file. Text is
// UTF-8 unless the file declares Latin-1 (or carries a UTF-16 mark); bytes
// that are neither fail the load naming the line, so nothing of such a file
// reaches a database.
//
// XmlNode and XmlNodeList are small values that share ownership of the parsed
// document: a node stays valid for as long as any node, list or the document
// itself is alive. A default XmlNode is null; every call on it gives the empty
// result (no name, no children, no attribute).
// Read next: XmlEscape.h (how writers make text safe for this reader).
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace veltrano {

struct XmlParsedDocument;  // the parser's tree, kept private
class XmlNodeList;

enum class XmlNodeType { Null, Element, Text, CData };

class XmlNode {
public:
    XmlNode() = default;

    bool IsNull() const noexcept { return node_ == nullptr; }
    explicit operator bool() const noexcept { return node_ != nullptr; }
    XmlNodeType Type() const noexcept;

    // The tag name of an element; "#text" or "#cdata-section" for text.
    std::string Name() const;
    // All text below the node in document order, joined, with white space at
    // both ends removed (a blank before an end tag does not reach the caller).
    std::string Text() const;
    XmlNodeList ChildNodes() const;
    // The attribute's value, or nullopt when the element has no such attribute
    // (an attribute written as Name='' gives the empty text).
    std::optional<std::string> Attribute(std::string_view name) const;
    // Every element named `tagName` below this node (not the node itself), in
    // document order; "*" matches every element.
    XmlNodeList ElementsByTagName(std::string_view tagName) const;
    // The first child element named `path`; "A/B" walks down one child element
    // per name. A null node when there is none.
    XmlNode SelectSingleNode(std::string_view path) const;

    friend bool operator==(const XmlNode& a, const XmlNode& b) noexcept { return a.node_ == b.node_; }

private:
    friend class XmlDocument;
    friend class XmlNodeList;
    XmlNode(std::shared_ptr<const XmlParsedDocument> doc, pugi::xml_node_struct* node)
        : doc_(std::move(doc)), node_(node) {}
    // Appends every element named `name` ("*": any) below `from`, depth first.
    static void CollectElements(pugi::xml_node_struct* from, std::string_view name,
                                const std::shared_ptr<const XmlParsedDocument>& doc, std::vector<XmlNode>& out);

    std::shared_ptr<const XmlParsedDocument> doc_;
    pugi::xml_node_struct* node_ = nullptr;
};

class XmlNodeList {
public:
    XmlNodeList() = default;

    std::size_t Length() const noexcept { return nodes_.size(); }
    // The node at a zero-based index; a null node past the end.
    XmlNode Item(std::size_t index) const;

    auto begin() const noexcept { return nodes_.begin(); }
    auto end() const noexcept { return nodes_.end(); }

private:
    friend class XmlNode;
    friend class XmlDocument;
    std::vector<XmlNode> nodes_;
};

// Why a load failed: a readable reason and where in the text (1-based line and
// column; 0 when the failure is not about a place in the text).
struct XmlParseError {
    std::string reason;
    long line = 0;
    long column = 0;

    // The reason and, when known, its place, as one sentence for a refusal:
    // "Start-end tags mismatch (line 3, column 1)."
    std::string Text() const {
        if (line <= 0) return reason + ".";
        return reason + " (line " + std::to_string(line) + ", column " + std::to_string(column) + ").";
    }
};

// How much an import takes in: a file or text larger than maxBytes, or
// elements nested deeper than maxDepth, fail the load (with the reason),
// so a hostile or broken file cannot exhaust memory or the stack of a
// reader that walks it. A document type declaration fails every load, as
// entity definitions are how a small file grows without bound.
struct XmlLimits {
    std::size_t maxBytes = 64u << 20;
    int maxDepth = 256;
};

class XmlDocument {
public:
    XmlDocument() = default;
    explicit XmlDocument(const XmlLimits& limits) : limits_(limits) {}

    // Loads a file or a text, replacing what the document held. False on
    // failure, with ParseError() telling why; the document is then empty. A
    // document needs exactly one top-level element and keeps to the limits.
    bool Load(const std::filesystem::path& file);
    bool LoadXml(std::string_view text);

    const XmlParseError& ParseError() const noexcept { return error_; }
    // The top-level element; a null node when nothing is loaded.
    XmlNode DocumentElement() const;
    // Every element named `tagName` in the document, the top one included.
    XmlNodeList ElementsByTagName(std::string_view tagName) const;

private:
    bool Parse(std::string text, const std::string& where);

    std::shared_ptr<const XmlParsedDocument> doc_;
    XmlParseError error_;
    XmlLimits limits_;
};

}  // namespace veltrano
