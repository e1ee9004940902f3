// The frame's collection and object shapes, over an item class that needs no
// database: keys, failures shown once, nothing raised, order kept.
#include "business/core/boCollection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "business/core/boObject.h"
#include "common/RecordingPrompt.h"
#include "data/core/daCommon.h"
#include "data/system/daMstFY.h"

namespace veltrano {
namespace {

struct boThing : boObject {
    std::string Id;
    // Add of a thing whose da class is never reached: the frame must refuse
    // before Initial and show the refusal with this member's text.
    bool Add() {
        return Guarded("Business Object: boThing. Method: ADD", [&] { (void)Holder(); });
    }
    std::shared_ptr<boThing> Child() { return HeldObject(child_); }
    void SetChild(std::shared_ptr<boThing> child) { child_ = std::move(child); }

private:
    std::shared_ptr<boThing> child_;
};

const boCollectionTexts kThingTexts{
    "Business Object: boThings. Function: Add", "Business Object: boThings. Prop: Get Item",
    "Business Object: boThings. Prop: Get Count", "Business Object: boThings. Sub: Remove",
    "Business Object: boThings. Prop: Get NewEnum", "Business Object: boThings. Sub: Initial",
    "Business Object: boThings. Method: ReadAll"};

struct boThings : boCollection<boThing> {
    boThings() : boCollection<boThing>(kThingTexts) {}
    // ReadAll before Initial: the frame refuses before any reader is made.
    bool ReadAll() {
        return ReadAllFrom([](daReadAll& reader) { return reader.GetFY(""); },
                           [](const daMstFY&) { return std::make_shared<boThing>(); },
                           [](const boThing& t) { return t.Id; });
    }
};

std::shared_ptr<boThing> Thing(std::string id) {
    auto t = std::make_shared<boThing>();
    t->Id = std::move(id);
    return t;
}

std::vector<std::string> Ids(const boThings& things) {
    std::vector<std::string> ids;
    for (const auto& t : things) ids.push_back(t->Id);
    return ids;
}

class boCollectionTest : public testing::Test {
protected:
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};

    std::string ModuleOfLastBox() const {
        const std::string text = prompt.LastMessage();
        auto at = text.find("Module :       ");
        return at == std::string::npos ? "" : text.substr(at + 15, text.size() - at - 17);
    }
};

TEST_F(boCollectionTest, DuplicateKeyShowsOneBoxAndLeavesCollectionUnchanged) {
    boThings things;
    things.Add(Thing("F1"), "F1");
    things.Add(Thing("F2"), "F2");
    auto intruder = Thing("other");
    things.Add(intruder, "f1");  // keys compare without case

    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u);
    EXPECT_EQ(ModuleOfLastBox(), "Business Object: boThings. Function: Add");
    EXPECT_EQ(things.Count(), 2);
    EXPECT_EQ(Ids(things), (std::vector<std::string>{"F1", "F2"}));
    EXPECT_EQ(things.Item("F1")->Id, "F1");
}

TEST_F(boCollectionTest, MissingKeysAreShownAndNeverReachByPosition) {
    boThings things;
    things.Add(Thing("A"), "A");
    things.Add(Thing("B"), "B");

    EXPECT_EQ(things.Item("1"), nullptr);  // the text of a number is a key, not a position
    EXPECT_EQ(ModuleOfLastBox(), "Business Object: boThings. Prop: Get Item");
    things.Remove("Z");
    EXPECT_EQ(ModuleOfLastBox(), "Business Object: boThings. Sub: Remove");
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 2u);
    EXPECT_EQ(Ids(things), (std::vector<std::string>{"A", "B"}));

    things.Remove("a");
    EXPECT_EQ(Ids(things), (std::vector<std::string>{"B"}));
    auto snapshot = things.NewEnum();
    things.Remove("B");
    ASSERT_EQ(snapshot.size(), 1u);
    EXPECT_EQ(snapshot[0]->Id, "B");
    EXPECT_EQ(things.Count(), 0);
}

TEST_F(boCollectionTest, MembersBeforeInitialFailAtOnceWithTheirModuleText) {
    boThings things;
    EXPECT_FALSE(things.ReadAll());
    EXPECT_EQ(ModuleOfLastBox(), "Business Object: boThings. Method: ReadAll");
    EXPECT_NE(prompt.LastMessage().find("Number :       91\r\n"), std::string::npos);

    boThing thing;
    EXPECT_FALSE(thing.Add());
    EXPECT_EQ(ModuleOfLastBox(), "Business Object: boThing. Method: ADD");
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 2u);

    // A holder given through Initial ends the refusal, even with no connection open.
    thing.Initial(std::make_shared<daCommon>());
    EXPECT_TRUE(thing.Add());
}

TEST_F(boCollectionTest, ObjectPropertyReadBeforeSetIsCreatedOnceAndKept) {
    boThing thing;
    auto first = thing.Child();
    ASSERT_NE(first, nullptr);
    first->Id = "set through the read";
    EXPECT_EQ(thing.Child(), first);
    auto other = Thing("other");
    thing.SetChild(other);
    EXPECT_EQ(thing.Child(), other);
}

}  // namespace
}  // namespace veltrano
