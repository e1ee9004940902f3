/*
 * Exercises a collection that keeps items in insertion order and finds them by a case-insensitive
 * key or by a position counted from 1. Keys are optional, and failures surface as error numbers
 * caught by ErrorNumberOf. Most tests end by comparing the whole sequence through Items, so a
 * misplaced or lost item shows up as well as a wrong lookup.
 */
#include "common/KeyedCollection.h"
#include "tests/support/TestHelpers.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace veltrano {
namespace {

std::vector<int> Items(const KeyedCollection<int>& c) {
    std::vector<int> out;
    for (int v : c) out.push_back(v);
    return out;
}

using test::ErrorNumberOf;

TEST(KeyedCollection, KeysIgnoreCaseAndKeepOrder) {
    KeyedCollection<int> c;
    c.Add(1, "b");
    c.Add(2, "A");
    c.Add(3, "c");
    EXPECT_EQ(Items(c), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c.Item("a"), 2);
    EXPECT_EQ(c.Item(std::size_t{3}), 3);
    // Lookup ignores case, but the key is handed back as it was added, "A" and not "a".
    EXPECT_EQ(c.KeyAt(2), "A");
    EXPECT_TRUE(c.Contains("B"));
    EXPECT_EQ(c.Find("x"), nullptr);
}

TEST(KeyedCollection, DuplicateKeyInAnyCaseIsRefusedAndChangesNothing) {
    KeyedCollection<int> c;
    c.Add(1, "User1");
    EXPECT_EQ(ErrorNumberOf([&] { c.Add(2, "USER1"); }), kErrKeyExists);
    EXPECT_EQ(c.Count(), 1u);
    EXPECT_EQ(c.Item("user1"), 1);
}

TEST(KeyedCollection, MissingKeyOrIndexRaisesAndLeavesCollectionAsItWas) {
    KeyedCollection<int> c;
    c.Add(1, "a");
    c.Add(2, "b");
    EXPECT_EQ(ErrorNumberOf([&] { c.Item("zz"); }), kErrKeyNotFound);
    // With two items the valid positions are 1 and 2, so 0 and 3 are the nearest values outside on
    // either side.
    EXPECT_EQ(ErrorNumberOf([&] { c.Item(std::size_t{0}); }), kErrKeyNotFound);
    EXPECT_EQ(ErrorNumberOf([&] { c.Item(std::size_t{3}); }), kErrKeyNotFound);
    EXPECT_EQ(ErrorNumberOf([&] { c.Remove("zz"); }), kErrKeyNotFound);
    EXPECT_EQ(ErrorNumberOf([&] { c.Remove(std::size_t{9}); }), kErrKeyNotFound);
    EXPECT_EQ(Items(c), (std::vector<int>{1, 2}));
}

TEST(KeyedCollection, RemoveFreesTheKeyAndKeepsTheOrderOfTheRest) {
    KeyedCollection<int> c;
    for (int i = 1; i <= 4; ++i) c.Add(i, "k" + std::to_string(i));
    c.Remove("K2");
    // "K2" is already gone, yet k1 is still first, so this leaves 3 and 4.
    c.Remove(std::size_t{1});  // k1
    EXPECT_EQ(Items(c), (std::vector<int>{3, 4}));
    EXPECT_FALSE(c.Contains("k2"));
    // A reused key goes to the end and does not return to its old place.
    c.Add(5, "k2");  // the removed key can be used again
    EXPECT_EQ(Items(c), (std::vector<int>{3, 4, 5}));
    c.Clear();
    EXPECT_EQ(c.Count(), 0u);
    // Clear must drop the keys too, or this Add would be refused as a duplicate of the earlier
    // "k3".
    c.Add(6, "k3");
    EXPECT_EQ(c.Item("k3"), 6);
}

TEST(KeyedCollection, KeylessItemsKeepTheirPlaceAndAreFoundByPositionOnly) {
    KeyedCollection<int> c;
    c.Add(1);
    c.Add(2, "k");
    c.Add(3);
    EXPECT_EQ(Items(c), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c.Item(3), 3);
    EXPECT_EQ(c.KeyAt(1), "");
    // KeyAt gives "" for a keyless item, but that item is not stored under the empty key; Contains
    // tells the two apart.
    EXPECT_FALSE(c.Contains(""));
    c.Add(4, "");  // an empty key is still a key, apart from the keyless items
    EXPECT_EQ(c.Item(std::string_view("")), 4);
    c.Remove(std::size_t{1});
    // Removing position 1 moved this item from second to first, and its key must still lead to it.
    c.Remove("K");
    EXPECT_EQ(Items(c), (std::vector<int>{3, 4}));
}

TEST(KeyedCollection, ReferencesSurviveGrowthAndMove) {
    KeyedCollection<std::unique_ptr<std::string>> c;
    // Holds a reference to the stored pointer itself, so the address check below fails if growth
    // or the move relocates the element.
    auto& first = c.Add(std::make_unique<std::string>("first"), "1");
    for (int i = 2; i < 5000; ++i) c.Add(std::make_unique<std::string>("x"), std::to_string(i));
    KeyedCollection<std::unique_ptr<std::string>> moved = std::move(c);
    EXPECT_EQ(&first, &moved.Item("1"));
    EXPECT_EQ(*moved.Item(std::size_t{1}), "first");
    // One item before the loop and 4998 in it, for i from 2 to 4999.
    EXPECT_EQ(moved.Count(), 4999u);
    EXPECT_TRUE(moved.Contains("4999"));
}

}  // namespace
}  // namespace veltrano
