#include "business/orders/boSOTC.h"

#include "business/orders/OrderSaving.h"
#include "data/orders/daSOTC.h"

namespace veltrano {

namespace {

void Fill(const boSOTC& term, daSOTC& row) {
    row.SOTCId = term.SOTCId;
    row.SOId = term.SOId;
    row.AttributeType = term.AttributeType;
    row.Narration = term.Narration;
}

}  // namespace

bool boSOTC::Add() {
    return WriteRecord<daSOTC>(RecordWrite::Insert, "Business Object: boSOTC Method: Add",
                               [&](daSOTC& row) { Fill(*this, row); });
}

bool boSOTC::Edit() {
    return WriteRecord<daSOTC>(RecordWrite::Update, "Business Object: boSOTC Method: Edit", [&](daSOTC& row) {
        RequireKey(SOTCId, "SOTCId");
        Fill(*this, row);
    });
}

bool boSOTC::Delete() {
    return WriteRecord<daSOTC>(RecordWrite::Delete, "Business Object: boSOTC Method: Delete", [&](daSOTC& row) {
        RequireKey(SOTCId, "SOTCId");
        row.SOTCId = SOTCId;
        row.SOId = SOId;
    });
}

}  // namespace veltrano
