// The five sales-tax groups a tax head belongs to (column SalesTaxMaster.CST):
// the group number, the short name that prefixes generated tax codes (LST01)
// and the name lists and captions show. Every list of groups, every group
// prefix and every group caption is read from this one table, in its order.
// Read next: daSalesTax.h (the heads), daReadAll.h (NewTaxCode).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace veltrano {

struct TaxGroupInfo {
    std::int32_t id;
    std::string_view shortName;    // "ST" for service tax, "TE" for tax exempt
    std::string_view displayName;  // "Service Tax", "Tax Exempt"
};

inline constexpr std::array<TaxGroupInfo, 5> kTaxGroups = {{
    {-1, "CST", "CST"},
    {0, "LST", "LST"},
    {1, "VAT", "VAT"},
    {2, "ST", "Service Tax"},
    {3, "TE", "Tax Exempt"},
}};

// The group numbered `id`, or nullptr for a number outside -1..3.
constexpr const TaxGroupInfo* FindTaxGroup(std::int32_t id) {
    for (const auto& group : kTaxGroups) {
        if (group.id == id) return &group;
    }
    return nullptr;
}

}  // namespace veltrano
