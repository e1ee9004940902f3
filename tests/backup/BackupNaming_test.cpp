/*
 * Pins down how backup files are named, recognised and numbered, without touching a disk or a
 * database. The first test builds names from a stem and a number, the second reads them back from
 * file names, and the last plans the next number from the stored one, the options and the files
 * present.
 */
#include "backup/BackupNaming.h"

#include <gtest/gtest.h>

#include "platform/db/DatabaseAddress.h"
#include "tests/backup/NumberingCases.h"

namespace veltrano {
namespace {

TEST(BackupNaming, NamesCarryTheStemAndAtLeastThreeDigits) {
    DatabaseAddress file;
    file.file = "/data/ACME0708.db";
    DatabaseAddress server;
    server.kind = DbKind::Server;
    server.database = "acme0708";
    EXPECT_EQ(BackupStem(file), "ACME0708");
    EXPECT_EQ(BackupStem(server), "acme0708");
    EXPECT_EQ(NewBackupFile("/b", "ACME0708", 4).string(), "/b/ACME0708.004");
    EXPECT_EQ(NewBackupFile("/b/", "ACME0708", 4).string(), "/b/ACME0708.004");
    EXPECT_EQ(NewBackupFile("/b", "ACME0708", 1000).string(), "/b/ACME0708.1000");
}

TEST(BackupNaming, OnlyNumberedFilesCountAndSideFilesAreNotListed) {
    struct Case {
        const char* name;
        std::optional<long> number;
        bool listed;
    };
    // Two digits are too few for a number, so ACME.01 is listed but not counted, while ACME2.001
    // belongs to another stem.
    const Case cases[] = {
        {"ACME.001", 1, true},      {"ACME.1000", 1000, true},  {"ACME.BAK", std::nullopt, true},
        {"ACME.db", std::nullopt, true},  {"ACME.db-wal", std::nullopt, false}, {"ACME.db-shm", std::nullopt, false},
        {"ACME.01", std::nullopt, true},  {"ACME2.001", std::nullopt, false},  {".ACME.001.part-1-1", std::nullopt, false},
        {"ACME.db.compacting", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BackupNumberOf(c.name, "ACME"), c.number);
        EXPECT_EQ(ListedBackupFile(c.name, "ACME"), c.listed);
    }
}

TEST(BackupNaming, CyclicNumbersWrapAndNonCyclicOnesSkipFilesPresent) {
    std::vector<test::NumberingCase> cases = test::NumberingCases();
    cases.push_back({3, true, 7, {1, 2, 3}, 4});
    // A Maximum Files below 1 counts as the default: read as 0 it planned 001
    // every time.
    cases.push_back({5, true, 0, {1, 2, 3, 4, 5}, 6});
    // Both 0 and -1 fall back to the default, so after 5 comes 6 and the stray 9 changes nothing.
    cases.push_back({5, true, -1, {1, 2, 3, 4, 5, 9}, 6});
    // After 3, numbers 4 and 5 are taken, so the first free one is 6.
    cases.push_back({3, false, 7, {4, 5, 7}, 6});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name());
        EXPECT_EQ(PlanNextBackup(c.stored, c.cyclic, c.maxFiles, c.present).number, c.next);
    }
}

}  // namespace
}  // namespace veltrano
