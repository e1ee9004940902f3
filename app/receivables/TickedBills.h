// The ticked invoice numbers of the bills-receivable screen as one bound
// value: a JSON array of texts that the engine unpacks, so a statement
// carries any number of them with a single parameter.
// Read next: ReminderLetters.h.
#pragma once

#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace veltrano {

// "\"InvoiceNo\" IN (...)" over the array bound for its one "?".
inline std::string TickedCondition(DbKind kind) {
    return kind == DbKind::File ? R"("InvoiceNo" IN (SELECT value FROM json_each(?)))"
                                : R"("InvoiceNo" IN (SELECT json_array_elements_text(CAST(? AS json))))";
}

// The numbers as a JSON array, quotes, backslashes and control characters
// escaped.
inline std::string TickedList(const std::vector<std::string>& numbers) {
    static const char* hex = "0123456789abcdef";
    std::string json = "[";
    for (const auto& number : numbers) {
        if (json.size() > 1) json += ',';
        json += '"';
        for (char c : number) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                json += '\\';
                json += c;
            } else if (u < 0x20) {
                json += "\\u00";
                json += hex[u >> 4];
                json += hex[u & 15];
            } else {
                json += c;
            }
        }
        json += '"';
    }
    return json + "]";
}

}  // namespace veltrano
