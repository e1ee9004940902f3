// The product classification step's rules on both engines: the shipped
// template list, an import of the hardware classes with their items and
// stock methods, and a ticked template whose file is missing importing
// nothing at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/config/Registry.h"
#include "tests/wizard/WizardFixture.h"
#include "wizard/ItemClassRules.h"

namespace veltrano::test {
namespace {

// Adds two readers to the wizard fixture, one for the registry and one for the company's tables,
// so a test can check separately the two places an import writes to.
class ItemClassStepTest : public WizardTest {
protected:
    // Gives an empty string both when the key is absent and when the value was not read, so a
    // caller expecting "1" fails in either case. The key is closed only on the path that opened
    // it.
    std::string ClassIndex(Registry& registry) {
        RegHandle key = 0;
        std::string value;
        if (registry.OpenKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Item Lookup", key) == kRegSuccess) {
            registry.QueryValue(key, "Class Index", value);
            registry.CloseKey(key);
        }
        return value;
    }
    Lines Items(daCommon& company) {
        // The class table is joined a second time through ParentICNo. Both joins are inner, so an
        // item whose class or parent class was not imported drops out of the result instead of
        // showing a blank.
        return RowsOn(company,
                      "SELECT m.\"ItemCode\", c.\"Description\", c.\"LotwiseStkMgmt\", p.\"Description\" "
                      "FROM \"ItemMaster\" m JOIN \"ItemMasterClass\" c ON c.\"ICNo\" = m.\"ICNo\" "
                      "JOIN \"ItemMasterClass\" p ON p.\"ICNo\" = c.\"ParentICNo\" ORDER BY 1",
                      {});
    }
};

TEST(ItemClassListTest, ShippedListAndAnUnreadableOne) {
    RecordingPrompt prompt;
    ScopedPrompt scoped(prompt);
    const auto list = wizard::FillItemClassList(VELTRANO_TEMPLATES_DIR);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].title, "General Hardware");
    EXPECT_EQ(list[0].fileName, "GeneralHardware.xml");
    EXPECT_EQ(list[1].fileName, "Electricals.xml");
    EXPECT_TRUE(wizard::FillItemClassList("/nonexistent-templates").empty());
    // rfind from position 0 tests for a prefix; the text after the line break is left unchecked.
    EXPECT_EQ(prompt.LastMessage().rfind("Error in geting Item Master List. \n", 0), 0u) << prompt.LastMessage();

    // A row that cannot be listed is told and left out; the next follows.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "item-class-list-rows";
    std::filesystem::create_directories(folder);
    {
        // The inner block closes the stream before the list is read, since text still in its
        // buffer would be missing from the file.
        std::ofstream csv(folder / wizard::kItemClassList);
        // The title's limit is tried on both sides: 200 characters are listed, 201 are refused,
        // and the short row after them shows that reading goes on.
        csv << "IC_Title,IC_FileName\n"
            << std::string(200, 'A') << ",A.xml\n"
            << std::string(201, 'B') << ",B.xml\n"
            << "Tools,Tools.xml\n";
    }
    prompt.Clear();
    const auto rows = wizard::FillItemClassList(folder);
    std::filesystem::remove_all(folder);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fileName, "A.xml");
    EXPECT_EQ(rows[1].title, "Tools");
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u);
    EXPECT_EQ(prompt.LastMessage().rfind("Error in geting Item Master List. \n", 0), 0u) << prompt.LastMessage();
}

TEST_P(ItemClassStepTest, TickedTemplatesImportInOneTransaction) {
    auto step = MadeCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    auto& company = *step.gCompanyCommon;
    Registry registry(folder_ + "/registry.txt");
    RegHandle key = 0;
    // Class Index is written only under a key that already exists, so the key is made first; the
    // second import below runs without it.
    ASSERT_EQ(registry.CreateKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Item Lookup", key), kRegSuccess);
    registry.CloseKey(key);
    std::vector<std::string> status;
    ASSERT_TRUE(wizard::ImportItemClasses(step.gCompanyCommon, VELTRANO_TEMPLATES_DIR, {"GeneralHardware.xml"},
                                          registry, [&](const std::string& text) { status.push_back(text); }))
        << prompt.LastMessage();
    EXPECT_EQ(prompt.LastMessage(), "Successfuly added Item Master in New Company ");
    EXPECT_EQ(status, (Lines{"Wait...,Creating ProductMaster may take several Minutes",
                             "Wait...,Filling Item may take several Minutes", "Ready"}));
    EXPECT_EQ(Items(company), (Lines{"BOLT10|Fasteners|N|General Hardware", "PAINT1L|Paints|B|General Hardware"}));
    EXPECT_EQ(ClassIndex(registry), "1");
    EXPECT_FALSE(company.InTransaction());

    // Without the lookups' key the value is not written and no key is made.
    Registry fresh(folder_ + "/fresh-registry.txt");
    // The company already holds the first template's classes, so this import adds to existing
    // ones. The status callback is optional and left out here.
    ASSERT_TRUE(wizard::ImportItemClasses(step.gCompanyCommon, VELTRANO_TEMPLATES_DIR, {"Electricals.xml"}, fresh));
    RegHandle none = 0;
    EXPECT_EQ(fresh.OpenKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Item Lookup", none), kRegFileNotFound);

    // Nothing ticked: nothing written, nothing said.
    prompt.Clear();
    EXPECT_TRUE(wizard::ImportItemClasses(step.gCompanyCommon, VELTRANO_TEMPLATES_DIR, {}, registry));
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u);
}

TEST_P(ItemClassStepTest, MissingFileImportsNothing) {
    auto step = MadeCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    auto& company = *step.gCompanyCommon;
    Registry registry(folder_ + "/registry.txt");
    RegHandle key = 0;
    ASSERT_EQ(registry.CreateKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Item Lookup", key), kRegSuccess);
    registry.CloseKey(key);
    // The valid template stands first: its rows could go in before the missing file is met, so the
    // empty tables below show that the list is imported or dropped as a whole.
    EXPECT_FALSE(wizard::ImportItemClasses(step.gCompanyCommon, VELTRANO_TEMPLATES_DIR,
                                           {"GeneralHardware.xml", "Missing.xml"}, registry));
    EXPECT_NE(prompt.LastMessage().find("Business Object"), std::string::npos) << prompt.LastMessage();
    EXPECT_TRUE(RowsOn(company, "SELECT * FROM \"ItemMasterClass\"", {}).empty());
    EXPECT_TRUE(RowsOn(company, "SELECT * FROM \"ItemMaster\"", {}).empty());
    // The registry takes no part in the database transaction, so a rollback cannot take this value
    // back.
    EXPECT_EQ(ClassIndex(registry), "1") << "written before the imports, kept after the rollback";
    EXPECT_FALSE(company.InTransaction());
}

DA_ON_BOTH_ENGINES(ItemClassStepTest);

}  // namespace
}  // namespace veltrano::test
