#include "app/main/Installation.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/shell/ProgramInfo.h"
#include "business/security/AdministratorRights.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Password.h"
#include "data/core/daCommon.h"
#include "data/schema/Schema.h"
#include "common/Prompt.h"
#include "data/system/ServerAdministration.h"
#include "data/system/ServerLogin.h"
#include "data/system/SystemDatabase.h"
#include "platform/db/ProtectedDatabase.h"
#include "platform/config/ConfigFolders.h"
#include "platform/config/IniFile.h"
#include "platform/config/PrivateFile.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace veltrano {
namespace {

constexpr std::size_t kMaxPassword = 10;  // the login box takes no more

[[noreturn]] void Refuse(const std::string& description) { throw Error(kErrFileAccess, "Install", description); }

}  // namespace

// A file that anybody but its owner may read or write - or that belongs to
// somebody else - holds no secret, and the password would be known before it
// was ever used. The mode is checked on the open file, so the file cannot be
// swapped in between; the open does not wait on a pipe planted at the name.
std::string FirstLineOfPrivateFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) Refuse("Cannot read the password file " + file.string() + ".");
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        Refuse("The password file " + file.string() + " is not a plain file.");
    }
    const bool own = status.st_uid == ::geteuid() && (status.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) == 0;
    std::string content;
    char buffer[512];
    for (ssize_t got; own && content.find('\n') == std::string::npos &&
                      (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            Refuse("Cannot read the password file " + file.string() + ".");
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!own) Refuse("The password file " + file.string() + " must be readable by you only (chmod 600).");
    std::string line = content.substr(0, content.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

namespace {

// A password from the file the option or the environment variable names,
// else asked (hidden). Nothing when the person gave none.
std::optional<std::string> SecretOf(const std::optional<fs::path>& option, const char* variable,
                                    const std::string& question) {
    std::optional<fs::path> file = option;
    if (!file) {
        const char* named = std::getenv(variable);
        if (named && *named) file = fs::path(named);
    }
    if (file) return FirstLineOfPrivateFile(*file);
    const InputAnswer answer = CurrentPrompt().SecretInput(question, kSetupTitle);
    if (answer.cancelled) return std::nullopt;
    return answer.text;
}

std::string AdminPassword(const InstallOptions& options) {
    std::optional<fs::path> file = options.adminPasswordFile;
    if (!file) {
        const char* named = std::getenv(kAdminPasswordFileVariable);
        if (named && *named) file = fs::path(named);
    }
    std::string password;
    if (file) {
        password = FirstLineOfPrivateFile(*file);
    } else {
        for (int attempt = 0;; ++attempt) {
            const InputAnswer first =
                CurrentPrompt().SecretInput("Password for the administrator ADMIN (1 to 10 characters):", kSetupTitle);
            if (first.cancelled)
                throw Error(kErrFileAccess, "Install",
                            std::string("No terminal to ask the ADMIN password in: name a file holding it in ") +
                                kAdminPasswordFileVariable + ".");
            const InputAnswer again = CurrentPrompt().SecretInput("The same password again:", kSetupTitle);
            password = first.text;
            if (!again.cancelled && password == again.text && !password.empty() && password.size() <= kMaxPassword)
                break;
            ShowMessage("The two entries differ or the length is wrong.", Icon::Information, kSetupTitle);
            if (attempt == 2) throw Error(kErrFileAccess, "Install", "No ADMIN password was set.");
        }
    }
    if (password.empty() || password.size() > kMaxPassword)
        throw Error(kErrFileAccess, "Install", "The ADMIN password must have 1 to 10 characters.");
    return password;
}

// Copies `from` to `to` (mode 0600) unless `to` is there already. The copy
// appears whole or not at all, so a set-up cut short never leaves a torn
// file that the next run would take for a finished one.
void CopyOnce(const fs::path& from, const fs::path& to) {
    if (fs::exists(to)) return;
    std::optional<std::string> content = ReadWholeFile(from);
    if (!content) Refuse("There is no file " + from.string() + ".");
    WriteFileAtomically(to, *content);
}

// Writes `from` over `to` (mode 0600) when they differ, whole or not at all:
// a file the program makes anew on every build replaces the one copied
// before. `what` names the file in the refusal ("the user manual ").
void CopyWhenDiffers(const fs::path& from, const fs::path& to, const std::string& what = {}) {
    std::optional<std::string> content = ReadWholeFile(from);
    if (!content) Refuse("Cannot read " + what + from.string() + ".");
    if (ReadWholeFile(to) != content) WriteFileAtomically(to, *content);
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    EnsurePrivateFolder(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        if (entry.is_regular_file()) CopyOnce(entry.path(), to / entry.path().filename());
    }
}

void RemoveDatabaseFiles(const fs::path& database) noexcept {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(database.string() + suffix, ignored);
}

// Gives the finished database its name in one step, unless a database has
// taken that name meanwhile (a plain rename would replace it).
void PlaceWithoutReplacing(const fs::path& built, const fs::path& database) {
    // The closed database keeps an empty log beside it; one with anything
    // in it holds what the file still lacks.
    const fs::path log = built.string() + "-wal";
    std::error_code ec;
    if (fs::exists(log) && fs::file_size(log, ec) != 0)
        Refuse("The system database " + built.string() + " was not written out completely.");
    if (::renameat2(AT_FDCWD, built.c_str(), AT_FDCWD, database.c_str(), RENAME_NOREPLACE) != 0)
        Refuse("Cannot place the system database at " + database.string() + ": " + std::strerror(errno) + ".");
    for (const char* side : {"-wal", "-shm"}) fs::remove(built.string() + side, ec);
}

int ReportFailure(const std::exception& e, std::ostream& err) {
    const auto* error = dynamic_cast<const Error*>(&e);
    err << "Set-up failed: " << (error ? error->Description() : std::string(e.what())) << "\n";
    return 1;
}

}  // namespace

void InstallTemplates(const fs::path& from, const fs::path& to) {
    if (!fs::is_directory(from)) Refuse("There is no templates folder " + from.string() + ".");
    EnsurePrivateFolder(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        const fs::path target = to / entry.path().filename();
        const std::string name = entry.path().filename().string();
        const bool editable = name.size() > 4 && EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".csv");
        if (editable) {
            CopyOnce(entry.path(), target);
            continue;
        }
        CopyWhenDiffers(entry.path(), target);
    }
}

void InstallManual(const fs::path& from, const fs::path& to) {
    if (!fs::exists(from)) Refuse("Cannot read the user manual " + from.string() + ".");
    EnsurePrivateFolder(to.parent_path());
    CopyWhenDiffers(from, to, "the user manual ");
}

bool IsInstalled() {
    try {
        return !ReadIniValue("PATHS", "VOSSYS").empty();
    } catch (const Error&) {
        return false;  // an unreadable INI file; the set-up then says why
    }
}

void FillSystemDatabase(const std::shared_ptr<Connection>& system, const std::string& adminPassword) {
    schema::CreateSystemDatabase(*system, SystemDatabasePassword());
    system->Execute(
        "INSERT INTO \"MstUser\" (\"sUserID\", \"sUserName\", \"sPassword\", \"Level\", \"Status\")"
        " VALUES (?, ?, ?, ?, ?)",
        {kAdministratorUser, "Administrator", HashPassword(adminPassword), 99, "A"});
    auto holder = std::make_shared<daCommon>();
    holder->SetConnection(system);
    if (!EnsureAdministratorGroup(holder))
        throw Error(kErrFileAccess, "Install", "The administrators' group could not be made.");
}

namespace {

[[noreturn]] void Stop(const std::string& description) { throw Error(kErrFileAccess, "Install", description); }

std::string Asked(const std::string& given, const std::string& question, const std::string& fallback) {
    if (!std::string(TrimBlanks(given)).empty()) return std::string(TrimBlanks(given));
    const InputAnswer answer = CurrentPrompt().Input(question, kSetupTitle, fallback);
    if (answer.cancelled) Stop("The set-up was cancelled.");
    const std::string text{TrimBlanks(answer.text)};
    return text.empty() ? fallback : text;
}

SetupKind ChosenKind(const InstallOptions& options) {
    if (options.kind != SetupKind::Ask) return options.kind;
    if (!options.serverHost.empty()) return SetupKind::NewServerInstallation;
    const InputAnswer answer = CurrentPrompt().Input(
        "How is this desk to keep its users and companies?\n"
        "  1  alone: a system database of its own\n"
        "  2  start a new installation on a PostgreSQL server, for several desks\n"
        "  3  join an installation on a PostgreSQL server\n"
        "Choose",
        kSetupTitle, "1");
    // No answer (no terminal, end of input) is the default: the desk alone.
    const std::string choice{TrimBlanks(answer.text)};
    if (answer.cancelled || choice == "1" || choice.empty()) return SetupKind::DeskAlone;
    if (choice == "2") return SetupKind::NewServerInstallation;
    if (choice == "3") return SetupKind::JoinServerInstallation;
    Stop("Choose 1, 2 or 3.");
}

// Where a server installation is and who signs in.
struct ServerAnswers {
    InstallationServer server;
    std::string adminRole;
    std::string role;
    std::string database;
    // This desk's own login and its password, made on the server.
    std::string deskRole;
    std::string deskPassword;
};

ServerAnswers AskServer(const InstallOptions& options) {
    ServerAnswers a;
    a.server.host = Asked(options.serverHost, "PostgreSQL server (host name, or the folder of its socket)", "localhost");
    a.server.port = Asked(options.serverPort, "Port", "5432");
    a.adminRole = Asked(options.adminRole, "Administrator role that may create databases and roles", "postgres");
    a.role = Asked(options.role, "Role the desks sign in with", "qv");
    a.database = std::string(TrimBlanks(options.systemDatabase));
    if (a.database.empty()) a.database = kDefaultServerSystemDatabase;
    return a;
}

std::string WithRole(std::string text, const std::string& role) {
    const auto at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, role);
    return text;
}

// The desks' role password: from its file, else asked (twice for a role
// still to be made).
std::string RolePassword(const InstallOptions& options, const std::string& role, bool exists) {
    const std::string question =
        exists ? WithRole("Password of the server role %1 (used only while this desk is set up, and not kept: the desk"
                          " gets a role of its own, and only that role's password is kept, in a file only you can"
                          " read):",
                          role)
               : WithRole("The server role %1 does not exist yet. Password it is to have:", role);
    const std::optional<std::string> password = SecretOf(options.rolePasswordFile, kRolePasswordFileVariable, question);
    if (!password || password->empty()) Stop(WithRole("No password was given for the server role %1.", role));
    const bool fromFile = options.rolePasswordFile || std::getenv(kRolePasswordFileVariable);
    if (!exists && !fromFile) {
        const InputAnswer again = CurrentPrompt().SecretInput("The same password again:", kSetupTitle);
        if (again.cancelled || again.text != *password) Stop("The two passwords differ.");
    }
    return *password;
}

// What a new server installation made on the server, dropped again when
// the set-up does not reach its end.
class MadeOnServer {
public:
    MadeOnServer(std::string adminConnectionString, std::string& adminPassword)
        : adminConnectionString_(std::move(adminConnectionString)), adminPassword_(adminPassword) {}
    MadeOnServer(const MadeOnServer&) = delete;
    MadeOnServer& operator=(const MadeOnServer&) = delete;
    ~MadeOnServer() { Undo(); }
    void Database(std::string name) { database_ = std::move(name); }
    void Role(std::string name) { roles_.push_back(std::move(name)); }
    void Keep() {
        database_.clear();
        roles_.clear();
    }
    void Undo() noexcept {
        if (database_.empty() && roles_.empty()) return;
        try {
            Connection admin = OpenServerAdministration(adminConnectionString_, adminPassword_, {}, false);
            if (!database_.empty()) DropServerDatabase(admin, database_);
            // The last made first: a desk's role belongs to the desks' role.
            for (auto role = roles_.rbegin(); role != roles_.rend(); ++role) DropServerRole(admin, *role);
            admin.Close();
        } catch (...) {
            // Nothing more can be done from here; the names stay taken.
        }
        Keep();
    }

private:
    std::string adminConnectionString_;
    std::string& adminPassword_;
    std::string database_;
    std::vector<std::string> roles_;
};

std::string AskAdminPassword(const InstallOptions& options, const std::string& question) {
    const std::optional<std::string> typed = SecretOf(options.serverAdminPasswordFile, kServerAdminPasswordFileVariable, question);
    return typed.value_or("");
}

// The administrator's password: held in memory for this run only; from its
// file when one is named, else asked when the server wants one that libpq's
// file does not give.
struct AdministratorSignIn {
    explicit AdministratorSignIn(const InstallOptions& options) {
        if (options.serverAdminPasswordFile || std::getenv(kServerAdminPasswordFileVariable))
            password = AskAdminPassword(options, {});
        ask = [&options](const std::string& question) -> std::optional<std::string> {
            std::string typed = AskAdminPassword(options, question);
            if (typed.empty()) return std::nullopt;
            return typed;
        };
    }
    std::string password;
    AskPassword ask;
};

// Makes this desk's own role on the server and proves it reaches the
// installation's system database.
void MakeDeskRole(Connection& admin, ServerAnswers& a, MadeOnServer& made) {
    a.deskRole = CreateDeskRole(admin, a.role, a.deskPassword);
    made.Role(a.deskRole);
    Connection desk = SignInAs(ServerConnectionString(a.server, a.database, a.deskRole), a.deskPassword);
    desk.Close();
    OpenProtected(desk, SystemDatabasePassword());
    desk.Close();
}

// Makes the role (when missing), the shared system database on the server,
// owned and filled by the administrator, and this desk's own role.
void MakeServerInstallation(const InstallOptions& options, ServerAnswers& a, const std::string& adminUserPassword) {
    const std::string adminConnection = ServerConnectionString(a.server, "postgres", a.adminRole);
    AdministratorSignIn sign(options);
    std::string& adminPassword = sign.password;
    MadeOnServer made(adminConnection, adminPassword);
    Connection admin = OpenServerAdministration(adminConnection, adminPassword, sign.ask);
    if (ServerDatabaseExists(admin, a.database))
        Stop("The server " + ServerPlaceText(a.server.host, a.server.port) + " already holds a database named " +
             a.database + ". To use that installation, join it; to start another, name another system database.");
    const bool roleExists = ServerRoleExists(admin, a.role);
    const std::string rolePassword = RolePassword(options, a.role, roleExists);
    if (!roleExists) {
        CreateLoginRole(admin, a.role, rolePassword);
        made.Role(a.role);
    }
    CreateAdministeredDatabase(admin, a.database, a.role);
    made.Database(a.database);

    // Built by its owner, the administrator; the desks' role is granted its
    // use and may not change users or rights.
    auto system = std::make_shared<Connection>(OpenAsAdministrator(adminConnection, adminPassword, a.database));
    FillSystemDatabase(system, adminUserPassword);
    GrantSystemUse(*system, a.role);
    system->Close();
    Connection desk = SignInAs(ServerConnectionString(a.server, a.database, a.role), rolePassword);
    desk.Close();
    OpenProtected(desk, SystemDatabasePassword());
    desk.Close();
    MakeDeskRole(admin, a, made);
    admin.Close();
    made.Keep();
}

// Signs in to the installation's system database as the role and proves it
// is one of ours, then makes this desk's own role as the administrator.
void JoinServerInstallation(const InstallOptions& options, ServerAnswers& a) {
    const std::string rolePassword = RolePassword(options, a.role, true);
    Connection system = SignInAs(ServerConnectionString(a.server, a.database, a.role), rolePassword);
    system.Close();
    try {
        OpenProtected(system, SystemDatabasePassword());
    } catch (const Error&) {
        Stop("The database " + a.database + " on the server " + ServerPlaceText(a.server.host, a.server.port) +
             " is not the system database of an installation, or it is not this installation's.");
    }
    system.Close();
    const std::string adminConnection = ServerConnectionString(a.server, "postgres", a.adminRole);
    AdministratorSignIn sign(options);
    MadeOnServer made(adminConnection, sign.password);
    Connection admin = OpenServerAdministration(adminConnection, sign.password, sign.ask, false);
    MakeDeskRole(admin, a, made);
    admin.Close();
    made.Keep();
}

}  // namespace

int Install(const InstallOptions& options, std::ostream& out, std::ostream& err) {
    auto alreadySetUp = [&out] {
        out << "Already set up: " << IniFilePath().string() << "\n";
        return 0;
    };
    // The templates come first: a set-up machine gets what it lacks.
    if (options.templatesFrom) {
        try {
            InstallTemplates(*options.templatesFrom, DataFolder() / "Templates");
        } catch (const std::exception& e) {
            return ReportFailure(e, err);
        }
    }
    if (options.manualFrom) {
        try {
            InstallManual(*options.manualFrom, DataFolder() / kUserManualName);
        } catch (const std::exception& e) {
            return ReportFailure(e, err);
        }
    }
    if (IsInstalled()) return alreadySetUp();
    fs::path database;
    fs::path building;
    bool placed = false;
    try {
        const fs::path config = ConfigFolder();
        // One set-up at a time: a second one waits, then finds the machine set up.
        FileLock oneAtATime(config / ".setup.lock");
        if (IsInstalled()) return alreadySetUp();
        // Root certificate and statement limit may stand in the INI already.
        ApplyInstallationServerSession();
        const SetupKind kind = ChosenKind(options);
        // ADMIN's password comes first, before any question of the server:
        // someone typing the answers in the order the manual gives must not
        // see it land, echoed, in the server's box. A joining desk's users
        // are the installation's.
        const std::string password = kind == SetupKind::JoinServerInstallation ? std::string() : AdminPassword(options);
        std::optional<ServerAnswers> server;
        if (kind != SetupKind::DeskAlone) server = AskServer(options);
        const fs::path data = DataFolder();
        database = data / kSystemDatabaseRelative;
        EnsurePrivateFolder(database.parent_path());
        const fs::path reports = data / "Reports";
        EnsurePrivateFolder(reports);
        if (options.reportsFrom) CopyFolder(*options.reportsFrom, reports);
        const fs::path emptyCompany = data / "Template" / "company-template.db";
        EnsurePrivateFolder(emptyCompany.parent_path());
        if (options.templateFrom) CopyOnce(*options.templateFrom, emptyCompany);

        const fs::path ini = IniFilePath();
        if (server) {
            if (kind == SetupKind::NewServerInstallation)
                MakeServerInstallation(options, *server, password);
            else
                JoinServerInstallation(options, *server);
            // Only this desk's own password is kept: the desks' role's is not
            // needed again, and a desk signing in as that role could end
            // every other desk's session.
            StoreServerPassword(ServerLogin{server->server.host, server->server.port, {}, server->deskRole},
                                server->deskPassword);
            WriteProfileString(ini, "GLOBAL", "SERVER", server->server.host);
            WriteProfileString(ini, "GLOBAL", "ServerPort", server->server.port);
            WriteProfileString(ini, "GLOBAL", "ServerLogin", server->deskRole);
            WriteProfileString(ini, "GLOBAL", kServerDesksRoleSetting, server->role);
            if (!server->adminRole.empty()) WriteProfileString(ini, "GLOBAL", "ServerAdminRole", server->adminRole);
            WriteProfileString(ini, "GLOBAL", kSystemDatabaseSetting, server->database);
        } else {
            if (fs::exists(database))
                throw Error(kErrFileAccess, "Install",
                            "A system database already stands at " + database.string() +
                                "; move it away or write its path into KV2003.INI yourself.");
            // Built under a name of its own and named only when complete: a run
            // cut short leaves no half-made database where the next run looks.
            building = database.string() + ".setup";
            RemoveDatabaseFiles(building);
            Connection::CreateFileDatabase(building.string());
            {
                auto system = std::make_shared<Connection>(SystemDatabaseConnectionString(building.string()));
                FillSystemDatabase(system, password);
                system->Close();
            }
            PlaceWithoutReplacing(building, database);
            placed = true;
            WriteProfileString(ini, "GLOBAL", "SERVER", options.server);
        }
        WriteProfileString(ini, "PATHS", "REPORT", reports.string());
        WriteProfileString(ini, "PATHS", "EMPTY", emptyCompany.string());
        // Last: with VOSSYS written the machine counts as set up (IsInstalled).
        // A server desk names the same path: the data folder is found from it.
        WriteProfileString(ini, "PATHS", "VOSSYS", database.string());
        out << "Set up: " << ini.string() << "\n       "
            << (server ? server->database + " on " + ServerPlaceText(server->server.host, server->server.port)
                       : database.string())
            << "\n";
        return 0;
    } catch (const std::exception& e) {
        // Without VOSSYS the machine does not look set up; the other values
        // written stay and the next run writes them again.
        if (!building.empty()) RemoveDatabaseFiles(building);
        if (placed) RemoveDatabaseFiles(database);
        return ReportFailure(e, err);
    }
}

}  // namespace veltrano
