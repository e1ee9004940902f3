/*
 * Holds tariffs in a keyed collection and puts one letter before the caller's key on the way in
 * and on each lookup. ReadAll turns the rows read into boExcise objects and files them by number
 * under that same prefix, so tariffs added by hand and tariffs read from the table are found
 * alike.
 */
#include "business/items/boExcises.h"

#include <string>

#include "data/items/daExcise.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boExcises. Function: Add ",
                               "Business Object: boExcises. Property: GetItem",
                               "Business Object: boExcises. Property: GetCount",
                               "Business Object: boExcises. Sub:Remove ",
                               "Business Object: boExcises. Property: GetNewEnum",
                               "Business Object: boExcises. Sub: Initial",
                               "Business Object: boExcises. Method: ReadAll"};

// Must be applied once per key: passing "E5" to Item looks for "EE5", which is not the key of
// tariff 5.
std::string Prefixed(std::string_view key) { return "E" + std::string(key); }

}  // namespace

boExcises::boExcises() : boCollection<boExcise>(kTexts) {}

// The key is the caller's and is not taken from the tariff, so one added under its heading is not
// found by its number.
void boExcises::Add(Pointer objExcise, std::string_view sKey) {
    boCollection::Add(std::move(objExcise), Prefixed(sKey));
}

boExcises::Pointer boExcises::Item(std::string_view vntIndexKey) { return boCollection::Item(Prefixed(vntIndexKey)); }

void boExcises::Remove(std::string_view vntIndexKey) { boCollection::Remove(Prefixed(vntIndexKey)); }

bool boExcises::Contains(std::string_view key) const { return boCollection::Contains(Prefixed(key)); }

bool boExcises::ReadAll(std::int32_t varExciseID) {
    // The class export calls GetExcise(0) to get the whole table, so without this return a tariff
    // number of 0 would load every tariff.
    if (varExciseID == 0) return false;
    // The last callback builds the finished key itself: number 5 is filed as "E5", the text
    // Item("5") asks for.
    return ReadAllFrom([&](daReadAll& reader) { return reader.GetExcise(varExciseID); },
                       [](const daExcise& row) {
                           auto e = std::make_shared<boExcise>();
                           e->ExciseID = row.ExciseID;
                           e->ExTariffHeading = row.ExTariffHeading;
                           e->ExTariffDesc = row.ExTariffDesc;
                           e->ExDutyPercent = row.ExDutyPercent;
                           e->ExDutyEduCess = row.ExDutyEduCess;
                           e->SHEduCessPercent = row.SHEduCessPercent;
                           return e;
                       },
                       [](const boExcise& e) { return Prefixed(std::to_string(e.ExciseID)); });
}

}  // namespace veltrano
