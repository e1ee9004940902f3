// Key generators of the system database: companies, financial years,
// company-years and user groups. Each reads every stored key under the
// caller's prefix and proposes the one after the largest serial among keys
// of exactly the prefix-plus-serial shape (common/Numbering.h): "C200708010"
// follows "C200708009" whatever text order says, and a key someone typed that
// does not have the shape is passed over instead of breaking the series.
// Nothing is reserved: the caller stores the new row under the table's
// unique key, which refuses a second workstation that drew the same key.
#include "data/core/daReadAll.h"

#include <algorithm>
#include <vector>

#include "common/Numbering.h"
#include "data/core/daCommon.h"
#include "data/core/daRecord.h"

namespace veltrano {

namespace {

// Every stored value of `column` that may carry the style's shape.
std::vector<std::string> KeysUnder(daCommon& holder, std::string_view table, std::string_view column,
                                   const NumberStyle& style) {
    daQuery query("SELECT " + daQuery::Quote(column) + " FROM " + daQuery::Quote(table));
    query.Where(LikeCondition(holder, column), {LikePattern(style)});
    return ReadTexts(holder, query);
}

// The next key: the prefix as the caller passed it, then the serial after the
// largest one found under the (possibly trimmed) search prefix.
std::string NextKey(daCommon& holder, std::string_view table, std::string_view column, std::string_view prefix,
                    std::string_view searchPrefix, int width) {
    const NumberStyle search{std::string(searchPrefix), width, ""};
    const auto keys = KeysUnder(holder, table, column, search);
    std::int64_t largest = 0;
    for (const auto& key : keys) {
        if (auto serial = SerialOf(search, key)) largest = std::max(largest, *serial);
    }
    const std::int64_t found[] = {largest};
    return FormatSerial(NumberStyle{std::string(prefix), width, ""}, NextSerial(found));
}

}  // namespace

std::string daReadAll::GetCompanyId(Text Prefix) {
    return WithLocation("Data Acces:daReadAll . Function: GetCompanyId.",
                        [&] { return NextKey(Holder(), "MstComp", "CompanyId", Prefix, Prefix, 3); });
}

std::string daReadAll::GetFYId(Text Prefix, const Date& fromDate, const Date& toDate) {
    return WithLocation("Data Acces:daReadAll . Function: GetFYId.", [&] {
        daCommon& holder = Holder();
        // A year with the same calendar dates, whatever its status or prefix,
        // is handed back marked "E" (exists) instead of a new id.
        const bool file = KindOf(holder) == DbKind::File;
        const std::string from = file ? "date(\"FYFromDate\") = ?" : "CAST(\"FYFromDate\" AS date) = CAST(? AS date)";
        const std::string to = file ? "date(\"FYToDate\") = ?" : "CAST(\"FYToDate\" AS date) = CAST(? AS date)";
        daQuery same("SELECT \"FYId\" FROM \"MstFY\"");
        same.Where(from, {ToIsoText(fromDate.DateOnly())})
            .Where(to, {ToIsoText(toDate.DateOnly())})
            .OrderBy("\"FYId\" DESC");
        auto existing = ReadTexts(holder, same);
        if (!existing.empty()) return existing.front() + "E";
        return NextKey(holder, "MstFY", "FYId", Prefix, TrimBlanks(Prefix), 3);
    });
}

std::string daReadAll::GetComp2FyId(Text Prefix) {
    return WithLocation("Data Acces:daReadAll . Function: GetComp2FyId.",
                        [&] { return NextKey(Holder(), "Comp2FY", "Comp2FYId", Prefix, Prefix, 4); });
}

std::string daReadAll::GetMaxGroupId(Text Prefix) {
    return WithLocation("Data Acces:daReadAll . Function: GetMaxGroupID  .", [&] {
        daCommon& holder = Holder();
        const std::string_view stem = TrimBlanks(Prefix);
        daQuery query("SELECT \"GroupID\" FROM \"MstGroup\"");
        query.Where(LikeCondition(holder, "GroupID"), {LikePattern(NumberStyle{std::string(stem), 2, ""})});
        return std::string(Prefix) + NextGroupCounter(stem, ReadTexts(holder, query));
    });
}

}  // namespace veltrano
