#include "backup/BackupNaming.h"

#include <gtest/gtest.h>

#include "platform/db/DatabaseAddress.h"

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
    struct Case {
        long stored;
        bool cyclic;
        double maxFiles;
        std::vector<long> present;
        long next;
        std::vector<long> remove;
    };
    const Case cases[] = {
        {0, true, 7, {}, 1, {}},
        {7, true, 7, {1, 2, 3, 4, 5, 6, 7}, 1, {}},
        {7, true, 3, {1, 2, 3, 4, 5, 6, 7}, 1, {4, 5, 6, 7}},
        {3, true, 7, {1, 2, 3}, 4, {}},
        {5, true, 0, {1}, 1, {}},
        {999, false, 7, {}, 1000, {}},
        {3, false, 7, {4}, 5, {}},
        {3, false, 7, {4, 5, 7}, 6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.cyclic ? " cyclic " : " plain ") + std::to_string(c.maxFiles));
        const BackupNumberPlan plan = PlanNextBackup(c.stored, c.cyclic, c.maxFiles, c.present);
        EXPECT_EQ(plan.number, c.next);
        EXPECT_EQ(plan.removeAfter, c.remove);
    }
}

}  // namespace
}  // namespace veltrano
