#include "backup/BackupRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "backup/BackupNaming.h"
#include "common/Error.h"
#include "data/schema/SchemaUpgrade.h"
#include "data/system/ServerAdministration.h"
#include "platform/db/DbErrors.h"
#include "platform/db/FileDatabase.h"
#include "platform/db/ServerArchive.h"
#include "tests/backup/BackupFixture.h"
#include "tests/backup/NumberingCases.h"
#include "tests/support/SpoiledPages.h"
#include "tests/support/SqliteLocks.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

std::string HostName() {
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return host;
}

using BackupRunTest = BackupTest;

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_P(BackupRunTest, BackupTakenWhileVouchersAreCommittedRestoresWholeVouchers) {
    context.settings.compactBackup = true;  // the file engine's VACUUM INTO path; the page copy runs below
    {
        Connection db(company);
        db.Open();
        AddVouchers(db, 1, 20);
        db.Close();
    }
    std::atomic<bool> stop{false};
    std::atomic<int> committed{20};
    std::thread writer([&] {
        Connection db(company);
        db.Open();
        for (int n = 21; !stop; ++n) {
            AddVouchers(db, n, n);
            committed = n;
        }
        db.Close();
    });
    while (committed < 40) std::this_thread::yield();
    const int before = committed;
    BackupOutcome outcome = RunBackup(context, {entry}, BackupTarget::Local);
    stop = true;
    writer.join();
    ASSERT_TRUE(outcome.completed) << outcome.message;
    EXPECT_EQ(outcome.message, "Backup On Local Machine Complete");

    ASSERT_EQ(RestoreRefusal(context, entry, Backup(1)), "");
    RestoreBackup(context, entry, Backup(1));

    if (GetParam() == DbKind::File) {
        Connection db(company);
        db.Open();
        EXPECT_EQ(IntegrityProblems(db), "");
        db.Close();
    }
    const std::string vouchers = Vouchers();
    for (int n = 1; n <= before; ++n)
        EXPECT_NE(vouchers.find("JV" + std::to_string(n) + ":"), std::string::npos) << "voucher " << n << " missing";
    EXPECT_EQ(vouchers.find(":1 "), std::string::npos) << vouchers;
    EXPECT_EQ(vouchers.find(":0 "), std::string::npos) << vouchers;
}

TEST_P(BackupRunTest, DamagedBackupIsRefusedAndLeavesTheDatabaseAlone) {
    Connection db(company);
    db.Open();
    AddVouchers(db, 1, 3);
    ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
    ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
    AddVouchers(db, 4, 5);  // the live database differs from every backup
    db.Close();
    const auto damaged = Backup(2);
    std::string bytes = Bytes(damaged);
    if (GetParam() == DbKind::File) {
        for (std::size_t i = bytes.size() / 3; i < 2 * bytes.size() / 3; ++i) bytes[i] = static_cast<char>(0xA5);
    } else {
        bytes.resize(bytes.size() / 2);
    }
    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << bytes;
    const std::string logBefore = Log();
    const std::string liveBefore =
        GetParam() == DbKind::File ? Bytes(AddressOf(company).file) : Vouchers();

    const std::string refusal = RestoreRefusal(context, entry, damaged);
    EXPECT_EQ(refusal.rfind("The backup file '" + damaged.string() + "' is damaged and cannot be restored.\n", 0), 0u)
        << refusal;
    EXPECT_GT(refusal.size(), damaged.string().size() + 50) << "the problems found are shown";
    // Called a backup, with advice a clerk can follow.
    EXPECT_EQ(refusal.find("company file"), std::string::npos) << refusal;
    EXPECT_EQ(refusal.substr(refusal.size() - std::string(kDamagedBackupAdvice).size()), kDamagedBackupAdvice);

    EXPECT_EQ(GetParam() == DbKind::File ? Bytes(AddressOf(company).file) : Vouchers(), liveBefore);
    EXPECT_FALSE(std::filesystem::exists(KeptDatabaseFile(context, entry)));
    EXPECT_EQ(Log(), logBefore);
}

// A backup that could not be written speaks of the backup and its folder's
// disk, with what to do.
TEST(BackupWriteFailure, NamesTheBackupFolderAndWhatToDo) {
    const std::filesystem::path at = "/srv/backups";
    const struct {
        long number;
        const char* start;
    } cases[] = {
        {kErrDiskFull, "There is no room left on the disk of the backup folder /srv/backups. The backup of Acme was not "
                       "made; nothing was changed. Free some space on that disk, or choose another folder at Set "
                       "Target, and press Backup again."},
        {kErrFileReadOnly, "Nothing can be written in the backup folder /srv/backups. The backup of Acme was not made;"},
        {kErrFileCannotOpen, "Nothing can be written in the backup folder /srv/backups."},
        {kErrFileIo, "The disk of the backup folder /srv/backups reported a fault while the backup was written."},
        {kErrFileDamaged, "Backup could not write its file in the backup folder /srv/backups."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const std::string text = BackupWriteFailureText(c.number, at, "Acme");
        EXPECT_EQ(text.substr(0, std::string(c.start).size()), c.start);
        EXPECT_EQ(text.find("document"), std::string::npos);
    }
}

TEST_P(BackupRunTest, NextNumberFollowsTheOptionsAndTheFilesPresent) {
    for (const NumberingCase& c : NumberingCases()) {
        SCOPED_TRACE(c.Name());
        for (const auto& e : std::filesystem::directory_iterator(backups)) std::filesystem::remove(e.path());
        for (long n : c.present) std::ofstream(Backup(n)) << "old " << n;
        Sys("UPDATE \"BackupFiles\" SET \"LastFileNumber\" = ? WHERE \"Comp2FYId\" = 'CF0001'", {c.stored});
        context.settings.cyclic = c.cyclic;
        context.settings.maxFiles = c.maxFiles;

        BackupOutcome outcome = RunBackup(context, {entry}, BackupTarget::Local);
        ASSERT_TRUE(outcome.completed) << outcome.message;
        ASSERT_EQ(outcome.written, std::vector<std::filesystem::path>{Backup(c.next)});
        EXPECT_EQ(BackupFileProblems(context, entry, Backup(c.next)), "");
        EXPECT_EQ(StoredNumber(), c.next);
        for (long n : c.present) {
            if (n == c.next) continue;
            EXPECT_EQ(Bytes(Backup(n)), "old " + std::to_string(n)) << "file " << n << " was touched";
        }
    }
    EXPECT_EQ(Backup(1000).filename().string(), stem + ".1000");
}

TEST_P(BackupRunTest, FailedCheckLeavesOldFileNumberAndLogAlone) {
    context.settings.maxFiles = 3;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
    const std::string first = Bytes(Backup(1));
    const std::string logBefore = Log();
    const auto filesBefore = FilesIn(backups);
    if (GetParam() == DbKind::File) {
        OnCompany("DROP TABLE \"Par\"");  // the copy then fails its check
    } else {
        context.tools.run = [](const ToolCall& call) {
            if (call.program == "pg_restore") return ToolResult{true, 1, "pg_restore: error: could not read input file"};
            return RunProgram(call);
        };
    }

    BackupOutcome outcome = RunBackup(context, {entry}, BackupTarget::Local);
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.icon, Icon::Critical);
    EXPECT_NE(outcome.message.find("failed its check"), std::string::npos) << outcome.message;
    EXPECT_EQ(Bytes(Backup(1)), first);
    EXPECT_EQ(StoredNumber(), 3);
    EXPECT_EQ(Log(), logBefore);
    EXPECT_EQ(FilesIn(backups), filesBefore) << "no work file is left";
}

TEST_P(BackupRunTest, RestoreRefusesADatabaseInUseAndKeepsTheCurrentOne) {
    ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
    {
        Connection db(company);
        db.Open();
        AddVouchers(db, 1, 3);
        db.Close();
    }
    ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
    const std::string atBackup = Vouchers();
    {
        Connection db(company);
        db.Open();
        AddVouchers(db, 4, 6);
        db.Close();
    }
    const std::string current = Vouchers();

    // The refusal names who holds the database: here this very program, as
    // the server knows it (its name with its computer's, and the sign-in).
    Connection other(company);
    other.Open();
    const DatabaseAddress held = AddressOf(company);
    const std::string refused = RestoreRefusal(context, entry, Backup(2));
    if (GetParam() == DbKind::File) {
        EXPECT_EQ(refused, "The file '" + held.file +
                               "' is in use by this program itself (another of its windows). Close it there and try"
                               " again.");
    } else {
        EXPECT_EQ(refused.rfind("The database '" + held.database + "' is in use by Veltrano on " + HostName() +
                                    " (signed in as " + held.user,
                                0),
                  0u)
            << refused;
        EXPECT_NE(refused.find(". Close it there and try again."), std::string::npos) << refused;
    }
    other.Close();

    ASSERT_EQ(RestoreRefusal(context, entry, Backup(2)), "");
    const std::string done = RestoreBackup(context, entry, Backup(2));
    EXPECT_EQ(done, "Database Restored from  " + Backup(2).string() +
                        "\r\nThe original database file has been stored as " +
                        KeptDatabaseFile(context, entry).string());
    EXPECT_EQ(Vouchers(), atBackup);
    EXPECT_EQ(BackupFileProblems(context, entry, KeptDatabaseFile(context, entry)), "");
    EXPECT_EQ(KeptDatabaseFile(context, entry).filename().string(), stem + ".BAK");
    EXPECT_NE(Log().find("  Database '" + Backup(2).string() + "' Restored at \r\n"), std::string::npos) << Log();

    // The kept database is the one replaced: restoring it brings the later vouchers back.
    ASSERT_EQ(RestoreRefusal(context, entry, KeptDatabaseFile(context, entry)), "");
    const auto kept = folder / "kept-copy";
    std::filesystem::copy_file(KeptDatabaseFile(context, entry), kept);
    RestoreBackup(context, entry, kept);
    EXPECT_EQ(Vouchers(), current);
}

TEST_P(BackupRunTest, RunReportsFailuresAndUnregisteredItems) {
    const DatabaseEntry stray{"Beta Mills(2007-2008)", "CF0099", company};
    BackupOutcome outcome = RunBackup(context, {stray, entry}, BackupTarget::Local);
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.message,
              "Backup On Local Machine Complete\n\nNot backed up, no backup folder is set (Set Target):\n"
              "Beta Mills(2007-2008)");
    EXPECT_EQ(outcome.written.size(), 1u);

    // Nothing written is never told as a backup complete.
    outcome = RunBackup(context, {stray}, BackupTarget::Local);
    EXPECT_EQ(outcome.message, "No backup was made, no backup folder is set (Set Target):\nBeta Mills(2007-2008)");
    EXPECT_TRUE(outcome.written.empty());

    // No network folder: the run ends there, nothing written or counted.
    outcome = RunBackup(context, {entry}, BackupTarget::Network);
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.message, "Backup Directory on Network Folder Not Found");
    EXPECT_EQ(reg->RowOf(entry)->lastNetworkFileNumber, 0);

    // A folder without its trailing "/" is joined as a path; characters that
    // mean something in a URI or a shell stay part of the name.
    const auto net = folder / "it's 100% #1?";
    std::filesystem::create_directory(net);
    ASSERT_EQ(reg->SaveTarget(entry, backups.string(), net.string()), BackupRegister::TargetResult::Saved);
    outcome = RunBackup(context, {entry}, BackupTarget::Network);
    ASSERT_TRUE(outcome.completed) << outcome.message;
    EXPECT_EQ(outcome.message, "Backup on Network Drive Complete");
    EXPECT_EQ(BackupFileProblems(context, entry, net / (stem + ".001")), "");

    EXPECT_NE(Log().find("  Database '"), std::string::npos);
    EXPECT_EQ(std::filesystem::status(folder / "QVBackupLog.txt").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(std::filesystem::status(Backup(1)).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    EXPECT_TRUE(RunBackup(context, {}, BackupTarget::Local).message.empty());
}

TEST_P(BackupRunTest, CompactSourceCompactsAFileDatabaseOnceItsBackupIsRecorded) {
    context.settings.compactSource = true;
    BackupOutcome outcome = RunBackup(context, {entry, reg->SystemEntry()}, BackupTarget::Local);
    ASSERT_TRUE(outcome.completed) << outcome.message;
    EXPECT_EQ(StoredNumber(), 1);
    if (GetParam() == DbKind::File) {
        EXPECT_TRUE(std::filesystem::exists(CompactBackupFile(AddressOf(company).file)));
    }
    // The system database too: the program's own connection is let go for it and taken again.
    EXPECT_TRUE(std::filesystem::exists(CompactBackupFile(systemPath)));
    ASSERT_TRUE(system->IsOpen());
    EXPECT_EQ(reg->RowOf(reg->SystemEntry())->lastFileNumber, 1);
}

TEST_P(BackupRunTest, SystemDatabaseBackupMustCarryTheCurrentPassword) {
    const DatabaseEntry systemEntry = reg->SystemEntry();
    BackupOutcome outcome = RunBackup(context, {systemEntry}, BackupTarget::Local);
    ASSERT_TRUE(outcome.completed) << outcome.message;
    const auto file = folder / "vossys.001";
    ASSERT_EQ(outcome.written, std::vector<std::filesystem::path>{file});

    context.systemPassword = "changed-since";
    EXPECT_EQ(RestoreRefusal(context, systemEntry, file),
              "The backup file '" + file.string() + "' is damaged and cannot be restored.\nNot a valid password.\n" +
                  kDamagedBackupAdvice);
    context.systemPassword = schema::DefaultSystemDatabasePassword();

    // The program's own connection is let go for the restore and taken again.
    Sys("INSERT INTO \"MstComp\" (\"CompanyId\", \"CompanyName\", \"Status\") VALUES ('C2', 'Later', 'A')");
    ASSERT_EQ(RestoreRefusal(context, systemEntry, file), "");
    RestoreBackup(context, systemEntry, file);
    ASSERT_TRUE(system->IsOpen());
    EXPECT_EQ(system->Scalar("SELECT COUNT(*) FROM \"MstComp\"").AsInt(), 1);
    EXPECT_EQ(BackupFileProblems(context, systemEntry, folder / "vossys.BAK"), "");
}

// A system database's backup holds the backup numbers of its day. Restored,
// the register keeps the live ones, so no database's next backup overwrites
// its newest files; and the next system backup leaves the file just
// restored from, though cyclic numbering would come round to it.
TEST_P(BackupRunTest, ARestoreOfTheSystemDatabaseKeepsTheBackupNumbersAndTheFileItCameFrom) {
    context.settings.cyclic = true;
    context.settings.maxFiles = 3;
    const DatabaseEntry systemEntry = reg->SystemEntry();
    for (int run = 0; run < 3; ++run) {
        const BackupOutcome outcome = RunBackup(context, {entry, systemEntry}, BackupTarget::Local);
        ASSERT_TRUE(outcome.completed) << outcome.message;
    }
    ASSERT_EQ(StoredNumber(), 3);
    ASSERT_EQ(reg->RowOf(systemEntry)->lastFileNumber, 3);
    const auto first = folder / "vossys.001";
    const std::string restoredFrom = Bytes(first);
    ASSERT_EQ(RestoreRefusal(context, systemEntry, first), "");
    RestoreBackup(context, systemEntry, first);
    ASSERT_TRUE(system->IsOpen());
    // The company's next backup is its oldest file's number, as before.
    EXPECT_EQ(StoredNumber(), 3);
    const BackupOutcome next = RunBackup(context, {entry, systemEntry}, BackupTarget::Local);
    ASSERT_TRUE(next.completed) << next.message;
    ASSERT_EQ(next.written.size(), 2u);
    EXPECT_EQ(next.written[0].filename(), BackupStem(AddressOf(company)) + ".001");
    EXPECT_EQ(next.written[1], folder / "vossys.002");
    EXPECT_EQ(Bytes(first), restoredFrom);
}

// A company file carries its company-year in its parameter row: a backup of
// another company, or of this company's other year, is refused before the
// question and again at the restore, and nothing is overwritten or kept.
// A server archive carries its mark instead (ServerRestoreTest).
using FileRestoreTest = BackupTest;

TEST_P(FileRestoreTest, AFileBackupOfAnotherCompanyOrYearIsRefusedAndTheDatabaseKept) {
    const auto name = [](const char* company, const char* from, const char* to) {
        return "UPDATE \"Par\" SET \"name\" = '" + std::string(company) + "', \"financialyearfrom\" = '" + from +
               "', \"financialyearto\" = '" + to + "'";
    };
    OnCompany(name("Alpha Traders", "2007-04-01", "2008-03-31"));
    ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
    const struct {
        const char* what;
        std::string par;
        const char* said;
    } cases[] = {
        {"another company", name("Beta Mills", "2007-04-01", "2008-03-31"), "It holds the books of 'Beta Mills'."},
        {"another year", name("Alpha Traders", "2008-04-01", "2009-03-31"), "It holds another financial year."},
        {"no company", "DELETE FROM \"Par\"", "It holds no company."},
    };
    long number = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto other = folder / (std::string("other-") + std::to_string(number) + ".db");
        CreateFileTestDatabase(other.string(), DbContent::Company);
        {
            Connection db("Provider=Veltrano.File;Data Source=" + other.string());
            db.Open();
            db.Execute(c.par);
            db.Close();
        }
        const auto file = Backup(number++);
        CopyFileDatabase(other, file, false);
        ASSERT_EQ(BackupFileProblems(context, entry, file), "") << "a sound file";
        const std::string refusal = "The file '" + file.string() +
                                    "' is not a backup of Alpha Traders(2007-2008) and cannot be restored.\n" + c.said;
        EXPECT_EQ(RestoreRefusal(context, entry, file), refusal);
        const std::string live = test::StoredPages(AddressOf(company).file);
        try {
            RestoreBackup(context, entry, file);
            ADD_FAILURE() << "restored";
        } catch (const Error& e) {
            EXPECT_EQ(e.Description(), refusal);
        }
        EXPECT_EQ(test::StoredPages(AddressOf(company).file), live);
        EXPECT_FALSE(std::filesystem::exists(KeptDatabaseFile(context, entry)));
    }
    // The company-year's own backup, its name in other case, is taken.
    OnCompany("UPDATE \"Par\" SET \"name\" = 'ALPHA TRADERS'");
    ASSERT_EQ(RestoreRefusal(context, entry, Backup(1)), "");
    RestoreBackup(context, entry, Backup(1));
}

// A file that passes for a sound company backup by its tables alone is put in
// a company's place only when it carries the version of this program's books
// and defines nothing the company's own file does not.
TEST_P(FileRestoreTest, AFileThatIsNoCompanyDatabaseOfThisProgramIsRefusedAndTheDatabaseKept) {
    ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
    const std::string newer = std::to_string(schema::CompanySchemaVersion() + 1);
    const struct {
        const char* what;
        std::string sql;
        std::string said;
    } cases[] = {
        {"no version table", "DROP TABLE \"SchemaVersion\"", "' is not a company database of this program and cannot be restored."},
        {"no version row", "DELETE FROM \"SchemaVersion\"", "' is not a company database of this program and cannot be restored."},
        {"a newer program's", "UPDATE \"SchemaVersion\" SET \"Version\" = " + newer,
         "' holds books of a newer version of this program and cannot be restored with this one."},
        {"a trigger of its own",
         "CREATE TRIGGER vt_on_row AFTER INSERT ON \"JournalDetail\" BEGIN"
         " UPDATE \"JournalDetail\" SET \"Amount\" = 0 WHERE rowid = NEW.rowid; END",
         "' holds more than the tables of Alpha Traders(2007-2008) (a trigger, a view or a table of its own) and"
         " cannot be restored."},
        {"a table of its own", "CREATE TABLE vt_extra (x INTEGER)",
         "' holds more than the tables of Alpha Traders(2007-2008) (a trigger, a view or a table of its own) and"
         " cannot be restored."},
    };
    long number = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto other = folder / (std::string("other-") + std::to_string(number) + ".db");
        std::filesystem::copy_file(AddressOf(company).file, other);
        {
            Connection db("Provider=Veltrano.File;Data Source=" + other.string());
            db.Open();
            db.Execute(c.sql);
            db.Close();
        }
        const auto file = Backup(number++);
        CopyFileDatabase(other, file, false);
        ASSERT_EQ(BackupFileProblems(context, entry, file), "") << "a sound file";
        const std::string refusal = "The file '" + file.string() + c.said;
        EXPECT_EQ(RestoreRefusal(context, entry, file), refusal);
        const std::string live = test::StoredPages(AddressOf(company).file);
        try {
            RestoreBackup(context, entry, file);
            ADD_FAILURE() << "restored";
        } catch (const Error& e) {
            EXPECT_EQ(e.Description(), refusal);
        }
        EXPECT_EQ(test::StoredPages(AddressOf(company).file), live);
        EXPECT_FALSE(std::filesystem::exists(KeptDatabaseFile(context, entry)));
    }
    ASSERT_EQ(RestoreRefusal(context, entry, Backup(1)), "");
    RestoreBackup(context, entry, Backup(1));
}

// A company file whose page its disk spoilt (its time kept, so that opening
// it finds no reason to read it whole) is read whole before it is copied,
// both by the page copy and by the compacted one: the run refuses it in the
// damaged-file text, and the good backup it would have replaced, the number
// and the log stay as they were.
TEST_P(FileRestoreTest, ADamagedCompanyFileIsNotBackedUpOverAGoodBackup) {
    OnCompany("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
              " INSERT INTO \"JournalDetail\" (\"VoucherNo\", \"Year\", \"EntryNo\", \"Amount\", \"Crdr\")"
              " SELECT 'JV' || i, 2007, 1, i, 1 FROM n");
    context.settings.cyclic = true;
    context.settings.maxFiles = 1;
    ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
    const std::string good = Bytes(Backup(1));
    const std::string logBefore = Log();
    const auto filesBefore = FilesIn(backups);
    const std::filesystem::path file = AddressOf(company).file;
    SpoilPage(file, LeafPageOf(file, "JournalDetail"), Spoiler::Disk);

    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compacted copy" : "page copy");
        context.settings.compactBackup = compact;
        const BackupOutcome outcome = RunBackup(context, {entry}, BackupTarget::Local);
        EXPECT_FALSE(outcome.completed);
        EXPECT_EQ(outcome.icon, Icon::Critical);
        EXPECT_EQ(outcome.message, FileDamagedText(file.string()));
        EXPECT_EQ(Bytes(Backup(1)), good);
        EXPECT_EQ(StoredNumber(), 1);
        EXPECT_EQ(Log(), logBefore);
        EXPECT_EQ(FilesIn(backups), filesBefore) << "no work file is left";
    }
}

// A restore ends with every page of the file now in place read where it
// lies: the copy put there carries no mark of a clean close, so the restore's
// last opening of it reads it whole, and its close marks it, so the clerk's
// next opening is quick.
TEST_P(FileRestoreTest, ARestoreEndsWithTheWholeFileCheckedInItsPlace) {
    OnCompany("UPDATE \"Par\" SET \"name\" = 'Alpha Traders'");
    ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
    const std::uint64_t before = WholeFileChecksRun();
    RestoreBackup(context, entry, Backup(1));
    // The backup read whole as it is copied, and the restored file in place.
    EXPECT_GE(WholeFileChecksRun() - before, 2u);
    const std::uint64_t restored = WholeFileChecksRun();
    OnCompany("SELECT 1");
    EXPECT_EQ(WholeFileChecksRun(), restored) << "the restored file was marked closed cleanly";
}

// A file another program holds is refused naming that program and its
// process, so the person knows which one to close.
TEST_P(FileRestoreTest, ARestoreOverAFileAnotherProgramHoldsNamesThatProgram) {
    ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
    const std::string file = AddressOf(company).file;
    std::string ownName;
    std::getline(std::ifstream("/proc/self/comm"), ownName);
    {
        HeldByAnotherProcess holder(file);
        ASSERT_GT(holder.Pid(), 0);
        EXPECT_EQ(RestoreRefusal(context, entry, Backup(1)),
                  "The file '" + file + "' is in use by the program " + ownName + " (process " +
                      std::to_string(holder.Pid()) + "). Close it there and try again.");
        EXPECT_THROW(RestoreBackup(context, entry, Backup(1)), Error);
    }
    EXPECT_EQ(RestoreRefusal(context, entry, Backup(1)), "");
}

BACKUP_ON_BOTH_ENGINES(BackupRunTest);
INSTANTIATE_TEST_SUITE_P(File, FileRestoreTest, testing::Values(DbKind::File), BackupKindName);

// The server restore: the archive must be this company's, and the database is
// the restore's alone while it runs.
class ServerRestoreTest : public BackupTest {
protected:
    void TearDown() override {
        if (!otherName_.empty()) SharedPgCluster().DropDatabase(otherName_);
        BackupTest::TearDown();
    }

    // A second company-year on its own server database, backed up into its own folder.
    std::filesystem::path OtherCompanysBackup() {
        otherName_ = SharedPgCluster().UniqueName("backup");
        const std::string other = SharedPgCluster().CreateDatabase(otherName_, DbContent::Company);
        Sys("INSERT INTO \"MstComp\" (\"CompanyId\", \"CompanyName\", \"Status\") VALUES ('C2', 'Beta Mills', 'A')");
        Sys("INSERT INTO \"Comp2FY\" (\"Comp2FYId\", \"CompanyId\", \"FYId\", \"ConnectionString\", \"Status\","
            " \"DBType\") VALUES ('CF0002', 'C2', 'F1', ?, 'A', 'SQL')",
            {other});
        const DatabaseEntry otherEntry{"Beta Mills(2007-2008)", "CF0002", other};
        const auto otherFolder = folder / "other";
        std::filesystem::create_directory(otherFolder);
        reg->SaveTarget(otherEntry, otherFolder.string(), "");
        const BackupOutcome outcome = RunBackup(context, {otherEntry}, BackupTarget::Local);
        EXPECT_TRUE(outcome.completed) << outcome.message;
        return outcome.written.at(0);
    }

    long ConnectionLimit() {
        Connection db(company);
        db.Open();
        const long limit =
            static_cast<long>(db.Scalar("SELECT datconnlimit FROM pg_database WHERE datname = current_database()").AsInt());
        db.Close();
        return limit;
    }

    // The company database as a clerk reaches it: a role that is no superuser.
    std::string ClerkConnection() {
        Connection admin(SharedPgCluster().ConnectionString());
        admin.Open();
        try {
            admin.ExecuteScript(
                "DO $$BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'veltrano_clerk') THEN"
                " CREATE ROLE veltrano_clerk LOGIN; END IF; END$$");
        } catch (const Error&) {
            // made at this moment by another test program of the cluster
        }
        admin.Close();
        const std::string user = ";User ID=";
        return company.substr(0, company.find(user)) + user + "veltrano_clerk";
    }

private:
    std::string otherName_;
};

// The restore's reading of the archive's rows, which it then writes in its
// own session while the database is its alone.
bool ReadsTheRows(const ToolCall& call) {
    const auto& a = call.arguments;
    return std::find(a.begin(), a.end(), "--data-only") != a.end() &&
           std::none_of(a.begin(), a.end(), [](const std::string& x) { return x.rfind("--table=", 0) == 0; });
}

TEST_P(ServerRestoreTest, AnArchiveThatIsNotThisCompanysBackupIsRefusedAndTheDatabaseKept) {
    {
        Connection db(company);
        db.Open();
        AddVouchers(db, 1, 3);
        db.Close();
    }
    // A dump our backup did not make, and one taken while the database
    // carried another company-year's mark, both under this company's name.
    const auto unmarked = Backup(2);
    DumpServerDatabase(context.tools, AddressOf(company), unmarked);
    {
        Connection db(company);
        db.Open();
        MarkServerDatabase(db, "Veltrano backup of company-year CF0002");
        db.Close();
    }
    const auto otherMark = Backup(3);
    DumpServerDatabase(context.tools, AddressOf(company), otherMark);
    const auto otherCompany = Backup(4);
    std::filesystem::copy_file(OtherCompanysBackup(), otherCompany);
    ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
    const std::string atBackup = Vouchers();
    {
        Connection db(company);
        db.Open();
        AddVouchers(db, 4, 5);
        db.Close();
    }
    const std::string current = Vouchers();

    for (const auto& file : {otherCompany, unmarked, otherMark}) {
        SCOPED_TRACE(file.filename().string());
        ASSERT_EQ(BackupFileProblems(context, entry, file), "") << "a sound archive";
        const std::string refusal = "The file '" + file.string() + "' is not a backup of Alpha Traders(2007-2008)"
                                    " and cannot be restored.";
        EXPECT_EQ(RestoreRefusal(context, entry, file).rfind(refusal, 0), 0u) << RestoreRefusal(context, entry, file);
        try {
            RestoreBackup(context, entry, file);
            ADD_FAILURE() << "restored";
        } catch (const Error& e) {
            EXPECT_EQ(e.Description().rfind(refusal, 0), 0u) << e.Description();
        }
        EXPECT_EQ(Vouchers(), current);
        EXPECT_FALSE(std::filesystem::exists(KeptDatabaseFile(context, entry)));
        EXPECT_EQ(ConnectionLimit(), -1);
    }
    EXPECT_NE(RestoreRefusal(context, entry, otherCompany).find("It is a copy of the database '"), std::string::npos);

    ASSERT_EQ(RestoreRefusal(context, entry, Backup(1)), "");
    RestoreBackup(context, entry, Backup(1));
    EXPECT_EQ(Vouchers(), atBackup);
}

TEST_P(ServerRestoreTest, WhileRestoringNoOtherSessionGetsInAndAfterwardsAllMay) {
    const std::string clerk = ClerkConnection();
    ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
    const std::string atBackup = Vouchers();
    {
        Connection db(company);
        db.Open();
        AddVouchers(db, 1, 2);
        db.Close();
    }
    ASSERT_NE(Vouchers(), atBackup);

    // A clerk who came in after the question was answered.
    Connection early(clerk);
    early.Open();
    const std::int64_t earlySession = early.Scalar("SELECT pg_backend_pid()").AsInt();
    bool restoring = false;
    long limitWhileRestoring = 0;
    bool newcomerRefused = false;
    context.tools.run = [&](const ToolCall& call) {
        if (ReadsTheRows(call)) {
            restoring = true;
            limitWhileRestoring = ConnectionLimit();
            // The tool's own connection, held by a stand-in: a clerk after it is refused.
            Connection tool(company);
            tool.Open();
            Connection newcomer(clerk);
            try {
                newcomer.Open();
            } catch (const Error&) {
                newcomerRefused = true;
            }
            tool.Close();
        }
        return RunProgram(call);
    };
    RestoreBackup(context, entry, Backup(1));
    ASSERT_TRUE(restoring);
    EXPECT_EQ(limitWhileRestoring, 2);
    EXPECT_TRUE(newcomerRefused);
    EXPECT_EQ(Vouchers(), atBackup);
    // Ended by the restore, the clerk's session is opened again by his next
    // statement, on the restored database.
    EXPECT_NE(early.Scalar("SELECT pg_backend_pid()").AsInt(), earlySession) << "the clerk's session was not ended";
    EXPECT_EQ(ConnectionLimit(), -1);
    {
        Connection later(clerk);
        EXPECT_NO_THROW(later.Open());
    }

    // A restore that fails lets everyone in again too, the database as it was.
    context.tools.run = [](const ToolCall& call) {
        if (ReadsTheRows(call)) return ToolResult{true, 1, "pg_restore: error: could not read input file"};
        return RunProgram(call);
    };
    EXPECT_THROW(RestoreBackup(context, entry, KeptDatabaseFile(context, entry)), Error);
    EXPECT_EQ(Vouchers(), atBackup);
    EXPECT_EQ(ConnectionLimit(), -1);
}

// A restore killed while its database admitted only itself and the tool
// leaves that limit on the server and its record in the private folder, as
// the stand-in tool finds them; the next start of the backup program puts the
// limit back, and a restore before that takes the limit from the record.
// A database is in use while another program is connected to it, and only
// then: the server's own helpers working on that program's query are not
// counted as programs of their own, in the check before the question as in
// the wait for exclusive use, which both count these sessions.
TEST_P(ServerRestoreTest, InUseCountsOtherProgramsNotTheServersOwnHelpers) {
    Connection own(company);
    own.Open();
    EXPECT_EQ(OtherClientSessions(own), 0);
    std::atomic<bool> querying{false};
    std::string failure;
    std::thread busy([&] {
        try {
            Connection other(company);
            other.Open();
            // One query handed to a helper of the server for as long as it sleeps.
            other.ExecuteScript("SET force_parallel_mode = on; SET parallel_setup_cost = 0; SET parallel_tuple_cost = 0");
            querying = true;
            other.Scalar("SELECT pg_sleep(2)");
            other.Close();
        } catch (const Error& e) {
            failure = e.Description();
        }
        querying = true;
    });
    long helpers = 0;
    for (int wait = 0; wait < 150 && helpers == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (querying)
            helpers = own.Scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database()"
                                 " AND backend_type = 'parallel worker'")
                          .AsInt();
    }
    const long whileHelped = OtherClientSessions(own);
    busy.join();
    ASSERT_EQ(failure, "");
    EXPECT_GT(helpers, 0) << "the server handed the query to no helper";
    EXPECT_EQ(whileHelped, 1);
    EXPECT_EQ(OtherClientSessions(own), 0);
    own.Close();
}

TEST_P(ServerRestoreTest, TheNextStartPutsBackTheLimitOfARestoreCutShort) {
    const auto setLimit = [this](long limit) {
        Connection db(company);
        db.Open();
        db.ExecuteScript("DO $$BEGIN EXECUTE format('ALTER DATABASE %I CONNECTION LIMIT " + std::to_string(limit) +
                         "', current_database()); END$$");
        db.Close();
    };
    const auto records = [this] {
        std::vector<std::filesystem::path> found;
        for (const auto& item : std::filesystem::directory_iterator(folder))
            if (item.path().filename().string().rfind("restore-limit-", 0) == 0) found.push_back(item.path());
        return found;
    };
    setLimit(7);
    ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);

    // What a kill during the restore would leave: taken as the archive's rows are read.
    long limitAtKill = 0;
    std::vector<std::pair<std::filesystem::path, std::string>> recordsAtKill;
    context.tools.run = [&](const ToolCall& call) {
        if (ReadsTheRows(call)) {
            limitAtKill = ConnectionLimit();
            for (const auto& record : records()) recordsAtKill.emplace_back(record, Bytes(record));
        }
        return RunProgram(call);
    };
    RestoreBackup(context, entry, Backup(1));
    EXPECT_EQ(limitAtKill, 2);
    ASSERT_EQ(recordsAtKill.size(), 1u);
    EXPECT_TRUE(records().empty()) << "a restore that ended keeps no record";
    EXPECT_EQ(ConnectionLimit(), 7);

    const auto killed = [&] {
        setLimit(2);
        std::ofstream(recordsAtKill[0].first, std::ios::binary) << recordsAtKill[0].second;
        std::filesystem::permissions(recordsAtKill[0].first, std::filesystem::perms::owner_read |
                                                                 std::filesystem::perms::owner_write);
    };
    killed();
    EXPECT_EQ(RepairCutShortRestores(context), 1);
    EXPECT_EQ(ConnectionLimit(), 7);
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(RepairCutShortRestores(context), 0) << "nothing is put back twice";

    // Killed again, and restored again before any start: the limit the
    // record holds comes back, not the lowered one the database shows.
    killed();
    context.tools.run = RunProgram;
    RestoreBackup(context, entry, Backup(1));
    EXPECT_EQ(ConnectionLimit(), 7);
    EXPECT_TRUE(records().empty());
    setLimit(-1);
}

INSTANTIATE_TEST_SUITE_P(Server, ServerRestoreTest, testing::Values(DbKind::Server), BackupKindName);

}  // namespace
}  // namespace veltrano::test
