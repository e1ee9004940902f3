// The rows a run read and its record selection kept, as a step may read them
// once they are read: a figure the rows already hold (what of them stands at
// no cost, say) is worked out from them, never read from the books a second
// time. A step hands ReportRequest::SetRowsFormulas a routine that reads the
// rows and gives formula values, by the formula's name; the run sets them
// before it groups, selects groups or lays anything out.
// Read next: ReportRequest.h, ReportRun.h (where the run calls it).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrano {

class Value;

class ReportRows {
public:
    virtual std::size_t Count() const = 0;
    // The column of the definition's field `name` ("StockItem.ItemCode",
    // compared without case); -1 where the definition reads no such field.
    virtual int Column(std::string_view name) const = 0;
    // Row `row` (0 to Count() - 1, in the order read) of column `column`.
    virtual const Value& At(std::size_t row, int column) const = 0;

protected:
    ~ReportRows() = default;
};

// Each value is a text (never formula code) that the definition's formula of
// that name then stands for, in place of what the step set; a name the
// definition lacks fails the run as a step's formula of that name does.
using RowsFormulas = std::function<std::vector<std::pair<std::string, std::string>>(const ReportRows&)>;

}  // namespace veltrano
