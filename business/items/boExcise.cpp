/*
 * Fills a daExcise row inside the callback given to WriteRecord, with one callback apiece for
 * insert, update and delete. Add and Edit copy the object's values, Add after taking a new number.
 * Delete asks about use first and leaves its callback by an exception when the tariff is still
 * named.
 */
#include "business/items/boExcise.h"

#include "data/core/daCommon.h"
#include "data/items/ItemUsage.h"
#include "data/items/daExcise.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

bool boExcise::Add() {
    return WriteRecord<daExcise>(RecordWrite::Insert, "Business Object: boExcise.Method: ADD", [&](daExcise& row) {
        // The number goes into the object before the row, so a caller can read it after Add, as
        // the item-class import does.
        ExciseID = row.GetMaxExciseId();
        row.ExciseID = ExciseID;
        row.ExTariffHeading = ExTariffHeading;
        // The heading stands in on the row alone: ExTariffDesc stays empty in the object, so a
        // later Edit of the same object stores an empty description.
        row.ExTariffDesc = ExTariffDesc.empty() ? ExTariffHeading : ExTariffDesc;
        row.ExDutyPercent = ExDutyPercent;
        row.ExDutyEduCess = ExDutyEduCess;
        row.SHEduCessPercent = SHEduCessPercent;
    });
}

bool boExcise::Edit() {
    return WriteRecord<daExcise>(RecordWrite::Update, "Business Object: boExcise. Method: Edit", [&](daExcise& row) {
        row.ExciseID = ExciseID;
        row.ExTariffHeading = ExTariffHeading;
        row.ExTariffDesc = ExTariffDesc;
        row.ExDutyPercent = ExDutyPercent;
        row.ExDutyEduCess = ExDutyEduCess;
        row.SHEduCessPercent = SHEduCessPercent;
    });
}

bool boExcise::Delete() {
    return WriteRecord<daExcise>(RecordWrite::Delete, "Business Object: boExcise. Method: Delete", [&](daExcise& row) {
        // Asked before the row gets its keys; the text returned becomes the message of the error.
        if (auto refusal = TariffInUse(*Holder()->Connection(), ExciseID, ExTariffHeading)) {
            throw Error(kErrRelatedRecord, kBusinessSource, *refusal);
        }
        row.ExciseID = ExciseID;
        row.ExTariffHeading = ExTariffHeading;
    });
}

}  // namespace veltrano
