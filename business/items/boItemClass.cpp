/*
 * Stores classes of the product tree through daItemClass rows. Add first works out the number and
 * the path, then uses the same CopyInto as Edit, so the object's values must be final before the
 * copy. The linked child classes, items and tariff are created on first read, and of these the
 * copy takes just the tariff's number. Delete looks the class up again to test its branch by the
 * stored path.
 */
#include "business/items/boItemClass.h"

#include "business/items/boExcise.h"
#include "business/items/boItemClasses.h"
#include "business/items/boItems.h"
#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "data/items/ItemUsage.h"
#include "data/items/daItemClass.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

namespace {

void CopyInto(boItemClass& c, daItemClass& row) {
    row.ICNo = c.ICNo;
    row.ParentICNo = c.ParentIcno;
    row.Description = c.Description;
    row.Prefix = c.Prefix;
    row.TreeID = c.TreeID;
    // A class without a tariff gets an empty one here, so its row carries tariff number 0.
    row.ExciseID = c.Excise()->ExciseID;
    row.LotwiseStkMgmt = c.LotwiseStkMgmt.empty() ? std::string("N") : c.LotwiseStkMgmt;
}

}  // namespace

const std::shared_ptr<boItemClasses>& boItemClass::ItemClasses() { return HeldObject(classes_); }
const std::shared_ptr<boItems>& boItemClass::itemcode() { return HeldObject(items_); }
const std::shared_ptr<boExcise>& boItemClass::Excise() { return HeldObject(excise_); }

bool boItemClass::Add() {
    return WriteRecord<daItemClass>(RecordWrite::Insert, "Business Object: boItemClass. Method: ADD",
                                    [&](daItemClass& row) {
                                        ICNo = row.GetMaxIcNo();
                                        // TreeID goes in as the parent's path and comes back as
                                        // the new class's own, two characters longer. This must
                                        // run before CopyInto, or the row would carry the parent's
                                        // path. Calling Add again on the same object would start
                                        // from the child's path.
                                        TreeID = row.GetMaxTreeId(TreeID, ParentIcno);
                                        CopyInto(*this, row);
                                    });
}

bool boItemClass::Edit() {
    return WriteRecord<daItemClass>(RecordWrite::Update, "Business Object: boIemClass. Method: Edit",
                                    [&](daItemClass& row) { CopyInto(*this, row); });
}

bool boItemClass::Delete() {
    return WriteRecord<daItemClass>(RecordWrite::Delete, "Business Object: boIemClass. Method: Delete",
                                    [&](daItemClass& row) {
                                        // The stored path decides, not the caller's copy of it.
                                        daReadAll reader;
                                        // The reader works through this object's holder, the one
                                        // whose connection the usage check takes.
                                        reader.Initial(Holder());
                                        // A number with no stored row gives no pass through the
                                        // loop, so nothing is refused and the delete goes on.
                                        for (const auto& stored : reader.GetItemClass(ICNo)) {
                                            if (IsClassInUse(*Holder()->Connection(), stored.TreeID)) {
                                                throw Error(kErrRelatedRecord, kBusinessSource, kClassInUseText);
                                            }
                                        }
                                        row.ICNo = ICNo;
                                    });
}

}  // namespace veltrano
