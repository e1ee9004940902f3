// The specification template of a product category (table Specs): its lines
// in order, each a title, a kind ("B" basic, "A" additional), a data type
// ("C" characters, otherwise numeric) and a size. The template is always
// rewritten whole: the category's rows are deleted and its lines inserted
// afresh with Sequence 1, 2, 3 ... in one transaction, so a failure keeps
// the old template.
// Read next: SpecText.h (the values products hold along a template).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace veltrano {

class Connection;

inline constexpr const char* kSpecsUpdated = "Specifications updated successfully";

struct SpecTemplateLine {
    std::string title;
    std::string basicOrAddl;  // first character stored
    std::string dataType;     // first character stored
    std::string size;         // cell text; an empty size saves as 0
};

// The lines of category `category`, by Sequence.
std::vector<SpecTemplateLine> ReadSpecTemplate(Connection& db, std::int32_t category);

// Replaces the template of `category` with `lines` (a last line without a
// title is the grid's entry row and is left out). Returns the number of
// lines written.
int SaveSpecTemplate(Connection& db, std::int32_t category, std::span<const SpecTemplateLine> lines);

}  // namespace veltrano
