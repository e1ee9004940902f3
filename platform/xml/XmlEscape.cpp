/*
 * Builds the escaped copy in one pass over the input, so an ampersand that an escape brings in is
 * never escaped again.
 */
#include "platform/xml/XmlEscape.h"

namespace veltrano {

std::string XmlEscape(std::string_view text) {
    std::string out;
    // An eighth of slack spares regrowth when escapes are rare: 80 characters reserve 90.
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            case '\t': out += "&#9;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

}  // namespace veltrano
