// The company parameter record as the company settings screen keeps it: the
// 131 columns of Par that the screen reads and writes (names as the schema
// spells them, so the server's quoted names match), each with the kind of
// value it holds, and the one read and the one write of the row.
//
// This is not daPar: that class blanks empty particulars and leaves the
// series alone, while the screen stores every text as typed and every
// series. The row is read by column name with Null read as "", False or 0
// (a date stays unset); it is written in one statement: an UPDATE of the
// table's only row, or an INSERT when the table is empty.
// Read next: ParameterRules.h (the screen's rules over these values).
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/AsciiText.h"
#include "common/Date.h"
#include "platform/db/Value.h"

namespace veltrano {

class Connection;

enum class ParKind {
    Text,     // stored as typed; empty text, never Null
    Number,   // a double
    Date,     // a calendar date; unset is Null
    Whole,    // a whole number (days, an option's position)
    Boolean,  // True or False
};

struct ParColumn {
    std::string_view name;
    ParKind kind;
};

// The 131 columns, texts first, then numbers, dates, whole numbers and
// Booleans.
std::span<const ParColumn> ParColumns();
// The column of that name (any case); nullptr for a column the screen does
// not keep.
const ParColumn* FindParColumn(std::string_view name);

// Values of the columns by name, without regard to case. A column never set
// reads as its kind's empty value.
class ParValues {
public:
    std::string Text(std::string_view column) const;
    double Number(std::string_view column) const;
    std::optional<Date> DateOf(std::string_view column) const;
    long long Whole(std::string_view column) const;
    bool Flag(std::string_view column) const;

    void SetText(std::string_view column, std::string text);
    void SetNumber(std::string_view column, double value);
    void SetDate(std::string_view column, std::optional<Date> date);
    void SetWhole(std::string_view column, long long value);
    void SetFlag(std::string_view column, bool value);

    // The value as it would be bound (kind applied); Null only for an unset date.
    Value Bound(const ParColumn& column) const;

    friend bool operator==(const ParValues&, const ParValues&) = default;

private:
    // Raises for a name that is no column of ParColumns() (a caller's mistake).
    static const ParColumn& Column(std::string_view name);

    std::map<std::string, Value, NoCaseLess> values_;
};

// The first row of Par, every column of ParColumns() read by name; nullopt
// when the table has no row. A column the row lacks raises the engine's
// "Item not found" (3265); a value of the wrong kind raises Type mismatch.
std::optional<ParValues> ReadParRow(Connection& db);

// Writes every column of ParColumns() from `values` in one statement, as one
// unit (a savepoint inside the caller's transaction): an UPDATE that must
// touch the table's only row, or an INSERT when the table is empty. Raises
// the engine's failure (a text too wide for its column, a second row in the
// table), and then nothing is written.
void WriteParRow(Connection& db, const ParValues& values);

}  // namespace veltrano
