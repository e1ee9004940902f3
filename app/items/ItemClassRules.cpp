/*
 * Reads and changes the class tree in ItemMasterClass, where a class's path code starts with its
 * parent's code, two characters to a level. The reading functions replace Null columns with empty
 * text or zero. Add, modify and delete open a TransactionGuard before their first statement and
 * commit as their last database step, so an early return or an exception leaves without a commit.
 * The modify never touches the path code, on which the codes of the classes below depend.
 */
#include "app/items/ItemClassRules.h"

#include "app/core/CompanyDbAccess.h"
#include "data/items/ItemUsage.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "data/core/daWriter.h"
#include "data/items/daItemClass.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

Value Number(std::int32_t n) { return Value(static_cast<long long>(n)); }

// Add and modify both store the prefix through this, so " ab " becomes "AB" either way and product
// codes built on it do not vary with the typing.
std::string Cleaned(std::string_view prefix) { return ToUpperAscii(TrimBlanks(prefix)); }

}  // namespace

std::string NewClassPlacement(std::optional<std::string_view> parentDescription) {
    if (!parentDescription) return "The new class will head the tree.";
    return "The new class will go under \"" + std::string(*parentDescription) +
           "\"; choose another class in the tree to put it elsewhere.";
}

std::vector<ClassTreeRow> ReadClassTree(Connection& db) {
    std::vector<ClassTreeRow> rows;
    Recordset rs = db.Query(
        "SELECT \"ICNo\", \"TreeID\", \"Description\" FROM \"ItemMasterClass\" WHERE \"TreeID\" IS NOT NULL "
        "ORDER BY \"TreeID\"");
    for (; !rs.Eof(); rs.MoveNext()) {
        ClassTreeRow row;
        row.icNo = static_cast<std::int32_t>(rs["ICNo"].IntOr(0));
        row.treeId = rs["TreeID"].TextOr("");
        row.description = rs["Description"].TextOr("");
        // Two characters make one level: "A0" has depth 1 and "A0B1" depth 2, so the top level
        // counts as 1, not 0.
        row.depth = static_cast<int>(row.treeId.size() / 2);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string TariffText(std::string_view heading, std::string_view description, double duty) {
    return std::string(heading) + " (" + std::string(description) + " / " + NumberText(duty) + "%)";
}

std::optional<ShownClass> ReadClass(Connection& db, std::int32_t icNo) {
    Recordset rs = db.Query(
        "SELECT c.\"Description\", c.\"Prefix\", c.\"LotwiseStkMgmt\", e.\"ExciseId\", e.\"ExTariffHeading\", "
        "e.\"ExTariffDesc\", e.\"ExDutyPercent\" FROM \"ItemMasterClass\" c LEFT JOIN \"ExciseMaster\" e ON "
        "e.\"ExciseId\" = c.\"ExciseID\" WHERE c.\"ICNo\" = ?",
        {Number(icNo)});
    if (rs.Eof()) return std::nullopt;
    ShownClass shown;
    shown.fields.description = rs["Description"].TextOr("");
    shown.fields.prefix = rs["Prefix"].TextOr("");
    shown.fields.lotwise = rs["LotwiseStkMgmt"].TextOr("");
    // Taken from the joined tariff row, not from the class: when the tariff is gone the join
    // yields Null, the id becomes 0 and the text stays empty. Passing these fields back to
    // ModifyClass then stores 0 as well.
    shown.fields.exciseId = static_cast<std::int32_t>(rs["ExciseId"].IntOr(0));
    if (shown.fields.exciseId != 0)
        shown.tariffText = TariffText(rs["ExTariffHeading"].TextOr(""), rs["ExTariffDesc"].TextOr(""),
                                      rs["ExDutyPercent"].DoubleOr(0));
    return shown;
}

std::string TariffTextOf(Connection& db, std::int32_t exciseId) {
    Recordset rs = db.Query(
        "SELECT \"ExTariffHeading\", \"ExTariffDesc\", \"ExDutyPercent\" FROM \"ExciseMaster\" WHERE \"ExciseId\" = ?",
        {Number(exciseId)});
    if (rs.Eof()) return {};
    return TariffText(rs["ExTariffHeading"].TextOr(""), rs["ExTariffDesc"].TextOr(""), rs["ExDutyPercent"].DoubleOr(0));
}

std::int32_t NextClassNo(Connection& db) {
    // MAX over an empty table is Null, read as 0, which gives 1. With classes 3 and 7 stored the
    // result is 8; nothing is reserved, and AddClass draws its own number.
    return static_cast<std::int32_t>(db.Scalar("SELECT MAX(\"ICNo\") FROM \"ItemMasterClass\"").IntOr(0) + 1);
}

std::string GetClassTreeID(Connection& db, std::int32_t icNo) {
    return db.Scalar("SELECT \"TreeID\" FROM \"ItemMasterClass\" WHERE \"ICNo\" = ?", {Number(icNo)}).TextOr("");
}

std::int32_t AddClass(const ZRGBL& g, std::int32_t parentIcNo, const ClassFields& fields) {
    Connection& db = CompanyDbOf(g);
    TransactionGuard guard(db);
    auto holder = CompanyHolder(g);
    daItemClass row;
    row.Initial(holder);
    row.ICNo = row.GetMaxIcNo();
    row.ParentICNo = parentIcNo;
    row.TreeID = NextClassTreeId(*holder, GetClassTreeID(db, parentIcNo), PathSeries::LettersFromZero);
    row.Description = fields.description;
    row.Prefix = Cleaned(fields.prefix);
    row.ExciseID = fields.exciseId;
    row.LotwiseStkMgmt = fields.lotwise;
    InsertRow(holder.get(), row);
    guard.Commit();
    return row.ICNo;
}

bool ModifyClass(const ZRGBL& g, std::int32_t icNo, const ClassFields& fields) {
    Connection& db = CompanyDbOf(g);
    TransactionGuard guard(db);
    const std::int64_t changed = db.Execute(
        "UPDATE \"ItemMasterClass\" SET \"Description\" = ?, \"Prefix\" = ?, \"ExciseID\" = ?, "
        "\"LotwiseStkMgmt\" = ? WHERE \"ICNo\" = ?",
        {fields.description, Cleaned(fields.prefix), Number(fields.exciseId), fields.lotwise, Number(icNo)});
    if (changed != 1) return false;
    guard.Commit();
    return true;
}

ClassDeletion DeleteClassBranch(const ZRGBL& g, std::int32_t icNo) {
    Connection& db = CompanyDbOf(g);
    TransactionGuard guard(db);
    const Dialect dialect(db);
    // Locks the class, so a modify or another delete of it waits for this one.
    const Value treeId = db.Scalar("SELECT \"TreeID\" FROM \"ItemMasterClass\" WHERE \"ICNo\" = ?" +
                                       std::string(dialect.ForUpdate()),
                                   {Number(icNo)});
    const std::string code(TrimBlanks(treeId.TextOr("")));
    // A missing class and one whose code is Null or blank both end here. This must stay ahead of
    // the next two calls, because an empty code names no branch and is a prefix of every code.
    if (code.empty()) return ClassDeletion::Missing;
    if (IsClassInUse(db, code)) return ClassDeletion::InUse;
    // The class goes together with its descendants: for "A0" that means "A0", "A0B1" and "A0B1C2",
    // while "A1" stays.
    DeleteRowsUnderPrefix(db, "ItemMasterClass", "TreeID", code);
    guard.Commit();
    return ClassDeletion::Deleted;
}

}  // namespace veltrano
