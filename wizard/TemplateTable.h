// The wizard's template files: comma-separated text, UTF-8, the first line the
// column names, every later line one row; a field may be enclosed in double
// quotes (a doubled quote inside stands for one). Every step that reads a
// template reads it here: columns are taken by name without regard to case,
// and a missing column or an empty cell that must hold a value raises an
// error naming the file, the line and the column, so a damaged template stops
// the step before anything of it is written.
// Read next: CompanyCreation.h (the category template's reader).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano::wizard {

// Raised for an unreadable file, a missing column or an empty required cell.
inline constexpr long kErrTemplate = 3011;

class TemplateTable {
public:
    // Reads the whole file; raises kErrTemplate when it cannot be read or a
    // quoted field is not closed.
    static TemplateTable Load(const std::filesystem::path& file);
    // The same from text, `name` standing for the file in messages.
    static TemplateTable Parse(std::string_view text, std::string name);

    std::size_t RowCount() const { return rows_.size(); }
    // The cell of `column` in row `row` (0-based), as written; raises when
    // the file has no such column.
    const std::string& Text(std::size_t row, std::string_view column) const;
    // As Text, raising when the cell is empty.
    const std::string& Required(std::size_t row, std::string_view column) const;
    // A whole number of a required cell; raises when it is not one.
    long Whole(std::size_t row, std::string_view column) const;
    // As Whole, raising too when the number lies outside min..max.
    long Whole(std::size_t row, std::string_view column, long min, long max) const;
    // A plain number of a required cell ("12.5", "-1"); raises when it is not one.
    double Number(std::size_t row, std::string_view column) const;
    // A Boolean of a required cell: "true"/"false" (any case) or a number
    // (non-zero is true).
    bool Flag(std::size_t row, std::string_view column) const;
    // The line of the file a row came from (1 is the header line).
    std::size_t LineOf(std::size_t row) const { return lines_[row]; }
    const std::string& Name() const { return name_; }

private:
    std::size_t ColumnIndex(std::string_view column) const;
    [[noreturn]] void Fail(std::size_t row, std::string_view column, std::string_view what) const;

    std::string name_;
    std::vector<std::string> columns_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<std::size_t> lines_;
};

}  // namespace veltrano::wizard
