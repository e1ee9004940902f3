// A laid-out document as the lines a comparison reads: each placed item's
// page, position and text, page by page.
#pragma once

#include <string>
#include <vector>

#include "common/Numbers.h"
#include "platform/report/ReportDocument.h"

namespace veltrano::test {

inline std::vector<std::string> PlacedItems(const ReportDocument& doc) {
    std::vector<std::string> out;
    for (size_t p = 0; p < doc.pages.size(); ++p)
        for (const PlacedItem& item : doc.pages[p].items)
            out.push_back(std::to_string(p) + " " + FormatNumber(item.x, "0.00") + " " + FormatNumber(item.y, "0.00") +
                          " " + item.text);
    return out;
}

}  // namespace veltrano::test
