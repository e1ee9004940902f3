#include "business/session/boMstFY.h"

#include "data/system/daMstFY.h"

namespace veltrano {

namespace {

void CopyInto(const boMstFY& year, daMstFY& table) {
    table.FyId = year.FYId;
    table.FYName = year.FYName;
    table.FYFromDate = year.FYFromDate;
    table.FYToDate = year.FYToDate;
    table.Status = year.Status;
}

}  // namespace

bool boMstFY::Edit() {
    return WriteRecord<daMstFY>(RecordWrite::Update, "Business Object: boMstFY. Method: EDIT",
                                [&](daMstFY& table) { CopyInto(*this, table); });
}

bool boMstFY::Delete() {
    return WriteRecord<daMstFY>(RecordWrite::Delete, "Business Object: boMstFY. Method: Delete",
                                [&](daMstFY& table) { table.FyId = FYId; });
}

bool boMstFY::Add() {
    return WriteRecord<daMstFY>(RecordWrite::Insert, "Business Object: boMstFY. Method: ADD", [&](daMstFY& table) {
        FYId = table.GetFYId(Prefix, FYFromDate, FYToDate);
        // The draw marks an existing year by a trailing "E" after its id.
        // Dropping that one letter (rather than keeping ten characters) gives
        // the stored id back whatever the prefix's length.
        if (!FYId.empty() && FYId.back() == 'E') {
            FYId.pop_back();
            return false;
        }
        CopyInto(*this, table);
        return true;
    });
}

}  // namespace veltrano
