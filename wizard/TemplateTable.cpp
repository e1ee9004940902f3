/*
 * Turns template text into a table of string cells and converts a cell only when it is asked for.
 * Load reads the bytes and hands them to Parse, which checks the encoding, splits the records,
 * takes the first as column names and fits the others to that width. The typed readers build on
 * one another: Text finds the cell, Required refuses an empty one, and Whole, Number and Flag
 * parse what Required returns. Refusals of the content are raised as Error with kErrTemplate, and
 * those about a cell go through Fail.
 */
#include "wizard/TemplateTable.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Utf8Text.h"

namespace veltrano::wizard {

namespace {

constexpr const char* kSource = "Veltrano";

struct ParsedLine {
    std::vector<std::string> fields;
    // The line the record starts on; a quoted field with line breaks can carry the record over
    // several more.
    std::size_t line = 0;
};

// Splits the text into records; a quoted field may hold commas, doubled
// quotes and line breaks. Blank lines are passed over.
std::vector<ParsedLine> SplitRecords(std::string_view text, const std::string& name) {
    // The UTF-8 byte order mark would otherwise become part of the first column's name, and
    // looking that column up would fail.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<ParsedLine> records;
    ParsedLine current;
    std::string field;
    bool quoted = false;
    // Tells an empty field from no field at all: a blank line leaves it false and gives no record,
    // while a line holding only "" sets it and gives one empty field.
    bool fieldStarted = false;
    std::size_t line = 1;
    current.line = 1;
    auto endRecord = [&] {
        if (fieldStarted || !current.fields.empty()) {
            current.fields.push_back(field);
            records.push_back(std::move(current));
        }
        // current was moved from, so it is replaced before it is used again; this also resets its
        // line, which the caller of endRecord sets anew.
        current = ParsedLine{};
        field.clear();
        fieldStarted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Breaks inside quotes are counted too, or every later row would be reported with
                // too low a line number.
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        // A quote opens quoting wherever it stands in a field, and text after the closing one is
        // appended: ab"c,d"e reads as abc,de.
        if (c == '"') {
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            current.fields.push_back(field);
            field.clear();
            // A comma promises another field, so "a," ends as two fields, the second empty.
            fieldStarted = true;
        } else if (c == '\r') {
            // a CR LF line end counts once, at the LF
        } else if (c == '\n') {
            endRecord();
            ++line;
            current.line = line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // This must come before the last endRecord, which would otherwise store the rest of the file
    // as one field.
    if (quoted) throw Error(kErrTemplate, kSource, name + ": a quoted field is not closed");
    // Takes the last record when the text does not end with a line break; after one, nothing is
    // pending and nothing is added.
    endRecord();
    return records;
}

}  // namespace

TemplateTable TemplateTable::Load(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as stored, so line ends reach SplitRecords untranslated.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error(kErrTemplate, kSource, "Template file not found: " + file.string());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text, file.filename().string());
}

TemplateTable TemplateTable::Parse(std::string_view text, std::string name) {
    // Its names and codes are stored as read, so bytes that are not UTF-8
    // would reach the database as broken text or the server's refusal.
    if (const std::size_t line = FirstLineNotUtf8(text))
        throw Error(kErrTemplate, kSource, NotUtf8Refusal(line, name) + ".");
    TemplateTable table;
    table.name_ = std::move(name);
    auto records = SplitRecords(text, table.name_);
    if (records.empty()) throw Error(kErrTemplate, kSource, table.name_ + ": the file has no header line");
    for (auto& column : records.front().fields) table.columns_.emplace_back(TrimBlanks(column));
    for (std::size_t r = 1; r < records.size(); ++r) {
        // Short rows are filled with empty cells and surplus cells are dropped. Every row then has
        // as many cells as there are columns, which Text relies on when it indexes a row.
        records[r].fields.resize(table.columns_.size());
        table.rows_.push_back(std::move(records[r].fields));
        // lines_ runs parallel to rows_, one entry for each row; both must grow together or errors
        // would name the wrong line.
        table.lines_.push_back(records[r].line);
    }
    return table;
}

std::size_t TemplateTable::ColumnIndex(std::string_view column) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // When two columns have the same name, the leftmost is the one read.
        if (EqualsNoCase(columns_[i], column)) return i;
    }
    throw Error(kErrTemplate, kSource, name_ + ": the column \"" + std::string(column) + "\" is missing");
}

void TemplateTable::Fail(std::size_t row, std::string_view column, std::string_view what) const {
    throw Error(kErrTemplate, kSource,
                name_ + ", line " + std::to_string(lines_[row]) + ", column \"" + std::string(column) + "\": " +
                    std::string(what));
}

const std::string& TemplateTable::Text(std::size_t row, std::string_view column) const {
    const std::size_t index = ColumnIndex(column);
    // The column is looked up first, so a missing one is reported even for a bad row number; the
    // bad row itself raises std::out_of_range from at, not Error. The reference points into the
    // table and is valid only as long as the table is.
    return rows_.at(row)[index];
}

const std::string& TemplateTable::Required(std::size_t row, std::string_view column) const {
    const std::string& text = Text(row, column);
    // A cell of blanks counts as empty, but a filled cell is returned untrimmed, so the callers
    // that parse it trim it themselves.
    if (TrimBlanks(text).empty()) Fail(row, column, "the cell is empty");
    return text;
}

long TemplateTable::Whole(std::size_t row, std::string_view column) const {
    const auto number = ParseWholeNumber(TrimBlanks(Required(row, column)));
    if (!number) Fail(row, column, "not a whole number");
    return static_cast<long>(*number);
}

long TemplateTable::Whole(std::size_t row, std::string_view column, long min, long max) const {
    const long number = Whole(row, column);
    // Both bounds are allowed values.
    if (number < min || number > max) {
        Fail(row, column, "not a number from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return number;
}

double TemplateTable::Number(std::size_t row, std::string_view column) const {
    const auto number = PlainNumber(TrimBlanks(Required(row, column)));
    if (!number) Fail(row, column, "not a number");
    return *number;
}

bool TemplateTable::Flag(std::size_t row, std::string_view column) const {
    const std::string_view text = TrimBlanks(Required(row, column));
    if (EqualsNoCase(text, "true")) return true;
    if (EqualsNoCase(text, "false")) return false;
    // The words were tried first; of the numbers, "0" is false and "2" is as true as "1".
    const auto number = ParseWholeNumber(text);
    if (!number) Fail(row, column, "not a Boolean");
    return *number != 0;
}

}  // namespace veltrano::wizard
