/*
 * Stores item classes and proposes the two identifiers a new one needs, its ICNo and its TreeID.
 * Both proposals read the current table through the holder, so they belong directly before the
 * insert. The path-code search is a free function that takes the series as an argument; the member
 * wraps it with a fixed series and an error location.
 */
#include "data/items/daItemClass.h"

#include <utility>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbering.h"
#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "data/core/daWriter.h"
#include "platform/db/Dialect.h"

namespace veltrano {

std::span<const daColumn<daItemClass>> daItemClass::Columns() {
    using C = daColumn<daItemClass>;
    static const C columns[] = {
        {"ICNo", ColumnType::Long, &daItemClass::ICNo, InsertRule::Value, UpdateRule::Key},
        {"ParentICNo", ColumnType::Long, &daItemClass::ParentICNo},
        {"Description", ColumnType::Text, &daItemClass::Description},
        {"Prefix", ColumnType::Text, &daItemClass::Prefix},
        {"TreeID", ColumnType::Text, &daItemClass::TreeID},
        {"ExciseID", ColumnType::Long, &daItemClass::ExciseID},
        {"LotwiseStkMgmt", ColumnType::Text, &daItemClass::LotwiseStkMgmt},
    };
    return columns;
}

void daItemClass::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

std::int32_t daItemClass::GetMaxIcNo() {
    return WithLocation("Data Acces:daItemClass . Function: GetMaxICNO.", [&] {
        // One location only: the number is read here, not through daReadAll.
        if (!common_) throw Error(kErrObjectNotSet, kUnexpectedSource, "Object variable or With block variable not set");
        return NextNumberAfterMax(*common_, kTable, "ICNo");
    });
}

std::string NextClassTreeId(daCommon& holder, std::string_view parentTreeId, PathSeries series) {
    // Comes first because the condition and the read below both work through the holder.
    holder.OpenConnection();
    daQuery query("SELECT " + daQuery::Quote("TreeID") + " FROM " + daQuery::Quote(daItemClass::kTable));
    // The prefix match also returns the parent itself and deeper descendants; NextChildPath sorts
    // out the direct children. For parent "01" with "0101", "0102" and "010201" stored, the result
    // is "0103".
    query.Where(LikeCondition(holder, "TreeID"), {Dialect::LikeStartsWith(std::string(TrimBlanks(parentTreeId)))});
    return NextChildPath(parentTreeId, ReadTexts(holder, query), series);
}

std::string daItemClass::GetMaxTreeId(std::string_view ParentTreeId, std::int32_t /*ParentICNo*/) {
    return WithLocation("Data Acces:daItemClass . Function: GetMaxTreeID.", [&] {
        // Checked before the dereference below, so a missing Initial becomes an ordinary error
        // carrying this location.
        if (!common_) throw Error(kErrObjectNotSet, kUnexpectedSource, "Object variable or With block variable not set");
        // In this series "0199" under parent "01" is followed by "01A1".
        return NextClassTreeId(*common_, ParentTreeId, PathSeries::LettersFromOne);
    });
}

bool daItemClass::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daItemClass. Function: DeleteRecodrs.");
}

// Only this row is written, so changing a TreeID leaves the codes of classes below it as they
// were.
bool daItemClass::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daItemClass. Function: UpdateRecodrs.");
}

bool daItemClass::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daItemClass. Function: InsertRecodrs.");
}

}  // namespace veltrano
