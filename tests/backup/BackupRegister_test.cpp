/*
 * Tests the register that holds a backup target, the last file numbers and the shared options for
 * each database, kept in tables of the system database. The tests reach it through the fixture's
 * register object and compare its answers with rows they insert, change or count by SQL. Most run
 * on both engines, and expectations split on the test parameter where a file database is known by
 * its path and a server one by its connection string.
 */
#include "backup/BackupRegister.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "tests/backup/BackupFixture.h"

namespace veltrano::test {
namespace {

// The register lives in the system database: a desk's file, or the database
// the desks of a server installation share (the company on the same engine).
class BackupRegisterTest : public BackupTest {
protected:
    DbKind SystemKind() const override { return GetParam(); }

    // The system database as another desk names it: its file moved, or its
    // server under another spelling.
    std::string SystemElsewhere() const {
        if (GetParam() == DbKind::File) return "Provider=Veltrano.File;Data Source=" + (folder / "it's-moved.db").string();
        const DatabaseAddress a = AddressOf(systemDatabase);
        // The added slash makes the connection string differ as text while it still has to mean
        // the same server, as it does when the host is a socket folder.
        return "Provider=PostgreSQL;Host=" + a.host + "/;Port=" + a.port + ";Database=" + a.database +
               ";User ID=" + a.user;
    }
    // What the register keeps for the system database opened as `cs`.
    static std::string NameOf(const std::string& cs) {
        // A file is registered by its path alone, but a server database by the whole string, so a
        // mere change of spelling changes the registered name.
        const DatabaseAddress a = AddressOf(cs);
        return a.kind == DbKind::File ? a.file : cs;
    }
};

// A system row is one without a company-year, stored either as null or as an empty string.
// Counting both forms shows a duplicate even when the two rows differ in form.
long SystemRows(Connection& db) {
    return static_cast<long>(
        db.Scalar("SELECT COUNT(*) FROM \"BackupFiles\" WHERE \"Comp2FYId\" IS NULL OR \"Comp2FYId\" = ''").AsInt());
}

TEST_P(BackupRegisterTest, SystemRowFollowsTheOpenedPathAndOptionsAreWrittenOnce) {
    auto row = reg->RowOf(reg->SystemEntry());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->fileName, NameOf(systemDatabase));
    // A file's own folder; the data folder's Backup for the server's.
    EXPECT_EQ(row->backupDir, GetParam() == DbKind::File ? folder.string() : (folder / "Backup").string());
    // The list names a server's system database by its name and server, not by a path.
    const DatabaseAddress address = AddressOf(systemDatabase);
    EXPECT_EQ(reg->SystemEntry().label, GetParam() == DbKind::File
                                            ? systemPath.string()
                                            : address.database + " on " + address.host + ":" + address.port);
    const BackupSettings initial = reg->ReadSettings();
    EXPECT_TRUE(initial.cyclic);
    EXPECT_EQ(initial.maxFiles, 7);
    EXPECT_FALSE(initial.compactSource);
    EXPECT_TRUE(initial.compactBackup);

    // Each of the four values is the opposite of, or differs from, the initial options, so a
    // second writing of the defaults would show in the checks below.
    BackupSettings changed{false, 12, true, false};
    reg->SaveSettings(changed);
    // The same database opened under another name (moved, or a name that is
    // not the usual one): still one system row, now under that name.
    BackupRegister moved(*system, SystemElsewhere(), folder);
    // Called twice because the second call must find the renamed row and not add another.
    moved.EnsureSystemRow();
    moved.EnsureSystemRow();
    EXPECT_EQ(SystemRows(*system), 1);
    EXPECT_EQ(moved.RowOf(moved.SystemEntry())->fileName, NameOf(SystemElsewhere()));
    const BackupSettings kept = moved.ReadSettings();
    EXPECT_FALSE(kept.cyclic);
    EXPECT_EQ(kept.maxFiles, 12);
    EXPECT_TRUE(kept.compactSource);

    // A register that lost its system row starts again from the initial
    // options, every row marked for the next settings save to judge.
    Sys("DELETE FROM \"BackupFiles\" WHERE \"Comp2FYId\" IS NULL OR \"Comp2FYId\" = ''");
    // Putting the row back also resets the options: the 12 saved above gives way to 7.
    moved.EnsureSystemRow();
    EXPECT_EQ(SystemRows(*system), 1);
    const BackupSettings fresh = moved.ReadSettings();
    EXPECT_TRUE(fresh.cyclic);
    EXPECT_EQ(fresh.maxFiles, 7);
    EXPECT_FALSE(fresh.compactSource);
    EXPECT_TRUE(fresh.compactBackup);
    // This counts rows whose mark is off, so zero is the expected answer.
    EXPECT_EQ(system->Scalar("SELECT COUNT(*) FROM \"BackupFiles\" WHERE \"ForDelete\" = ?", {false}).AsInt(), 0);
}

TEST_P(BackupRegisterTest, SetTargetKeepsNumbersAndRefusesAnEmptyLocalFolder) {
    // The false selects the local number, read back below as lastFileNumber; saving a target must
    // not reset it.
    reg->StoreNumber(*reg->RowOf(entry), false, 5);
    const std::filesystem::path share = folder / "share", obrien = folder / "o'brien";
    for (const auto& made : {share, obrien}) std::filesystem::create_directory(made);
    // Blanks count as an empty folder. The refusal concerns the local folder only: the old one
    // stays, yet the network folder passed in the same call is stored.
    EXPECT_EQ(reg->SaveTarget(entry, "  ", share.string()), BackupRegister::TargetResult::LocalFolderRequired);
    auto row = reg->RowOf(entry);
    EXPECT_EQ(row->backupDir, backups.string());
    EXPECT_EQ(row->networkBackupDir, share.string() + "/") << "a saved row's folder keeps its closing separator";
    EXPECT_EQ(row->lastFileNumber, 5);

    // The empty network folder replaces the share saved a moment ago, and the apostrophe in the
    // local one must survive being stored.
    EXPECT_EQ(reg->SaveTarget(entry, obrien.string(), ""), BackupRegister::TargetResult::Saved);
    row = reg->RowOf(entry);
    EXPECT_EQ(row->backupDir, obrien.string() + "/");
    EXPECT_EQ(row->networkBackupDir, "") << "an empty network folder stays empty";
    EXPECT_EQ(row->lastFileNumber, 5);
}

TEST_P(BackupRegisterTest, SettingsSavePrunesTheRegisterInOneGo) {
    // Three kinds of row have to go: one for a company-year that does not exist, a second one for
    // CF0001, and a second system row with an empty id.
    Sys("INSERT INTO \"BackupFiles\" (\"FileName\", \"BackupDir\", \"Comp2FYId\") VALUES ('/gone.db', '/b', 'CF0404')");
    Sys("INSERT INTO \"BackupFiles\" (\"FileName\", \"BackupDir\", \"Comp2FYId\") VALUES ('~second', '/b', 'CF0001')");
    Sys("INSERT INTO \"BackupFiles\" (\"FileName\", \"BackupDir\", \"Comp2FYId\") VALUES ('~stray', '/b', '')");
    reg->SaveSettings(BackupSettings{});
    Recordset rs = system->OpenRecordset("SELECT \"FileName\" FROM \"BackupFiles\" ORDER BY \"FileName\"", {},
                                         RecordsetType::Snapshot);
    std::vector<std::string> names;
    for (; !rs.Eof(); rs.MoveNext()) names.push_back(rs["FileName"].AsText());
    std::vector<std::string> expected{NameOf(systemDatabase), reg->RegisterName(entry)};
    // Which name sorts first depends on the engine and the folder, so the expected pair is put in
    // order like the query's result.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST_P(BackupRegisterTest, ListsOfferBothKindsAndOnlyActiveOnesForRestore) {
    // The company is inactive while its company-year below is active, so CF0002 can be left out
    // only because of the company's status.
    Sys("INSERT INTO \"MstComp\" (\"CompanyId\", \"CompanyName\", \"Status\") VALUES ('C2', 'Closed Co', 'I')");
    Sys("INSERT INTO \"Comp2FY\" (\"Comp2FYId\", \"CompanyId\", \"FYId\", \"ConnectionString\", \"Status\","
        " \"DBType\") VALUES ('CF0002', 'C2', 'F1', 'Provider=PostgreSQL;Host=/tmp;Database=closed', 'A', 'SQL')");
    Sys("INSERT INTO \"MstComp\" (\"CompanyId\", \"CompanyName\", \"Status\") VALUES ('C3', 'Server Co', 'A')");
    Sys("INSERT INTO \"Comp2FY\" (\"Comp2FYId\", \"CompanyId\", \"FYId\", \"ConnectionString\", \"Status\","
        " \"DBType\") VALUES ('CF0003', 'C3', 'F1', 'Provider=PostgreSQL;Host=/tmp;Database=srv0708', 'A', 'SQL')");
    std::vector<std::string> active;
    for (const auto& e : reg->ActiveCompanyYears()) active.push_back(e.comp2FYId);
    EXPECT_EQ(active, (std::vector<std::string>{"CF0001", "CF0003"}));

    const DatabaseEntry server{"Server Co(2007-2008)", "CF0003", "Provider=PostgreSQL;Host=/tmp;Database=srv0708"};
    // A server database has no folder of its own to offer, so the data folder's Backup is
    // proposed.
    EXPECT_EQ(reg->DefaultLocalFolder(server), (folder / "Backup").string());
    std::vector<std::string> registered;
    for (const auto& e : reg->RegisteredDatabases()) registered.push_back(e.comp2FYId);
    EXPECT_EQ(registered, (std::vector<std::string>{"", "CF0001", "CF0003"})) << "listed before it has a target";
    EXPECT_FALSE(reg->RowOf(server).has_value());
    reg->SaveTarget(server, reg->DefaultLocalFolder(server), "");
    // Saving the target adds the register row, but the list stays at three: the company-year is
    // not listed a second time.
    EXPECT_EQ(reg->RegisteredDatabases().size(), 3u);
    EXPECT_TRUE(reg->RowOf(server).has_value());
}

// GoogleTest pairs tests with parameters when the program starts, so the TEST_P further down runs
// on both engines too.
BACKUP_ON_BOTH_ENGINES(BackupRegisterTest);

TEST(MaxFilesText, OnlyAWholeNumberFromOneUpIsAccepted) {
    // Surrounding blanks and leading zeros are accepted, so 007 gives 7, but 000 is still zero and
    // refused. The twenty nines do not fit a long and must give no value, not a clipped one.
    const std::pair<const char*, std::optional<long>> cases[] = {
        {"7", 7},  {" 12 ", 12}, {"1", 1},          {"999", 999},      {"007", 7},
        {"", {}},  {"   ", {}},  {"0", {}},         {"000", {}},       {"abc", {}},
        {"12a", {}}, {"a12", {}}, {"-1", {}},       {"1.5", {}},       {"99999999999999999999", {}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(std::string("'") + text + "'");
        EXPECT_EQ(MaxFilesOf(text), expected);
    }
}

TEST_P(BackupRegisterTest, ABadMaximumFilesIsNeitherSavedNorReadAsZero) {
    // Starting from 12 and not the default 7 tells a kept value from one that fell back.
    ASSERT_EQ(reg->SaveSettings(BackupSettings{true, 12, false, true}), BackupRegister::SettingsResult::Saved);
    for (long refused : {0L, -3L}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(reg->SaveSettings(BackupSettings{false, refused, true, false}),
                  BackupRegister::SettingsResult::MaxFilesRefused);
        const BackupSettings kept = reg->ReadSettings();
        EXPECT_EQ(kept.maxFiles, 12);
        EXPECT_TRUE(kept.cyclic) << "nothing of a refused save is written";
    }
    // A value stored by an older program or by hand reads as the default.
    for (double stored : {0.0, -2.0, 2.5, 1e12}) {
        // 2.5 is not whole, and 1e12 is whole and positive but still too large to be taken, so
        // reading has an upper bound as well.
        SCOPED_TRACE(stored);
        // Written by SQL because SaveSettings would refuse such values before they reached the
        // table.
        Sys("UPDATE \"BackupOptions\" SET \"MaxFiles\" = ?", {stored});
        EXPECT_EQ(reg->ReadSettings().maxFiles, kDefaultMaxFiles);
    }
}

}  // namespace
}  // namespace veltrano::test
