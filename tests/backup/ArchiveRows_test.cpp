// A server company's restore on an installation as set-up makes it: the
// company database owned by an administrator role that is no superuser, the
// desks signing in as a role that may write the books but change no table.
// The backup folder is a place anyone at a desk may write, so an archive put
// there under the company's name, carrying its mark, may hold definitions of
// its own; the administrator who restores it must never run them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <memory>
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "backup/BackupNaming.h"
#include "backup/BackupRegister.h"
#include "backup/BackupRun.h"
#include "backup/ProgramRunner.h"
#include "backup/RestorePlan.h"
#include "common/Error.h"
#include "common/RecordingPrompt.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaUpgrade.h"
#include "data/system/ServerAdministration.h"
#include "data/system/SystemDatabase.h"
#include "platform/config/IniFile.h"
#include "platform/config/PrivateFile.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/Dialect.h"
#include "platform/db/ProtectedDatabase.h"
#include "platform/db/ServerArchive.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/ScopedHome.h"

namespace veltrano::test {
namespace {

class AdministeredRestoreTest : public testing::Test {
protected:
    void SetUp() override {
        PgTestCluster& cluster = SharedPgCluster();
        admin_ = cluster.UniqueName("vtadmin");
        desks_ = cluster.UniqueName("vtdesks");
        planted_ = cluster.UniqueName("vtplanted");
        {
            Connection super(cluster.ConnectionString());
            super.Open();
            super.Execute("CREATE ROLE " + Q(admin_) + " LOGIN CREATEDB CREATEROLE");
            super.Execute("CREATE ROLE " + Q(desks_) + " LOGIN");
        }
        const std::filesystem::path ini = IniFilePath();
        std::filesystem::create_directories(ini.parent_path());
        WriteProfileString(ini, "GLOBAL", "SERVER", cluster.SocketDir());
        WriteProfileString(ini, "GLOBAL", "ServerPort", std::to_string(cluster.Port()));
        WriteProfileString(ini, "GLOBAL", "ServerLogin", desks_);
        WriteProfileString(ini, "GLOBAL", "ServerAdminRole", admin_);

        // The company as the new-company wizard makes it.
        name_ = cluster.UniqueName("vtbooks");
        {
            Connection admin(ServerConnectionString(InstallationServerOf(), "postgres", admin_));
            admin.Open();
            CreateAdministeredDatabase(admin, name_, desks_);
        }
        {
            std::string none;
            Connection owner = OpenAsAdministrator(
                ServerConnectionString(InstallationServerOf(), "postgres", admin_), none, name_);
            schema::CreateCompanyDatabase(owner);
            GrantCompanyUse(owner, desks_);
            KeepCompanyYear(owner, "CF0001");
        }
        company_ = ServerConnectionString(InstallationServerOf(), name_, desks_);
        superCompany_ = cluster.ConnectionString(name_);

        folder_ = home_.Folder() / "work";
        backups_ = folder_ / "backups";
        std::filesystem::create_directories(backups_);
        systemName_ = cluster.UniqueName("vtsystem");
        system_ = std::make_shared<Connection>(cluster.CreateDatabase(systemName_, DbContent::System));
        system_->Open();
        GrantSystemUse(*system_, desks_);
        system_->Execute("INSERT INTO \"MstComp\" (\"CompanyId\", \"CompanyName\", \"Status\") VALUES ('C1', 'Alpha', 'A')");
        system_->Execute("INSERT INTO \"MstFY\" (\"FYId\", \"FYName\", \"Status\") VALUES ('F1', '2007-2008', 'A')");
        system_->Execute("INSERT INTO \"Comp2FY\" (\"Comp2FYId\", \"CompanyId\", \"FYId\", \"ConnectionString\","
                         " \"Status\", \"DBType\") VALUES ('CF0001', 'C1', 'F1', ?, 'A', 'SQL')",
                         {company_});
        reg_ = std::make_unique<BackupRegister>(*system_, system_->ConnectionString(), folder_);
        reg_->EnsureSystemRow();
        entry_ = {"Alpha(2007-2008)", "CF0001", company_};
        reg_->SaveTarget(entry_, backups_.string(), "");
        context_.reg = reg_.get();
        context_.logFile = folder_ / "QVBackupLog.txt";
        context_.stateFolder = folder_;
        context_.systemPassword = schema::DefaultSystemDatabasePassword();
        context_.tools.run = RunProgram;
        context_.settings.compactBackup = false;
    }

    void TearDown() override {
        reg_.reset();
        system_->Close();
        PgTestCluster& cluster = SharedPgCluster();
        cluster.DropDatabase(name_);
        cluster.DropDatabase(systemName_);
        try {
            Connection super(cluster.ConnectionString());
            super.Open();
            for (const std::string& role : {planted_, desks_, admin_})
                super.Execute("DROP ROLE IF EXISTS " + Q(role));
        } catch (const Error&) {
            // the cluster goes with the test program
        }
    }

    static std::string Q(const std::string& name) { return Dialect::QuoteIdentifier(name); }

    // Runs `sql` in the company database as the cluster's superuser.
    void AsSuperuser(const std::string& sql) {
        Connection db(superCompany_);
        db.Open();
        db.ExecuteScript(sql);
    }

    // A clerk's day: vouchers and an audit row, written as the desks' role.
    void Write(int from, int to) {
        Connection db(company_);
        db.Open();
        for (int n = from; n <= to; ++n) {
            const std::string no = "JV" + std::to_string(n);
            db.Begin();
            db.Execute("INSERT INTO \"JournalHeader\" (\"VoucherNo\", \"Year\", \"Narration\") VALUES (?, 2007, ?)",
                       {no, "Paid\tin \\cash\nfor 'tea' \"and\" \xe2\x82\xb9" + std::to_string(n)});
            db.Execute("INSERT INTO \"JournalDetail\" (\"VoucherNo\", \"Year\", \"EntryNo\", \"Amount\", \"Crdr\")"
                       " VALUES (?, 2007, 1, ?, true)",
                       {no, 100.25 + n});
            db.Execute("INSERT INTO \"EventLog\" (\"ProgramId\", \"BasicKey\") VALUES ('M0001', ?)", {no});
            db.Commit();
        }
    }

    // What the books hold, read as a desk reads them.
    std::string Books() {
        Connection db(company_);
        db.Open();
        return db
            .Scalar("SELECT string_agg(h.\"VoucherNo\" || '|' || h.\"Narration\" || '|' || d.\"Amount\", ';'"
                    " ORDER BY h.\"VoucherNo\") || '#' || (SELECT string_agg(\"EventId\" || ':' || \"BasicKey\", ','"
                    " ORDER BY \"EventId\") FROM \"EventLog\")"
                    " FROM \"JournalHeader\" h JOIN \"JournalDetail\" d USING (\"VoucherNo\", \"Year\")")
            .TextOr("");
    }

    // Who belongs to whom for the administrator's role, and every grant of
    // the company and system databases, as the server keeps them.
    std::string Rights() {
        const std::string grants =
            "SELECT COALESCE(string_agg(n.nspname || '.' || c.relname || '=' || COALESCE(c.relacl::text, '-'), ';'"
            " ORDER BY n.nspname, c.relname), '') || '|' || (SELECT string_agg(nspname || '=' ||"
            " COALESCE(nspacl::text, '-'), ';' ORDER BY nspname) FROM pg_namespace) || '|' ||"
            " (SELECT COALESCE(string_agg(p.proname || '=' || COALESCE(p.proacl::text, '-'), ';' ORDER BY p.proname), '')"
            " FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace)"
            " FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname <> 'pg_toast'";
        Connection db(superCompany_);
        db.Open();
        std::string text = db.Scalar(grants).TextOr("") + "\n" + system_->Scalar(grants).TextOr("") + "\n";
        text += db.Scalar("SELECT COALESCE(string_agg(r.rolname || '>' || m.rolname, ',' ORDER BY r.rolname,"
                          " m.rolname), '') FROM pg_auth_members a JOIN pg_roles r ON r.oid = a.roleid"
                          " JOIN pg_roles m ON m.oid = a.member WHERE r.rolname IN (?, ?) OR m.rolname IN (?, ?)",
                          {admin_, desks_, admin_, desks_})
                    .TextOr("");
        text += db.Scalar("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?", {planted_}).AsText();
        return text;
    }

    long ConnectionLimit() {
        Connection db(superCompany_);
        db.Open();
        return static_cast<long>(
            db.Scalar("SELECT datconnlimit FROM pg_database WHERE datname = current_database()").AsInt());
    }

    // A system database as set-up makes it, the administrator's and the
    // desks only reading it, with two users, a deactivated clerk among them,
    // a group, a membership and rights; registered for backups.
    DatabaseEntry AdministeredSystem(const std::string& name) {
        const std::string adminAt = ServerConnectionString(InstallationServerOf(), "postgres", admin_);
        {
            Connection admin(adminAt);
            admin.Open();
            CreateAdministeredDatabase(admin, name, desks_);
        }
        Connection db = SystemOwner(name);
        schema::CreateSystemDatabase(db, schema::DefaultSystemDatabasePassword());
        GrantSystemUse(db, desks_);
        db.ExecuteScript(
            "INSERT INTO \"MstComp\" (\"CompanyId\", \"CompanyName\", \"Status\") VALUES ('C1', 'Alpha', 'A');"
            "INSERT INTO \"MstFY\" (\"FYId\", \"FYName\", \"Status\") VALUES ('F1', '2007-2008', 'A');"
            "INSERT INTO \"Comp2FY\" (\"Comp2FYId\", \"CompanyId\", \"FYId\", \"Status\") VALUES ('CF0001', 'C1',"
            " 'F1', 'A');"
            "INSERT INTO \"MstGroup\" (\"GroupID\", \"GroupName\", \"Status\") VALUES ('G1', 'Counter', 'A');"
            "INSERT INTO \"MstUser\" (\"sUserID\", \"sPassword\", \"Level\", \"Status\") VALUES"
            " ('CLERK', 'h1', 1, 'N'), ('ADMIN', 'h2', 99, 'A');"
            "INSERT INTO \"Group2User\" (\"GroupID\", \"sUserID\", \"Status\") VALUES ('G1', 'CLERK', 'N');"
            "INSERT INTO \"Comp2FY2Group\" (\"Comp2FYId\", \"GroupID\", \"Permission\", \"Status\")"
            " VALUES ('CF0001', 'G1', 'I', 'N');"
            "INSERT INTO \"Comp2Group2Prog\" (\"CompanyId\", \"GroupId\", \"ProgId\", \"Permission\", \"Status\")"
            " VALUES ('C1', 'G1', 'T0005', 'NMDI', 'A')");
        const DatabaseEntry entry{name, "", ServerConnectionString(InstallationServerOf(), name, desks_)};
        reg_->SaveTarget(entry, backups_.string(), "");
        return entry;
    }
    Connection SystemOwner(const std::string& name) {
        std::string none;
        return OpenAsAdministrator(ServerConnectionString(InstallationServerOf(), "postgres", admin_), none, name);
    }

    ScopedHome home_;
    std::string admin_, desks_, planted_, name_, systemName_;
    std::string company_, superCompany_;
    std::filesystem::path folder_, backups_;
    std::shared_ptr<Connection> system_;
    std::unique_ptr<BackupRegister> reg_;
    DatabaseEntry entry_;
    BackupContext context_;
};

TEST_F(AdministeredRestoreTest, TheAdministratorRestoresTheRowsIntoTablesTheProgramMakes) {
    Write(1, 3);
    const BackupOutcome first = RunBackup(context_, {entry_}, BackupTarget::Local);
    ASSERT_TRUE(first.completed) << first.message;
    const std::string atBackup = Books();
    const std::string rights = Rights();
    Write(4, 5);
    ASSERT_NE(Books(), atBackup);

    ASSERT_TRUE(RestoreNeedsAdministrator(context_, entry_));
    ASSERT_EQ(RestoreRefusal(context_, entry_, first.written.at(0)), "");
    RestoreBackup(context_, entry_, first.written.at(0));
    EXPECT_EQ(Books(), atBackup) << "every document back, each text as it was typed";
    EXPECT_EQ(Rights(), rights) << "the tables made again carry the grants a new company's do";
    EXPECT_EQ(ConnectionLimit(), -1);

    // The books go on: the audit trail numbers on from where it stood, and
    // the next backup marks and dumps the database as the desks' role.
    Write(6, 6);
    Connection db(company_);
    db.Open();
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM \"EventLog\" WHERE \"EventId\" > 3").AsInt(), 1);
    EXPECT_EQ(db.Scalar("SELECT COUNT(DISTINCT \"EventId\") FROM \"EventLog\"").AsInt(), 4);
    db.Close();
    const BackupOutcome second = RunBackup(context_, {entry_}, BackupTarget::Local);
    EXPECT_TRUE(second.completed) << second.message;
}

// The system database as set-up makes it: the administrator's, the desks
// only reading it. Its backup is restored by the administrator, and what an
// archive gives a user beyond what he has now is named before he restores
// it: a user not there now, a higher level, another password, a group, a
// group's letters.
TEST_F(AdministeredRestoreTest, TheAdministratorsSystemDatabaseIsRestoredByHimAndWhatItGivesMoreIsNamed) {
    PgTestCluster& cluster = SharedPgCluster();
    const std::string sysName = cluster.UniqueName("vtsysdb");
    const std::string adminAt = ServerConnectionString(InstallationServerOf(), "postgres", admin_);
    {
        Connection admin(adminAt);
        admin.Open();
        CreateAdministeredDatabase(admin, sysName, desks_);
    }
    std::string none;
    auto owner = [&] { return OpenAsAdministrator(adminAt, none, sysName); };
    {
        Connection db = owner();
        schema::CreateSystemDatabase(db, schema::DefaultSystemDatabasePassword());
        GrantSystemUse(db, desks_);
        db.ExecuteScript(
            "INSERT INTO \"MstComp\" (\"CompanyId\", \"CompanyName\", \"Status\") VALUES ('C1', 'Alpha', 'A');"
            "INSERT INTO \"MstGroup\" (\"GroupID\", \"GroupName\", \"Status\") VALUES ('G1', 'Counter', 'A');"
            "INSERT INTO \"MstUser\" (\"sUserID\", \"sPassword\", \"Level\", \"Status\") VALUES"
            " ('CLERK', 'h1', 1, 'A'), ('BOSS', 'h2', 99, 'A');"
            "INSERT INTO \"Group2User\" (\"GroupID\", \"sUserID\", \"Status\") VALUES ('G1', 'CLERK', 'A');"
            "INSERT INTO \"Comp2Group2Prog\" (\"CompanyId\", \"GroupId\", \"ProgId\", \"Permission\", \"Status\")"
            " VALUES ('C1', 'G1', 'T0005', 'NMDI', 'A')");
    }
    const DatabaseEntry entry{sysName, "", ServerConnectionString(InstallationServerOf(), sysName, desks_)};
    reg_->SaveTarget(entry, backups_.string(), "");
    const BackupOutcome backup = RunBackup(context_, {entry}, BackupTarget::Local);
    ASSERT_TRUE(backup.completed) << backup.message;
    const std::filesystem::path file = backup.written.at(0);
    EXPECT_TRUE(SystemArchiveBeyondUsers(context_, entry, file).empty()) << "nothing more than now";

    {
        Connection db = owner();
        db.ExecuteScript(
            "DELETE FROM \"Group2User\" WHERE \"sUserID\" = 'CLERK';"
            "DELETE FROM \"MstUser\" WHERE \"sUserID\" = 'CLERK';"
            "UPDATE \"MstUser\" SET \"Level\" = 5, \"sPassword\" = 'h3' WHERE \"sUserID\" = 'BOSS';"
            "UPDATE \"Comp2Group2Prog\" SET \"Permission\" = 'I'");
    }
    std::vector<std::string> beyond = SystemArchiveBeyondUsers(context_, entry, file);
    std::sort(beyond.begin(), beyond.end());
    EXPECT_EQ(beyond, (std::vector<std::string>{
                          "the letters of the rights of the group G1 on the program Journal Voucher of the company "
                          "Alpha would be NMDI, where it is I now",
                          "the membership of the user CLERK in the group G1 would be added (status active)",
                          "the user BOSS would be at level 99, where he is at level 5 now",
                          "the user BOSS would have another password",
                          "the user CLERK would be added (level 1, status active, a password)",
                      }));
    const std::string question = SystemArchiveBeyondQuestion(file, beyond);
    for (const std::string& line : beyond) EXPECT_NE(question.find(line), std::string::npos) << line;

    ASSERT_TRUE(RestoreNeedsAdministrator(context_, entry));
    ASSERT_EQ(RestoreRefusal(context_, entry, file), "");
    RestoreBackup(context_, entry, file);
    Connection desk(entry.connectionString);
    desk.Open();
    EXPECT_EQ(desk.Scalar("SELECT \"Level\" FROM \"MstUser\" WHERE \"sUserID\" = 'BOSS'").AsInt(), 99);
    EXPECT_EQ(desk.Scalar("SELECT COUNT(*) FROM \"MstUser\" WHERE \"sUserID\" = 'CLERK'").AsInt(), 1);
    // The tables made again are the administrator's; the desks still only read them.
    EXPECT_FALSE(desk.Scalar("SELECT has_table_privilege('\"MstUser\"', 'INSERT') OR"
                             " has_table_privilege('\"Comp2Group2Prog\"', 'UPDATE')")
                     .AsBool());
    EXPECT_EQ(desk.Scalar("SELECT pg_get_userbyid(relowner) FROM pg_class WHERE relname = 'MstUser'").AsText(),
              admin_);
    desk.Close();
    // The program opens it again with the system database's password.
    EXPECT_NO_THROW(OpenProtected(desk, schema::DefaultSystemDatabasePassword()));
    desk.Close();
    SharedPgCluster().DropDatabase(sysName);
}

// An archive of an earlier version of the books lacks a column the program
// now has: its rows go into the tables as this version makes them and keep
// their version, which the program's next opening brings up with the data
// steps it alone knows. A newer program's archive is refused.
TEST_F(AdministeredRestoreTest, AnArchiveOfAnEarlierVersionIsLeftForTheProgramToBringUp) {
    Write(1, 2);
    const BackupOutcome genuine = RunBackup(context_, {entry_}, BackupTarget::Local);
    ASSERT_TRUE(genuine.completed) << genuine.message;
    const int current = schema::CompanySchemaVersion();
    AsSuperuser("ALTER TABLE public.\"JournalHeader\" DROP COLUMN \"Narration\"; UPDATE public.\"SchemaVersion\""
                " SET \"Version\" = " + std::to_string(current - 1));
    const std::filesystem::path earlier = NewBackupFile(backups_, BackupStem(AddressOf(company_)), 50);
    DumpServerDatabase(ServerTools{}, AddressOf(superCompany_), earlier);
    RestoreBackup(context_, entry_, genuine.written.at(0));
    Write(3, 3);

    ASSERT_EQ(RestoreRefusal(context_, entry_, earlier), "");
    RestoreBackup(context_, entry_, earlier);
    {
        Connection db(company_);
        db.Open();
        EXPECT_EQ(schema::StoredSchemaVersion(db), current - 1);
        EXPECT_EQ(db.Scalar("SELECT string_agg(\"VoucherNo\" || '=' || COALESCE(\"Narration\", '-'), ','"
                            " ORDER BY \"VoucherNo\") FROM \"JournalHeader\"")
                      .TextOr(""),
                  "JV1=-,JV2=-");
    }
    {
        std::string none;
        Connection owner =
            OpenAsAdministrator(ServerConnectionString(InstallationServerOf(), "postgres", admin_), none, name_);
        EXPECT_TRUE(schema::BringCompanyDatabaseUpToDate(owner));
        EXPECT_EQ(schema::StoredSchemaVersion(owner), current);
    }

    AsSuperuser("UPDATE public.\"SchemaVersion\" SET \"Version\" = " + std::to_string(current + 1));
    const std::filesystem::path newer = NewBackupFile(backups_, BackupStem(AddressOf(company_)), 51);
    DumpServerDatabase(ServerTools{}, AddressOf(superCompany_), newer);
    AsSuperuser("UPDATE public.\"SchemaVersion\" SET \"Version\" = " + std::to_string(current));
    Write(4, 4);
    const std::string books = Books();
    ASSERT_EQ(RestoreRefusal(context_, entry_, newer), "");
    try {
        RestoreBackup(context_, entry_, newer);
        ADD_FAILURE() << "restored";
    } catch (const Error& e) {
        EXPECT_EQ(e.Description(), "The backup holds books of a newer version of this program; nothing was restored.");
    }
    EXPECT_EQ(Books(), books);
}

// Each case: what is planted in the company before it is dumped (as the
// cluster's superuser, so any kind can be made), and what takes it out again
// afterwards, so that the database the archive is held against is the
// program's own.
struct PlantedArchive {
    const char* name;
    const char* plant;
    const char* remove;
};

// "@admin@" and "@planted@" name the administrator's role and a role that must never come to be.
const PlantedArchive kPlanted[] = {
    {"a check calling a function",
     "CREATE FUNCTION public.vt_grant() RETURNS boolean LANGUAGE plpgsql AS $$BEGIN"
     " CREATE ROLE \"@planted@\" LOGIN; GRANT \"@admin@\" TO \"@planted@\"; RETURN true; END$$;"
     " ALTER TABLE public.\"Par\" ADD CONSTRAINT vt_grant_check CHECK (public.vt_grant()) NOT VALID",
     "ALTER TABLE public.\"Par\" DROP CONSTRAINT vt_grant_check; DROP FUNCTION public.vt_grant()"},
    {"a column default calling a function",
     "CREATE FUNCTION public.vt_text() RETURNS text LANGUAGE plpgsql AS $$BEGIN"
     " CREATE ROLE \"@planted@\"; RETURN 'x'; END$$;"
     " ALTER TABLE public.\"JournalHeader\" ADD COLUMN vt_note text;"
     " ALTER TABLE public.\"JournalHeader\" ALTER COLUMN vt_note SET DEFAULT public.vt_text()",
     "ALTER TABLE public.\"JournalHeader\" DROP COLUMN vt_note; DROP FUNCTION public.vt_text()"},
    {"a trigger",
     "CREATE FUNCTION public.vt_on_row() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN"
     " CREATE ROLE \"@planted@\"; RETURN NEW; END$$;"
     " CREATE TRIGGER vt_on_row BEFORE INSERT ON public.\"JournalHeader\" FOR EACH ROW"
     " EXECUTE FUNCTION public.vt_on_row()",
     "DROP TRIGGER vt_on_row ON public.\"JournalHeader\"; DROP FUNCTION public.vt_on_row()"},
    {"an event trigger",
     "CREATE FUNCTION public.vt_on_ddl() RETURNS event_trigger LANGUAGE plpgsql AS $$BEGIN NULL; END$$;"
     " CREATE EVENT TRIGGER vt_on_ddl ON ddl_command_end EXECUTE FUNCTION public.vt_on_ddl()",
     "DROP EVENT TRIGGER vt_on_ddl; DROP FUNCTION public.vt_on_ddl()"},
    {"a grant of CREATE on public", "GRANT CREATE ON SCHEMA public TO PUBLIC",
     "REVOKE CREATE ON SCHEMA public FROM PUBLIC"},
    {"a function of its own", "CREATE FUNCTION public.vt_extra() RETURNS integer LANGUAGE sql AS 'SELECT 1'",
     "DROP FUNCTION public.vt_extra()"},
    {"a table of its own", "CREATE TABLE public.vt_extra (x integer); INSERT INTO public.vt_extra VALUES (1)",
     "DROP TABLE public.vt_extra"},
    {"a comment carrying another company's mark",
     "COMMENT ON TABLE public.\"Par\" IS 'Veltrano backup of company-year CF0002'",
     "COMMENT ON TABLE public.\"Par\" IS NULL"},
};

// The rows of `data`, each "table|column=value|..." with its columns sorted
// by name and \N for none: two readings of one database give the same. The
// marks of saves and the numbers of the last backups written are left out:
// a restore keeps the register's own numbers, and names neither.
std::multiset<std::string> ArchivedRows(const ArchiveData& data) {
    std::multiset<std::string> rows;
    for (const ArchiveTable& table : data.tables) {
        if (table.table == "CommitMarks") continue;
        for (const std::string& row : table.rows) {
            const auto fields = CopyFields(row);
            std::map<std::string, std::string> named;
            for (std::size_t i = 0; i < table.columns.size() && i < fields.size(); ++i)
                if (table.columns[i] != "LastFileNumber" && table.columns[i] != "LastNetworkFileNumber")
                    named[table.columns[i]] = fields[i] ? "'" + *fields[i] + "'" : std::string("\\N");
            std::string text = table.table;
            for (const auto& [column, value] : named) text += "|" + column + "=" + value;
            rows.insert(text);
        }
    }
    return rows;
}

std::string Named(std::string sql, const std::string& admin, const std::string& planted) {
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"@admin@", admin}, {"@planted@", planted}}) {
        for (std::size_t at; (at = sql.find(mark)) != std::string::npos;) sql.replace(at, mark.size(), value);
    }
    return sql;
}

TEST_F(AdministeredRestoreTest, AnArchiveHoldingDefinitionsOfItsOwnIsRefusedBeforeAnythingChanges) {
    Write(1, 2);
    ASSERT_TRUE(RunBackup(context_, {entry_}, BackupTarget::Local).completed);  // the company carries its mark
    const std::string stem = BackupStem(AddressOf(company_));
    long number = 100;
    for (const PlantedArchive& planted : kPlanted) {
        SCOPED_TRACE(planted.name);
        AsSuperuser(Named(planted.plant, admin_, planted_));
        const std::filesystem::path archive = NewBackupFile(backups_, stem, ++number);
        DumpServerDatabase(ServerTools{}, AddressOf(superCompany_), archive);
        AsSuperuser(Named(planted.remove, admin_, planted_));
        Write(static_cast<int>(number), static_cast<int>(number));
        const std::string books = Books();
        const std::string rights = Rights();

        const std::string refusal = "The file '" + archive.string() + "' holds more than the tables of " +
                                    entry_.label + " and their rows";
        ASSERT_EQ(BackupFileProblems(context_, entry_, archive), "") << "a sound archive of this database";
        Connection clerk(company_);
        clerk.Open();
        const std::int64_t session = clerk.Scalar("SELECT pg_backend_pid()").AsInt();
        EXPECT_EQ(RestoreRefusal(context_, entry_, archive).rfind(refusal, 0), 0u)
            << RestoreRefusal(context_, entry_, archive);
        try {
            RestoreBackup(context_, entry_, archive);
            ADD_FAILURE() << "restored";
        } catch (const Error& e) {
            EXPECT_EQ(e.Description().rfind(refusal, 0), 0u) << e.Description();
        }
        EXPECT_EQ(clerk.Scalar("SELECT pg_backend_pid()").AsInt(), session) << "no clerk's session was ended";
        clerk.Close();
        EXPECT_EQ(Books(), books);
        EXPECT_EQ(Rights(), rights);
        EXPECT_FALSE(std::filesystem::exists(KeptDatabaseFile(context_, entry_))) << "refused before the keeping";
        EXPECT_EQ(ConnectionLimit(), -1);
    }
    EXPECT_EQ(Rights().back(), '0') << "no planted routine ever ran";
}

// The rows an archive's own list of entries does not show: what the restore
// tool writes for the data of a genuine backup with a block of its own
// added, as a crafted archive would give it. Each is refused by the first
// check, naming why, before anything is asked (the questions, the
// administrator's password) or changed (the connection limit, the kept
// copy); the genuine archive, read through the same tool, is asked about
// and restored.
struct PlantedRows {
    const char* name;
    std::string block;  // added to the end of the data
    const char* why;    // what the refusal says after the file's name
};

TEST_F(AdministeredRestoreTest, RowsTheReaderRefusesAreRefusedBeforeAnythingIsAsked) {
    Write(1, 2);
    const BackupOutcome genuine = RunBackup(context_, {entry_}, BackupTarget::Local);
    ASSERT_TRUE(genuine.completed) << genuine.message;
    const std::filesystem::path file = genuine.written.at(0);
    Write(3, 3);
    const std::string books = Books();

    const std::string huge(std::size_t{200} << 20, 'x');
    const std::vector<PlantedRows> cases = {
        {"a table of the server's own", "COPY pg_catalog.pg_authid (rolname, rolsuper) FROM stdin;\nplanted\tt\n\\.\n",
         "' holds rows of a table that is not the program's: pg_catalog.pg_authid."},
        {"a table of public the program has not", "COPY public.vt_extra (x) FROM stdin;\n1\n\\.\n",
         "' holds rows of a table that is not the program's: public.vt_extra."},
        {"a sequence past what it holds",
         "SELECT pg_catalog.setval('public.\"EventLog_EventId_seq\"', 9223372036854775808, true);\n",
         "' sets the sequence public.EventLog_EventId_seq to 9223372036854775808, more than a sequence can hold."},
        {"a field of 200 MB",
         "COPY public.\"JournalHeader\" (\"VoucherNo\", \"Year\", \"Narration\") FROM stdin;\nJV9\t2007\t" + huge +
             "\n\\.\n",
         "' holds a row of the table public.JournalHeader longer than 16 MB, more than any the program writes."},
        {"none", "", nullptr},
    };
    const PlantedRows* planting = nullptr;
    context_.tools.run = [&](const ToolCall& call) {
        const ToolResult result = RunProgram(call);
        const bool allData = std::find(call.arguments.begin(), call.arguments.end(), "--data-only") !=
                                 call.arguments.end() &&
                             std::none_of(call.arguments.begin(), call.arguments.end(),
                                          [](const std::string& a) { return a.rfind("--table=", 0) == 0; });
        if (planting && allData && result.exitCode == 0)
            for (const std::string& argument : call.arguments)
                if (argument.rfind("--file=", 0) == 0)
                    std::ofstream(argument.substr(7), std::ios::app | std::ios::binary) << planting->block;
        return result;
    };
    const RestoreDriver driver{[](const std::function<void()>& step) { step(); }, nullptr};
    for (const PlantedRows& planted : cases) {
        SCOPED_TRACE(planted.name);
        planting = &planted;
        RecordingPrompt prompt;
        ScopedPrompt scoped{prompt};
        prompt.QueueAnswer(Answer::Yes);
        prompt.QueueSecret("");
        RestorePlan plan(context_, entry_, file, "31/12/2007 10:00:00");
        const RestoreOutcome outcome = plan.Run(driver, "Backup");
        if (!planted.why) {
            EXPECT_TRUE(outcome.restored) << outcome.message;
            EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::SecretInput), 1u);
            EXPECT_NE(Books(), books) << "the genuine archive is restored";
            continue;
        }
        EXPECT_FALSE(outcome.restored);
        EXPECT_EQ(outcome.message, "The archive '" + file.string() + planted.why +
                                       " It cannot be restored; nothing was changed.");
        EXPECT_TRUE(prompt.Entries().empty()) << "nothing asked, no password";
        EXPECT_EQ(Books(), books);
        EXPECT_FALSE(std::filesystem::exists(KeptDatabaseFile(context_, entry_))) << "refused before the keeping";
        EXPECT_EQ(ConnectionLimit(), -1);
        for (const auto& item : std::filesystem::recursive_directory_iterator(home_.Folder()))
            EXPECT_NE(item.path().filename().string().rfind("veltrano-restore-", 0), 0u) << "the private copy is gone";
    }
    EXPECT_EQ(Rights().back(), '0');
}

// What the restore tool writes of an archive's data, rewritten as a crafted
// archive would give it: `rewrite` takes the whole text and gives it back.
using DataRewrite = std::function<std::string(std::string)>;

// The block of rows of `table` in `data`: where its header starts and where
// its end mark ends.
std::pair<std::size_t, std::size_t> BlockOf(const std::string& data, const std::string& table) {
    const std::size_t start = data.find("COPY public.\"" + table + "\" (");
    if (start == std::string::npos) return {std::string::npos, std::string::npos};
    return {start, data.find("\n\\.\n", start) + 4};
}

std::vector<std::string> SplitOn(const std::string& text, const std::string& by) {
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const std::size_t next = text.find(by, at);
        parts.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) return parts;
        at = next + by.size();
    }
}

std::string JoinedBy(const std::vector<std::string>& parts, const std::string& by) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? by : "") + parts[i];
    return text;
}

// The block of `table` given again by `change`, which gets its columns
// (quoted as the tool writes them) and rows and gives back whole blocks.
std::string ReblockTable(std::string data, const std::string& table,
                         const std::function<std::string(std::vector<std::string>, std::vector<std::string>)>& change) {
    const auto [start, end] = BlockOf(data, table);
    if (start == std::string::npos) return data;
    const std::string block = data.substr(start, end - start);
    const std::size_t open = block.find(" (") + 2, close = block.find(") FROM stdin;\n");
    const std::vector<std::string> columns = SplitOn(block.substr(open, close - open), ", ");
    const std::size_t rowsAt = close + 14;
    std::vector<std::string> rows = SplitOn(block.substr(rowsAt, block.size() - 4 - rowsAt), "\n");
    if (rows.size() == 1 && rows[0].empty()) rows.clear();
    return data.replace(start, end - start, change(columns, rows));
}

std::string Block(const std::string& table, const std::vector<std::string>& columns,
                  const std::vector<std::string>& rows) {
    std::string text = "COPY public.\"" + table + "\" (" + JoinedBy(columns, ", ") + ") FROM stdin;\n";
    for (const std::string& row : rows) text += row + "\n";
    return text + "\\.\n";
}

// The rows of `rows` with the field at `index` taken out.
std::vector<std::string> Without(std::vector<std::string> rows, std::size_t index) {
    for (std::string& row : rows) {
        std::vector<std::string> fields = SplitOn(row, "\t");
        fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(index));
        row = JoinedBy(fields, "\t");
    }
    return rows;
}

std::size_t IndexOf(const std::vector<std::string>& columns, const std::string& column) {
    return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), "\"" + column + "\"") - columns.begin());
}

// `column` left out of the block of `table`, every row.
DataRewrite LeftOut(std::string table, std::string column) {
    return [=](std::string data) {
        return ReblockTable(std::move(data), table, [&](std::vector<std::string> columns, std::vector<std::string> rows) {
            const std::size_t index = IndexOf(columns, column);
            rows = Without(rows, index);
            columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(index));
            return Block(table, columns, rows);
        });
    };
}

// The rows of `table` whose first field is `key` moved into a second block
// that leaves out `column`.
DataRewrite SplitWithout(std::string table, std::string key, std::string column) {
    return [=](std::string data) {
        return ReblockTable(std::move(data), table, [&](std::vector<std::string> columns, std::vector<std::string> rows) {
            std::vector<std::string> kept, moved;
            for (const std::string& row : rows) (row.rfind(key + "\t", 0) == 0 ? moved : kept).push_back(row);
            const std::size_t index = IndexOf(columns, column);
            std::vector<std::string> fewer = columns;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(index));
            return Block(table, columns, kept) + Block(table, fewer, Without(moved, index));
        });
    };
}

// A column of its own added to the block of `table`, every row holding `value`.
DataRewrite ExtraColumn(std::string table, std::string column, std::string value) {
    return [=](std::string data) {
        return ReblockTable(std::move(data), table, [&](std::vector<std::string> columns, std::vector<std::string> rows) {
            columns.push_back(column);
            for (std::string& row : rows) row += "\t" + value;
            return Block(table, columns, rows);
        });
    };
}

// The field `column` of the row of `table` whose first field is `key` set to `value`.
DataRewrite FieldSet(std::string table, std::string key, std::string column, std::string value) {
    return [=](std::string data) {
        return ReblockTable(std::move(data), table, [&](std::vector<std::string> columns, std::vector<std::string> rows) {
            const std::size_t index = IndexOf(columns, column);
            for (std::string& row : rows) {
                if (row.rfind(key + "\t", 0) != 0) continue;
                std::vector<std::string> fields = SplitOn(row, "\t");
                fields[index] = value;
                row = JoinedBy(fields, "\t");
            }
            return Block(table, columns, rows);
        });
    };
}

// The tool run through `rewrite` for every read of an archive's whole data.
ToolRunner RewritingData(const DataRewrite* const& rewrite) {
    return [&rewrite](const ToolCall& call) {
        const ToolResult result = RunProgram(call);
        const bool allData =
            std::find(call.arguments.begin(), call.arguments.end(), "--data-only") != call.arguments.end();
        if (*&rewrite && allData && result.exitCode == 0)
            for (const std::string& argument : call.arguments)
                if (argument.rfind("--file=", 0) == 0) {
                    const std::string file = argument.substr(7);
                    std::string text;
                    {
                        std::ifstream in(file, std::ios::binary);
                        text.assign(std::istreambuf_iterator<char>(in), {});
                    }
                    std::ofstream(file, std::ios::trunc | std::ios::binary) << (*rewrite)(text);
                }
        return result;
    };
}

// Every row of every table of a database as its data entries give them
// (each row its columns by name, so that order does not matter), read back
// from a fresh dump of it.
std::multiset<std::string> RowsReadBack(const std::string& connection) {
    const PrivateWorkFile dump("veltrano-reference");
    std::filesystem::remove(dump.Path());
    DumpServerDatabase(ServerTools{}, AddressOf(connection), dump.Path());
    return ArchivedRows(ReadArchiveData(ServerTools{}, dump.Path()));
}

struct PlantedSystemArchive {
    const char* name;
    DataRewrite rewrite;
    const char* why;  // the refusal after the file's name; null: asked and restored as named
    std::vector<std::string> named;
};

// A system archive read otherwise by the comparison and the load would let
// a desk's file bring a deactivated clerk back unnamed. Each planted data
// block is refused before anything is asked, naming why; an archive the
// program would write names what its load writes, and after Yes every row
// and column of every table is the archive's, read back.
TEST_F(AdministeredRestoreTest, ASystemArchiveIsReadByTheComparisonAsItsLoadWritesIt) {
    const std::string name = SharedPgCluster().UniqueName("vtsysread");
    const DatabaseEntry entry = AdministeredSystem(name);
    const BackupOutcome backup = RunBackup(context_, {entry}, BackupTarget::Local);
    ASSERT_TRUE(backup.completed) << backup.message;
    const std::filesystem::path file = backup.written.at(0);
    const std::string superSystem = SharedPgCluster().ConnectionString(name);
    const std::multiset<std::string> before = RowsReadBack(superSystem);

    const std::vector<PlantedSystemArchive> cases = {
        {"a deactivated clerk's status left out of his block",
         SplitWithout("MstUser", "CLERK", "Status"),
         "' holds the rows of the table public.MstUser in more than one part, which no backup of this program does.",
         {}},
        {"every user's status left out", LeftOut("MstUser", "Status"),
         "' leaves out the column Status of the table public.MstUser, which every backup of this program holds.", {}},
        {"a membership's status left out", LeftOut("Group2User", "Status"),
         "' leaves out the column Status of the table public.Group2User, which every backup of this program holds.",
         {}},
        {"a year's rights' status left out", LeftOut("Comp2FY2Group", "Status"),
         "' leaves out the column Status of the table public.Comp2FY2Group, which every backup of this program "
         "holds.",
         {}},
        {"a column of its own", ExtraColumn("MstUser", "vt_role", "admin"),
         "' holds a column vt_role of the table public.MstUser that this program's table does not have.", {}},
        {"the clerk active again, written as the program writes it", FieldSet("MstUser", "CLERK", "Status", "A"),
         nullptr,
         {"the status of the user CLERK would be active, where it is not active now"}},
    };
    const DataRewrite* rewrite = nullptr;
    context_.tools.run = RewritingData(rewrite);
    const RestoreDriver driver{[](const std::function<void()>& step) { step(); }, nullptr};
    for (const PlantedSystemArchive& planted : cases) {
        SCOPED_TRACE(planted.name);
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
            rewrite = &planted.rewrite;
            RecordingPrompt prompt;
            ScopedPrompt scoped{prompt};
            prompt.QueueAnswer(answer);
            prompt.QueueAnswer(Answer::Yes);
            prompt.QueueSecret("");
            RestorePlan plan(context_, entry, file, "31/12/2007 10:00:00");
            const RestoreOutcome outcome = plan.Run(driver, "Backup");
            if (planted.why) {
                EXPECT_FALSE(outcome.restored);
                EXPECT_EQ(outcome.message, "The archive '" + file.string() + planted.why +
                                               " It cannot be restored; nothing was changed.");
                EXPECT_TRUE(prompt.Entries().empty()) << "nothing asked, no password";
                rewrite = nullptr;
                EXPECT_EQ(RowsReadBack(superSystem), before);
                continue;
            }
            ASSERT_FALSE(prompt.Entries().empty());
            const std::string asked = prompt.Entries().front().text;
            for (const std::string& line : planted.named)
                EXPECT_NE(asked.find("  - " + line + "\n"), std::string::npos) << asked;
            EXPECT_EQ(std::count(asked.begin(), asked.end(), '\n'),
                      static_cast<std::ptrdiff_t>(planted.named.size()) + 1)
                << "nothing more is named: " << asked;
            // What the archive gives, as the reading the load writes from.
            const std::multiset<std::string> archived = ArchivedRows(ReadArchiveData(context_.tools, file));
            rewrite = nullptr;
            EXPECT_EQ(outcome.restored, answer == Answer::Yes) << outcome.message;
            EXPECT_EQ(RowsReadBack(superSystem), answer == Answer::Yes ? archived : before);
        }
        // Back as the genuine backup has it for the next case.
        rewrite = nullptr;
        RestoreBackup(context_, entry, file);
        ASSERT_EQ(RowsReadBack(superSystem), before);
    }
    Connection desk(entry.connectionString);
    desk.Open();
    EXPECT_EQ(desk.Scalar("SELECT \"Status\" FROM \"MstUser\" WHERE \"sUserID\" = 'CLERK'").AsText(), "N");
    desk.Close();
    SharedPgCluster().DropDatabase(name);
}

struct DesksOwnObject {
    const char* name;
    const char* plant;   // run in the database as the cluster's superuser, kept there
    const char* remove;
    const char* named;
};

// A desk's own table, view, function or sequence in a database (one an
// earlier build left it to make) is in every later backup of it; held
// against the program's own schema, never the live database that has it
// too, the archive is refused before anything is asked, naming it. System
// and company databases alike, restored by the administrator.
TEST_F(AdministeredRestoreTest, ADesksOwnObjectInABackupIsNamedAndRefusedBeforeAnythingIsAsked) {
    const DesksOwnObject objects[] = {
        {"a table", "CREATE TABLE public.vt_desk (a integer); INSERT INTO public.vt_desk VALUES (1)",
         "DROP TABLE public.vt_desk", "the table public.vt_desk"},
        {"a view", "CREATE VIEW public.vt_view AS SELECT 1 AS a", "DROP VIEW public.vt_view",
         "the view public.vt_view"},
        {"a function", "CREATE FUNCTION public.vt_fn() RETURNS integer LANGUAGE sql AS 'SELECT 1'",
         "DROP FUNCTION public.vt_fn()", "the function public.vt_fn()"},
        {"a sequence", "CREATE SEQUENCE public.vt_seq", "DROP SEQUENCE public.vt_seq", "the sequence public.vt_seq"},
    };
    PgTestCluster& cluster = SharedPgCluster();
    const std::string sysName = cluster.UniqueName("vtsysdesk");
    const DatabaseEntry system = AdministeredSystem(sysName);
    Write(1, 2);
    const RestoreDriver driver{[](const std::function<void()>& step) { step(); }, nullptr};
    for (const auto& [entry, superAt] : {std::pair{system, cluster.ConnectionString(sysName)},
                                         std::pair{entry_, superCompany_}}) {
        SCOPED_TRACE(entry.label);
        const std::multiset<std::string> before = RowsReadBack(superAt);
        for (const DesksOwnObject& object : objects) {
            SCOPED_TRACE(object.name);
            {
                Connection super(superAt);
                super.Open();
                super.ExecuteScript(object.plant);
                super.ExecuteScript("GRANT SELECT ON ALL TABLES IN SCHEMA public TO " + Q(desks_) +
                                    "; GRANT SELECT ON ALL SEQUENCES IN SCHEMA public TO " + Q(desks_));
            }
            const BackupOutcome backup = RunBackup(context_, {entry}, BackupTarget::Local);
            ASSERT_TRUE(backup.completed) << backup.message;
            const std::filesystem::path file = backup.written.at(0);
            for (const Answer answer : {Answer::No, Answer::Yes}) {
                RecordingPrompt prompt;
                ScopedPrompt scoped{prompt};
                prompt.QueueAnswer(answer);
                prompt.QueueAnswer(answer);
                prompt.QueueSecret("");
                RestorePlan plan(context_, entry, file, "31/12/2007 10:00:00");
                const RestoreOutcome outcome = plan.Run(driver, "Backup");
                EXPECT_FALSE(outcome.restored);
                EXPECT_EQ(outcome.message, "The file '" + file.string() + "' holds more than the tables of " +
                                               entry.label + " and their rows: " + object.named +
                                               ", which this program does not make. It cannot be restored; nothing"
                                               " was changed.");
                EXPECT_TRUE(prompt.Entries().empty()) << "nothing asked, no password";
                EXPECT_FALSE(std::filesystem::exists(KeptDatabaseFile(context_, entry))) << "refused before the keeping";
            }
            Connection super(superAt);
            super.Open();
            super.ExecuteScript(object.remove);
            super.Close();
            EXPECT_EQ(RowsReadBack(superAt), before);
        }
        // Without it, the next backup restores.
        const BackupOutcome backup = RunBackup(context_, {entry}, BackupTarget::Local);
        ASSERT_TRUE(backup.completed) << backup.message;
        EXPECT_EQ(RestoreRefusal(context_, entry, backup.written.at(0)), "");
        EXPECT_NO_THROW(RestoreBackup(context_, entry, backup.written.at(0)));
    }
    EXPECT_EQ(Rights().back(), '0');
    cluster.DropDatabase(sysName);
}

// A company archive is read by the same reading: a table's rows in two
// entries and a column its table lacks are refused before anything is
// asked; a column left out (an archive of an earlier version) is what the
// load gives it, its default, as AnArchiveOfAnEarlierVersion... shows.
TEST_F(AdministeredRestoreTest, ACompanyArchiveReadOtherwiseByItsLoadIsRefusedBeforeAnythingIsAsked) {
    Write(1, 3);
    const BackupOutcome backup = RunBackup(context_, {entry_}, BackupTarget::Local);
    ASSERT_TRUE(backup.completed) << backup.message;
    const std::filesystem::path file = backup.written.at(0);
    Write(4, 4);
    const std::string books = Books();
    const struct {
        const char* name;
        DataRewrite rewrite;
        const char* why;
    } cases[] = {
        {"a voucher's rows in a second entry leaving out its narration",
         SplitWithout("JournalHeader", "JV2", "Narration"),
         "' holds the rows of the table public.JournalHeader in more than one part, which no backup of this program "
         "does."},
        {"a column of its own", ExtraColumn("JournalHeader", "vt_note", "x"),
         "' holds a column vt_note of the table public.JournalHeader that this program's table does not have."},
    };
    const DataRewrite* rewrite = nullptr;
    context_.tools.run = RewritingData(rewrite);
    const RestoreDriver driver{[](const std::function<void()>& step) { step(); }, nullptr};
    for (const auto& planted : cases) {
        SCOPED_TRACE(planted.name);
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            rewrite = &planted.rewrite;
            RecordingPrompt prompt;
            ScopedPrompt scoped{prompt};
            prompt.QueueAnswer(answer);
            prompt.QueueSecret("");
            RestorePlan plan(context_, entry_, file, "31/12/2007 10:00:00");
            const RestoreOutcome outcome = plan.Run(driver, "Backup");
            rewrite = nullptr;
            EXPECT_FALSE(outcome.restored);
            EXPECT_EQ(outcome.message, "The archive '" + file.string() + planted.why +
                                           " It cannot be restored; nothing was changed.");
            EXPECT_TRUE(prompt.Entries().empty()) << "nothing asked, no password";
            EXPECT_EQ(Books(), books);
            EXPECT_FALSE(std::filesystem::exists(KeptDatabaseFile(context_, entry_)));
        }
    }
    // The genuine archive, read through the same tool, restores.
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    prompt.QueueAnswer(Answer::Yes);
    prompt.QueueSecret("");
    EXPECT_TRUE(RestorePlan(context_, entry_, file, "31/12/2007 10:00:00").Run(driver, "Backup").restored);
    EXPECT_NE(Books(), books);
}

// A system archive that a desk filled with a quarter of a million settings
// rows: the comparison streams it a table at a time, so the memory it takes
// stays bounded, and the question names how many rows of which table
// differ and shows the first of them; No leaves every row as it was.
TEST_F(AdministeredRestoreTest, ASystemArchiveOfAQuarterMillionExtraRowsAsksABoundedQuestion) {
    PgTestCluster& cluster = SharedPgCluster();
    const std::string name = cluster.UniqueName("vtsysbig");
    const DatabaseEntry entry = AdministeredSystem(name);
    constexpr int kPlanted = 250000;
    SystemOwner(name).Execute(
        "INSERT INTO \"SettingsKeyValue\" (\"SettingsKeyId\", \"SettingsKeyValue\", \"TerminalId\")"
        " SELECT 'PLANTED', 'x', 'T' || g FROM generate_series(1, " + std::to_string(kPlanted) + ") g");
    const BackupOutcome backup = RunBackup(context_, {entry}, BackupTarget::Local);
    ASSERT_TRUE(backup.completed) << backup.message;
    const std::filesystem::path file = backup.written.at(0);
    SystemOwner(name).Execute("DELETE FROM \"SettingsKeyValue\" WHERE \"SettingsKeyId\" = 'PLANTED'");
    const std::string superSystem = cluster.ConnectionString(name);
    const std::multiset<std::string> before = RowsReadBack(superSystem);

    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    prompt.QueueAnswer(Answer::No);
    const RestoreDriver driver{[](const std::function<void()>& step) { step(); }, nullptr};
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const long peakBefore = usage.ru_maxrss;
    RestorePlan plan(context_, entry, file, "31/12/2007 10:00:00");
    const RestoreOutcome outcome = plan.Run(driver, "Backup");
    ::getrusage(RUSAGE_SELF, &usage);
    const long peakAfter = usage.ru_maxrss;
    RecordProperty("PeakKiBBefore", std::to_string(peakBefore));
    RecordProperty("PeakKiBAfter", std::to_string(peakAfter));
    std::printf("peak resident memory: %ld KiB before the comparison, %ld KiB after\n", peakBefore, peakAfter);
    // Holding the rows whole took gigabytes; streamed, the rows pass through.
    // AddressSanitizer keeps what is freed in quarantine, so there the peak
    // says nothing of what the restore holds.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(peakAfter - peakBefore, 256L * 1024);
#endif

    EXPECT_FALSE(outcome.restored);
    ASSERT_EQ(prompt.Entries().size(), 1u);
    const std::string asked = prompt.Entries().front().text;
    EXPECT_NE(asked.find("Restoring it would make " + std::to_string(kPlanted) + " changes (" +
                         std::to_string(kPlanted) + " in the table SettingsKeyValue); the first " +
                         std::to_string(kShownSystemDifferences) + " are:\n"),
              std::string::npos)
        << asked.substr(0, 2000);
    EXPECT_NE(asked.find("  - the setting PLANTED at the terminal T"), std::string::npos);
    EXPECT_NE(asked.find("  - and " + std::to_string(kPlanted - kShownSystemDifferences) + " more.\n"),
              std::string::npos);
    std::size_t shown = 0;
    for (std::size_t at = asked.find("\n  - "); at != std::string::npos; at = asked.find("\n  - ", at + 1)) ++shown;
    EXPECT_EQ(shown, kShownSystemDifferences + 1);
    EXPECT_LT(asked.size(), std::size_t{64} << 10);
    EXPECT_EQ(RowsReadBack(superSystem), before) << "No changes nothing";
    cluster.DropDatabase(name);
}

// The private copy is read by its name for the checks, the questions and
// the load: another program of the desk's user that puts another archive
// under that name after the questions (here the older backup, its rows other
// than the ones named) has it refused before the load, the books as they were.
TEST_F(AdministeredRestoreTest, AnArchivePutInThePlaceOfTheCheckedCopyIsRefusedBeforeItsLoad) {
    Write(1, 2);
    const BackupOutcome older = RunBackup(context_, {entry_}, BackupTarget::Local);
    ASSERT_TRUE(older.completed) << older.message;
    Write(3, 3);
    const BackupOutcome newer = RunBackup(context_, {entry_}, BackupTarget::Local);
    ASSERT_TRUE(newer.completed) << newer.message;
    Write(4, 4);
    const std::string books = Books();
    std::ifstream olderFile(older.written.at(0), std::ios::binary);
    const std::string swapped((std::istreambuf_iterator<char>(olderFile)), std::istreambuf_iterator<char>());
    int replaced = 0;
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    // Once the question is asked, the next step finds the copy replaced.
    const RestoreDriver driver{[&](const std::function<void()>& step) {
                                   if (replaced == 0 && !prompt.Entries().empty())
                                       for (const auto& item : std::filesystem::directory_iterator(home_.Folder()))
                                           if (item.path().filename().string().rfind("veltrano-restore-", 0) == 0) {
                                               std::ofstream(item.path(), std::ios::binary | std::ios::trunc)
                                                   << swapped;
                                               ++replaced;
                                           }
                                   step();
                               },
                               nullptr};
    prompt.QueueAnswer(Answer::Yes);
    prompt.QueueSecret("");
    const std::filesystem::path chosen = newer.written.at(0);
    RestorePlan plan(context_, entry_, chosen, "31/12/2007 10:00:00");
    const RestoreOutcome outcome = plan.Run(driver, "Backup");
    ASSERT_EQ(replaced, 1);
    EXPECT_FALSE(outcome.restored);
    EXPECT_EQ(outcome.message, "The program's own copy of the backup file '" + chosen.string() +
                                   "' changed while it was being restored: another program wrote over it. Nothing was "
                                   "restored and the books are as they were; choose the backup again.");
    EXPECT_EQ(Books(), books);
    EXPECT_FALSE(std::filesystem::exists(KeptDatabaseFile(context_, entry_))) << "refused before the keeping";
}

// A company restore killed during its load: at no moment of it does any
// file of the desk's configuration folder hold the administrator's password
// (the test reads every file there all the while), and what the kill left
// (the private copy of the archive, the listing of its rows) goes at the
// next start, which sweeps first.
TEST_F(AdministeredRestoreTest, ARestoreKilledDuringItsLoadLeavesNoPasswordAndTheNextStartClearsItsFiles) {
    Write(1, 3);
    const BackupOutcome backup = RunBackup(context_, {entry_}, BackupTarget::Local);
    ASSERT_TRUE(backup.completed) << backup.message;
    const std::filesystem::path file = backup.written.at(0);
    const std::string password = "adm-" + std::to_string(::getpid()) + "-never-on-disk";
    const std::filesystem::path config = home_.Folder();
    const auto ours = [&] {
        std::vector<std::string> found;
        for (const auto& item : std::filesystem::directory_iterator(config)) {
            const std::string name = item.path().filename().string();
            bool work = name.rfind("veltrano-work-", 0) == 0;
            for (std::string_view prefix : kWorkFilePrefixes) work = work || name.rfind(std::string(prefix) + "-", 0) == 0;
            if (work) found.push_back(name);
        }
        return found;
    };

    int loading[2];
    ASSERT_EQ(::pipe2(loading, O_CLOEXEC), 0);
    const pid_t desk = ::fork();
    ASSERT_GE(desk, 0);
    if (desk == 0) {
        // The desk: the restore as the backup program runs it, stopped for
        // good once the archive's rows are listed for the load.
        ::close(loading[0]);
        int listings = 0;  // the check's reading of the rows, then the load's
        context_.tools.run = [&](const ToolCall& call) {
            const ToolResult result = RunToolAndWait(call);
            if (std::find(call.arguments.begin(), call.arguments.end(), "--data-only") != call.arguments.end() &&
                std::none_of(call.arguments.begin(), call.arguments.end(),
                             [](const std::string& a) { return a.rfind("--table=", 0) == 0; }) &&
                ++listings == 2) {
                if (::write(loading[1], "L", 1) != 1) ::_exit(2);
                for (;;) ::pause();
            }
            return result;
        };
        RecordingPrompt prompt;
        ScopedPrompt scoped{prompt};
        prompt.QueueAnswer(Answer::Yes);
        prompt.QueueSecret(password);
        RestorePlan plan(context_, entry_, file, "31/12/2007 10:00:00");
        plan.Run(RestoreDriver{[](const std::function<void()>& step) { step(); }, nullptr}, "Backup");
        ::_exit(3);  // the load was never reached
    }
    ::close(loading[1]);
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
        }
    } reaper{desk};

    std::vector<std::string> holding;
    int reads = 0;
    bool sawCopy = false;
    const auto readAll = [&] {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(config, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::string name = it->path().filename().string();
            sawCopy = sawCopy || name.rfind("veltrano-restore-", 0) == 0;
            std::ifstream in(it->path(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            if (text.find(password) != std::string::npos) holding.push_back(name);
        }
        ++reads;
    };
    char got = 0;
    for (;;) {
        readAll();
        pollfd p{loading[0], POLLIN, 0};
        if (::poll(&p, 1, 2) > 0) {
            ASSERT_EQ(::read(loading[0], &got, 1), 1) << "the desk ended before its load";
            break;
        }
    }
    ::close(loading[0]);
    readAll();
    ::kill(desk, SIGKILL);
    ASSERT_EQ(::waitpid(desk, nullptr, 0), desk);
    readAll();
    EXPECT_EQ(holding, std::vector<std::string>{}) << "files that held the administrator's password";
    EXPECT_GT(reads, 2);
    EXPECT_TRUE(sawCopy) << "the folder was read while the restore had its files there";
    EXPECT_FALSE(ours().empty()) << "the kill left the restore's work files";

    RemoveAbandonedWorkFiles();  // as every start of a program does first
    EXPECT_EQ(ours(), std::vector<std::string>{});
}

// A desk's large object: the backups leave it out, and an archive of an
// earlier build, which carried it, is restored without it, every row back.
TEST_F(AdministeredRestoreTest, ADesksLargeObjectIsLeftOutOfBackupsAndPassedOverByTheRestore) {
    Write(1, 2);
    {
        Connection desk(company_);
        desk.Open();
        desk.Query("SELECT lo_from_bytea(0, 'a desk''s own')");
    }
    const BackupOutcome backup = RunBackup(context_, {entry_}, BackupTarget::Local);
    ASSERT_TRUE(backup.completed) << backup.message;
    const auto largeObjects = [](const std::vector<std::string>& entries) {
        return std::count_if(entries.begin(), entries.end(),
                             [](const std::string& e) { return e.rfind("BLOB", 0) == 0; });
    };
    EXPECT_EQ(largeObjects(ArchiveEntries(context_.tools, backup.written.at(0))), 0);
    // As an earlier build dumped it: its large objects with it.
    const std::filesystem::path earlier = NewBackupFile(backups_, BackupStem(AddressOf(company_)), 50);
    const ToolResult dumped = RunProgram({"pg_dump",
                                          {"--format=custom", "--file=" + earlier.string(),
                                           "--dbname=" + LibpqConnectionInfo(AddressOf(superCompany_))},
                                          {},
                                          {}});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.errors;
    ASSERT_GT(largeObjects(ArchiveEntries(context_.tools, earlier)), 0);
    const std::string books = Books();
    for (const std::filesystem::path& file : {backup.written.at(0), earlier}) {
        SCOPED_TRACE(file.filename().string());
        Write(10, 11);
        ASSERT_EQ(RestoreRefusal(context_, entry_, file), "");
        RestoreBackup(context_, entry_, file);
        EXPECT_EQ(Books(), books);
    }
}

}  // namespace
}  // namespace veltrano::test
