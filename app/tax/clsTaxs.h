// The tax heads a screen works with: an ordered collection of clsTax, each
// under an optional key (ReadAll keys by TaxID; keys compare without case).
// Positions count from 1 in the order of addition.
//
// ReadAll reads SalesTaxMaster (with the posting account's title) in the
// order of the description, closed heads included:
//   - by code: the one head of that code (the argument as given); the head
//     is added to what the collection holds, so callers Clear first;
//   - by group (a blank code and a group other than -2): the collection is
//     replaced by the heads of that group;
//   - a blank code with the group -2: nothing is read.
// Surcharge and turnover tax arrive rounded to two decimals; rate and set-off
// factor as stored. ReadAll catches nothing: a database error, or a head
// whose key the collection already holds, reaches the caller, and the heads
// read before it stay.
// Read next: clsTax.h.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/tax/clsTax.h"

namespace veltrano {

class ZRGBL;

class clsTaxs {
    using Entries = std::vector<std::pair<std::string, std::unique_ptr<clsTax>>>;

public:
    explicit clsTaxs(const ZRGBL& g);

    // The number of heads read.
    long ReadAll(std::string_view TaxID, long TaxGroup);
    // A new empty head appended under `sKey` (without a key when empty). A key
    // already present raises kErrKeyExists and adds nothing.
    clsTax& Add(std::string_view sKey);
    // By 1-based position or by key; kErrKeyNotFound when there is none.
    clsTax& Item(std::size_t index);
    clsTax& Item(std::string_view key);
    std::size_t Count() const { return entries_.size(); }
    void Remove(std::size_t index);
    void Remove(std::string_view key);
    void Clear() { entries_.clear(); }

    // NewEnum: the heads in order.
    class Iterator {
    public:
        explicit Iterator(Entries::const_iterator at) : at_(at) {}
        clsTax& operator*() const { return *at_->second; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        Entries::const_iterator at_;
    };
    Iterator begin() const { return Iterator(entries_.begin()); }
    Iterator end() const { return Iterator(entries_.end()); }

private:
    std::size_t PositionOf(std::string_view key) const;
    std::size_t CheckedPosition(std::size_t index) const;

    const ZRGBL* g_;
    Entries entries_;
};

}  // namespace veltrano
