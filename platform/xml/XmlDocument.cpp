/*
 * Reads a whole file or text into memory, has pugixml build a tree from it, and checks that tree
 * before any caller can see it. Load and LoadXml both end in Parse, which sets `doc_` only after
 * every check has passed. Nodes and lists then walk the shared tree on demand, each holding a
 * share of it. The tree keeps references such as &lt; unresolved, and Text and Attribute resolve
 * them when asked.
 */
#include "platform/xml/XmlDocument.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "common/Utf8Text.h"

namespace veltrano {

struct XmlParsedDocument {
    pugi::xml_document tree;
};

namespace {

pugi::xml_node Wrap(pugi::xml_node_struct* node) { return pugi::xml_node(node); }

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsTextual(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Text is kept as written, references unresolved, until it has been trimmed:
// a blank written as a character reference (XmlEscape's tab, line feed,
// carriage return) is content, and only literal white space is layout.
struct TextRun {
    // A view into the tree's own storage, so a run must not outlive the document it was collected
    // from.
    std::string_view raw;
    bool cdata;
};

// Appends the runs in document order. The recursion goes no deeper than the tree, whose depth
// Parse has already held to maxDepth.
void CollectText(const pugi::xml_node& node, std::vector<TextRun>& out) {
    if (IsTextual(node)) {
        out.push_back({node.value(), node.type() == pugi::node_cdata});
        return;
    }
    for (pugi::xml_node child : node.children()) CollectText(child, out);
}

// Writes one code point as one to four bytes: the lead byte marks the length and each later byte
// carries six bits. For 0x20AC the third branch gives E2, 82, AC. The caller passes only values
// CharacterReference accepted, so surrogates and values above 0x10FFFF do not arrive here.
void AppendUtf8(std::uint32_t code, std::string& out) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The code point of a character reference's body ("#65", "#x41"), or nullopt
// when it is not one; a reference that names no character stays as written.
std::optional<std::uint32_t> CharacterReference(std::string_view body) {
    if (body.size() < 2 || body[0] != '#') return std::nullopt;
    bool hex = body[1] == 'x';
    std::string_view digits = body.substr(hex ? 2 : 1);
    // Eight digits at most keep the sum below within 32 bits: the largest hexadecimal value is
    // FFFFFFFF. A longer reference, even one padded with zeros, stays as written.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t code = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        // For "#x41" the digits give 4 * 16 + 1 = 65, the letter A.
        code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    // Zero, surrogate halves and values past the end of Unicode name no character that UTF-8 text
    // can carry.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return code;
}

// The text with its entity and character references resolved; anything that
// is not a reference the reader knows stays as written.
std::string Unescape(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    while (!raw.empty()) {
        std::size_t amp = raw.find('&');
        out.append(raw.substr(0, amp));
        if (amp == std::string_view::npos) break;
        raw.remove_prefix(amp);
        std::size_t semi = raw.find(';');
        // Without a semicolon the body is empty, which matches no name and no character reference,
        // so the ampersand is kept. `semi` is therefore a real position whenever `resolved` is
        // true.
        std::string_view body = semi == std::string_view::npos ? std::string_view() : raw.substr(1, semi - 1);
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        bool resolved = false;
        for (const auto& [name, character] : kNamed) {
            if (body == name) {
                out.push_back(character);
                resolved = true;
            }
        }
        if (!resolved) {
            if (auto code = CharacterReference(body)) {
                AppendUtf8(*code, out);
                resolved = true;
            }
        }
        if (resolved) {
            raw.remove_prefix(semi + 1);
        } else {
            // Only the ampersand is consumed, so a reference further on is still found: in "a & b
            // &lt; c" the first body is " b &lt", which matches nothing, and the later "&lt;"
            // still becomes "<".
            out.push_back('&');
            raw.remove_prefix(1);
        }
    }
    return out;
}

// 1-based line and column of a byte offset into the loaded text.
void Locate(std::string_view text, std::ptrdiff_t offset, XmlParseError& error) {
    std::size_t end = std::min(text.size(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
    error.line = 1;
    error.column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++error.line;
            error.column = 1;
        } else {
            ++error.column;
        }
    }
}

}  // namespace

// ---- XmlNode -------------------------------------------------------------

XmlNodeType XmlNode::Type() const noexcept {
    if (!node_) return XmlNodeType::Null;
    switch (Wrap(node_).type()) {
        case pugi::node_element: return XmlNodeType::Element;
        case pugi::node_cdata: return XmlNodeType::CData;
        default: return XmlNodeType::Text;
    }
}

std::string XmlNode::Name() const {
    switch (Type()) {
        case XmlNodeType::Element: return Wrap(node_).name();
        case XmlNodeType::Text: return "#text";
        case XmlNodeType::CData: return "#cdata-section";
        case XmlNodeType::Null: break;
    }
    return {};
}

// Trimming works on the raw runs and resolving comes after it, so "  a&#9; " gives "a" followed by
// a tab. Blank runs at either end are dropped whole, CDATA included, while blanks between two kept
// runs remain.
std::string XmlNode::Text() const {
    if (!node_) return {};
    std::vector<TextRun> runs;
    CollectText(Wrap(node_), runs);
    auto blank = [](const TextRun& run) {
        return std::all_of(run.raw.begin(), run.raw.end(), IsXmlSpace);
    };
    std::size_t first = 0, last = runs.size();
    while (first < last && blank(runs[first])) ++first;
    while (last > first && blank(runs[last - 1])) --last;
    std::string text;
    for (std::size_t i = first; i < last; ++i) {
        std::string_view raw = runs[i].raw;
        // When a single run is left it is both first and last, and both trims apply to it.
        if (i == first)
            while (!raw.empty() && IsXmlSpace(raw.front())) raw.remove_prefix(1);
        if (i + 1 == last)
            while (!raw.empty() && IsXmlSpace(raw.back())) raw.remove_suffix(1);
        // CDATA holds its characters literally, so "&lt;" inside it stays four characters.
        text += runs[i].cdata ? std::string(raw) : Unescape(raw);
    }
    return text;
}

XmlNodeList XmlNode::ChildNodes() const {
    XmlNodeList list;
    if (!node_) return list;
    for (pugi::xml_node child : Wrap(node_).children()) {
        if (child.type() == pugi::node_element || IsTextual(child))
            list.nodes_.push_back(XmlNode(doc_, child.internal_object()));
    }
    return list;
}

std::optional<std::string> XmlNode::Attribute(std::string_view name) const {
    if (Type() != XmlNodeType::Element) return std::nullopt;
    for (pugi::xml_attribute attribute : Wrap(node_).attributes()) {
        // References are resolved but nothing is trimmed, unlike Text: blanks inside the quotes
        // belong to the value.
        if (name == attribute.name()) return Unescape(attribute.value());
    }
    return std::nullopt;
}

void XmlNode::CollectElements(pugi::xml_node_struct* from, std::string_view name,
                              const std::shared_ptr<const XmlParsedDocument>& doc, std::vector<XmlNode>& out) {
    bool all = name == "*";
    for (pugi::xml_node child : Wrap(from).children()) {
        if (child.type() != pugi::node_element) continue;
        // A match is added before its own descendants, which keeps document order, and the search
        // continues inside it, so nested elements of the same name are found too.
        if (all || name == child.name()) out.push_back(XmlNode(doc, child.internal_object()));
        CollectElements(child.internal_object(), name, doc, out);
    }
}

XmlNodeList XmlNode::ElementsByTagName(std::string_view tagName) const {
    XmlNodeList list;
    if (node_) CollectElements(node_, tagName, doc_, list.nodes_);
    return list;
}

// Takes the first match at each step and never goes back: for "A/B", a first A without a B gives a
// null node even when a second A has one. A leading slash makes an empty step that matches
// nothing, while a trailing slash is ignored.
XmlNode XmlNode::SelectSingleNode(std::string_view path) const {
    if (!node_ || path.empty()) return {};
    pugi::xml_node current = Wrap(node_);
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        pugi::xml_node found;
        for (pugi::xml_node child : current.children()) {
            if (child.type() == pugi::node_element && step == child.name()) {
                found = child;
                break;
            }
        }
        if (!found) return {};
        current = found;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return XmlNode(doc_, current.internal_object());
}

XmlNode XmlNodeList::Item(std::size_t index) const { return index < nodes_.size() ? nodes_[index] : XmlNode(); }


// ---- XmlDocument -----------------------------------------------------------

bool XmlDocument::Load(const std::filesystem::path& file) {
    // Cleared here as well as in Parse, since a failure to open or read returns before Parse runs.
    // Nodes handed out earlier keep the old tree alive through their own share.
    doc_.reset();
    error_ = {};
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) {
        error_.reason = "The file could not be opened: " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(file, sizeError);
    // Refuses an oversized file before reading it. When the size cannot be told, reading goes on
    // and Parse checks the bytes actually read.
    if (!sizeError && size > limits_.maxBytes) {
        std::fclose(in);
        error_.reason = file.string() + ": The file is larger than " + std::to_string(limits_.maxBytes) + " bytes";
        return false;
    }
    std::string text;
    char buffer[8192];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
    bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        error_.reason = "The file could not be read: " + file.string();
        return false;
    }
    return Parse(std::move(text), file.string());
}

bool XmlDocument::LoadXml(std::string_view text) { return Parse(std::string(text), {}); }

// `where` is the file name put before each reason, and is empty for a text given directly. Every
// early return leaves `doc_` null, so a failed load never exposes a partly checked tree.
bool XmlDocument::Parse(std::string text, const std::string& where) {
    doc_.reset();
    error_ = {};
    std::string prefix = where.empty() ? std::string() : where + ": ";
    if (text.size() > limits_.maxBytes) {
        error_.reason = prefix + "The text is larger than " + std::to_string(limits_.maxBytes) + " bytes";
        return false;
    }
    auto parsed = std::make_shared<XmlParsedDocument>();
    // The parser works on its own copy, so `text` stays intact for the UTF-8 check and for Locate.
    // Escapes are switched off because Text must tell a literal blank from a referenced one, and
    // doctype nodes are kept so that the loop below can see and refuse them.
    pugi::xml_parse_result result =
        parsed->tree.load_buffer(text.data(), text.size(),
                                 (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_fragment |
                                     pugi::parse_doctype,
                                 pugi::encoding_auto);
    // The parser converts a file that declares Latin-1 or carries a UTF-16
    // mark, but takes the rest as UTF-8 without looking; bytes it took that
    // way would reach the database as broken text (or the server's refusal).
    if (result.encoding == pugi::encoding_utf8) {
        // Tested before the parse result, so a text with both a bad byte and broken markup is
        // refused for the byte. Zero means every line is valid.
        if (const std::size_t line = FirstLineNotUtf8(text)) {
            error_.reason = NotUtf8Refusal(line, where.empty() ? std::string_view("the text") : where);
            return false;
        }
    }
    if (!result) {
        error_.reason = prefix + result.description();
        Locate(text, result.offset, error_);
        return false;
    }
    // Parsed as a fragment so that stray text at the top level is seen rather
    // than silently dropped; a document has one top-level element and nothing
    // but markup around it.
    int elements = 0;
    for (pugi::xml_node child : parsed->tree.children()) {
        if (child.type() == pugi::node_doctype) {
            // Declared entities are how a small file expands into a huge one
            // or reaches for other files; no file we read needs them.
            error_.reason = prefix + "A document type declaration (DOCTYPE) is not accepted";
            return false;
        }
        if (child.type() == pugi::node_element) {
            ++elements;
        } else if (IsTextual(child)) {
            error_.reason = prefix + "Text is not allowed outside the top-level element";
            return false;
        }
    }
    // Fragment parsing also accepts zero or several top-level elements, so the count is checked
    // here; DocumentElement relies on there being exactly one.
    if (elements != 1) {
        error_.reason = prefix + (elements == 0 ? "No top-level element found"
                                                : "Only one top-level element is allowed in a document");
        return false;
    }
    // Walked without recursion: the depth is what is being checked.
    int depth = 0;
    // Goes down to a first child where there is one, otherwise climbs until a node has a next
    // sibling. Top-level nodes are at depth 0 and a text child counts as a level: in
    // "<a><b>x</b></a>" the text is at 2.
    for (pugi::xml_node node = parsed->tree.first_child(); node;) {
        if (node.first_child()) {
            node = node.first_child();
            if (++depth > limits_.maxDepth) {
                error_.reason = prefix + "Elements are nested deeper than " + std::to_string(limits_.maxDepth);
                return false;
            }
            continue;
        }
        // Climbing past the document node itself gives a null node, which ends both loops.
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node) node = node.next_sibling();
    }
    doc_ = std::move(parsed);
    return true;
}

XmlNode XmlDocument::DocumentElement() const {
    if (!doc_) return {};
    return XmlNode(doc_, doc_->tree.document_element().internal_object());
}

XmlNodeList XmlDocument::ElementsByTagName(std::string_view tagName) const {
    XmlNodeList list;
    // The search starts at the document node, above the top-level element, which is how that
    // element can match as well.
    if (doc_) XmlNode::CollectElements(doc_->tree.internal_object(), tagName, doc_, list.nodes_);
    return list;
}

}  // namespace veltrano
