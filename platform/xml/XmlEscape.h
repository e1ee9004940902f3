// The one escaping routine of every XML writer (item-class trees, orders,
// invoices, stock transfers): any text placed in an element or an attribute
// value goes through it, so that the reader gives back exactly what was written.
// Read next: XmlDocument.h, the reader.
#pragma once

#include <string>
#include <string_view>

namespace veltrano {

// "&" -> "&amp;", "<" -> "&lt;", ">" -> "&gt;", "\"" -> "&quot;",
// "'" -> "&apos;"; tab, line feed and carriage return become character
// references, because a reader turns them into blanks inside attribute values
// and a carriage return into nothing in element text. Every other character
// passes as it is; a plain blank too, since the files' layout keeps them, so
// blanks at the ends of element text are the one thing the reader trims.
std::string XmlEscape(std::string_view text);

}  // namespace veltrano
