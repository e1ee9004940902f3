// The shape every business-object collection shares: a keyed list of
// business objects (shared, since a company-year and a caller may hold the
// same year object), in the order they were added, each under a unique text
// key that compares without letter case. Items are reached by key only,
// never by position: Item("2") looks for the key "2".
//
// A collection class derives from boCollection<Item>, passes its module
// texts to the constructor and writes ReadAll with ReadAllFrom (see
// business/session/boMstFYs.h):
//   bool boMstFYs::ReadAll(std::string_view varFYId) {
//       return ReadAllFrom(
//           [&](daReadAll& reader) { return reader.GetFY(varFYId); },
//           [](const daMstFY& row) { auto fy = std::make_shared<boMstFY>(); ...; return fy; },
//           [](const boMstFY& fy) { return fy.FYId; });
//   }
//
// Members never raise: Add of a key already present, Item or Remove of a
// missing key show one message box with the member's module text and leave
// the collection as it was (Item then gives nullptr). A class whose frame
// has no trap (FrameFailures::Raised: the plain collections of bank and
// customer records, the company parameter records) lets those errors reach
// its caller instead, kErrKeyExists (457) and kErrKeyNotFound (9), with the
// collection unchanged; inside its ReadAll they end the read, shown with
// ReadAll's text. ReadAll does not empty
// the collection first; a row whose key is already held is shown by Add and
// the read goes on. Use it in a range-for, or take NewEnum's snapshot.
// Read next: boObject.h (holder, Initial, failure display).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "business/core/boObject.h"
#include "common/KeyedCollection.h"
#include "data/core/daReadAll.h"

namespace veltrano {

// The module texts a collection shows its failures with, member by member,
// exactly as the class spells them.
struct boCollectionTexts {
    std::string_view Add;
    std::string_view Item;
    std::string_view Count;
    std::string_view Remove;
    std::string_view NewEnum;
    std::string_view Initial;
    std::string_view ReadAll;
};

// How the frame's Add, Item and Remove meet the keyed collection's errors.
enum class FrameFailures { Shown, Raised };

template <typename T>
class boCollection : public boObject {
public:
    using Pointer = std::shared_ptr<T>;

    // Appends `objItem` under `sKey`; a key already present is shown and the
    // item is not added.
    void Add(Pointer objItem, std::string_view sKey) {
        if (failures_ == FrameFailures::Raised) {
            items_.Add(std::move(objItem), sKey);
            return;
        }
        Guarded(texts_.Add, [&] { items_.Add(std::move(objItem), sKey); });
    }

    // The item under `vntIndexKey`; nullptr (after one message) when absent.
    Pointer Item(std::string_view vntIndexKey) {
        if (failures_ == FrameFailures::Raised) return items_.Item(vntIndexKey);
        Pointer found;
        Guarded(texts_.Item, [&] { found = items_.Item(vntIndexKey); });
        return found;
    }

    // Whether an item is held under `key`; never shows or raises.
    bool Contains(std::string_view key) const noexcept { return items_.Contains(key); }

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(items_.Count()); }

    // Drops the item under `vntIndexKey`; an absent key is shown and nothing
    // changes.
    void Remove(std::string_view vntIndexKey) {
        if (failures_ == FrameFailures::Raised) {
            items_.Remove(vntIndexKey);
            return;
        }
        Guarded(texts_.Remove, [&] { items_.Remove(vntIndexKey); });
    }

    // The items in order, as a snapshot that stays valid while the
    // collection changes.
    std::vector<Pointer> NewEnum() const { return std::vector<Pointer>(items_.begin(), items_.end()); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

protected:
    explicit boCollection(const boCollectionTexts& texts, FrameFailures failures = FrameFailures::Shown)
        : texts_(texts), failures_(failures) {}

    // The ReadAll steps: a daReadAll for this call on the holder,
    // `read(reader)` gives the keyed rows, `make(row)` a new item for each
    // row in order, added under `keyOf(item)`. False when there were no rows
    // (no message); a failure stops the loop, is shown with ReadAll's text
    // and gives false, keeping what was added before it. A second reader of
    // a class passes its own module text.
    template <typename Read, typename Make, typename KeyOf>
    bool ReadAllFrom(Read&& read, Make&& make, KeyOf&& keyOf) {
        return ReadAllFrom(texts_.ReadAll, read, make, keyOf);
    }
    template <typename Read, typename Make, typename KeyOf>
    bool ReadAllFrom(std::string_view moduleName, Read&& read, Make&& make, KeyOf&& keyOf) {
        return Guarded(moduleName, [&] {
            daReadAll reader;
            reader.Initial(Holder());
            auto rows = read(reader);
            if (rows.Count() == 0) return false;
            for (const auto& row : rows) {
                Pointer item = make(row);
                std::string key = keyOf(*item);
                Add(std::move(item), key);
            }
            return true;
        });
    }

    const boCollectionTexts& Texts() const { return texts_; }

    // Drops every item, for a class whose ReadAll starts from an empty list.
    void Clear() noexcept { items_.Clear(); }

private:
    boCollectionTexts texts_;
    FrameFailures failures_;
    KeyedCollection<Pointer> items_;
};

}  // namespace veltrano
