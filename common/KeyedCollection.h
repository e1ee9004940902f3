// The keyed collection every reader returns and every business-object
// collection keeps: items in the order they were added, each under a text key
// that is unique without regard to ASCII letter case ("ab" and "AB" are one
// key), or without a key at all (found by position only). Lookups by key go
// through a hash index, so readers that fill thousands of rows stay linear;
// removal is linear in the count (rare).
//
// Failures raise veltrano::Error, as the readers need (a second row under a
// key already present fails the whole read) and as the business collections
// need (they catch, show the error and carry on). For "is it there?" use
// Contains or Find, which never raise.
// Read next: Error.h.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/AsciiText.h"
#include "common/Error.h"

namespace veltrano {

// Add with a key already present.
inline constexpr long kErrKeyExists = 457;
// Item or Remove with a key that is not present or an index out of range.
inline constexpr long kErrKeyNotFound = 9;
inline constexpr const char* kCollectionSource = "Veltrano";

// T is held by value: use a smart pointer for objects that must be shared or
// are polymorphic. Items live in their own allocation, so a reference from
// Item stays valid until that item is removed or the collection is cleared.
template <typename T>
class KeyedCollection {
    struct Node {
        std::string key;
        T item;
        bool keyed = true;
    };
    using Nodes = std::vector<std::unique_ptr<Node>>;

    // Hash and equality that fold ASCII case, and take a string_view, so a
    // lookup needs no folded copy of the key.
    struct FoldedHash {
        std::size_t operator()(std::string_view key) const noexcept {
            std::size_t h = 14695981039346656037ull;
            for (char c : key) h = (h ^ static_cast<unsigned char>(AsciiLower(c))) * 1099511628211ull;
            return h;
        }
    };
    struct FoldedEqual {
        bool operator()(std::string_view a, std::string_view b) const noexcept { return EqualsNoCase(a, b); }
    };

    template <typename Value, typename Base>
    class Iter {
    public:
        using value_type = std::remove_const_t<Value>;
        using difference_type = std::ptrdiff_t;
        using reference = Value&;
        using pointer = Value*;
        using iterator_category = std::forward_iterator_tag;

        Iter() = default;
        explicit Iter(Base at) : at_(at) {}
        reference operator*() const { return (*at_)->item; }
        pointer operator->() const { return &(*at_)->item; }
        Iter& operator++() {
            ++at_;
            return *this;
        }
        Iter operator++(int) {
            Iter before = *this;
            ++at_;
            return before;
        }
        bool operator==(const Iter& other) const { return at_ == other.at_; }

    private:
        Base at_{};
    };

public:
    using iterator = Iter<T, typename Nodes::iterator>;
    using const_iterator = Iter<const T, typename Nodes::const_iterator>;

    KeyedCollection() = default;
    KeyedCollection(KeyedCollection&&) noexcept = default;
    KeyedCollection& operator=(KeyedCollection&&) noexcept = default;
    KeyedCollection(const KeyedCollection&) = delete;
    KeyedCollection& operator=(const KeyedCollection&) = delete;

    // Appends `item` under `key`. A key already present (in any letter case)
    // raises kErrKeyExists and leaves the collection as it was.
    T& Add(T item, std::string_view key) {
        if (Contains(key)) {
            throw Error(kErrKeyExists, kCollectionSource,
                        "The key \"" + std::string(key) + "\" is already in the collection.");
        }
        auto node = std::make_unique<Node>(Node{std::string(key), std::move(item)});
        Node* raw = node.get();
        nodes_.push_back(std::move(node));
        try {
            index_.emplace(std::string_view(raw->key), raw);
        } catch (...) {
            nodes_.pop_back();
            throw;
        }
        return raw->item;
    }

    // Appends `item` without a key: it is reached by position and by the
    // iterators only, and no key (not even "") finds it.
    T& Add(T item) {
        nodes_.push_back(std::make_unique<Node>(Node{std::string(), std::move(item), false}));
        return nodes_.back()->item;
    }

    // The item under `key`; raises kErrKeyNotFound when there is none.
    T& Item(std::string_view key) { return NodeFor(key).item; }
    const T& Item(std::string_view key) const { return NodeFor(key).item; }

    // The item at a 1-based position in order of addition; raises
    // kErrKeyNotFound outside 1..Count().
    T& Item(std::size_t index) { return NodeAt(index).item; }
    const T& Item(std::size_t index) const { return NodeAt(index).item; }

    // The key as it was given to Add, at a 1-based position ("" for an item
    // added without one).
    const std::string& KeyAt(std::size_t index) const { return NodeAt(index).key; }

    // The item under `key`, or nullptr; never raises.
    T* Find(std::string_view key) noexcept {
        Node* node = Lookup(key);
        return node ? &node->item : nullptr;
    }
    const T* Find(std::string_view key) const noexcept {
        const Node* node = Lookup(key);
        return node ? &node->item : nullptr;
    }

    bool Contains(std::string_view key) const noexcept { return Lookup(key) != nullptr; }
    std::size_t Count() const noexcept { return nodes_.size(); }
    bool Empty() const noexcept { return nodes_.empty(); }

    // Remove by key or 1-based position; a missing one raises kErrKeyNotFound
    // and leaves the collection as it was.
    void Remove(std::string_view key) { Erase(&NodeFor(key)); }
    void Remove(std::size_t index) { Erase(&NodeAt(index)); }

    void Clear() noexcept {
        index_.clear();
        nodes_.clear();
    }

    iterator begin() { return iterator(nodes_.begin()); }
    iterator end() { return iterator(nodes_.end()); }
    const_iterator begin() const { return const_iterator(nodes_.begin()); }
    const_iterator end() const { return const_iterator(nodes_.end()); }

private:
    Node* Lookup(std::string_view key) const noexcept {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : found->second;
    }

    Node& NodeFor(std::string_view key) const {
        Node* node = Lookup(key);
        if (!node) {
            throw Error(kErrKeyNotFound, kCollectionSource,
                        "The key \"" + std::string(key) + "\" is not in the collection.");
        }
        return *node;
    }

    Node& NodeAt(std::size_t index) const {
        if (index < 1 || index > nodes_.size()) {
            throw Error(kErrKeyNotFound, kCollectionSource,
                        "Position " + std::to_string(index) + " is outside the collection of " +
                            std::to_string(nodes_.size()) + " items.");
        }
        return *nodes_[index - 1];
    }

    void Erase(Node* node) {
        if (node->keyed) index_.erase(index_.find(std::string_view(node->key)));
        for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
            if (it->get() == node) {
                nodes_.erase(it);
                return;
            }
        }
    }

    Nodes nodes_;
    // Keyed by a view of the node's own key text, which lives as long as the node.
    std::unordered_map<std::string_view, Node*, FoldedHash, FoldedEqual> index_;
};

}  // namespace veltrano
