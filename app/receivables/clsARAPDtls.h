// The settlement details of one bill, in the order they were added, each
// optionally under a collection key (unique without regard to case).
// Items are shared: the detail Add returns is the one the collection holds.
// Read next: clsARAPDtl.h, common/KeyedCollection.h.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "app/receivables/clsARAPDtl.h"
#include "common/KeyedCollection.h"

namespace veltrano {

class clsARAPDtls {
public:
    using Items = KeyedCollection<std::shared_ptr<clsARAPDtl>>;

    // Appends a new detail, keyed by `sKey` when it is not empty. A key
    // already present raises kErrKeyExists and adds nothing.
    std::shared_ptr<clsARAPDtl> Add(std::string_view Key, std::string_view ARAPDtlID, std::string_view ARAPID,
                                    std::string_view CrDr, double RecoAmount, std::string_view RecoARAPDtlID,
                                    std::string_view sKey = {}) {
        auto detail = std::make_shared<clsARAPDtl>();
        detail->Key = std::string(Key);
        detail->ARAPDtlID = std::string(ARAPDtlID);
        detail->ARAPID = std::string(ARAPID);
        detail->CrDr = std::string(CrDr);
        detail->RecoAmount = RecoAmount;
        detail->RecoARAPDtlID = std::string(RecoARAPDtlID);
        return sKey.empty() ? items_.Add(detail) : items_.Add(detail, sKey);
    }

    // By 1-based position or by key; raises kErrKeyNotFound when absent.
    std::shared_ptr<clsARAPDtl> Item(std::size_t index) const { return items_.Item(index); }
    std::shared_ptr<clsARAPDtl> Item(std::string_view key) const { return items_.Item(key); }
    std::size_t Count() const { return items_.Count(); }
    void Remove(std::size_t index) { items_.Remove(index); }
    void Remove(std::string_view key) { items_.Remove(key); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    Items items_;
};

}  // namespace veltrano
