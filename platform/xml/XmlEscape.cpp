#include "platform/xml/XmlEscape.h"

namespace veltrano {

std::string XmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    // Blanks at either end become references too: the reader trims literal
    // white space around element text, never a reference.
    std::size_t lead = text.find_first_not_of(' ');
    std::size_t trail = text.find_last_not_of(' ');
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        switch (c) {
            case ' ':
                if (lead == std::string_view::npos || i < lead || i > trail)
                    out += "&#32;";
                else
                    out.push_back(c);
                break;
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
