// The active users (MstUser rows with Status "A"), keyed by sUserID without
// regard to letter case, as boMstUser objects carrying the stored password
// hash. Unlike the other collections, every ReadAll starts from an empty
// list: what an earlier read or Add left is dropped. The membership
// collection resolves each row's user through it.
// Read next: boMstUser.h, business/core/boCollection.h (the shared shape).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "business/core/boCollection.h"
#include "business/security/boMstUser.h"

namespace veltrano {

class boMstUsers : public boObject {
public:
    boMstUsers();

    // As boCollection: a key already present is shown and not added.
    void Add(std::shared_ptr<boMstUser> ObjMstUser, std::string_view sKey);
    // nullptr (after one message) when the key is not held.
    std::shared_ptr<boMstUser> Item(std::string_view vntIndexKey);
    std::int32_t Count() const noexcept;
    void Remove(std::string_view vntIndexKey);
    std::vector<std::shared_ptr<boMstUser>> NewEnum() const;
    // Replaces the list with the active users (a non-blank sUserID: that
    // user, when active). The new items get no holder. True when a user was
    // read; on a failure the users read before it stay.
    bool ReadAll(std::string_view sUserID);

    auto begin() { return list_->begin(); }
    auto end() { return list_->end(); }
    auto begin() const { return std::as_const(*list_).begin(); }
    auto end() const { return std::as_const(*list_).end(); }

private:
    // The keyed list with this class's module texts; ReadAll swaps in a new
    // one.
    class List : public boCollection<boMstUser> {
    public:
        List();
        bool Read(std::string_view sUserID);
    };

    std::unique_ptr<List> list_;
};

}  // namespace veltrano
