// The caption each kind of stock document goes by, by its Stock.DocType:
// the receipt and despatch screens' titles and success messages, and the
// name a clerk reads wherever a document is named by its kind and number.
// Read next: app/stock/StockInwardRules.h, app/stock/StockOutwardRules.h.
#pragma once

#include <string>
#include <string_view>

namespace veltrano {

// Empty for a code of no stock document. The cash memo ("34") goes by the
// name the company gave it (gMemoCaption); this is the name it has without.
constexpr const char* StockDocumentCaption(std::string_view docType) {
    constexpr struct {
        const char* code;
        const char* caption;
    } kCaptions[] = {
        {"11", "GRN (Fresh)"},
        {"12", "GRN (Return)"},
        {"13", "MTN Inward"},
        {"14", "Discrepancy Memo (+ Qty)"},
        {"15", "Purchase Invoice cum Challan"},
        {"16", "Sales Return [With Value]"},
        {"31", "Delivery Challan"},
        {"32", "Excise Invoice"},
        {"33", "Return to Vendor"},
        {"34", "Cash Memo"},
        {"35", "Challan cum Invoice"},
        {"36", "MTN Outward"},
        {"37", "Discrepancy Memo (- Qty)"},
        {"38", "Purchase Return"},
    };
    for (const auto& c : kCaptions)
        if (docType == c.code) return c.caption;
    return "";
}

}  // namespace veltrano
