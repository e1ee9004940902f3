// Our statements mark their parameters "?" on both engines; the server wants
// them numbered. Read next: PgEngine.cpp, which prepares the translated text.
#pragma once

#include <string>
#include <string_view>

namespace veltrano::detail {

// "?" placeholders become $1, $2, ... outside quoted text, quoted
// identifiers, comments and dollar-quoted bodies; `count` is set to how
// many there were.
std::string Translate(std::string_view sql, int& count);

}  // namespace veltrano::detail
