// Helpers of the system-table tests: the stored row of a da object read
// back column by column through the class's own Columns() table, so that a
// test compares what a writer stored with what the object held, whatever the
// engine's types.
// Read next: tests/data/core/DaFixture.h (the databases), RoundTrip_test.cpp.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <span>
#include <vector>
#include <string>

#include "common/Date.h"
#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "data/core/daWriter.h"
#include "data/system/daComp2FY.h"
#include "data/system/daComp2FY2Group.h"
#include "data/system/daComp2Group2Prog.h"
#include "data/system/daGroup2User.h"
#include "data/system/daMstComp.h"
#include "data/system/daMstFY.h"
#include "data/system/daMstGroup.h"
#include "data/system/daMstProg.h"
#include "data/system/daMstUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

namespace veltrano::test {

// A value as comparable text: Null marked, dates as ISO days, numbers with
// six decimals, Booleans T/F.
inline std::string Norm(const Value& v, ColumnType type) {
    if (v.IsNull()) return "<Null>";
    switch (type) {
        case ColumnType::Date:
            return ToIsoText(ReadDate(v));
        case ColumnType::Integer:
        case ColumnType::Long:
        case ColumnType::Byte:
        case ColumnType::Single:
        case ColumnType::Double:
        case ColumnType::Currency: {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.6f", ReadDouble(v));
            return buf;
        }
        case ColumnType::Boolean:
            return ReadBool(v) ? "T" : "F";
        default:
            return ReadText(v);
    }
}

using Row = std::map<std::string, std::string>;

// The stored rows of T's table matching `where`, each as column -> Norm text.
template <typename T>
std::vector<Row> StoredRows(daCommon& holder, std::span<const ColumnValue> where) {
    std::string sql = "SELECT * FROM " + Dialect::QuoteIdentifier(T::kTable);
    Params params;
    for (const auto& [column, value] : where) {
        sql += params.empty() ? " WHERE " : " AND ";
        sql += Dialect::QuoteIdentifier(column) + " = ?";
        params.push_back(value);
    }
    std::vector<Row> rows;
    Recordset rs = holder.Connection()->Query(sql, params);
    for (; !rs.Eof(); rs.MoveNext()) {
        Row row;
        for (const auto& c : T::Columns()) row[std::string(c.name)] = Norm(rs.Field(c.name), c.type);
        rows.push_back(std::move(row));
    }
    return rows;
}

// What the writers store for `object`: after an insert, or after an update
// of a row that held `before` (Key and Never columns keep the stored text).
template <typename T>
Row ExpectedAfterInsert(const T& object) {
    Row row;
    for (const auto& cell : writer_detail::Cells(object)) {
        if (cell.insert == InsertRule::Default) continue;  // the engine's value
        ColumnType type = ColumnType::Text;
        for (const auto& c : T::Columns())
            if (c.name == cell.column) type = c.type;
        row[std::string(cell.column)] = Norm(InsertedValue(cell), type);
    }
    return row;
}

template <typename T>
Row ExpectedAfterUpdate(const T& object, Row before) {
    for (const auto& cell : writer_detail::Cells(object)) {
        if (cell.update == UpdateRule::Key || cell.update == UpdateRule::Never) continue;
        ColumnType type = ColumnType::Text;
        for (const auto& c : T::Columns())
            if (c.name == cell.column) type = c.type;
        before[std::string(cell.column)] = Norm(UpdatedValue(cell), type);
    }
    return before;
}

// Every expected column has its expected text in `stored`.
inline void ExpectRow(const Row& stored, const Row& expected) {
    for (const auto& [column, text] : expected) {
        auto it = stored.find(column);
        ASSERT_NE(it, stored.end()) << column;
        EXPECT_EQ(it->second, text) << column;
    }
}

// The full key of `object` as conditions.
template <typename T>
std::vector<ColumnValue> KeyConditions(const T& object) {
    auto cells = writer_detail::Cells(object);
    return writer_detail::KeyOf(T::kTable, cells);
}

inline Date Day(int y, int m, int d) { return *Date::FromParts(y, m, d); }

// One object of each class, properties in column order.
inline daMstComp MakeCompany(std::string id, std::string name, std::string status) {
    daMstComp o;
    o.CompanyId = id, o.CompanyName = name, o.Status = status;
    return o;
}
inline daMstFY MakeYear(std::string id, std::string name, Date from, Date to, std::string status) {
    daMstFY o;
    o.FyId = id, o.FYName = name, o.FYFromDate = from, o.FYToDate = to, o.Status = status;
    return o;
}
inline daComp2FY MakeCompanyYear(std::string id, std::string company, Value fy, std::string connection, std::string status,
                      std::string kind) {
    daComp2FY o;
    o.comp2fyId = id, o.CompanyId = company, o.FyId = fy, o.ConnectionString = connection, o.Status = status,
    o.DBType = kind;
    return o;
}
inline daMstUser MakeUser(std::string id, std::string name, std::string password, double level, std::string status) {
    daMstUser o;
    o.sUserID = id, o.sUserName = name, o.sPassword = password, o.Level = level, o.Status = status;
    return o;
}
inline daMstGroup MakeGroup(std::string id, std::string name, std::string status) {
    daMstGroup o;
    o.GroupID = id, o.GroupName = name, o.Status = status;
    return o;
}
inline daMstProg MakeProgram(std::string id, std::string name, std::string status) {
    daMstProg o;
    o.ProgId = id, o.ProgramName = name, o.Status = status;
    return o;
}
inline daGroup2User MakeMember(std::string group, std::string user, std::string status) {
    daGroup2User o;
    o.GroupID = group, o.sUserID = user, o.Status = status;
    return o;
}
inline daComp2Group2Prog MakeProgramRight(std::string company, std::string group, std::string prog, std::string letters,
                               std::string status) {
    daComp2Group2Prog o;
    o.CompanyId = company, o.GroupID = group, o.ProgId = prog, o.Permission = letters, o.Status = status;
    return o;
}
inline daComp2FY2Group MakeYearRight(std::string comp2fy, std::string group, std::string letters, std::string status) {
    daComp2FY2Group o;
    o.comp2fyId = comp2fy, o.GroupID = group, o.Permission = letters, o.Status = status;
    return o;
}

inline std::int64_t CountRows(daCommon& holder, std::string_view table) {
    return holder.Connection()->Scalar("SELECT COUNT(*) FROM " + Dialect::QuoteIdentifier(table)).AsInt();
}

}  // namespace veltrano::test
