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
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "common/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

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
        const std::string data = (entry.path() / "data").string();
        try {
            if (fs::exists(data + "/postmaster.pid"))
                Run(AsPostgres({binDir + "/pg_ctl", "-D", data, "-m", "immediate", "-w", "stop"}), "/dev/null", "/");
        } catch (...) {
        }
        fs::remove_all(entry.path(), ec);
    }
}

}  // namespace

PgTestCluster::PgTestCluster() {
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
        if (geteuid() == 0) {
            // The server refuses to run as root: hand the folder to postgres.
            struct passwd* pw = getpwnam("postgres");
            if (!pw) Fail("The tests run as root but there is no postgres user.");
            if (chown(root_.c_str(), pw->pw_uid, pw->pw_gid) != 0) Fail("Cannot hand the cluster folder to postgres.");
        }
        auto command = [](std::vector<std::string> args) { return AsPostgres(std::move(args)); };

        const std::string initLog = root_ + "/initdb.log";
        if (Run(command({binDir_ + "/initdb", "-D", dataDir_, "-U", superUser_, "-A", "trust", "-E", "UTF8",
                         "--no-locale", "--no-sync", "--no-instructions"}),
                initLog, root_) != 0)
            Fail("initdb failed: " + ReadTail(initLog));

        {
            // Settings go into the file rather than through pg_ctl -o, which
            // hands its text to a shell.
            std::ofstream conf(dataDir_ + "/postgresql.conf", std::ios::app);
            conf << "\nlisten_addresses = ''\n"
                 << "unix_socket_directories = '" << socketDir_ << "'\n"
                 << "port = " << port_ << "\n"
                 << "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n"
                 << "max_connections = 30\nshared_buffers = 16MB\n";
            if (!conf) Fail("Cannot write the cluster's settings.");
        }

        const std::string serverLog = root_ + "/server.log";
        const std::string ctlLog = root_ + "/pg_ctl.log";
        if (Run(command({binDir_ + "/pg_ctl", "-D", dataDir_, "-l", serverLog, "-w", "-t", "60", "start"}), ctlLog,
                root_) != 0)
            Fail("The test server did not start: " + ReadTail(ctlLog) + ReadTail(serverLog));
        started_ = true;
    } catch (...) {
        Cleanup();
        throw;
    }
}

PgTestCluster::~PgTestCluster() { Cleanup(); }

void PgTestCluster::Cleanup() noexcept {
    if (started_) {
        try {
            Run(AsPostgres({binDir_ + "/pg_ctl", "-D", dataDir_, "-m", "immediate", "-w", "stop"}), "/dev/null", "/");
        } catch (...) {
        }
        started_ = false;
    }
    if (!root_.empty()) {
        std::error_code ec;
        fs::remove_all(root_, ec);
        root_.clear();
    }
}

std::string PgTestCluster::ConnectionString(const std::string& database) const {
    return "Provider=PostgreSQL;Host=" + socketDir_ + ";Port=" + std::to_string(port_) + ";Database=" + database +
           ";User ID=" + superUser_;
}

std::string PgTestCluster::CreateDatabase(const std::string& name) {
    if (!PlainName(name)) Fail("Not a plain database name: " + name);
    {
        Connection admin(ConnectionString("postgres"));
        admin.ExecuteScript("CREATE DATABASE " + Dialect::QuoteIdentifier(name));
    }
    std::string cs = ConnectionString(name);
    Connection db(cs);
    db.ExecuteScript("CREATE EXTENSION IF NOT EXISTS citext");
    return cs;
}

void PgTestCluster::DropDatabase(const std::string& name) noexcept {
    if (!PlainName(name)) return;
    try {
        Connection admin(ConnectionString("postgres"));
        admin.ExecuteScript("DROP DATABASE IF EXISTS " + Dialect::QuoteIdentifier(name) + " WITH (FORCE)");
    } catch (...) {
    }
}

std::string PgTestCluster::UniqueName(const std::string& prefix) { return prefix + std::to_string(++counter_); }

PgTestCluster& SharedPgCluster() {
    // Destroyed when the program ends, which stops the server.
    static PgTestCluster cluster;
    return cluster;
}

}  // namespace veltrano::test
