// Small helpers the data-access core's tests share: the keys of a reader's
// collection (in its own order or sorted) and a table of reader calls with
// the keys each must give, a stored row as one text, composite-key shorthand, reshaping a table the way
// older databases had it, and the check that a reader which loses its table
// fails with its own location line.
// Read next: tests/data/core/DaFixture.h (the fixture these run beside).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/Error.h"
#include "common/KeyedCollection.h"
#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Value.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {

using Keys = std::vector<std::string>;

// The `columns` of the first row of `table` matching `where`, joined by "|",
// dates as "yyyy-MM-dd", Booleans as 1/0, Null as "-"; "none" without a row.
inline std::string RowText(daCommon& holder, const std::string& table, const char* columns, const std::string& where,
                           const Params& params) {
    Recordset rs = holder.Connection()->Query(
        std::string("SELECT ") + columns + " FROM \"" + table + "\" WHERE " + where, params);
    if (rs.Eof()) return "none";
    std::string out;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const Value& v = rs.Field(i);
        std::string text = v.IsNull()                         ? "-"
                           : v.GetType() == Value::Type::Date    ? v.AsDate().Iso().substr(0, 10)
                           : v.GetType() == Value::Type::Boolean ? (v.AsBool() ? "1" : "0")
                                                                 : v.AsText();
        out += (i ? "|" : "") + text;
    }
    return out;
}

inline Keys Sorted(Keys keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The keys of `c` in the order the reader filled it.
template <typename T>
Keys KeysInOrder(const KeyedCollection<T>& c) {
    Keys keys;
    for (std::size_t i = 1; i <= c.Count(); ++i) keys.push_back(c.KeyAt(i));
    return keys;
}

// Sorted, for readers that have no order of their own.
template <typename T>
Keys SortedKeys(const KeyedCollection<T>& c) {
    return Sorted(KeysInOrder(c));
}

// A composite key from its parts, as the readers key their rows.
inline std::string K(std::initializer_list<std::string_view> parts) { return CompositeKey(parts); }

// One reader call and the keys it must give, in the order it gives them.
struct KeysCase {
    const char* what;
    std::function<Keys()> read;
    Keys expected;
};

inline void ExpectKeysOfEach(std::initializer_list<KeysCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.read(), c.expected);
    }
}

// Selects every column of T's column table from `table`; a name the table
// lacks fails the statement.
template <typename T>
void SelectsEveryColumn(Connection& db, std::string_view table) {
    SCOPED_TRACE(std::string(table));
    std::string columns;
    for (const auto& c : T::Columns()) columns += (columns.empty() ? "" : ", ") + Dialect::QuoteIdentifier(c.name);
    EXPECT_NO_THROW(db.Query("SELECT " + columns + " FROM " + Dialect::QuoteIdentifier(table) + " WHERE 1 = 0"));
}

// Lets `columns` of `table` hold Null, as the tables of databases made before
// the columns got their defaults do. The table must still be empty: on the
// file engine it is made again from its own definition without NOT NULL on
// those columns.
inline void AllowNull(daCommon& holder, std::string_view table, std::initializer_list<std::string_view> columns) {
    Connection& db = *holder.Connection();
    const std::string quotedTable = Dialect::QuoteIdentifier(table);
    if (db.Kind() == DbKind::Server) {
        for (auto c : columns) {
            db.Execute("ALTER TABLE " + quotedTable + " ALTER COLUMN " + Dialect::QuoteIdentifier(c) +
                       " DROP NOT NULL");
        }
        return;
    }
    std::string sql =
        db.Scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {Value(table)}).AsText();
    for (auto c : columns) {
        const auto at = sql.find(Dialect::QuoteIdentifier(c) + " ");
        const auto lineEnd = sql.find('\n', at);
        const auto notNull = sql.find(" NOT NULL", at);
        if (at == std::string::npos || notNull == std::string::npos || notNull > lineEnd) {
            throw Error(kErrUnexpected, kUnexpectedSource, "no NOT NULL column " + std::string(c));
        }
        sql.erase(notNull, 9);
    }
    db.Execute("DROP TABLE " + quotedTable);
    db.Execute(sql);
}

// Drops `table` from the holder's database; on the server whatever leans on
// it goes too, as the file engine does not hold one table to another.
inline void DropTable(daCommon& holder, std::string_view table) {
    Connection& db = *holder.Connection();
    db.Execute("DROP TABLE " + Dialect::QuoteIdentifier(table) + (db.Kind() == DbKind::Server ? " CASCADE" : ""));
}

// A reader's failure as the screens get it: number 5555, the reader's
// location line first, then the engine's own text, and a source.
inline void ExpectDataAccessErrorAt(const Error& e, std::string_view location) {
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Description().rfind(std::string(location) + "\r\n", 0), 0u) << e.Description();
    EXPECT_GT(e.Description().size(), location.size() + 2);
    EXPECT_NE(e.Source(), "");
}

// One reader and the table it reads.
struct ReaderOfTable {
    const char* table;
    const char* location;
    std::function<void()> read;
};

// Drops each reader's table in turn and expects the reader to fail at its
// location; the tables go one by one, so later readers still lose only their
// own.
inline void ExpectEachFailsAtItsLocationWithoutItsTable(daCommon& holder, std::initializer_list<ReaderOfTable> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        DropTable(holder, c.table);
        Error e(0, "", "");
        try {
            c.read();
        } catch (const Error& raised) {
            e = raised;
        }
        ExpectDataAccessErrorAt(e, c.location);
    }
}

}  // namespace veltrano::test
