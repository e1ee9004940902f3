#include "business/stock/boStockOutward.h"

namespace veltrano {

void boStockOutward::CopyInto(daStockOutward& row) {
    // The copy brings the value's empty holder along; the row writes on ours.
    row = Particulars;
    row.Initial(Holder());
    row.StockID = StockId;
}

bool boStockOutward::Add() {
    return WriteRecord<daStockOutward>(RecordWrite::Insert, "Business Object: boStockOutward. Method: ADD",
                                       [&](daStockOutward& row) { CopyInto(row); });
}

bool boStockOutward::Edit() {
    return WriteRecord<daStockOutward>(RecordWrite::Update, "Business Object: boStockOutward. Method: Edit",
                                       [&](daStockOutward& row) { CopyInto(row); });
}

bool boStockOutward::Delete() {
    return WriteRecord<daStockOutward>(RecordWrite::Delete, "Business Object: boStockOutward. Method: Delete",
                                       [&](daStockOutward& row) { row.StockID = StockId; });
}

}  // namespace veltrano
