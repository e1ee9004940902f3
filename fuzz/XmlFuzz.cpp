// The XML reader over any text: a load either gives a document or a reason,
// every walk over what it gives stays inside the document, and any UTF-8
// text the writers escape reads back exactly from an attribute, and from an
// element but for the blanks at its ends (other text is refused).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/Utf8Text.h"
#include "fuzz/FuzzFiles.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlEscape.h"

using namespace veltrano;

namespace {

void Walk(const XmlNode& node, int depth) {
    if (depth > 300) std::abort();  // deeper than the reader lets in
    node.Name();
    node.Text();
    node.Type();
    node.Attribute("value");
    node.Attribute("Code");
    node.SelectSingleNode("Item/Name");
    XmlNodeList children = node.ChildNodes();
    if (children.Item(children.Length())) std::abort();
    for (const XmlNode& child : children) Walk(child, depth + 1);
}

void CheckEscapeReadsBack(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return;  // no XML text holds one
    std::string escaped = XmlEscape(text);
    XmlDocument doc;
    const bool loaded = doc.LoadXml("<r a='" + escaped + "' b=\"" + escaped + "\">" + escaped + "</r>");
    // Escaping keeps the bytes as they are, and the reader refuses text that
    // is not UTF-8 (a cut at 200 bytes may split a character, too).
    if (!IsUtf8(text)) {
        if (loaded || doc.ParseError().reason.empty()) std::abort();
        return;
    }
    if (!loaded) std::abort();
    XmlNode root = doc.DocumentElement();
    if (root.Attribute("a") != std::string(text) || root.Attribute("b") != std::string(text)) std::abort();
    std::string_view trimmed = text;
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
    if (root.Text() != trimmed) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::AsText(data, size);
    CheckEscapeReadsBack(text.substr(0, 200));

    XmlDocument doc(XmlLimits{1u << 16, 64});
    if (!doc.LoadXml(text)) {
        if (doc.ParseError().reason.empty() || doc.DocumentElement()) std::abort();
        doc.ParseError().Text();
        return 0;
    }
    XmlNode root = doc.DocumentElement();
    if (!root) std::abort();
    Walk(root, 0);
    for (const XmlNode& element : doc.ElementsByTagName("*")) {
        if (element.Type() != XmlNodeType::Element) std::abort();
        element.ElementsByTagName("Item");
    }
    return 0;
}
