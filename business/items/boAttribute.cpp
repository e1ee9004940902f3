#include "business/items/boAttribute.h"

#include "data/items/daAttribute.h"

namespace veltrano {

namespace {

void CopyInto(const boAttribute& a, daAttribute& table) {
    table.AttributeNo = a.AttributeNo;
    table.AttributeValue = a.AttributeValue;
    table.AttributeType = a.AttributeType;
}

}  // namespace

bool boAttribute::Delete() {
    return WriteRecord<daAttribute>(RecordWrite::Delete, "Business Object: boAttribute. Method: Delete",
                                    [&](daAttribute& table) { table.AttributeNo = AttributeNo; });
}

bool boAttribute::Edit() {
    return WriteRecord<daAttribute>(RecordWrite::Update, "Business Object: boAttribute. Method: Edit",
                                    [&](daAttribute& table) { CopyInto(*this, table); });
}

bool boAttribute::Add() {
    return WriteRecord<daAttribute>(RecordWrite::Insert, "Business Object: boAttribute. Method: ADD",
                                    [&](daAttribute& table) {
                                        AttributeNo = table.GetMaxAttributeNo();
                                        CopyInto(*this, table);
                                    });
}

}  // namespace veltrano
