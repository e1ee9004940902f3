/*
 * Checks a registry kept in a text file, with hives, keys, values, handles and result codes. Each
 * test has a file path of its own that starts out empty, and many build a second Registry on the
 * same path to see what really reached the disk. Handles come from CreateKey or OpenKey and differ
 * in what they allow; SaveValue does without them. The later tests share the file between
 * instances and processes, where a write must build on what the others have stored, and end with a
 * file that cannot be parsed.
 */
#include "platform/config/Registry.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
#include "tests/support/TestHelpers.h"

namespace veltrano {
namespace {

using testing::TempFolder;

constexpr const char* kDefaultKey = "SOFTWARE\\VELTRANO\\Default";

using test::ReadText;

// Opens key and reads one value; nullopt when either is missing.
std::optional<std::string> Get(Registry& registry, RegHandle root, std::string_view key, std::string_view name) {
    RegHandle handle = 0;
    if (registry.OpenKey(root, key, handle) != kRegSuccess) return std::nullopt;
    std::string value;
    // The code is kept and the handle closed before it is looked at, so a missing value leaves no
    // handle open. An empty value comes back as an empty string, not as nullopt.
    long code = registry.QueryValue(handle, name, value);
    registry.CloseKey(handle);
    if (code != kRegSuccess) return std::nullopt;
    return value;
}

class RegistryTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Only the path; the file comes into being with the first write.
    std::filesystem::path file = temp / Registry::kFileName;
};

TEST_F(RegistryTest, ValuesSurviveARestartAndHivesStayApart) {
    {
        // The block ends this object before the next one opens the file, as a restart would.
        Registry registry(file);
        ASSERT_EQ(registry.SaveValue(kHkeyLocalMachine, kDefaultKey, "Last User", "ADMIN"), kRegSuccess);
        ASSERT_EQ(registry.SaveValue(kHkeyCurrentUser, kDefaultKey, "Last User", "CLERK"), kRegSuccess);
        RegHandle handle = 0;
        // Holds no value, so it survives only if the file records keys for their own sake.
        ASSERT_EQ(registry.CreateKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Empty Key", handle), kRegSuccess);
        registry.CloseKey(handle);
    }
    Registry again(file);
    EXPECT_EQ(Get(again, kHkeyLocalMachine, kDefaultKey, "Last User"), "ADMIN");
    EXPECT_EQ(Get(again, kHkeyCurrentUser, kDefaultKey, "Last User"), "CLERK");
    RegHandle handle = 0;
    EXPECT_EQ(again.OpenKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Empty Key", handle), kRegSuccess);
    // The same path in the other hive is a different key. The failed open also sets the handle to
    // 0, though it still held the key opened just before.
    EXPECT_EQ(again.OpenKey(kHkeyCurrentUser, "SOFTWARE\\VELTRANO\\Empty Key", handle), kRegFileNotFound);
    EXPECT_EQ(handle, 0u);

    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(RegistryTest, KeysAndValueNamesIgnoreCase) {
    Registry registry(file);
    ASSERT_EQ(registry.SaveValue(kHkeyLocalMachine, "Software\\Veltrano\\Item Lookup", "FindWhat", "1"), kRegSuccess);
    // Differs from the first save in case only, so it has to replace the value and not add one.
    ASSERT_EQ(registry.SaveValue(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\ITEM LOOKUP", "FINDWHAT", "2"), kRegSuccess);
    EXPECT_EQ(Get(registry, kHkeyLocalMachine, "software\\veltrano\\item lookup", "findwhat"), "2");
    // One key and one value, under the spelling first written.
    std::string text = ReadText(file);
    EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\Software\\Veltrano\\Item Lookup]\n\"FindWhat\"=\"2\"\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("ITEM LOOKUP"), std::string::npos) << text;
}

// The texts hold what the file's own syntax uses: quotes, backslashes, line ends, a section
// header, a whole entry and a comment sign. Stored without escaping, many would end early or read
// back as something else.
TEST_F(RegistryTest, AnyTextRoundTrips) {
    // The text with a nul is given its length, 10, because a string built from the bare literal
    // would stop at the nul.
    const std::string texts[] = {
        "a=b", "\"quoted\"", "it's", "line one\nline two\r\n", "back\\slash\\", "", "  padded  ",
        "[HKEY_LOCAL_MACHINE\\SOFTWARE]", "\"x\"=\"y\"", "tab\there", std::string("nul\0inside", 10),
        "\x01\x7f", "\xE2\x82\xB9 100", "; not a comment",
    };
    {
        Registry registry(file);
        for (std::size_t i = 0; i < std::size(texts); ++i)
            ASSERT_EQ(registry.SaveValue(kHkeyLocalMachine, "T", "v" + std::to_string(i), texts[i]), kRegSuccess);
        // Value names are texts too.
        ASSERT_EQ(registry.SaveValue(kHkeyLocalMachine, "T", "'1'=\"\n", "name"), kRegSuccess);
    }
    // A new object, so that the texts come from the file and not from the memory of the one that
    // wrote them.
    Registry again(file);
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Get(again, kHkeyLocalMachine, "T", "v" + std::to_string(i)), texts[i]);
    }
    EXPECT_EQ(Get(again, kHkeyLocalMachine, "T", "'1'=\"\n"), "name");
}

TEST_F(RegistryTest, DeleteKeyLeavesKeysWithSubKeysAndIgnoresMissingOnes) {
    Registry registry(file);
    // This one save makes the whole path, so PO has a subkey before it gets a value of its own.
    ASSERT_EQ(registry.SaveValue(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\PO\\Drafting", "Header", "H"), kRegSuccess);
    ASSERT_EQ(registry.SaveValue(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\PO", "SalesTaxID", "7"), kRegSuccess);
    // Taken after the setup, to show that the refused deletions below leave the file the same byte
    // for byte.
    const std::string before = ReadText(file);

    EXPECT_EQ(registry.DeleteKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\PO"), kRegAccessDenied);
    EXPECT_EQ(registry.DeleteKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Nothing"), kRegFileNotFound);
    EXPECT_EQ(registry.DeleteKey(kHkeyLocalMachine, "NO\\SUCH\\PATH"), kRegFileNotFound);
    // An empty path means the hive itself, which cannot be deleted.
    EXPECT_EQ(registry.DeleteKey(kHkeyLocalMachine, ""), kRegAccessDenied);
    EXPECT_EQ(ReadText(file), before);
    EXPECT_EQ(Get(registry, kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\PO", "SalesTaxID"), "7");

    // Leaf first, then its owner: both go.
    RegHandle po = 0;
    // Kept open while its key is deleted, for the check of the stale handle below. The path is in
    // another case than it was written.
    ASSERT_EQ(registry.OpenKey(kHkeyLocalMachine, "software\\veltrano\\po", po), kRegSuccess);
    // The name is taken relative to the handle. With the subkey gone, PO has nothing beneath it
    // and can go next.
    EXPECT_EQ(registry.DeleteKey(po, "drafting"), kRegSuccess);
    EXPECT_EQ(registry.DeleteKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\PO"), kRegSuccess);
    std::string value;
    // The handle was never closed, so the answer is that its key is deleted, not that the handle
    // is invalid.
    EXPECT_EQ(registry.QueryValue(po, "SalesTaxID", value), kRegKeyDeleted);
    RegHandle gone = 0;
    EXPECT_EQ(registry.OpenKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\PO", gone), kRegFileNotFound);
    // Deletion does not climb: the parent stays, though its last subkey is gone.
    EXPECT_EQ(registry.OpenKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO", gone), kRegSuccess);
}

TEST_F(RegistryTest, HandlesFollowThePlatformRules) {
    Registry registry(file);
    RegHandle key = 0;
    // A handle from CreateKey may write; the one from OpenKey further down may not, though it is
    // for the same key.
    ASSERT_EQ(registry.CreateKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Sales", key), kRegSuccess);
    ASSERT_EQ(registry.SetValue(key, "Sales Account", "SA01"), kRegSuccess);
    RegHandle sub = 0;
    EXPECT_EQ(registry.CreateKey(key, "Nested", sub), kRegSuccess);  // a handle works as a parent
    // Filled beforehand to show that a failed query leaves the caller's string alone.
    std::string value = "unchanged";
    EXPECT_EQ(registry.QueryValue(key, "No Such Value", value), kRegFileNotFound);
    EXPECT_EQ(value, "unchanged");
    EXPECT_EQ(registry.CloseKey(key), kRegSuccess);
    // A closed handle is refused for reading and for a second close alike.
    EXPECT_EQ(registry.QueryValue(key, "Sales Account", value), kRegInvalidHandle);
    EXPECT_EQ(registry.CloseKey(key), kRegInvalidHandle);
    EXPECT_EQ(registry.SetValue(0, "x", "y"), kRegInvalidHandle);

    RegHandle readOnly = 0;
    ASSERT_EQ(registry.OpenKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Sales", readOnly), kRegSuccess);
    EXPECT_EQ(registry.SetValue(readOnly, "Sales Account", "other"), kRegAccessDenied);
    EXPECT_EQ(Get(registry, kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Sales", "Sales Account"), "SA01");
    // A line break in a key name is turned down at once, with a code of its own.
    EXPECT_EQ(registry.CreateKey(kHkeyLocalMachine, "bad\nname", key), kRegInvalidParameter);
}

TEST_F(RegistryTest, SavingAValueCreatesItsKeyOnANewMachine) {
    Registry registry(file);
    // Building the object alone makes no file.
    ASSERT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(registry.SaveValue(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Document Printing", "Preview", "1"),
              kRegSuccess);
    EXPECT_EQ(Get(registry, kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Document Printing", "Preview"), "1");
}

TEST_F(RegistryTest, TwoInstancesKeepEachOthersValues) {
    Registry first(file);
    Registry second(file);
    // Both have read the (empty) file before either writes.
    EXPECT_EQ(Get(first, kHkeyLocalMachine, kDefaultKey, "Last User"), std::nullopt);
    // From here both instances know the file as empty, which is the state that could make one
    // overwrite the other.
    EXPECT_EQ(Get(second, kHkeyLocalMachine, kDefaultKey, "Last User"), std::nullopt);

    ASSERT_EQ(first.SaveValue(kHkeyLocalMachine, kDefaultKey, "Last User", "ADMIN"), kRegSuccess);
    // If the second instance wrote back only what it had read earlier, "Last User" would be lost
    // here.
    ASSERT_EQ(second.SaveValue(kHkeyLocalMachine, kDefaultKey, "PrinterName", "LP1"), kRegSuccess);
    // Reads see the other instance's write without a restart.
    EXPECT_EQ(Get(first, kHkeyLocalMachine, kDefaultKey, "PrinterName"), "LP1");
    EXPECT_EQ(Get(second, kHkeyLocalMachine, kDefaultKey, "Last User"), "ADMIN");

    // An instance with no earlier state proves that both values are in the file, and not just in
    // the memory of the other two.
    Registry third(file);
    EXPECT_EQ(Get(third, kHkeyLocalMachine, kDefaultKey, "Last User"), "ADMIN");
    EXPECT_EQ(Get(third, kHkeyLocalMachine, kDefaultKey, "PrinterName"), "LP1");
}

// Three processes write 25 values each under one key, and all 75 must be there afterwards. A write
// that read the file, changed it and stored it without keeping the others out would drop some of
// them.
TEST_F(RegistryTest, ConcurrentProcessesLoseNoWrite) {
    constexpr int kWriters = 3;
    constexpr int kValues = 25;
    pid_t children[kWriters];
    for (int w = 0; w < kWriters; ++w) {
        // All are started before any is waited for, so that their writes can overlap.
        children[w] = ::fork();
        ASSERT_GE(children[w], 0);
        if (children[w] == 0) {
            // Built after the fork, so that the children share the file and no object.
            Registry registry(file);
            int failures = 0;
            for (int i = 0; i < kValues; ++i)
                failures += registry.SaveValue(kHkeyLocalMachine, "Race", "w" + std::to_string(w) + "-" + std::to_string(i),
                                               std::to_string(i)) != kRegSuccess;
            ::_exit(failures == 0 ? 0 : 1);
        }
    }
    // Waiting for all of them first means that the reading below sees the final file. A child that
    // was killed counts as failed, just like one whose saves were refused.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Registry registry(file);
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kValues; ++i)
            EXPECT_EQ(Get(registry, kHkeyLocalMachine, "Race", "w" + std::to_string(w) + "-" + std::to_string(i)),
                      std::to_string(i));
}

TEST_F(RegistryTest, ADamagedFileIsNeitherReadNorOverwritten) {
    // The value has no closing quote, so the file cannot be parsed to its end.
    const std::string damaged = "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\"Last User\"=\"unterminated\n";
    std::ofstream(file, std::ios::binary) << damaged;
    Registry registry(file);
    RegHandle key = 0;
    // Has its own code: if this came back as a missing key, a caller would take the damaged file
    // for an empty registry.
    EXPECT_EQ(registry.OpenKey(kHkeyLocalMachine, "SOFTWARE", key), kRegBadDatabase);
    // Saving would mean writing the file anew and losing what could still be rescued by hand, so
    // it is refused and the bytes stay as they were.
    EXPECT_EQ(registry.SaveValue(kHkeyLocalMachine, "SOFTWARE", "Other", "x"), kRegBadDatabase);
    EXPECT_EQ(ReadText(file), damaged);
}

}  // namespace
}  // namespace veltrano
