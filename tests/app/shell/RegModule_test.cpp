#include "app/shell/RegModule.h"

#include "tests/app/shell/LoginFixture.h"

namespace veltrano::test {
namespace {

class RegModuleTest : public ::testing::Test {
protected:
    std::string Old(const std::string& section) { return std::string(kOldSettingsRoot) + section; }
    void PutOld(const std::string& section, const std::string& name, const std::string& value) {
        ASSERT_EQ(RegModule::Store().SaveValue(kHkeyCurrentUser, Old(section), name, value), kRegSuccess);
    }
    std::string New(const std::string& section, const std::string& name) {
        RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, std::string(kRegistryRoot) + section);
        std::string value = RegModule::ReadRegistryString(key, name);
        RegModule::CloseRegistryKey(key);
        return value;
    }
    bool Exists(RegHandle root, const std::string& path) {
        RegHandle key = RegModule::OpenRegistryKey(root, path);
        RegModule::CloseRegistryKey(key);
        return key != 0;
    }

    ScopedHome home;
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
};

TEST_F(RegModuleTest, WithoutTheOldTreeNothingHappens) {
    EXPECT_FALSE(RegModule::MigrateOldSettings());
    EXPECT_FALSE(Exists(kHkeyLocalMachine, kRegistryRoot));
    EXPECT_TRUE(prompt.Entries().empty());
}

TEST_F(RegModuleTest, TheOldTreeMovesOnceWithNumbersAndTermRowsConverted) {
    PutOld("\\Default", "Last User", "asha");
    PutOld("\\Document Printing", "Preview", "1.50");
    PutOld("\\Document Printing", "Save And Print", "Y");
    PutOld("\\PO\\Commercial Terms", "TotalRows", "3");
    for (const char* row : {"1", "2", "3"}) PutOld("\\PO\\Commercial Terms", std::string("'") + row + "'", row + std::string(" day"));
    PutOld("\\Odd Section", "Kept", "yes");

    EXPECT_TRUE(RegModule::MigrateOldSettings());
    EXPECT_TRUE(prompt.Entries().empty());

    struct Case {
        const char* section;
        const char* name;
        const char* value;
    } cases[] = {
        {"\\Default", "Last User", "asha"},
        {"\\Default", "PrinterPort", ""},                   // missing text value: empty
        {"\\Document Printing", "Preview", "1.5"},          // number: its decimal text
        {"\\Document Printing", "Save And Print", "0"},     // not a number
        {"\\PO\\Commercial Terms", "TotalRows", "3"},
        {"\\PO\\Commercial Terms", "1", "1 day"},           // quoted row names lose their quotes
        {"\\PO\\Commercial Terms", "3", "3 day"},
        {"\\PO\\Drafting", "Signatory", ""},                // created although the old one was absent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.name);
        EXPECT_EQ(New(c.section, c.name), c.value);
    }
    EXPECT_TRUE(Exists(kHkeyLocalMachine, std::string(kRegistryRoot) + "\\PO\\Drafting"));
    EXPECT_FALSE(Exists(kHkeyLocalMachine, std::string(kRegistryRoot) + "\\Sales"));  // absent: not made

    // Moved sections are gone; an unknown one keeps the old root alive.
    EXPECT_FALSE(Exists(kHkeyCurrentUser, Old("\\Default")));
    EXPECT_FALSE(Exists(kHkeyCurrentUser, Old("\\PO")));
    EXPECT_TRUE(Exists(kHkeyCurrentUser, Old("\\Odd Section")));

    // A later start moves nothing twice: a value changed since stays.
    RegModule::SaveRegistryValue(std::string(kRegistryRoot) + "\\Default", "Last User", "ravi");
    EXPECT_TRUE(RegModule::MigrateOldSettings());
    EXPECT_EQ(New("\\Default", "Last User"), "ravi");
}

TEST_F(RegModuleTest, ReadingDropsLeadingBlanksAndToleratesNoKey) {
    RegModule::SaveRegistryValue("SOFTWARE\\VELTRANO\\Default", "PrinterName", "  Laser 2 ");
    RegModule::SaveRegistryValue("SOFTWARE\\VELTRANO\\Default", "Empty", "");
    RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Default");
    ASSERT_NE(key, 0u);
    EXPECT_EQ(RegModule::ReadRegistryString(key, "PrinterName"), "Laser 2 ");
    EXPECT_EQ(RegModule::ReadRegistryString(key, "Empty"), "");
    EXPECT_EQ(RegModule::ReadRegistryString(key, "Missing"), "");
    RegModule::CloseRegistryKey(key);
    EXPECT_EQ(RegModule::OpenRegistryKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Nothing"), 0u);
    EXPECT_EQ(RegModule::ReadRegistryString(0, "PrinterName"), "");
}

// The row count of a terms list is read from the settings file, which anyone
// may edit: a count past what an int holds reads the most rows the caller
// takes, a negative one none, and a fraction its whole part.
TEST_F(RegModuleTest, ATermsListReadsNoMoreRowsThanItsCallerHoldsWhateverItsCount) {
    const std::string key = std::string(kRegistryRoot) + "\\PO\\Commercial Terms";
    for (const char* row : {"1", "2", "3"}) RegModule::SaveRegistryValue(key, row, row + std::string(" day"));
    const struct {
        const char* total;
        std::size_t rows;
    } cases[] = {{"2", 2}, {"2.9", 2}, {"1e30", 3}, {"99999999999999999999", 3}, {"-1e30", 0}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        RegModule::SaveRegistryValue(key, "TotalRows", c.total);
        const std::vector<std::string> rows = RegModule::ReadRegistryRows(key, 3);
        ASSERT_EQ(rows.size(), c.rows);
        if (!rows.empty()) { EXPECT_EQ(rows.front(), "1 day"); }
    }
}

// An old tree whose row count is past any number stops the move with the
// overflow error instead of counting without end.
TEST_F(RegModuleTest, AnOldRowCountPastAnyNumberFailsTheMove) {
    PutOld("\\PO\\Commercial Terms", "TotalRows", "1e300");
    EXPECT_FALSE(RegModule::MigrateOldSettings());
    ASSERT_FALSE(prompt.Entries().empty());
}

}  // namespace
}  // namespace veltrano::test
