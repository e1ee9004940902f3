#include "tests/support/PgTestCluster.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <exception>
#include <iterator>
#include <random>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <libpq-fe.h>

#include "common/Error.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "tests/support/SpareDatabases.h"

extern char** environ;

namespace veltrano::test {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSource = "PgTestCluster";

[[noreturn]] void Fail(const std::string& what) { throw Error(5, kSource, what); }

std::string FindBinDir() {
    if (const char* env = std::getenv("VELTRANO_PG_BIN"); env && *env) {
        if (fs::exists(fs::path(env) / "initdb")) return env;
        Fail(std::string("VELTRANO_PG_BIN has no initdb: ") + env);
    }
    // The newest installed major version.
    int best = -1;
    std::string dir;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (!fs::exists(entry.path() / "bin" / "initdb")) continue;
        int version = std::stoi(name);
        if (version > best) {
            best = version;
            dir = (entry.path() / "bin").string();
        }
    }
    if (dir.empty()) Fail("No PostgreSQL server found under /usr/lib/postgresql (install the postgresql package).");
    return dir;
}

std::string FindRunuser() {
    for (const char* p : {"/usr/sbin/runuser", "/sbin/runuser", "/usr/bin/runuser"})
        if (access(p, X_OK) == 0) return p;
    Fail("runuser is needed to start the server as postgres when the tests run as root.");
}

std::string ReadTail(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

// Runs a program from an argument list (no shell), output to `log`, in `cwd`;
// returns its exit status.
int Run(const std::vector<std::string>& args, const std::string& log, const std::string& cwd) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) Fail("Cannot start " + args[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) Fail("Lost track of " + args[0]);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

bool PlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::vector<std::string> AsPostgres(std::vector<std::string> args) {
    if (geteuid() == 0) args.insert(args.begin(), {FindRunuser(), "-u", "postgres", "--"});
    return args;
}

// The server's process, from the first line of its pid file; 0 when none.
pid_t ServerProcess(const std::string& dataDir) {
    std::ifstream in(dataDir + "/postmaster.pid");
    long pid = 0;
    return in >> pid && pid > 0 ? static_cast<pid_t>(pid) : 0;
}

// Immediate stop: the data is thrown away anyway. Quiet when no server runs.
// A server that has not gone within the wait is killed, so that nothing of it
// still writes in the folder when the folder is removed.
void StopServer(const std::string& binDir, const std::string& dataDir) noexcept {
    try {
        const pid_t server = ServerProcess(dataDir);
        if (server == 0) return;
        if (Run(AsPostgres({binDir + "/pg_ctl", "-D", dataDir, "-m", "immediate", "-w", "-t", "20", "stop"}),
                "/dev/null", "/") == 0)
            return;
        if (kill(server, SIGKILL) != 0) return;
        for (int waited = 0; waited < 1000 && (kill(server, 0) == 0 || errno != ESRCH); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } catch (...) {
    }
}

// Removes a cluster's folder. Retried: a server process that was still
// ending may have removed a file between the listing and its removal.
void RemoveFolder(const std::string& root, std::error_code& ec) noexcept {
    for (int tries = 0; tries < 5; ++tries) {
        fs::remove_all(root, ec);
        std::error_code probe;
        if (!ec || !fs::exists(fs::symlink_status(root, probe))) {
            ec.clear();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

// Makes the empty folder `root` hold a running cluster: data in root/data,
// the socket in root itself.
void InitAndStart(const std::string& binDir, const std::string& root, int port, const std::string& superUser,
                  int maxConnections, bool autovacuum, bool passwordLogins = false,
                  const std::string& moreSettings = {}) {
    const std::string dataDir = root + "/data";
    if (geteuid() == 0) {
        // The server refuses to run as root: hand the folder to postgres.
        struct passwd* pw = getpwnam("postgres");
        if (!pw) Fail("The tests run as root but there is no postgres user.");
        if (chown(root.c_str(), pw->pw_uid, pw->pw_gid) != 0) Fail("Cannot hand the cluster folder to postgres.");
    }

    const std::string initLog = root + "/initdb.log";
    if (Run(AsPostgres({binDir + "/initdb", "-D", dataDir, "-U", superUser, "-A", "trust", "-E", "UTF8",
                        "--no-locale", "--no-sync", "--no-instructions"}),
            initLog, root) != 0)
        Fail("initdb failed: " + ReadTail(initLog));

    {
        // Settings go into the file rather than through pg_ctl -o, which
        // hands its text to a shell.
        std::ofstream conf(dataDir + "/postgresql.conf", std::ios::app);
        conf << "\nlisten_addresses = ''\n"
             << "unix_socket_directories = '" << root << "'\n"
             << "port = " << port << "\n"
             << "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n"
             << "autovacuum = " << (autovacuum ? "on" : "off") << "\n"
             << "max_connections = " << maxConnections << "\nshared_buffers = 16MB\n";
        if (passwordLogins) conf << "log_statement = 'all'\npassword_encryption = 'scram-sha-256'\n";
        conf << moreSettings << "\n";
        if (!conf) Fail("Cannot write the cluster's settings.");
    }
    if (passwordLogins) {
        // The superuser keeps its trusted socket (the harness's own session);
        // every other role must give its password.
        std::ofstream hba(dataDir + "/pg_hba.conf", std::ios::trunc);
        hba << "local all " << superUser << " trust\nlocal all all scram-sha-256\n";
        if (!hba) Fail("Cannot write the cluster's sign-in rules.");
    }

    const std::string serverLog = root + "/server.log";
    const std::string ctlLog = root + "/pg_ctl.log";
    if (Run(AsPostgres({binDir + "/pg_ctl", "-D", dataDir, "-l", serverLog, "-w", "-t", "60", "start"}), ctlLog,
            root) != 0)
        Fail("The test server did not start: " + ReadTail(ctlLog) + ReadTail(serverLog));
}

std::string ConnectionStringFor(const std::string& socketDir, int port, const std::string& user,
                                const std::string& database) {
    return "Provider=PostgreSQL;Host=" + socketDir + ";Port=" + std::to_string(port) + ";Database=" + database +
           ";User ID=" + user;
}

struct TemplateEntry {
    DbContent content;
    const char* name;
};
constexpr TemplateEntry kTemplates[] = {
    {DbContent::Empty, "veltrano_template_empty"},
    {DbContent::Company, "veltrano_template_company"},
    {DbContent::System, "veltrano_template_system"},
};

// The clause that makes CREATE DATABASE copy the template's files, on a
// server that knows it.
std::string CopyClause(Connection& admin) {
    const bool knowsStrategy =
        admin.Scalar("SELECT current_setting('server_version_num')::integer >= 150000").AsBool();
    return knowsStrategy ? " STRATEGY FILE_COPY" : "";
}

// Fills one new template database by the schema's own create function.
void FillTemplate(const std::string& connectionString, DbContent content) {
    {
        Connection db(connectionString);
        switch (content) {
            case DbContent::Empty:
                db.ExecuteScript("CREATE EXTENSION citext");
                break;
            case DbContent::Company:
                schema::CreateCompanyDatabase(db);
                break;
            case DbContent::System:
                schema::CreateSystemDatabase(db, schema::DefaultSystemDatabasePassword());
                break;
        }
    }
    // Creating the schema discards the database's cache file of system
    // catalog entries; a session started now writes it again, so every copy
    // has it and its first session starts quicker.
    Connection(connectionString).ExecuteScript("SELECT 1");
}

// Makes the template databases in a cluster that just started, side by side
// (each on its own connections), then closes them to connections for good.
void MakeTemplates(const std::string& socketDir, int port, const std::string& superUser) {
    Connection admin(ConnectionStringFor(socketDir, port, superUser, "postgres"));
    const std::string copy = CopyClause(admin);
    for (const auto& t : kTemplates)
        admin.ExecuteScript("CREATE DATABASE " + Dialect::QuoteIdentifier(t.name) + " TEMPLATE template0" + copy);

    std::vector<std::exception_ptr> failures(std::size(kTemplates));
    {
        std::vector<std::jthread> builders;
        for (std::size_t i = 0; i < std::size(kTemplates); ++i) {
            builders.emplace_back([&, i] {
                try {
                    FillTemplate(ConnectionStringFor(socketDir, port, superUser, kTemplates[i].name),
                                 kTemplates[i].content);
                } catch (...) {
                    failures[i] = std::current_exception();
                }
            });
        }
    }
    for (const auto& failure : failures)
        if (failure) std::rethrow_exception(failure);

    for (const auto& t : kTemplates)
        admin.ExecuteScript("ALTER DATABASE " + Dialect::QuoteIdentifier(t.name) +
                            " WITH IS_TEMPLATE true ALLOW_CONNECTIONS false");
    // A closed connection's server session ends a moment later, and a clone
    // made while one is still there waits for it (or fails): the cluster is
    // ready once they are gone.
    for (int waited = 0;; ++waited) {
        const auto left = admin.Scalar("SELECT COUNT(*) FROM pg_stat_activity a JOIN pg_database d"
                                       " ON d.oid = a.datid WHERE NOT d.datallowconn")
                              .AsInt();
        if (left == 0) break;
        if (waited == 500) Fail("The sessions that built the template databases did not end.");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// StartInFolder marks its folders so that a mistyped folder is never removed.
constexpr const char* kFolderMark = ".veltrano-test-cluster";

// Clusters whose test program died without stopping them (a crash, a kill)
// would run on for ever: each cluster notes its program's id, and a new
// cluster stops and removes those whose program is gone.
void SweepAbandoned(const std::string& binDir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/tmp", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("veltrano-pg-", 0) != 0) continue;
        std::ifstream in(entry.path() / "owner.pid");
        long owner = 0;
        if (!(in >> owner) || owner <= 0 || kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;
        StopServer(binDir, (entry.path() / "data").string());
        RemoveFolder(entry.path().string(), ec);
    }
}

}  // namespace

PgTestCluster::PgTestCluster(Statistics statistics, Logins logins, const std::string& moreSettings) {
    binDir_ = FindBinDir();
    SweepAbandoned(binDir_);
    char pattern[] = "/tmp/veltrano-pg-XXXXXX";
    if (!mkdtemp(pattern)) Fail("Cannot make a temporary folder for the cluster.");
    root_ = pattern;
    socketDir_ = root_;
    dataDir_ = root_ + "/data";
    port_ = 20000 + static_cast<int>(getpid() % 30000);
    {
        std::ofstream owner(root_ + "/owner.pid");
        owner << getpid() << "\n";
    }

    try {
        InitAndStart(binDir_, root_, port_, superUser_, 30, statistics == Statistics::Kept,
                     logins == Logins::Password, moreSettings);
        started_ = true;
        MakeTemplates(socketDir_, port_, superUser_);
    } catch (...) {
        // A start that timed out may still leave a server behind.
        StopServer(binDir_, dataDir_);
        Cleanup();
        throw;
    }
}

PgTestCluster::PgTestCluster(const std::string& socketDir, int port) : socketDir_(socketDir), port_(port) {
    // Nothing of the cluster belongs to this object: root_ stays empty and
    // started_ false, so Cleanup leaves it alone.
    const std::string socket = socketDir_ + "/.s.PGSQL." + std::to_string(port_);
    std::error_code ec;
    if (!fs::exists(socket, ec))
        Fail("No test server listens at " + socket + " (the ctest fixture that starts it did not run or failed).");
    if (fs::exists(SpareKeeperSocket(socketDir_), ec)) spares_ = SpareKeeperSocket(socketDir_);
}

const char* PgTestCluster::TemplateName(DbContent content) {
    for (const auto& t : kTemplates)
        if (t.content == content) return t.name;
    Fail("No template for that content.");
}

PgTestCluster::~PgTestCluster() { Cleanup(); }

void PgTestCluster::StartInFolder(const std::string& root, int port) {
    if (root.empty() || root.front() != '/') Fail("The cluster folder must be an absolute path: " + root);
    if (port <= 0 || port > 65535) Fail("Not a port: " + std::to_string(port));
    const std::string binDir = FindBinDir();
    std::error_code ec;
    // A run that was killed leaves its server running and its folder behind.
    if (fs::exists(fs::symlink_status(root, ec))) StopInFolder(root);

    if (mkdir(root.c_str(), 0700) != 0) Fail("Cannot make the cluster folder " + root);
    {
        std::ofstream mark(root + "/" + kFolderMark);
        if (!(mark << "test cluster\n")) Fail("Cannot mark the cluster folder " + root);
    }
    try {
        InitAndStart(binDir, root, port, "postgres", 100, false);
        MakeTemplates(root, port, "postgres");
    } catch (...) {
        StopServer(binDir, root + "/data");
        RemoveFolder(root, ec);
        throw;
    }
}

void PgTestCluster::StopInFolder(const std::string& root) {
    std::error_code ec;
    const auto status = fs::symlink_status(root, ec);
    if (!fs::exists(status)) return;
    const bool empty = fs::is_directory(status) && fs::is_empty(root, ec);
    if (!empty && !fs::exists(fs::path(root) / kFolderMark, ec))
        Fail("Not a test cluster folder, left alone: " + root);
    StopSpareKeeper(root);
    if (fs::exists(fs::path(root) / "data" / "postmaster.pid", ec)) StopServer(FindBinDir(), root + "/data");
    RemoveFolder(root, ec);
    if (ec) Fail("Cannot remove the cluster folder " + root + ": " + ec.message());
}

void PgTestCluster::Cleanup() noexcept {
    // A drop still running is finished by the server after this session ends.
    if (admin_) PQfinish(admin_);
    admin_ = nullptr;
    if (started_) {
        StopServer(binDir_, dataDir_);
        started_ = false;
    }
    if (!root_.empty()) {
        std::error_code ec;
        RemoveFolder(root_, ec);
        root_.clear();
    }
}

void PgTestCluster::Stop() { Control({"-m", "fast", "stop"}); }
void PgTestCluster::Start() { Control({"-l", root_ + "/server.log", "start"}); }
void PgTestCluster::Restart() { Control({"-m", "fast", "-l", root_ + "/server.log", "restart"}); }
void PgTestCluster::Crash() { Control({"-m", "immediate", "stop"}); }

void PgTestCluster::Control(const std::vector<std::string>& action) {
    if (!started_) Fail("Only a cluster this program started can be stopped or started.");
    // The session of the harness goes down with the server; the next use
    // opens another.
    if (admin_) PQfinish(admin_);
    admin_ = nullptr;
    std::vector<std::string> args{binDir_ + "/pg_ctl", "-D", dataDir_, "-w", "-t", "60"};
    args.insert(args.end(), action.begin(), action.end());
    const std::string log = root_ + "/pg_ctl.log";
    if (Run(AsPostgres(args), log, root_) != 0) Fail("pg_ctl " + action.back() + " failed: " + ReadTail(log));
}

std::string PgTestCluster::ServerLog() const {
    if (root_.empty()) return {};
    std::ifstream in(root_ + "/server.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string RandomPassword() {
    static const char kLetters[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string password;
    for (int i = 0; i < 20; ++i) password += kLetters[pick(random)];
    return password;
}

std::string PgTestCluster::BinDir() { return FindBinDir(); }

std::string PgTestCluster::ConnectionString(const std::string& database) const {
    return ConnectionStringFor(socketDir_, port_, superUser_, database);
}

void PgTestCluster::Drain() noexcept {
    if (!admin_) return;
    bool failed = false;
    while (PGresult* r = PQgetResult(admin_)) {
        failed = failed || PQresultStatus(r) != PGRES_COMMAND_OK;
        PQclear(r);
    }
    if (failed || PQstatus(admin_) != CONNECTION_OK) {
        PQfinish(admin_);
        admin_ = nullptr;
    }
}

pg_conn* PgTestCluster::Admin() {
    Drain();
    if (!admin_) {
        const std::string port = std::to_string(port_);
        const char* keys[] = {"host", "port", "dbname", "user", nullptr};
        const char* values[] = {socketDir_.c_str(), port.c_str(), "postgres", superUser_.c_str(), nullptr};
        admin_ = PQconnectdbParams(keys, values, 0);
        if (PQstatus(admin_) != CONNECTION_OK) {
            const std::string why = PQerrorMessage(admin_);
            PQfinish(admin_);
            admin_ = nullptr;
            Fail("Cannot reach the test server: " + why);
        }
        // Before 15 the server copies files anyway and knows no clause.
        copyClause_ = PQserverVersion(admin_) >= 150000 ? " STRATEGY FILE_COPY" : "";
    }
    return admin_;
}

std::string PgTestCluster::AdminRun(const std::string& sql) {
    PGresult* r = PQexec(Admin(), sql.c_str());
    const ExecStatusType status = PQresultStatus(r);
    std::string out = status == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    std::string failure = status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK ? "" : PQresultErrorMessage(r);
    PQclear(r);
    if (!failure.empty()) Fail(failure);
    return out;
}

std::string PgTestCluster::CreateDatabase(const std::string& name, DbContent content) {
    if (!PlainName(name)) Fail("Not a plain database name: " + name);
    if (!spares_.empty() && ClaimSpareDatabase(spares_, content, name)) return ConnectionString(name);
    Admin();  // opens the session, which tells the copy clause
    AdminRun("CREATE DATABASE " + Dialect::QuoteIdentifier(name) + " TEMPLATE " +
             Dialect::QuoteIdentifier(PgTestCluster::TemplateName(content)) + copyClause_);
    return ConnectionString(name);
}

void PgTestCluster::DropDatabase(const std::string& name) noexcept {
    if (!PlainName(name)) return;
    if (!spares_.empty() && HandOverDrop(spares_, name)) return;
    // Not waited for: the server removes the files while the test program
    // goes on or ends (a session that ends while its one request runs lets it
    // finish), and sessions the test left open are ended by FORCE. The next
    // request of this program waits for it first.
    try {
        const std::string sql = "DROP DATABASE IF EXISTS " + Dialect::QuoteIdentifier(name) + " WITH (FORCE)";
        if (PQsendQuery(Admin(), sql.c_str()) != 1) Drain();
    } catch (...) {
    }
}

void PgTestCluster::DropDatabaseAndWait(const std::string& name) {
    if (!PlainName(name)) Fail("Not a plain database name: " + name);
    AdminRun("DROP DATABASE IF EXISTS " + Dialect::QuoteIdentifier(name) + " WITH (FORCE)");
}

std::string PgTestCluster::UniqueName(const std::string& prefix) {
    // Test processes share the ctest cluster, so the counter alone would clash.
    return prefix + std::to_string(getpid()) + "_" + std::to_string(++counter_);
}

PgTestCluster& SharedPgCluster() {
    // Destroyed when the program ends, which stops the server it started.
    static PgTestCluster cluster = [] {
        const char* host = std::getenv("VELTRANO_TEST_PG_HOST");
        const char* port = std::getenv("VELTRANO_TEST_PG_PORT");
        if (host && *host && port && *port) {
            char* end = nullptr;
            const long number = std::strtol(port, &end, 10);
            if (*end != '\0' || number <= 0 || number > 65535)
                Fail(std::string("VELTRANO_TEST_PG_PORT is not a port: ") + port);
            return PgTestCluster(host, static_cast<int>(number));
        }
        return PgTestCluster();
    }();
    return cluster;
}

}  // namespace veltrano::test
