// The collection every class of the stock model keeps its members in: the
// members in the order they were added, each under the text key the caller
// gives, or under none when the key is empty (such a member is reached by
// position or by walking only). Count counts every member, those flagged for
// deletion included; Remove and Clear never touch the database.
// Read next: common/KeyedCollection.h (the keyed store underneath),
// StockModel.h (the members).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/KeyedCollection.h"

namespace veltrano {

// The change flag of a member of the stock model: what the next save does
// with it. Screens set it; loaders leave it Unchanged; no save resets it.
enum StockFlag : std::int32_t { kUnchanged = 0, kToAdd = 1, kToEdit = 2, kToDelete = 3 };

template <typename T>
class StockCollection {
    using Items = KeyedCollection<std::unique_ptr<T>>;

    template <typename It>
    struct Deref {
        It at;
        auto& operator*() const { return **at; }
        auto* operator->() const { return at->get(); }
        Deref& operator++() {
            ++at;
            return *this;
        }
        bool operator==(const Deref& other) const { return at == other.at; }
    };

public:
    StockCollection() = default;
    StockCollection(StockCollection&&) noexcept = default;
    StockCollection& operator=(StockCollection&&) noexcept = default;
    // A deep copy under the same keys (members without a key stay without
    // one): what a dialog keeps to put a collection back as it was.
    StockCollection(const StockCollection& other) { CopyFrom(other); }
    StockCollection& operator=(const StockCollection& other) {
        if (this != &other) {
            items_.Clear();
            CopyFrom(other);
        }
        return *this;
    }

    // A new empty member appended under `sKey` (none when empty); a key
    // already present raises the collection's duplicate-key error.
    T& Add(std::string_view sKey) { return Append(std::make_unique<T>(), sKey); }
    // Appends `member` itself under `sKey`.
    T& Append(std::unique_ptr<T> member, std::string_view sKey) {
        std::string key = sKey.empty() ? Unkeyed() : std::string(sKey);
        return *items_.Add(std::move(member), key);
    }
    // By 1-based position or by key; none raises the collection's error.
    T& Item(std::size_t position) { return *items_.Item(position); }
    T& Item(std::string_view key) { return *items_.Item(key); }
    const T& Item(std::size_t position) const { return *items_.Item(position); }
    T* Find(std::string_view key) {
        auto* found = items_.Find(key);
        return found ? found->get() : nullptr;
    }
    std::int32_t Count() const { return static_cast<std::int32_t>(items_.Count()); }
    void Remove(std::size_t position) { items_.Remove(position); }
    void Remove(std::string_view key) { items_.Remove(key); }
    void Clear() { items_.Clear(); }

    auto begin() { return Deref<typename Items::iterator>{items_.begin()}; }
    auto end() { return Deref<typename Items::iterator>{items_.end()}; }
    auto begin() const { return Deref<typename Items::const_iterator>{items_.begin()}; }
    auto end() const { return Deref<typename Items::const_iterator>{items_.end()}; }

    // The key the member at 1-based `position` is held under; empty for one
    // added without a key.
    std::string KeyAt(std::size_t position) const {
        const std::string& key = items_.KeyAt(position);
        return !key.empty() && key.front() == '\x1E' ? std::string() : key;
    }

private:
    void CopyFrom(const StockCollection& other) {
        for (std::size_t i = 1; i <= other.items_.Count(); ++i)
            items_.Add(std::make_unique<T>(*other.items_.Item(i)), other.items_.KeyAt(i));
        unkeyed_ = other.unkeyed_;
    }

    // A key no caller can type or ask for: members added without a key
    // still need one in the keyed store.
    std::string Unkeyed() { return "\x1E" + std::to_string(++unkeyed_); }

    Items items_;
    unsigned long unkeyed_ = 0;
};

// The sum of the quantities of the members not flagged for deletion.
template <typename T, typename QuantityOf>
double TotalOf(const StockCollection<T>& members, QuantityOf&& quantity) {
    double total = 0;
    for (const auto& m : members) {
        if (m.AEDStatus != kToDelete) total += quantity(m);
    }
    return total;
}

}  // namespace veltrano
