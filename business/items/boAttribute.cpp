/*
 * Writes one list entry through WriteRecord, with each member supplying the fill step that runs
 * before the statement. An Error raised in that step therefore stops the write, is shown with the
 * member's module text and makes the member return false.
 */
#include "business/items/boAttribute.h"

#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "data/items/ItemUsage.h"
#include "data/items/daAttribute.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

namespace {

// Copies all three fields, so a caller of Edit must have kind and text loaded as well as the
// number; a blank left in either is passed on.
void CopyInto(const boAttribute& a, daAttribute& table) {
    table.AttributeNo = a.AttributeNo;
    table.AttributeValue = a.AttributeValue;
    table.AttributeType = a.AttributeType;
}

}  // namespace

bool boAttribute::Delete() {
    return WriteRecord<daAttribute>(RecordWrite::Delete, "Business Object: boAttribute. Method: Delete",
                                    [&](daAttribute& table) {
                                        // The stored kind and text decide who may still name the entry.
                                        daReadAll reader;
                                        reader.Initial(Holder());
                                        // Reads the entry by number alone and checks the stored
                                        // values, since this object's own kind and text may be
                                        // unset or changed. When no row comes back the loop is
                                        // skipped and the delete goes ahead.
                                        for (const auto& stored : reader.GetAttributes(AttributeNo, {}, {})) {
                                            if (auto refusal = AttributeValueInUse(*Holder()->Connection(),
                                                                                   stored.AttributeType, stored.AttributeNo,
                                                                                   stored.AttributeValue)) {
                                                throw Error(kErrRelatedRecord, kBusinessSource, *refusal);
                                            }
                                        }
                                        table.AttributeNo = AttributeNo;
                                    });
}

bool boAttribute::Edit() {
    return WriteRecord<daAttribute>(RecordWrite::Update, "Business Object: boAttribute. Method: Edit",
                                    [&](daAttribute& table) { CopyInto(*this, table); });
}

bool boAttribute::Add() {
    return WriteRecord<daAttribute>(RecordWrite::Insert, "Business Object: boAttribute. Method: ADD",
                                    [&](daAttribute& table) {
                                        // Must come before CopyInto, which takes the number from
                                        // this object; in the other order the row would carry the
                                        // old one. With 41 as the highest number, the new entry
                                        // gets 42.
                                        AttributeNo = table.GetMaxAttributeNo();
                                        CopyInto(*this, table);
                                    });
}

}  // namespace veltrano
