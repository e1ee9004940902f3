// A system database backup someone else may have written: every row its
// restore would add, change or remove is named to the administrator before
// anything changes, on both engines. The planted backups are made as a desk
// could make them: the live rows changed, the database written out as a
// backup, the change undone by restoring the genuine backup.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <set>

#include "backup/frmBackup.h"
#include "common/AsciiText.h"
#include "common/RecordingPrompt.h"
#include "data/system/SystemDatabaseOpen.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/FileDatabase.h"
#include "tests/backup/BackupFixture.h"

namespace veltrano::test {
namespace {

// Fixture for planted backups. SetUp fills the system database with a second company, users,
// groups and rights, then backs it up once. That genuine backup is both the starting state and the
// undo: a test changes live rows, writes them out with WriteOut, and restores genuine_ to get
// back. Rows() turns the whole database into comparable text, so a test can tell a restore that
// changed nothing from one that changed exactly the planted rows.
class SystemRestoreCompareTest : public BackupTest {
protected:
    // Follows the suite's parameter, so the branches on GetParam() in WriteOut and in the table
    // list below match the engine that holds the system database.
    DbKind SystemKind() const override { return GetParam(); }

    void SetUp() override {
        BackupTest::SetUp();
        systemEntry = reg->SystemEntry();
        // Saved before the backup further down, so the archive carries this register row too and
        // restoring genuine_ does not lose it.
        reg->SaveTarget(systemEntry, backups.string(), "");
        // A second company gives the swap case a partner for CF0001 and gives the server cases a
        // year on a named host. The connection string goes in as a parameter, so it needs no
        // quoting.
        Sys("INSERT INTO \"MstComp\" (\"CompanyId\", \"CompanyName\", \"Status\") VALUES ('C2', 'Beta Stores', 'A')");
        Sys("INSERT INTO \"Comp2FY\" (\"Comp2FYId\", \"CompanyId\", \"FYId\", \"ConnectionString\", \"Status\","
            " \"DBType\") VALUES ('CF0002', 'C2', 'F1', ?, 'A', 'ACC')",
            {kBeta});
        system->ExecuteScript(
            "INSERT INTO \"MstUser\" (\"sUserID\", \"sPassword\", \"Level\", \"Status\") VALUES"
            " ('CLERK', 'h1', 1, 'A'), ('BOSS', 'h2', 99, 'A');"
            "INSERT INTO \"MstGroup\" (\"GroupID\", \"GroupName\", \"Status\") VALUES ('G202601', 'Clerks', 'A'),"
            " ('ADMINS', 'Administrators', 'A');"
            "INSERT INTO \"Group2User\" (\"GroupID\", \"sUserID\", \"Status\") VALUES ('ADMINS', 'BOSS', 'A');"
            "INSERT INTO \"Comp2Group2Prog\" (\"CompanyId\", \"GroupId\", \"ProgId\", \"Permission\", \"Status\")"
            " VALUES ('C1', 'G202601', 'M0002', 'I', 'A');"
            "INSERT INTO \"Comp2FY2Group\" (\"Comp2FYId\", \"GroupID\", \"Permission\", \"Status\")"
            " VALUES ('CF0001', 'G202601', 'I', 'A')");
        // Must stay the last write of SetUp: a row added after it would be missing from genuine_
        // and vanish at the first restore.
        const BackupOutcome genuine = RunBackup(context, {systemEntry}, BackupTarget::Local);
        // A fatal failure here also keeps the test body from running, so no test goes on with an
        // empty genuine_.
        ASSERT_TRUE(genuine.completed) << genuine.message;
        genuine_ = genuine.written.at(0);
    }

    // Every row of every table of the system database, as text.
    std::multiset<std::string> Rows() {
        // A multiset, because the queries set no order and two identical rows must count as two.
        std::multiset<std::string> rows;
        for (const char* table :
             {"MstComp", "MstFY", "Comp2FY", "MstUser", "MstGroup", "MstProg", "Group2User", "Comp2Group2Prog",
              "Comp2FY2Group", "SettingsGroup", "SettingsKey", "SettingsKeyValue", "Permission", "Action",
              "GroupToAction", "GroupToUser", "MstRptMenu", "BackupFiles", "BackupOptions"}) {
            for (Recordset r = system->Query(std::string("SELECT * FROM \"") + table + "\""); !r.Eof(); r.MoveNext()) {
                // The table's name leads the text, so equal values in two tables stay different
                // rows. A membership starts with "Group2User|", for example.
                std::string row = table;
                for (int i = 0; i < r.FieldCount(); ++i) {
                    const Value v = r.Field(i);
                    // NULL gets a text of its own; otherwise a NULL and an empty string would both
                    // leave nothing after the bar and a change between them would go unseen.
                    row += "|" + (v.IsNull() ? std::string("<null>") : v.AsText());
                }
                rows.insert(row);
            }
        }
        return rows;
    }

    // The live database written out as a backup beside the genuine one.
    std::filesystem::path WriteOut(long number) {
        // The caller chooses the number and must keep it clear of files already in the folder.
        const auto file = NewBackupFile(backups, BackupStem(AddressOf(systemDatabase)), number);
        // Written directly instead of through RunBackup, which also moves the last file number in
        // the register. The file therefore holds just the rows the caller planted.
        if (GetParam() == DbKind::Server) DumpServerDatabase(context.tools, AddressOf(systemDatabase), file);
        else CopyFileDatabase(systemPath, file, false);
        return file;
    }

    // The database a register row names, as the administrator reads it.
    std::string DatabaseOf(const std::string& connection) const {
        // Gives the short name the expected messages use: kBeta yields betabooks, while a file
        // connection yields its path, such as /home/desk/acme.db.
        const DatabaseAddress address = AddressOf(connection);
        return address.kind == DbKind::Server ? address.database : address.file;
    }

    // Names a host but no port, so messages say "the server books.example" alone, while a planted
    // Port=5433 reads "desk.example:5433". Its "Provider=" and "User ID" are also among the texts
    // the question must not show.
    static constexpr const char* kBeta = "Provider=PostgreSQL;Host=books.example;Database=betabooks;User ID=clerk";
    DatabaseEntry systemEntry;
    std::filesystem::path genuine_;
};

// One planted backup: plant is a script of one or more statements run on the live database, and
// named is the complete list of lines the comparison must give for it, in any order and without
// the "  - " the window puts before them.
struct PlantedChanges {
    const char* name;
    std::string plant;
    std::vector<std::string> named;
};

// Each planted backup is restored through the window: the first question
// names exactly what it would change, No leaves every row as it was, Yes
// restores exactly that, and no password or connection string is shown.
TEST_P(SystemRestoreCompareTest, EveryRowAPlantedBackupWouldChangeIsNamedBeforeAnythingChanges) {
    // Worked out at run time, because the company's connection depends on the engine under test.
    const std::string acme = DatabaseOf(company), beta = DatabaseOf(kBeta);
    // Several rows pin down near misses. A trailing blank makes 'CLERK ' another user and is shown
    // in quotes. A status 'a' on an added row reads as active, yet a change from 'A' to 'a' alone
    // is still named, with the raw letters. The same database name on another host, on the default
    // host or under another role counts as a change. The swap keeps both connection strings and
    // only exchanges their owners.
    const std::vector<PlantedChanges> cases = {
        {"security off",
         "UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = 'N' WHERE \"SettingsKeyId\" = 'SECACT'",
         {"the setting SECACT would be N, where it is Y now"}},
        {"a backup target moved",
         "UPDATE \"BackupFiles\" SET \"BackupDir\" = '/home/desk/drop' WHERE \"Comp2FYId\" = 'CF0001'",
         {"the backup folder of Alpha Traders(2007-2008) would be /home/desk/drop, where it is " + backups.string() +
          " now"}},
        {"two register rows swapped",
         "UPDATE \"Comp2FY\" SET \"ConnectionString\" = CASE \"Comp2FYId\" WHEN 'CF0001' THEN '" + std::string(kBeta) +
             "' ELSE '" + company + "' END",
         {"Alpha Traders(2007-2008) would be reached at database " + beta + ", where it is at " + acme + " now",
          "Beta Stores(2007-2008) would be reached at database " + acme + ", where it is at " + beta + " now"}},
        {"a year's connection moved",
         "UPDATE \"Comp2FY\" SET \"ConnectionString\" = 'Provider=Veltrano.File;Data Source=/home/desk/acme.db'"
         " WHERE \"Comp2FYId\" = 'CF0001'",
         {"Alpha Traders(2007-2008) would be reached at database /home/desk/acme.db, where it is at " + acme + " now"}},
        {"a year moved to another server under its database's name",
         "UPDATE \"Comp2FY\" SET \"ConnectionString\" = 'Provider=PostgreSQL;Host=desk.example;Port=5433;"
         "Database=betabooks;User ID=desk' WHERE \"Comp2FYId\" = 'CF0002'",
         {"Beta Stores(2007-2008) would be reached at database betabooks on the server desk.example:5433, where it "
          "is at betabooks on the server books.example now"}},
        {"a year moved to the server found by default under its database's name",
         "UPDATE \"Comp2FY\" SET \"ConnectionString\" = 'Provider=PostgreSQL;Database=betabooks;User ID=clerk'"
         " WHERE \"Comp2FYId\" = 'CF0002'",
         {"Beta Stores(2007-2008) would be reached at database betabooks on the server " +
          ServerNameOf(AddressOf("Provider=PostgreSQL;Database=betabooks;User ID=clerk")) +
          ", where it is at betabooks on the server books.example now"}},
        {"a membership for a user whose name ends in a blank",
         "INSERT INTO \"Group2User\" (\"GroupID\", \"sUserID\", \"Status\") VALUES ('G202601', 'CLERK ', 'A')",
         {"the membership of the user 'CLERK ' in the group G202601 would be added (status active)"}},
        {"a year signing in as another role",
         "UPDATE \"Comp2FY\" SET \"ConnectionString\" = 'Provider=PostgreSQL;Host=books.example;"
         "Database=betabooks;User ID=desk' WHERE \"Comp2FYId\" = 'CF0002'",
         {"Beta Stores(2007-2008) would be reached at database betabooks on the server books.example, reached "
          "otherwise, where it is at betabooks on the server books.example now"}},
        {"a membership written in small letters",
         "INSERT INTO \"Group2User\" (\"GroupID\", \"sUserID\", \"Status\") VALUES ('G202601', 'CLERK', 'a')",
         {"the membership of the user CLERK in the group G202601 would be added (status active)"}},
        {"a rights row written in small letters",
         "INSERT INTO \"Comp2Group2Prog\" (\"CompanyId\", \"GroupId\", \"ProgId\", \"Permission\", \"Status\")"
         " VALUES ('C1', 'G202601', 'M0003', 'NMDI', 'a')",
         {"the rights of the group G202601 on the program Account Master of the company Alpha Traders would be added "
          "(letters NMDI, status active)"}},
        {"a rights letter in lower case",
         "UPDATE \"Comp2FY2Group\" SET \"Permission\" = 'In'; UPDATE \"Comp2Group2Prog\" SET \"Permission\" = 'i'",
         {"the letters of the rights of the group G202601 on Alpha Traders(2007-2008) would be In, where it is I now",
          "the letters of the rights of the group G202601 on the program Chart of Accounts of the company Alpha "
          "Traders would be i, where it is I now"}},
        {"a status changed in its case alone",
         "UPDATE \"MstUser\" SET \"Status\" = 'a' WHERE \"sUserID\" = 'CLERK'",
         {"the status of the user CLERK would be 'a', where it is 'A' now"}},
        {"a program id added",
         "INSERT INTO \"MstProg\" (\"ProgId\", \"ProgramName\", \"Status\") VALUES ('T0099', 'Journal Plus', 'A')",
         {"the program Journal Plus would be added (name Journal Plus, status active)"}},
        {"a user removed",
         "DELETE FROM \"Group2User\" WHERE \"sUserID\" = 'BOSS'; DELETE FROM \"MstUser\" WHERE \"sUserID\" = 'BOSS'",
         {"the user BOSS would be removed", "the membership of the user BOSS in the group ADMINS would be removed"}},
        {"a user lowered, his password changed and a clerk deactivated",
         "UPDATE \"MstUser\" SET \"Level\" = 10, \"sPassword\" = 'h9' WHERE \"sUserID\" = 'BOSS';"
         " UPDATE \"MstUser\" SET \"Status\" = 'D' WHERE \"sUserID\" = 'CLERK'",
         {"the user BOSS would have another password",
          "the user BOSS would be at level 10, where he is at level 99 now",
          "the status of the user CLERK would be not active, where it is active now"}},
    };

    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    frmBackup window(system, WindowOptions());
    // The genuine backup's rows are the starting point of every case.
    RestoreBackup(context, systemEntry, genuine_);
    // Taken after a restore, not before it, so it holds what restoring genuine_ really leaves. Any
    // row written since that archive was made would otherwise fail the equality checks below.
    const std::multiset<std::string> original = Rows();
    // Raised before use, so the first planted file gets number 11, well clear of the genuine
    // backup.
    long number = 10;
    for (const PlantedChanges& c : cases) {
        SCOPED_TRACE(c.name);
        system->ExecuteScript(c.plant);
        // Has to be read before the undo below; it is what a restore answered with Yes must
        // reproduce.
        const std::multiset<std::string> planted = Rows();
        const std::filesystem::path file = WriteOut(++number);
        // Undoes the planting, so the live rows and the file differ by this case's changes alone.
        // It calls RestoreBackup directly, without going through the window.
        RestoreBackup(context, systemEntry, genuine_);
        // Fatal, because every later step and case rests on this starting state.
        ASSERT_EQ(Rows(), original);

        // Both lists are sorted, since the order of the lines is not what is tested. Comparing
        // them whole catches a superfluous line as well as a missing one.
        std::vector<std::string> named = SystemArchiveBeyondUsers(context, systemEntry, file);
        std::sort(named.begin(), named.end());
        std::vector<std::string> expected = c.named;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(named, expected);

        // Loaded again for each case because the file was written after the window was made.
        window.Load();
        QTableWidget* grid = ChooseSystemToRestore(window);
        ASSERT_NE(grid, nullptr);
        // The files of earlier cases stay in the folder, so the row is found by its exact file
        // name and not by position.
        const auto listed = grid->findItems(QString::fromStdString(file.filename().string()), Qt::MatchExactly);
        ASSERT_EQ(listed.size(), 1);
        // No comes first: it must leave the rows untouched, so Yes then starts from the same
        // state. The other way round, the changes would already be in place when No was asked.
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
            grid->setCurrentCell(listed.front()->row(), 0);
            const std::string asked = FirstRestoreQuestion(window, prompt, answer);
            // Looks for the whole line with its dash and line end, so a longer line that merely
            // begins with the expected words does not pass.
            for (const std::string& line : c.named)
                EXPECT_NE(asked.find("  - " + line + "\n"), std::string::npos) << asked;
            // The password values seeded in SetUp and planted by the last case, and the keywords
            // that would betray a raw connection string.
            for (const char* hidden : {"h1", "h2", "h9", "Provider=", "Data Source", "User ID"})
                EXPECT_EQ(asked.find(hidden), std::string::npos) << hidden << " in " << asked;
            // Compares the whole database, so a change the question did not name fails here too.
            EXPECT_EQ(Rows(), answer == Answer::Yes ? planted : original);
        }
        // After Yes the live rows equal the file's, so a second comparison has nothing left to
        // name.
        EXPECT_TRUE(SystemArchiveBeyondUsers(context, systemEntry, file).empty()) << "restored exactly as named";
        RestoreBackup(context, systemEntry, genuine_);
        ASSERT_EQ(Rows(), original);
    }
    // The genuine backup changes nothing: nothing is asked beyond the
    // restore's own question.
    EXPECT_TRUE(SystemArchiveBeyondUsers(context, systemEntry, genuine_).empty());
}

// A table the comparison does not weigh would come back from a backup
// unnamed: every table of the system database is weighed but the marks of
// saves and the password guard, which a restore checks on its own.
TEST_P(SystemRestoreCompareTest, EveryTableOfTheSystemDatabaseIsCompared) {
    // Filled from the engine's own catalogue, so a table added to the system database later fails
    // this test until the comparison covers it.
    std::set<std::string> held;
    // On the file engine, names beginning with sqlite are the engine's internal tables and are
    // left out.
    const std::string list = GetParam() == DbKind::Server
                                 ? "SELECT tablename::text FROM pg_tables WHERE schemaname = 'public'"
                                 : "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'";
    for (Recordset r = system->Query(list); !r.Eof(); r.MoveNext()) {
        const std::string table = r.Field(0).AsText();
        // The guard's name is compared in upper case, so a difference in letter case between the
        // engine's spelling and the constant does not matter.
        if (table != "CommitMarks" && ToUpperAscii(table) != ToUpperAscii(kGuardTable)) held.insert(table);
    }
    const std::vector<std::string> compared = SystemTablesCompared();
    // Equality works both ways: it fails for a table that is not compared and for a compared name
    // that the database does not hold.
    EXPECT_EQ(std::set<std::string>(compared.begin(), compared.end()), held);
}

// Runs each test once per engine, since the backup is a file copy on one and a server archive on
// the other.
INSTANTIATE_TEST_SUITE_P(BothEngines, SystemRestoreCompareTest, testing::Values(DbKind::File, DbKind::Server),
                         BackupKindName);

}  // namespace
}  // namespace veltrano::test
