// The ticked bills of the bills-receivable screen as one bound value: a
// JSON array of [number, year] pairs that the engine unpacks, so a statement
// carries any number of them with a single parameter. A bill is its number
// and its year together: the numbering starts again each year, and the view
// holds the bills of several.
// Read next: ReminderLetters.h.
#pragma once

#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace veltrano {

struct TickedBill {
    std::string invoiceNo;
    int year = 0;
    bool operator==(const TickedBill&) const = default;
};

// The row's "InvoiceNo" and "Year" are a pair of the array bound for its one "?".
inline std::string TickedCondition(DbKind kind) {
    return kind == DbKind::File
               ? R"(EXISTS (SELECT 1 FROM json_each(?) t WHERE json_extract(t.value, '$[0]') = "InvoiceNo")"
                 R"( AND json_extract(t.value, '$[1]') = "Year"))"
               : R"(EXISTS (SELECT 1 FROM json_array_elements(CAST(? AS json)) t WHERE t.value->>0 = "InvoiceNo")"
                 R"( AND (t.value->>1)::integer = "Year"))";
}

// The bills as a JSON array of [number, year], quotes, backslashes and
// control characters escaped.
inline std::string TickedList(const std::vector<TickedBill>& bills) {
    static const char* hex = "0123456789abcdef";
    std::string json = "[";
    for (const auto& bill : bills) {
        if (json.size() > 1) json += ',';
        json += "[\"";
        for (char c : bill.invoiceNo) {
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
        json += "\"," + std::to_string(bill.year) + "]";
    }
    return json + "]";
}

}  // namespace veltrano
