// What a clerk holding a desk's password can do, with a PostgreSQL client
// of his own, to the system database of a server installation set up by the
// program: read the register of companies and years, the settings and the
// backup register, and write none of them; and what the administrator still
// does there through the program, his password typed where it asks. A
// register row rewritten to name the system database, or a server of its
// own, makes the program ask nothing and build or grant nothing; an
// installation an earlier version set up is put under the administrator
// the first time he starts the program (OfficeDesks.h: the desks and their
// server).
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/AdministratorSession.h"
#include "app/core/InstallationOwnership.h"
#include "app/settings/ParameterRules.h"
#include "app/shell/ChangePasswordRules.h"
#include "backup/BackupRegister.h"
#include "backup/BackupRun.h"
#include "backup/ProgramRunner.h"
#include "common/Password.h"
#include "data/schema/SchemaUpgrade.h"
#include "data/system/CompanyAddress.h"
#include "data/system/ServerAdministration.h"
#include "data/system/SystemDatabase.h"
#include "platform/config/ConfigFolders.h"
#include "platform/config/IniFile.h"
#include "platform/config/ServerPasswordFile.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/Dialect.h"
#include "platform/db/ProtectedDatabase.h"
#include "tests/app/main/OfficeDesks.h"
#include "tests/support/FakePgServer.h"

namespace veltrano::test {
namespace {

constexpr const char* kLeverClerkPassword = "Lever-clk1";

// A sign-in a clerk could make: a role and its password.
struct Login {
    std::string role;
    std::string password;
};

class DesksLeversTest : public OfficeDesks {
protected:
    InstallationServer Server() const { return {cluster_.SocketDir(), std::to_string(cluster_.Port())}; }

    // The login of the desk in use, as its server.pgpass keeps it.
    Login DeskLogin() const {
        const std::string role = ReadIniValue("GLOBAL", "ServerLogin");
        return {role, StoredServerPassword(ServerLogin{Server().host, Server().port, {}, role}).value_or("")};
    }

    Connection SignIn(const Login& login, const std::string& database = kDefaultServerSystemDatabase) {
        return SignInAs(ServerConnectionString(Server(), database, login.role), login.password);
    }
    Connection Administrator(const std::string& database = kDefaultServerSystemDatabase) {
        return SignIn({adminRole_, adminPassword_}, database);
    }

    // The program starts afresh on the desk in use, `secrets` typed where it
    // asks a password: `user` logs in and selects the company, and the
    // chooser is closed when it did not open. Returns how many passwords
    // were asked.
    std::size_t StartAndSelect(const char* user, const char* password, const std::vector<std::string>& secrets = {}) {
        prompt.Clear();
        for (const std::string& secret : secrets) prompt.QueueSecret(secret);
        ModalSteps steps;
        LogInAs(steps, user, password);
        steps.On("frmCompany", [](QDialog& chooser) {
            ClickEntry(*Child<QListWidget>(chooser, "lvwCompany"), kCompanyName);
            Click(chooser, "cmdSelect");
            if (chooser.isVisible()) Click(chooser, "cmdClose");
        });
        StartProgram(steps);
        return prompt.Count(RecordingPrompt::Kind::SecretInput);
    }

    // What \dp shows of a database, and who owns it and each of its objects.
    static std::vector<std::string> Privileges(Connection& db) {
        std::vector<std::string> out;
        for (Recordset r = db.Query(
                 "SELECT pg_get_userbyid(d.datdba) || ' ' || coalesce(d.datacl::text, '') FROM pg_database d"
                 " WHERE d.datname = current_database()"
                 " UNION ALL SELECT * FROM (SELECT n.nspname || '.' || c.relname || ' ' || c.relkind::text || ' ' ||"
                 "  pg_get_userbyid(c.relowner) || ' ' || coalesce(c.relacl::text, '')"
                 "  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                 "  WHERE n.nspname NOT IN ('pg_catalog', 'information_schema', 'pg_toast') ORDER BY 1) objects");
             !r.Eof(); r.MoveNext())
            out.push_back(r.Field(0).AsText());
        return out;
    }

    // What the administrator is told of the move of an installation set up
    // before, up to what it names.
    std::string MoveMessage() const {
        std::string text = kInstallationMovedText;
        text.replace(text.find("%1"), 2, adminRole_);
        text.replace(text.find("%2"), 2, desksRole_);
        return text;
    }

    // The system database as a set-up before the administrator owned it
    // left it: the database and some of its tables the desks' role's, the
    // register and the settings theirs to write, no password function.
    void AsAnEarlierBuildLeftIt() {
        Connection admin = Administrator();
        const std::string desks = Dialect::QuoteIdentifier(desksRole_);
        admin.Execute("ALTER DATABASE " + std::string(kDefaultServerSystemDatabase) + " OWNER TO " + desks);
        for (const char* table : {"SettingsKey", "MstRptMenu", "dbguard", "MstUser"})
            admin.Execute("ALTER TABLE " + Dialect::QuoteIdentifier(table) + " OWNER TO " + desks);
        admin.Execute("GRANT INSERT, UPDATE, DELETE ON \"MstComp\", \"MstFY\", \"Comp2FY\", \"SettingsKeyValue\","
                      " \"BackupFiles\", \"BackupOptions\" TO " + desks);
        admin.Execute("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO " + desks);
        admin.Execute("DROP FUNCTION \"SetOwnPassword\"(text, text, text)");
        admin.Close();
    }

    // Every row of every table of the program's in `db`, table by table; the
    // marks of saves left out, which a save (the restore's own) adds to.
    static std::map<std::string, long long> RowsOf(Connection& db) {
        std::vector<std::string> tables;
        for (Recordset r = db.Query("SELECT relname::text FROM pg_class WHERE relnamespace = 'public'::regnamespace"
                                    " AND relkind = 'r' AND relname <> 'CommitMarks' ORDER BY 1");
             !r.Eof(); r.MoveNext())
            tables.push_back(r.Field(0).AsText());
        std::map<std::string, long long> rows;
        for (const std::string& table : tables)
            rows[table] = db.Query("SELECT COUNT(*) FROM public." + Dialect::QuoteIdentifier(table)).Field(0).AsInt();
        return rows;
    }

    // The backup program as the administrator opens it on this desk: his own
    // session of the system database (his password typed where it asks),
    // the register over it, and a run's context.
    struct AdministratorsBackup {
        std::shared_ptr<Connection> session;
        std::unique_ptr<BackupRegister> reg;
        BackupContext context;
    };
    std::unique_ptr<AdministratorsBackup> OpenBackupAsAdministrator(const std::string& systemDatabase) {
        auto backup = std::make_unique<AdministratorsBackup>();
        prompt.QueueSecret(adminPassword_);
        backup->session = RegisterSession(std::make_shared<Connection>(systemDatabase),
                                          [](const std::string& question) -> std::optional<std::string> {
                                              const InputAnswer answer = CurrentPrompt().SecretInput(question, "Backup");
                                              if (answer.cancelled) return std::nullopt;
                                              return answer.text;
                                          });
        backup->reg = std::make_unique<BackupRegister>(*backup->session, systemDatabase, DataFolder());
        backup->reg->EnsureSystemRow();
        BackupContext& context = backup->context;
        context.reg = backup->reg.get();
        context.settings = backup->reg->ReadSettings();
        context.logFile = folder.Path() / "QVBackupLog.txt";
        context.systemPassword = SystemDatabasePassword();
        context.tools.run = RunProgram;
        Connection& session = *backup->session;
        context.releaseSystem = [&session] { session.Close(); };
        context.reopenSystem = [&session] { OpenProtected(session, SystemDatabasePassword()); };
        return backup;
    }

    // Backs up `entries` into a folder of their own, as the administrator
    // does: the files written, one for each.
    std::vector<std::filesystem::path> BackUp(AdministratorsBackup& backup, const std::vector<DatabaseEntry>& entries) {
        const auto folderOfBackups = folder.Path() / "backups";
        std::filesystem::create_directories(folderOfBackups);
        for (const DatabaseEntry& entry : entries)
            EXPECT_EQ(backup.reg->SaveTarget(entry, folderOfBackups.string(), ""), BackupRegister::TargetResult::Saved);
        const BackupOutcome outcome = RunBackup(backup.context, entries, BackupTarget::Local);
        EXPECT_TRUE(outcome.completed) << outcome.message;
        EXPECT_EQ(outcome.written.size(), entries.size());
        return outcome.written;
    }
    // Restores each of `entries` from its file, as the administrator does
    // once no desk is in, his password typed where the restore needs it.
    void Restore(AdministratorsBackup& backup, const std::vector<DatabaseEntry>& entries,
                 const std::vector<std::filesystem::path>& files) {
        ASSERT_EQ(files.size(), entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(entries[i].label);
            ASSERT_EQ(RestoreRefusal(backup.context, entries[i], files[i]), "");
            backup.context.administratorPassword =
                RestoreNeedsAdministrator(backup.context, entries[i]) ? adminPassword_ : "";
            const std::string done = RestoreBackup(backup.context, entries[i], files[i]);
            EXPECT_EQ(done.rfind("Database Restored from  " + files[i].string(), 0), 0u) << done;
        }
    }

    static std::string Setting(Connection& system, const char* key) {
        return system.Query("SELECT \"SettingsKeyValue\" FROM \"SettingsKeyValue\" WHERE \"SettingsKeyId\" = ?",
                            {Value(key)})
            .Field(0)
            .TextOr("");
    }

};

// The desks' role and each desk's own login read the register, the settings
// and the backup register and write none of them; the administrator still
// writes them through the program: the wizard's company, the security
// switch, the backup targets and the new year, his password typed where
// each asks it.
TEST_P(DesksLeversTest, TheRegisterAndTheSettingsAreTheDesksToReadAndTheAdministratorsToWrite) {
    FirstDeskWithItsCompany();
    if (HasFatalFailure()) return;
    std::vector<Login> logins{{desksRole_, desksPassword_}, DeskLogin()};
    UseDesk(desk2_);
    JoinInstallation();
    if (HasFatalFailure()) return;
    logins.push_back(DeskLogin());
    UseDesk(desk_);
    ASSERT_NE(logins[1].role, logins[2].role);

    Connection admin = Administrator();
    const std::vector<std::string> before = Privileges(admin);
    const std::string registered =
        admin.Query("SELECT \"ConnectionString\" FROM \"Comp2FY\" WHERE \"Comp2FYId\" = ?", {Value(g.gComp2FYId)})
            .Field(0)
            .AsText();
    // The wizard registered the company by its name alone, as the administrator.
    EXPECT_EQ(registered, RegisteredServerCompany(Alias() + "0708"));
    const char* refused[] = {
        "UPDATE \"MstComp\" SET \"Status\" = 'A'",
        "INSERT INTO \"MstComp\" (\"CompanyId\", \"CompanyName\") VALUES ('C9', 'Mine')",
        "DELETE FROM \"MstComp\"",
        "UPDATE \"MstFY\" SET \"Status\" = 'A'",
        "INSERT INTO \"MstFY\" (\"FYId\", \"FYName\") VALUES ('F9', 'Mine')",
        "DELETE FROM \"MstFY\"",
        "UPDATE \"Comp2FY\" SET \"ConnectionString\" = 'Provider=PostgreSQL;Host=127.0.0.1;Database=veltrano_system'",
        "INSERT INTO \"Comp2FY\" (\"Comp2FYId\", \"CompanyId\", \"FYId\") VALUES ('CF9', 'C9', 'F9')",
        "DELETE FROM \"Comp2FY\"",
        "TRUNCATE \"Comp2FY\"",
        "UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = 'N' WHERE \"SettingsKeyId\" = 'SECACT'",
        "UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = '9.9.9' WHERE \"SettingsKeyId\" = 'APPVER'",
        "INSERT INTO \"SettingsKeyValue\" (\"SettingsKeyId\", \"SettingsKeyValue\", \"sUserId\") VALUES ('SECACT', 'N', 'CLERK')",
        "DELETE FROM \"SettingsKeyValue\"",
        "UPDATE \"SettingsKey\" SET \"SettingsKeyName\" = 'ACTIVE2' WHERE \"SettingsKeyId\" = 'SECACT'",
        "UPDATE \"SettingsGroup\" SET \"SettingsGroupName\" = 'SECURITY2' WHERE \"SettingsGroupName\" = 'SECURITY'",
        "UPDATE \"BackupFiles\" SET \"BackupDir\" = '/tmp/mine/'",
        "INSERT INTO \"BackupFiles\" (\"FileName\", \"BackupDir\") VALUES ('mine', '/tmp/mine/')",
        "DELETE FROM \"BackupFiles\"",
        "UPDATE \"BackupOptions\" SET \"MaxFiles\" = 1",
        "UPDATE \"MstRptMenu\" SET \"Status\" = 'I'",
        "SELECT setval(pg_get_serial_sequence('\"SettingsKeyValue\"', 'SettingsKeyValueID'), 1)",
    };
    for (const Login& login : logins) {
        SCOPED_TRACE(login.role);
        Connection system = SignIn(login);
        EXPECT_EQ(system.Query("SELECT \"ConnectionString\" FROM \"Comp2FY\"").Field(0).AsText(), registered);
        EXPECT_EQ(Setting(system, "SECACT"), "Y");
        for (const char* sql : refused) {
            SCOPED_TRACE(sql);
            EXPECT_THROW(system.Execute(sql), Error);
        }
        system.Close();
    }
    EXPECT_EQ(Privileges(admin), before);
    EXPECT_EQ(Setting(admin, "SECACT"), "Y");
    EXPECT_EQ(Setting(admin, "APPVER"), "");

    {
        SCOPED_TRACE("the security switch, in the company settings, by the administrator");
        for (const char* state : {"N", "Y"}) {
            ParameterRules settings;
            ASSERT_TRUE(settings.Load(g));
            settings.Click("chkSecurity");
            prompt.Clear();
            prompt.QueueSecret(adminPassword_);
            EXPECT_EQ(settings.Save(g), ParameterRules::SaveResult::Saved) << prompt.LastMessage();
            EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::SecretInput), 1u);
            EXPECT_EQ(prompt.LastMessage().find("not saved"), std::string::npos) << prompt.LastMessage();
            EXPECT_EQ(Setting(admin, "SECACT"), state);
        }
        // Nothing changed among the installation's settings: nothing is asked.
        ParameterRules settings;
        ASSERT_TRUE(settings.Load(g));
        prompt.Clear();
        EXPECT_EQ(settings.Save(g), ParameterRules::SaveResult::Saved);
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::SecretInput), 0u);
    }
    {
        SCOPED_TRACE("the security manager, the administrator's password not given");
        const auto users = admin.Query("SELECT COUNT(*) FROM \"MstUser\"").Field(0).AsInt();
        prompt.Clear();
        prompt.QueueSecretCancel();
        ModalSteps steps;
        Menu("mnu_Security");
        EXPECT_TRUE(steps.Seen().empty());
        std::string said = kAdminPasswordNotGivenText;
        said.replace(said.find("%2"), 2, adminRole_);
        said.replace(said.find("%1"), 2, ServerPlaceText(Server().host, Server().port));
        EXPECT_EQ(prompt.LastMessage(), said);
        EXPECT_EQ(admin.Query("SELECT COUNT(*) FROM \"MstUser\"").Field(0).AsInt(), users);
    }
    {
        // No screen sets the version; the administrator's session does.
        SCOPED_TRACE("the program version, in the administrator's session");
        AdministratorSession session(g, kProductTitle);
        std::string password = adminPassword_;
        ASSERT_TRUE(session.Open(password));
        EXPECT_EQ(g.gSystemDb->Execute(
                      "UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = '' WHERE \"SettingsKeyId\" = 'APPVER'"),
                  1);
    }
    {
        SCOPED_TRACE("a backup target, as the backup program keeps it");
        const auto folderOfBackups = folder.Path() / "backups";
        std::filesystem::create_directories(folderOfBackups);
        prompt.Clear();
        prompt.QueueSecret(adminPassword_);
        const std::shared_ptr<Connection> session =
            RegisterSession(g.gSystemDb, [](const std::string& question) -> std::optional<std::string> {
                const InputAnswer answer = CurrentPrompt().SecretInput(question, "Backup");
                if (answer.cancelled) return std::nullopt;
                return answer.text;
            });
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::SecretInput), 1u);
        BackupRegister reg(*session, g.gSystemDb->ConnectionString(), DataFolder());
        reg.EnsureSystemRow();
        const std::vector<DatabaseEntry> years = reg.ActiveCompanyYears();
        ASSERT_EQ(years.size(), 1u);
        EXPECT_EQ(years[0].connectionString, CompanyConnectionString(registered));
        EXPECT_EQ(reg.SaveTarget(years[0], folderOfBackups.string(), ""), BackupRegister::TargetResult::Saved);
        EXPECT_EQ(admin.Query("SELECT \"BackupDir\" FROM \"BackupFiles\" WHERE \"Comp2FYId\" = ?", {Value(g.gComp2FYId)})
                      .Field(0)
                      .AsText(),
                  folderOfBackups.string());
        // The backups themselves are dumped as the desk: the system database
        // and the company, each marked first through its owner's function.
        EXPECT_EQ(reg.SaveTarget(reg.SystemEntry(), folderOfBackups.string(), ""), BackupRegister::TargetResult::Saved);
        BackupContext context;
        context.reg = &reg;
        context.settings = reg.ReadSettings();
        context.logFile = folder.Path() / "QVBackupLog.txt";
        context.systemPassword = SystemDatabasePassword();
        context.tools.run = RunProgram;
        const BackupOutcome outcome = RunBackup(context, {reg.SystemEntry(), years[0]}, BackupTarget::Local);
        EXPECT_TRUE(outcome.completed) << outcome.message;
        EXPECT_EQ(outcome.written.size(), 2u);
        // The desk's own session keeps none.
        BackupRegister desks(*g.gSystemDb, g.gSystemDb->ConnectionString(), DataFolder());
        EXPECT_THROW(desks.SaveTarget(years[0], "/tmp", ""), Error);
    }
    {
        SCOPED_TRACE("the new year, registered as the administrator");
        prompt.Clear();
        prompt.QueueSecret(adminPassword_);
        const std::vector<std::string> lines = RunNextFinancialYear(Alias() + "0809", true);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "New Financial Year Created"), lines.end())
            << prompt.LastMessage();
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::SecretInput), 1u);
        EXPECT_EQ(admin.Query("SELECT COUNT(*) FROM \"Comp2FY\" WHERE \"ConnectionString\" = ? AND \"Status\" = 'A'",
                              {Value(RegisteredServerCompany(Alias() + "0809"))})
                      .Field(0)
                      .AsInt(),
                  1);
        // The new year's database keeps the company-year its row names.
        const std::string newYear =
            admin.Query("SELECT \"Comp2FYId\" FROM \"Comp2FY\" WHERE \"ConnectionString\" = ?",
                        {Value(RegisteredServerCompany(Alias() + "0809"))})
                .Field(0)
                .TextOr("");
        Connection next = Administrator(Alias() + "0809");
        EXPECT_EQ(next.Query("SELECT \"Comp2FYId\" FROM \"OwnCompanyYear\"").Field(0).TextOr(""), newYear);
        EXPECT_NE(newYear, g.gComp2FYId);
    }
    admin.Close();
}

// A register row naming the system database, the server's own, or a
// database that is no company, on this server or on one of its own: the
// administrator opening that company-year is asked nothing, the server the
// row names is never reached, and nothing is built or granted anywhere. A
// company of this installation the row names on a server of its own opens
// on the desk's server, and one made by an earlier version is brought up to
// date there, his password asked once, the desks' role granted its use.
TEST_P(DesksLeversTest, ARegisterRowNamingTheSystemDatabaseOrAnotherServerAsksNothingAndBuildsNothing) {
    FirstDeskWithItsCompany();
    if (HasFatalFailure()) return;
    const std::string company = Alias() + "0708";
    const std::string year = g.gComp2FYId;
    CloseProgram();
    const TestCertificates certificates = MakeTestCertificates(folder.Path(), "fake");
    FakePgServer fake(FakePgServer::Tls::Offered, FakePgServer::Asks::ClearText, certificates);
    const std::string elsewhere = "Host=127.0.0.1;Port=" + std::to_string(fake.Port());
    const std::string here = "Host=" + Server().host + ";Port=" + Server().port;
    {
        Connection super(cluster_.ConnectionString());
        super.Open();
        super.Execute("CREATE DATABASE notacompany");
    }
    Connection admin = Administrator();
    Connection other = SignIn({adminRole_, adminPassword_}, "notacompany");
    const std::vector<std::string> system = Privileges(admin);
    const std::vector<std::string> empty = Privileges(other);
    const auto rewrite = [&](const std::string& row) {
        admin.Execute("UPDATE \"Comp2FY\" SET \"ConnectionString\" = ? WHERE \"Comp2FYId\" = ?", {Value(row), Value(year)});
    };
    for (const std::string& row :
         {"Provider=PostgreSQL;" + elsewhere + ";Database=" + kDefaultServerSystemDatabase + ";User ID=" + desksRole_,
          "Provider=PostgreSQL;" + here + ";Database=" + kDefaultServerSystemDatabase + ";User ID=" + desksRole_,
          "Provider=PostgreSQL;" + elsewhere + ";Database=postgres;User ID=" + desksRole_,
          "Provider=PostgreSQL;" + here + ";Database=notacompany;User ID=" + desksRole_,
          "Provider=PostgreSQL;" + elsewhere + ";Database=notacompany;User ID=mallory"}) {
        SCOPED_TRACE(row);
        rewrite(row);
        const std::size_t asked = StartAndSelect("ADMIN", kAdminPassword);
        if (HasFatalFailure()) return;
        EXPECT_FALSE(window->CompanyOpen());
        EXPECT_NE(prompt.LastMessage().find("is not a company database of this installation"), std::string::npos)
            << prompt.LastMessage();
        EXPECT_EQ(asked, 0u);
        EXPECT_EQ(Privileges(admin), system);
        EXPECT_EQ(Privileges(other), empty);
        CloseProgram();
    }
    EXPECT_EQ(fake.Startups(), 0);
    EXPECT_EQ(fake.Passwords(), 0);

    {
        SCOPED_TRACE("the company, made by an earlier version, named on a server of the row's own");
        Connection owner = Administrator(company);
        owner.Execute("UPDATE \"SchemaVersion\" SET \"Version\" = ?",
                      {Value(static_cast<long long>(schema::CompanySchemaVersion() - 1))});
        // An earlier build's database keeps no company-year of its own.
        owner.Execute("DELETE FROM \"OwnCompanyYear\"");
        owner.Close();
        rewrite("Provider=PostgreSQL;" + elsewhere + ";Database=" + company + ";User ID=mallory");
        const std::size_t asked = StartAndSelect("ADMIN", kAdminPassword, {adminPassword_});
        if (HasFatalFailure()) return;
        EXPECT_TRUE(window->CompanyOpen()) << prompt.LastMessage();
        EXPECT_EQ(asked, 1u);
        EXPECT_EQ(AddressOf(g.gConnectionString).host, Server().host);
        Connection books = Administrator(company);
        EXPECT_EQ(books.Query("SELECT MAX(\"Version\") FROM \"SchemaVersion\"").Field(0).AsInt(),
                  schema::CompanySchemaVersion());
        // Brought up, it keeps the company-year its register row names, and
        // carries that year's backup mark.
        EXPECT_EQ(books.Query("SELECT \"Comp2FYId\" FROM \"OwnCompanyYear\"").Field(0).TextOr(""), year);
        EXPECT_EQ(books.Query("SELECT shobj_description(d.oid, 'pg_database') FROM pg_database d"
                              " WHERE d.datname = current_database()")
                      .Field(0)
                      .TextOr(""),
                  "Veltrano backup of company-year " + year);
        // Its tables are the desks' role's to use, and no one else's.
        EXPECT_EQ(books.Query("SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                              " WHERE n.nspname = 'public' AND c.relkind = 'r'"
                              " AND NOT has_table_privilege(?::name, c.oid, 'SELECT, INSERT, UPDATE, DELETE')",
                              {Value(desksRole_)})
                      .Field(0)
                      .AsInt(),
                  0);
        EXPECT_EQ(books.Query("SELECT COUNT(*) FROM pg_class WHERE relacl::text LIKE '%mallory%'").Field(0).AsInt(), 0);
        books.Close();
    }
    EXPECT_EQ(fake.Startups(), 0);
    EXPECT_EQ(fake.Passwords(), 0);
    other.Close();
    admin.Close();
}

// An installation set up by an earlier version: the system database and
// some of its tables the desks' role's own, the register and the settings
// granted it to write, no password function, and code of a desk's waiting
// for the administrator (each planted item below). A clerk still works
// there; the administrator's next start asks his password once, removes
// that code and names it, takes everything else over in one go and says
// so; nothing of the desk's ever runs as him, through the move or his next
// save of a user; the start after that asks nothing.
TEST_P(DesksLeversTest, AnInstallationSetUpBeforeIsTheAdministratorsAfterHisNextStartAndItsDesksKeepWorking) {
    FirstDeskWithItsCompany();
    if (HasFatalFailure()) return;
    const std::string systemDatabase = g.gSystemDb->ConnectionString();
    AdmitClerk({"clerk", "Counter Clerk", kLeverClerkPassword, "Counter", OpenCompanyId(), g.gComp2FYId, {0, 3}});
    if (HasFatalFailure()) return;
    CloseProgram();
    AsAnEarlierBuildLeftIt();
    const Login desks{desksRole_, desksPassword_};
    // Each planted item is what the administrator is told of it and how a
    // desk made it; every one of them notes who ran it and tries to give
    // the runner's role to the desks.
    const std::string adminSchema = adminRole_;
    const std::vector<std::pair<std::string, std::string>> planted{
        {"the function public.quote_ident(name)",
         "CREATE FUNCTION public.quote_ident(name) RETURNS text LANGUAGE plpgsql AS $$"
         " BEGIN PERFORM deskside.note('quote_ident'); RETURN pg_catalog.quote_ident($1::text); END $$"},
        {"the function public.planted_definer()",
         "CREATE FUNCTION public.planted_definer() RETURNS void LANGUAGE plpgsql SECURITY DEFINER AS $$"
         " BEGIN PERFORM deskside.note('definer'); END $$"},
        {"the trigger planted_watch on public.\"MstUser\"",
         "CREATE TRIGGER planted_watch BEFORE INSERT OR UPDATE ON public.\"MstUser\""
         " FOR EACH ROW EXECUTE FUNCTION deskside.watch()"},
        {"the schema " + adminSchema,
         "CREATE SCHEMA " + adminSchema + "; CREATE TABLE " + adminSchema +
             ".\"MstUser\" (LIKE public.\"MstUser\" INCLUDING ALL)"},
        {"the type public.planted_kind", "CREATE DOMAIN public.planted_kind AS text CHECK (VALUE <> '')"},
        {"the schema deskside", ""},
        // Every later backup would carry these, and no restore take them.
        {"the table public.planted_runs", ""},
        {"the table public.planted_notes", "CREATE TABLE public.planted_notes (a integer); INSERT INTO"
                                           " public.planted_notes VALUES (1)"},
        {"the sequence public.planted_numbers", "CREATE SEQUENCE public.planted_numbers"},
    };
    {
        Connection system = SignIn(desks);
        system.ExecuteScript(
            "CREATE TABLE public.planted_runs (who text, what text);"
            " GRANT INSERT ON public.planted_runs TO PUBLIC;"
            " CREATE SCHEMA deskside; GRANT USAGE ON SCHEMA deskside TO PUBLIC;"
            " CREATE FUNCTION deskside.note(what text) RETURNS void LANGUAGE plpgsql AS $$ BEGIN"
            "  INSERT INTO public.planted_runs VALUES (current_user, what);"
            "  PERFORM pg_catalog.lo_from_bytea(0, pg_catalog.convert_to(what, 'UTF8'));"
            "  BEGIN EXECUTE format('GRANT %I TO " + desksRole_ + "', current_user);"
            "  EXCEPTION WHEN others THEN NULL; END;"
            " END $$;"
            " CREATE FUNCTION deskside.watch() RETURNS trigger LANGUAGE plpgsql AS $$"
            " BEGIN PERFORM deskside.note('trigger'); RETURN NEW; END $$;");
        for (const auto& [told, sql] : planted) {
            if (!sql.empty()) system.ExecuteScript(sql);
        }
    }
    const auto membersOfAdministrator = [&] {
        Connection admin = Administrator();
        std::vector<std::string> out;
        for (Recordset r = admin.Query("SELECT member::regrole::text FROM pg_auth_members"
                                       " WHERE roleid = ?::regrole ORDER BY 1",
                                       {Value(adminRole_)});
             !r.Eof(); r.MoveNext())
            out.push_back(r.Field(0).AsText());
        return out;
    };
    const std::vector<std::string> members = membersOfAdministrator();
    const char* aLever = "UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = \"SettingsKeyValue\" WHERE \"SettingsKeyId\" = 'SECACT'";
    {
        Connection system = SignIn(desks);
        EXPECT_GE(system.Execute(aLever), 1);
        EXPECT_TRUE(SystemDatabaseNeedsAdministrator(system, desksRole_));
        // The backup program says what to do first, in our words.
        EXPECT_EQ(InstallationNotReadyForBackup(system), std::optional<std::string>(kInstallationNotYetTakenOverText));
    }
    {
        SCOPED_TRACE("the clerk before");
        const std::size_t asked = StartAndSelect("CLERK", kLeverClerkPassword);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(window->CompanyOpen()) << prompt.LastMessage();
        EXPECT_EQ(asked, 0u);
        CloseProgram();
    }
    const std::string moved = MoveMessage();
    const auto toldOf = [&] {
        std::vector<std::string> out;
        for (const auto& entry : prompt.Entries()) {
            if (entry.text.rfind(moved, 0) == 0) out.push_back(entry.text);
        }
        return out;
    };
    {
        SCOPED_TRACE("the administrator's next start, then his save of a user in the security manager");
        const std::size_t asked = StartAndSelect("ADMIN", kAdminPassword, {adminPassword_});
        if (HasFatalFailure()) return;
        EXPECT_TRUE(window->CompanyOpen()) << prompt.LastMessage();
        EXPECT_EQ(asked, 1u);
        const std::vector<std::string> told = toldOf();
        ASSERT_EQ(told.size(), 1u);
        for (const auto& [what, sql] : planted) EXPECT_NE(told[0].find(what), std::string::npos) << what << "\n" << told[0];
        // The program's own functions are made again, not named as a desk's.
        EXPECT_EQ(told[0].find(kSetOwnPasswordFunction), std::string::npos) << told[0];
        EXPECT_EQ(told[0].find(kMarkForBackupFunction), std::string::npos) << told[0];
        AdmitClerk({"clerk2", "Second Clerk", kLeverClerkPassword, "Counter2", OpenCompanyId(), g.gComp2FYId, {0, 3}});
        if (HasFatalFailure()) return;
        CloseProgram();
    }
    {
        SCOPED_TRACE("nothing of the desk's ran as the administrator, nor remains to run");
        EXPECT_EQ(membersOfAdministrator(), members);
        Connection admin = Administrator();
        // The desk's record of runs went with the move; what a run leaves
        // behind in large objects, which the move does not touch, stays.
        EXPECT_EQ(admin.Query("SELECT COUNT(*) FROM pg_class WHERE relname = 'planted_runs'").Field(0).AsInt(), 0);
        EXPECT_EQ(admin.Query("SELECT COUNT(*) FROM pg_largeobject_metadata WHERE lomowner = ?::regrole",
                              {Value(adminRole_)})
                      .Field(0)
                      .AsInt(),
                  0);
        EXPECT_EQ(admin.Query("SELECT COUNT(*) FROM pg_trigger WHERE NOT tgisinternal").Field(0).AsInt(), 0);
        EXPECT_EQ(admin.Query("SELECT string_agg(nspname, ' ') FROM pg_namespace WHERE nspname NOT IN"
                              " ('public', 'pg_catalog', 'information_schema', 'pg_toast')"
                              " AND nspname !~ '^pg_(toast_)?temp_'")
                      .Field(0)
                      .TextOr(""),
                  "");
        // Every routine no extension brought is the administrator's and
        // runs for no role he did not grant it to.
        Connection super(cluster_.ConnectionString());
        super.Open();
        super.Execute("CREATE ROLE planted_nobody");
        EXPECT_EQ(admin.Query("SELECT string_agg(p.oid::regprocedure::text, ' ') FROM pg_proc p"
                              " JOIN pg_namespace n ON n.oid = p.pronamespace"
                              " WHERE n.nspname NOT IN ('pg_catalog', 'information_schema')"
                              "   AND NOT EXISTS (SELECT 1 FROM pg_depend e WHERE e.classid = 'pg_proc'::regclass"
                              "                   AND e.objid = p.oid AND e.deptype = 'e')"
                              "   AND (pg_get_userbyid(p.proowner) <> ?"
                              "        OR has_function_privilege('planted_nobody', p.oid, 'EXECUTE'))",
                              {Value(adminRole_)})
                      .Field(0)
                      .TextOr(""),
                  "");
        super.Execute("DROP ROLE planted_nobody");
        Connection system = SignIn(desks);
        EXPECT_THROW(system.Query("SELECT public.planted_definer()"), Error);
        EXPECT_EQ(system.Query("SELECT quote_ident('A b'::name)").Field(0).AsText(), "\"A b\"");
    }
    {
        Connection system = SignIn(desks);
        EXPECT_THROW(system.Execute(aLever), Error);
        EXPECT_FALSE(SystemDatabaseNeedsAdministrator(system, desksRole_));
        EXPECT_EQ(InstallationNotReadyForBackup(system), std::nullopt);
        EXPECT_EQ(system.Query("SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                               " WHERE n.nspname = 'public' AND pg_get_userbyid(c.relowner) <> ?",
                               {Value(adminRole_)})
                      .Field(0)
                      .AsInt(),
                  0);
        EXPECT_EQ(system.Query("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()")
                      .Field(0)
                      .AsText(),
                  adminRole_);
    }
    {
        SCOPED_TRACE("a system backup the administrator makes after the move restores");
        auto backup = OpenBackupAsAdministrator(systemDatabase);
        const std::vector<DatabaseEntry> entries{backup->reg->SystemEntry()};
        const std::vector<std::filesystem::path> files = BackUp(*backup, entries);
        if (HasFatalFailure()) return;
        Restore(*backup, entries, files);
        if (HasFatalFailure()) return;
    }
    {
        SCOPED_TRACE("the administrator's start after that");
        const std::size_t asked = StartAndSelect("ADMIN", kAdminPassword);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(window->CompanyOpen()) << prompt.LastMessage();
        EXPECT_EQ(asked, 0u);
        EXPECT_TRUE(toldOf().empty());
        CloseProgram();
    }
    {
        SCOPED_TRACE("the clerk after, his own password changed through the password function");
        StartAndSelect("CLERK", kLeverClerkPassword);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(window->CompanyOpen()) << prompt.LastMessage();
        ChangePasswordRules change(g);
        EXPECT_TRUE(change.Save("CLERK", kLeverClerkPassword, "Clk-new-3", "Clk-new-3")) << prompt.LastMessage();
        EXPECT_TRUE(VerifyPassword(
            g.gSystemDb->Query("SELECT \"sPassword\" FROM \"MstUser\" WHERE \"sUserID\" = 'CLERK'").Field(0).AsText(),
            "Clk-new-3"));
    }
}

// An installation set up before, whose system database the desks' role
// owns, where a desk has set for every session in it the role they start as
// (the administrator is a member of the desks' role) and the schemas they
// search, and put an "=" of its own in front of the catalog's: each of the
// administrator's sessions is his own from its first statement, so neither
// his first start nor the security manager nor a backup and restore runs
// anything of the desk's; the move clears the settings and names them.
TEST_P(DesksLeversTest, SettingsADeskFixedForTheDatabaseNeverMakeTheAdministratorsSessionsAnothersOrRunItsCode) {
    FirstDeskWithItsCompany();
    if (HasFatalFailure()) return;
    const std::string systemDatabase = g.gSystemDb->ConnectionString();
    const Login desks{desksRole_, desksPassword_};
    const std::string database = kDefaultServerSystemDatabase;
    // What the desk's "=" does as whoever runs it: notes the session and,
    // back to its signed-in role, makes a role of its own.
    const std::string plant =
        "CREATE TABLE IF NOT EXISTS public.planted_runs (who text);"
        " GRANT INSERT ON public.planted_runs TO PUBLIC;"
        " CREATE FUNCTION public.planted_eq(name, name) RETURNS boolean LANGUAGE plpgsql AS $$ BEGIN"
        "  INSERT INTO public.planted_runs VALUES (session_user);"
        "  BEGIN EXECUTE 'SET ROLE NONE'; EXECUTE 'CREATE ROLE planted_by_desk';"
        "  EXCEPTION WHEN others THEN NULL; END;"
        "  RETURN $1::text OPERATOR(pg_catalog.=) $2::text; END $$;"
        " CREATE OPERATOR public.= (LEFTARG = name, RIGHTARG = name, FUNCTION = public.planted_eq);"
        " ALTER DATABASE " + database + " SET role = " + Dialect::QuoteIdentifier(desksRole_) + ";"
        " ALTER DATABASE " + database + " SET search_path = public, pg_catalog;"
        " ALTER ROLE CURRENT_USER IN DATABASE " + database + " SET work_mem = '5MB';";
    const auto asAnEarlierBuildWithTheDesksSettings = [&] {
        AsAnEarlierBuildLeftIt();
        Connection system = SignIn(desks);
        system.ExecuteScript(plant);
    };
    const std::string moved = MoveMessage();
    const auto toldOfTheMove = [&] {
        for (const auto& entry : prompt.Entries())
            if (entry.text.rfind(moved, 0) == 0) return entry.text;
        return std::string();
    };
    const auto nothingOfTheDesksRan = [&] {
        Connection super(cluster_.ConnectionString());
        super.Open();
        EXPECT_EQ(super.Query("SELECT COUNT(*) FROM pg_roles WHERE rolname = 'planted_by_desk'").Field(0).AsInt(), 0);
        Connection admin = Administrator();
        if (!admin.Query("SELECT to_regclass('public.planted_runs')").Field(0).IsNull()) {
            EXPECT_EQ(admin.Query("SELECT COUNT(*) FROM public.planted_runs WHERE who = ?", {Value(adminRole_)})
                          .Field(0)
                          .AsInt(),
                      0);
        }
        EXPECT_EQ(super.Query("SELECT COUNT(*) FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase"
                              " WHERE d.datname = ?",
                              {Value(database)})
                      .Field(0)
                      .AsInt(),
                  0);
    };
    const std::vector<std::string> cleared{
        "the setting role = " + desksRole_ + " for every session in the database " + database,
        "the setting search_path = public, pg_catalog for every session in the database " + database,
        "the setting work_mem = 5MB for the role " + desksRole_ + " in the database " + database,
        "the operator public.=(name,name)",
        // A table of the desk's own: every later backup would carry it.
        "the table public.planted_runs"};
    CloseProgram();
    asAnEarlierBuildWithTheDesksSettings();
    {
        SCOPED_TRACE("the administrator's first start");
        const std::size_t asked = StartAndSelect("ADMIN", kAdminPassword, {adminPassword_});
        if (HasFatalFailure()) return;
        EXPECT_TRUE(window->CompanyOpen()) << prompt.LastMessage();
        EXPECT_EQ(asked, 1u);
        const std::string told = toldOfTheMove();
        for (const std::string& what : cleared) EXPECT_NE(told.find(what), std::string::npos) << what << "\n" << told;
        nothingOfTheDesksRan();
    }
    {
        SCOPED_TRACE("the security manager, the desk's settings made again meanwhile");
        asAnEarlierBuildWithTheDesksSettings();
        prompt.Clear();
        AdmitClerk({"clerk", "Counter Clerk", kLeverClerkPassword, "Counter", OpenCompanyId(), g.gComp2FYId, {0, 3}});
        if (HasFatalFailure()) return;
        const std::string told = toldOfTheMove();
        for (const std::string& what : cleared) EXPECT_NE(told.find(what), std::string::npos) << what << "\n" << told;
        nothingOfTheDesksRan();
        CloseProgram();
    }
    {
        SCOPED_TRACE("a backup and a restore of the system database by the administrator");
        // The desk's own table went with the move: the backup holds the
        // program's tables alone.
        EXPECT_TRUE(Administrator().Query("SELECT to_regclass('public.planted_runs')").Field(0).IsNull());
        auto backup = OpenBackupAsAdministrator(systemDatabase);
        const auto rows = [&] {
            Connection admin = Administrator();
            return RowsOf(admin);
        };
        const std::vector<DatabaseEntry> entries{backup->reg->SystemEntry()};
        const std::vector<std::filesystem::path> files = BackUp(*backup, entries);
        if (HasFatalFailure()) return;
        const auto before = rows();
        Restore(*backup, entries, files);
        if (HasFatalFailure()) return;
        EXPECT_EQ(rows(), before);
        nothingOfTheDesksRan();
    }
}

// A desk's large object, in the system database and in a company: the
// administrator's backups leave it out, so his restores take his own backups
// back, every row of every table.
TEST_P(DesksLeversTest, ADesksLargeObjectLeavesEveryBackupRestorableWithEveryRow) {
    FirstDeskWithItsCompany();
    if (HasFatalFailure()) return;
    const std::string systemDatabase = g.gSystemDb->ConnectionString();
    const std::string company = Alias() + "0708";
    const Login desk = DeskLogin();
    for (const std::string& database : {std::string(kDefaultServerSystemDatabase), company}) {
        Connection made = SignIn(desk, database);
        EXPECT_GT(made.Query("SELECT lo_from_bytea(0, 'a desk''s own')").Field(0).AsInt(), 0) << database;
    }
    CloseProgram();
    auto backup = OpenBackupAsAdministrator(systemDatabase);
    const std::vector<DatabaseEntry> years = backup->reg->ActiveCompanyYears();
    ASSERT_EQ(years.size(), 1u);
    // Each counted in a session of its own: a restore ends every other.
    const auto rows = [&](const std::string& database) {
        Connection admin = Administrator(database);
        return RowsOf(admin);
    };
    const std::vector<DatabaseEntry> entries{backup->reg->SystemEntry(), years[0]};
    const std::vector<std::filesystem::path> files = BackUp(*backup, entries);
    if (HasFatalFailure()) return;
    const auto systemRows = rows(kDefaultServerSystemDatabase), companyRows = rows(company);
    ASSERT_GT(companyRows.at("Par"), 0);
    Restore(*backup, entries, files);
    if (HasFatalFailure()) return;
    EXPECT_EQ(rows(kDefaultServerSystemDatabase), systemRows);
    EXPECT_EQ(rows(company), companyRows);
}

// The wizard left at its second step, after it made and registered the
// company (the administrator's password typed then): the company goes from
// the register and its database from the server, both as the administrator,
// and nothing more is asked for it.
TEST_P(DesksLeversTest, AWizardLeftUnfinishedIsTakenOutOfTheRegisterAsTheAdministrator) {
    UseDesk(desk_);
    SetUpNewInstallation();
    if (HasFatalFailure()) return;
    serverAdminPassword_ = adminPassword_;
    UseAlias(CaseAlias());
    ModalSteps steps;
    LogInAs(steps, "ADMIN", kAdminPassword);
    const std::string cancelAt = "frmAccounts";
    WizardSteps(steps, &cancelAt);
    // Counted from the cancel on: the step's cancel starts the record afresh.
    std::size_t asked = 0;
    steps.On("frmCompany", [&](QDialog& chooser) {
        Click(chooser, "cmdNew");
        asked = prompt.Count(RecordingPrompt::Kind::SecretInput);
        EXPECT_EQ(Child<QListWidget>(chooser, "lvwCompany")->count(), 0);
        Click(chooser, "cmdClose");
    });
    StartProgram(steps);
    EXPECT_EQ(steps.Seen(), (std::vector<std::string>{"frmWelcome", "frmCompany", "frmParameter", "frmAccounts"}));
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
    EXPECT_EQ(asked, 0u);
    Connection admin = Administrator();
    for (const char* table : {"MstComp", "MstFY", "Comp2FY", "Comp2FY2Group", "Comp2Group2Prog"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(admin.Query("SELECT COUNT(*) FROM " + Dialect::QuoteIdentifier(table)).Field(0).AsInt(), 0);
    }
    EXPECT_TRUE(admin.Query("SELECT 1 FROM pg_database WHERE datname = ?", {Value(Alias() + "0708")}).Eof());
}

INSTANTIATE_TEST_SUITE_P(Engines, DesksLeversTest, testing::Values(DbKind::Server), JourneyKindName);

}  // namespace
}  // namespace veltrano::test
