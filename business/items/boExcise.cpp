#include "business/items/boExcise.h"

#include "data/items/daExcise.h"

namespace veltrano {

bool boExcise::Add() {
    return WriteRecord<daExcise>(RecordWrite::Insert, "Business Object: boExcise.Method: ADD", [&](daExcise& row) {
        ExciseID = row.GetMaxExciseId();
        row.ExciseID = ExciseID;
        row.ExTariffHeading = ExTariffHeading;
        row.ExTariffDesc = ExTariffDesc.empty() ? ExTariffHeading : ExTariffDesc;
        row.ExDutyPercent = ExDutyPercent;
        row.ExDutyEduCess = ExDutyEduCess;
        row.SHEduCessPercent = SHEduCessPercent;
    });
}

}  // namespace veltrano
