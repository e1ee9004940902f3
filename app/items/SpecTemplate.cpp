#include "app/items/SpecTemplate.h"

#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

std::string Q(std::string_view name) { return Dialect::QuoteIdentifier(name); }

Value FirstCharacter(const std::string& text) { return Value(text.substr(0, 1)); }

}  // namespace

std::vector<SpecTemplateLine> ReadSpecTemplate(Connection& db, std::int32_t category) {
    Recordset rs = db.Query("SELECT " + Q("SpecsTitle") + ", " + Q("BasicOrAddl") + ", " + Q("DataType") + ", " +
                                Q("Size") + " FROM " + Q("Specs") + " WHERE " + Q("AttributeNo") + " = ? ORDER BY " +
                                Q("Sequence"),
                            {Value(static_cast<long long>(category))});
    std::vector<SpecTemplateLine> lines;
    for (; !rs.Eof(); rs.MoveNext()) {
        lines.push_back({rs.Field(0).TextOr(""), rs.Field(1).TextOr(""), rs.Field(2).TextOr(""),
                         rs.Field(3).IsNull() ? std::string("0") : NumberText(rs.Field(3).AsDouble())});
    }
    return lines;
}

int SaveSpecTemplate(Connection& db, std::int32_t category, std::span<const SpecTemplateLine> lines) {
    if (!lines.empty() && TrimBlanks(lines.back().title).empty()) lines = lines.first(lines.size() - 1);
    const Value categoryValue(static_cast<long long>(category));
    TransactionGuard save(db);
    db.Execute("DELETE FROM " + Q("Specs") + " WHERE " + Q("AttributeNo") + " = ?", {categoryValue});
    int sequence = 0;
    for (const auto& line : lines) {
        ++sequence;
        db.Execute("INSERT INTO " + Q("Specs") + " (" + Q("AttributeNo") + ", " + Q("Sequence") + ", " +
                       Q("SpecsTitle") + ", " + Q("BasicOrAddl") + ", " + Q("DataType") + ", " + Q("Size") +
                       ") VALUES (?, ?, ?, ?, ?, ?)",
                   {categoryValue, Value(static_cast<long long>(sequence)), Value(line.title),
                    FirstCharacter(line.basicOrAddl), FirstCharacter(line.dataType), Value(Val(line.size))});
    }
    save.Commit();
    return sequence;
}

}  // namespace veltrano
