/*
 * Builds the product tree's class list from stored rows and puts one letter before every key, on
 * storing and on lookup alike. ReadAll chooses between reading by name and by number, then turns
 * each row into a class object, attaching products and tariff through further collections that
 * work on the same holder. The list therefore needs its holder before ReadAll. Callers pass plain
 * keys and never see the letter.
 */
#include "business/items/boItemClasses.h"

#include <string>

#include "business/items/boExcises.h"
#include "business/items/boItems.h"
#include "data/items/daItemClass.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boItemClasses. Function: Add ",
                               "Business Object: boItemClasses. Property: Get Item",
                               "Business Object: boItemClasses. Property: Get Count",
                               "Business Object: boItemClasses. Sub: Remove",
                               "Business Object: boItemClasses. Property: Get NewEnum ",
                               "Business Object: boItemClasses. Sub: Initial",
                               "Business Object: boItemClasses. Method: ReadAll"};

std::string Prefixed(std::string_view key) { return "I" + std::string(key); }

}  // namespace

boItemClasses::boItemClasses() : boCollection<boItemClass>(kTexts) {}

void boItemClasses::Add(Pointer objItemclass, std::string_view sKey) {
    boCollection::Add(std::move(objItemclass), Prefixed(sKey));
}

boItemClasses::Pointer boItemClasses::Item(std::string_view vntIndexKey) {
    return boCollection::Item(Prefixed(vntIndexKey));
}

void boItemClasses::Remove(std::string_view vntIndexKey) { boCollection::Remove(Prefixed(vntIndexKey)); }

bool boItemClasses::Contains(std::string_view key) const { return boCollection::Contains(Prefixed(key)); }

bool boItemClasses::ReadAll(std::int32_t ICNo, std::string_view ClassDescription, bool FillItem) {
    // The same flag picks the query and the key, so a caller must look a class up the way it was
    // read: Fans read by name lies under IFans, and asking for its number then finds nothing. The
    // key function adds the letter itself, since Item, Contains and Remove search with it.
    const bool byName = !ClassDescription.empty();
    return ReadAllFrom(
        [&](daReadAll& reader) {
            return byName ? reader.GetItemClass(0, ClassDescription, Value(0)) : reader.GetItemClass(ICNo);
        },
        [&](const daItemClass& row) {
            auto c = std::make_shared<boItemClass>();
            c->ICNo = row.ICNo;
            c->ParentIcno = row.ParentICNo;
            c->Description = row.Description;
            c->Prefix = row.Prefix;
            c->TreeID = row.TreeID;
            // Negative class numbers get no products. When no product row is read, Setitemcode is
            // not called and the class stays as constructed.
            if (FillItem && row.ICNo >= 0) {
                auto items = std::make_shared<boItems>();
                items->Initial(Holder());
                if (items->ReadAll({}, row.ICNo)) c->Setitemcode(items);
            }
            // A class number of 0 in ExciseID means no tariff, so no read is made; Contains guards
            // the Item call that follows.
            if (row.ExciseID != 0) {
                boExcises tariffs;
                tariffs.Initial(Holder());
                const std::string key = std::to_string(row.ExciseID);
                if (tariffs.ReadAll(row.ExciseID) && tariffs.Contains(key)) c->SetExcise(tariffs.Item(key));
            }
            c->LotwiseStkMgmt = row.LotwiseStkMgmt;
            return c;
        },
        [&](const boItemClass& c) { return Prefixed(byName ? c.Description : std::to_string(c.ICNo)); });
}

}  // namespace veltrano
