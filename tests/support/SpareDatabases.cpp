#include "tests/support/SpareDatabases.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <libpq-fe.h>

#include "common/Error.h"
#include "platform/db/Dialect.h"
#include "tests/support/PgTestCluster.h"

extern char** environ;

namespace veltrano::test {

namespace {

constexpr const char* kSource = "SpareDatabases";
// Copies of each template kept ready: two test processes run at once, and
// each takes up to two databases of one kind.
constexpr std::size_t kReadyPerTemplate = 3;
// How long a claim waits for the drops, well inside the asker's time limit.
constexpr auto kLongestClaimWait = std::chrono::seconds(45);
constexpr DbContent kContents[] = {DbContent::Empty, DbContent::Company, DbContent::System};

[[noreturn]] void Fail(const std::string& what) { throw Error(5, kSource, what); }

const char* Word(DbContent content) {
    switch (content) {
        case DbContent::Company: return "company";
        case DbContent::System: return "system";
        case DbContent::Empty: break;
    }
    return "empty";
}

bool ContentOf(const std::string& word, DbContent& content) {
    for (DbContent c : kContents)
        if (word == Word(c)) {
            content = c;
            return true;
        }
    return false;
}

bool PlainName(const std::string& name) {
    return !name.empty() && name.size() < 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool SendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// One line from `fd`, without its '\n'; false at end, on error or timeout.
bool ReadLine(int fd, std::string& line) {
    line.clear();
    char c = 0;
    for (;;) {
        const ssize_t n = recv(fd, &c, 1, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (c == '\n') return true;
        if (line.size() > 200) return false;
        line += c;
    }
}

void SetTimeout(int fd, int seconds) {
    timeval tv{seconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

// Sends `request` to the keeper; with `reply`, waits for its one-line answer.
bool Ask(const std::string& socketPath, const std::string& request, std::string* reply) {
    sockaddr_un address;
    if (!FillAddress(socketPath, address)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A claim may wait for the keeper to finish dropping a database of the
    // same name first.
    SetTimeout(fd, 60);
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              SendAll(fd, request + "\n") && (!reply || ReadLine(fd, *reply));
    close(fd);
    return ok;
}

PGconn* Connect(const std::string& folder, int port) {
    const std::string portText = std::to_string(port);
    const char* keys[] = {"host", "port", "dbname", "user", "application_name", nullptr};
    const char* values[] = {folder.c_str(), portText.c_str(), "postgres", "postgres", "veltrano_spares", nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    if (PQstatus(conn) != CONNECTION_OK) {
        PQfinish(conn);
        return nullptr;
    }
    return conn;
}

// Runs one statement; an empty text on success, else the server's message.
std::string RunOn(PGconn* conn, const std::string& sql) {
    PGresult* r = PQexec(conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(r);
    std::string failure = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK ? "" : PQresultErrorMessage(r);
    if (failure.empty() && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) failure = "failed";
    PQclear(r);
    return failure;
}

// Adds up the files below `dir` without following links; what vanishes
// while it looks (a drop under way) is passed over.
void AddFolder(const std::filesystem::path& dir, long long& bytes) noexcept {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const auto status = it->symlink_status(ec);
        if (ec) {
            ec.clear();
            continue;
        }
        if (std::filesystem::is_directory(status)) {
            AddFolder(it->path(), bytes);
        } else if (std::filesystem::is_regular_file(status)) {
            const auto size = it->file_size(ec);
            if (!ec) bytes += static_cast<long long>(size);
            ec.clear();
        }
    }
}

std::string PeakFile(const std::string& folder) { return folder + "/peak"; }

class Keeper {
public:
    Keeper(std::string folder, int port) : folder_(std::move(folder)), port_(port) {
        // A keeper that stopped may leave copies behind (a test program run
        // by hand starts one per test): a later one names its own apart.
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        keeperId_ = std::to_string(getpid()) + "_" +
                    std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 100000000);
    }

    void Run() {
        claims_ = Connect(folder_, port_);
        if (!claims_) Fail("The spare-database keeper cannot reach the test server.");
        copyClause_ = PQserverVersion(claims_) >= 150000 ? " STRATEGY FILE_COPY" : "";
        Listen();
        for (DbContent c : kContents)
            for (std::size_t i = 0; i < kReadyPerTemplate; ++i) creates_.push_back(c);
        std::vector<std::thread> workers;
        for (int i = 0; i < kKeeperSessions; ++i) workers.emplace_back([this] { Work(); });
        std::thread watcher([this] { Watch(); });
        Serve();
        {
            std::unique_lock lock(mutex_);
            stopping_ = true;
            changed_.notify_all();
            // Claims still waiting answer "no" now.
            changed_.wait(lock, [&] { return claimsUnderWay_ == 0; });
        }
        for (auto& worker : workers) worker.join();
        watcher.join();
        close(listener_);
        struct stat now;
        if (stat(socketPath_.c_str(), &now) == 0 && now.st_ino == socketInode_) unlink(socketPath_.c_str());
        PQfinish(claims_);
    }

private:
    void Listen() {
        socketPath_ = SpareKeeperSocket(folder_);
        sockaddr_un address;
        if (!FillAddress(socketPath_, address)) Fail("The keeper's socket path is too long: " + socketPath_);
        unlink(socketPath_.c_str());
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 64) != 0)
            Fail("The keeper cannot listen at " + socketPath_);
        chmod(socketPath_.c_str(), 0600);
        struct stat made;
        if (stat(socketPath_.c_str(), &made) != 0) Fail("The keeper's socket vanished.");
        socketInode_ = made.st_ino;
    }

    // The cluster is gone (stopped, or its folder removed and perhaps made
    // again by a later run): nothing to keep any more.
    bool ClusterGone() const {
        struct stat now;
        if (stat(socketPath_.c_str(), &now) != 0 || now.st_ino != socketInode_) return true;
        return stat((folder_ + "/data/postmaster.pid").c_str(), &now) != 0;
    }

    void Serve() {
        for (;;) {
            pollfd waiting{listener_, POLLIN, 0};
            const int ready = poll(&waiting, 1, 1000);
            if (ready < 0 && errno != EINTR) return;
            if (ready <= 0) {
                if (ClusterGone()) return;
                continue;
            }
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            SetTimeout(client, 5);
            std::string line;
            // A claim may wait for the drops; it is answered on a thread of
            // its own, so that the drops it waits for can still be handed in.
            if (ReadLine(client, line) && line.rfind("claim ", 0) == 0) {
                {
                    std::lock_guard lock(mutex_);
                    ++claimsUnderWay_;
                }
                std::thread([this, client, line] {
                    Handle(client, line);
                    close(client);
                    std::lock_guard lock(mutex_);
                    --claimsUnderWay_;
                    changed_.notify_all();
                }).detach();
                continue;
            }
            const bool stop = Handle(client, line);
            close(client);
            if (stop) return;
        }
    }

    // Answers one request; true for "stop".
    bool Handle(int client, const std::string& line) {
        const std::size_t space = line.find(' ');
        const std::string verb = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (verb == "stop") return true;
        if (verb == "drop" && PlainName(rest)) {
            {
                std::lock_guard lock(mutex_);
                dropping_.insert(rest);
                drops_.push_back(rest);
            }
            changed_.notify_all();
            return false;
        }
        if (verb == "claim") {
            const std::size_t split = rest.find(' ');
            DbContent content{};
            const std::string name = split == std::string::npos ? "" : rest.substr(split + 1);
            const bool ok = split != std::string::npos && ContentOf(rest.substr(0, split), content) &&
                            PlainName(name) && Claim(content, name);
            SendAll(client, ok ? "ok\n" : "no\n");
        }
        return false;
    }

    bool Claim(DbContent content, const std::string& name) {
        std::string spare;
        {
            std::unique_lock lock(mutex_);
            // A name handed over for dropping is free again only once the
            // drop is done, whether or not a copy is ready.
            const auto free = [&] {
                return stopping_ || (!dropping_.count(name) && drops_.size() <= kMostDropsWaiting);
            };
            changed_.wait_for(lock, kLongestClaimWait, free);
            if (stopping_ || dropping_.count(name)) return false;
            auto& ready = ready_[content];
            if (ready.empty()) return false;
            spare = ready.front();
            ready.pop_front();
        }
        bool renamed = false;
        {
            std::lock_guard session(claimsSession_);
            if (PQstatus(claims_) != CONNECTION_OK) {
                PQfinish(claims_);
                claims_ = Connect(folder_, port_);
            }
            renamed = claims_ && RunOn(claims_, "ALTER DATABASE " + Dialect::QuoteIdentifier(spare) +
                                                    " RENAME TO " + Dialect::QuoteIdentifier(name))
                                     .empty();
        }
        {
            std::lock_guard lock(mutex_);
            if (renamed) creates_.push_back(content);
            else ready_[content].push_front(spare);
        }
        changed_.notify_all();
        return renamed;
    }

    // Drops the databases handed back and makes the copies, one at a time on
    // a session of its own (one of kKeeperSessions), drops first: with copies
    // first and one session, the drops of a whole run waited for its end,
    // and the cluster grew to a database per test (a thousand and more,
    // many gigabytes).
    void Work() {
        PGconn* conn = nullptr;
        for (;;) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || !creates_.empty() || !drops_.empty(); });
            if (stopping_) break;
            const bool create = drops_.empty();
            DbContent content{};
            std::string name;
            if (create) {
                content = creates_.front();
                creates_.pop_front();
                name = std::string("veltrano_spare_") + Word(content) + "_" + keeperId_ + "_" +
                       std::to_string(++made_);
            } else {
                name = drops_.front();
                drops_.pop_front();
            }
            lock.unlock();

            if (!conn || PQstatus(conn) != CONNECTION_OK) {
                PQfinish(conn);
                conn = Connect(folder_, port_);
            }
            const std::string failure =
                !conn ? "no session"
                : create
                    ? RunOn(conn, "CREATE DATABASE " + Dialect::QuoteIdentifier(name) + " TEMPLATE " +
                                      Dialect::QuoteIdentifier(PgTestCluster::TemplateName(content)) + copyClause_)
                    : RunOn(conn, "DROP DATABASE IF EXISTS " + Dialect::QuoteIdentifier(name) + " WITH (FORCE)");

            lock.lock();
            if (create && failure.empty()) ready_[content].push_back(name);
            if (!create) dropping_.erase(name);
            lock.unlock();
            changed_.notify_all();
            // A failed copy is not tried again at once: claims then fall back
            // to copying for themselves.
        }
        PQfinish(conn);
    }

    // Notes the most databases and bytes the cluster holds at once, for the
    // stop to report: a run that leaves its databases behind shows here.
    void Watch() {
        ClusterFootprint peak;
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            lock.unlock();
            const ClusterFootprint now = MeasureClusterFolder(folder_);
            if (now.databases > peak.databases || now.bytes > peak.bytes) {
                peak.databases = std::max(peak.databases, now.databases);
                peak.bytes = std::max(peak.bytes, now.bytes);
                const std::string noted = PeakFile(folder_) + ".new";
                {
                    std::ofstream out(noted, std::ios::trunc);
                    out << peak.databases << ' ' << peak.bytes << '\n';
                }
                std::rename(noted.c_str(), PeakFile(folder_).c_str());
            }
            lock.lock();
            changed_.wait_for(lock, std::chrono::seconds(1), [&] { return stopping_; });
        }
    }

    const std::string folder_;
    const int port_;
    std::string socketPath_;
    ino_t socketInode_ = 0;
    int listener_ = -1;
    std::mutex claimsSession_;
    PGconn* claims_ = nullptr;  // the claims' session, one at a time
    std::string copyClause_;
    std::string keeperId_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<DbContent, std::deque<std::string>> ready_;
    std::deque<DbContent> creates_;
    std::deque<std::string> drops_;
    std::set<std::string> dropping_;  // handed over, not yet dropped
    int made_ = 0;
    int claimsUnderWay_ = 0;
    bool stopping_ = false;
};

}  // namespace

std::string SpareKeeperSocket(const std::string& clusterFolder) { return clusterFolder + "/spares.sock"; }

void RunSpareKeeper(const std::string& clusterFolder, int port) { Keeper(clusterFolder, port).Run(); }

void StartSpareKeeper(const std::string& program, const std::string& clusterFolder, int port) {
    const std::string portText = std::to_string(port);
    const std::string log = clusterFolder + "/spares.log";
    std::vector<std::string> args = {program, "spares", clusterFolder, portText};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // Detached from ctest's pipes (which it reads until every holder closes
    // them) and from its process group.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) Fail("Cannot start the spare-database keeper " + program);

    std::string reply;
    for (int waited = 0; waited < 1000; ++waited) {
        if (Ask(SpareKeeperSocket(clusterFolder), "ping", nullptr)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Fail("The spare-database keeper did not start; see " + log);
}

void StopSpareKeeper(const std::string& clusterFolder) noexcept {
    const std::string socketPath = SpareKeeperSocket(clusterFolder);
    if (!Ask(socketPath, "stop", nullptr)) return;
    // It removes its socket on the way out; the server stopping after this
    // ends a copy it may still be making.
    std::error_code ec;
    for (int waited = 0; waited < 200 && std::filesystem::exists(socketPath, ec); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

ClusterFootprint MeasureClusterFolder(const std::string& clusterFolder) noexcept {
    ClusterFootprint footprint;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(clusterFolder + "/data/base", ec), end; !ec && it != end;
         it.increment(ec))
        ++footprint.databases;
    AddFolder(clusterFolder, footprint.bytes);
    return footprint;
}

ClusterFootprint RecordedPeak(const std::string& clusterFolder) noexcept {
    ClusterFootprint peak;
    std::ifstream in(PeakFile(clusterFolder));
    if (!(in >> peak.databases >> peak.bytes)) peak = {};
    return peak;
}

bool ClaimSpareDatabase(const std::string& socket, DbContent content, const std::string& name) noexcept {
    try {
        std::string reply;
        return Ask(socket, std::string("claim ") + Word(content) + " " + name, &reply) && reply == "ok";
    } catch (...) {
        return false;
    }
}

bool HandOverDrop(const std::string& socket, const std::string& name) noexcept {
    try {
        return Ask(socket, "drop " + name, nullptr);
    } catch (...) {
        return false;
    }
}

}  // namespace veltrano::test
