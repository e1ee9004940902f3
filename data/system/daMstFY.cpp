/*
 * Saves financial years through the shared writers and finds or draws a year's id through a
 * reader, both on the holder given to Initial(). An update or delete finds its row by FyId; the
 * two dates are ordinary columns there, although GetFYId() identifies a year by them.
 */
#include "data/system/daMstFY.h"

#include "common/Error.h"
#include "data/core/daReadAll.h"
#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daMstFY>> daMstFY::Columns() {
    static const daColumn<daMstFY> columns[] = {
        {"FYId", ColumnType::Text, &daMstFY::FyId, InsertRule::Value, UpdateRule::Key},
        {"FYName", ColumnType::Text, &daMstFY::FYName},
        {"FYFromDate", ColumnType::Date, &daMstFY::FYFromDate},
        {"FYToDate", ColumnType::Date, &daMstFY::FYToDate},
        {"Status", ColumnType::Text, &daMstFY::Status},
    };
    return columns;
}

void daMstFY::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daMstFY::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daFY . Function: InsertRecodrs.");
}

bool daMstFY::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daFY . Function: UpdateRecodrs.");
}

bool daMstFY::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daFY. Function: DeleteRecodrs.");
}

// Searches by the two arguments, not by this object's own dates, and changes no member. The
// reader's text is passed on as it is, so the caller has to look for a closing "E" before using it
// as FyId.
std::string daMstFY::GetFYId(std::string_view Prefix, const Date& fromDate, const Date& toDate) {
    return WithLocation("Data Acces:daMstFy. Function: GetFYId .", [&] {
        daReadAll reader;
        reader.Initial(common_);
        return reader.GetFYId(Prefix, fromDate, toDate);
    });
}

}  // namespace veltrano
