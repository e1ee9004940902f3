// A throwaway PostgreSQL cluster for tests: initdb into a fresh temporary
// folder, a server listening only on a Unix socket inside that folder (no TCP),
// stopped with "pg_ctl stop -m immediate" and removed at the end. When the
// tests run as root, the server runs as the "postgres" user (runuser with an
// argument list) and the folder is handed to that user.
//
// Under ctest one cluster serves the whole run: a fixture (the pg_test_cluster
// program, StartInFolder/StopInFolder) starts it in a fixed folder before the
// first test and stops it after the last, and every test process attaches to
// it through $VELTRANO_TEST_PG_HOST (socket folder) and $VELTRANO_TEST_PG_PORT.
// A test program run by hand, without those variables, starts its own:
// SharedPgCluster() starts it on first use and it is stopped when the program
// ends. A missing server binary is a failure (Error raised), never a skip. The
// binaries are looked up in $VELTRANO_PG_BIN, else the newest
// /usr/lib/postgresql/<version>/bin.
//
// The superuser ("postgres", trust authentication on the socket) can run
// CREATE DATABASE and CREATE EXTENSION citext.
//
// A test's database is a file copy of a template database that the cluster
// makes once when it starts (CREATE DATABASE ... TEMPLATE), so each test pays
// for a copy instead of for running the schema: an empty one with citext, a
// company database and a system database, made by data/schema's own create
// functions, so they always match the compiled schema. Templates take no
// connections (ALLOW_CONNECTIONS false), so any number of test processes can
// clone them at once. Beside the ctest cluster a keeper holds copies ready
// (SpareDatabases.h): CreateDatabase takes one of those when it can, and
// DropDatabase hands the drop to the keeper.
// Read next: platform/db/Connection.h (the connection strings it hands out),
// TestDatabases.h (the file-engine half), data/schema/Schema.h (what the
// templates hold).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestDatabases.h"

namespace veltrano {
class Connection;
}

struct pg_conn;

namespace veltrano::test {

class PgTestCluster {
public:
    // Whether the server's vacuum workers keep the tables' statistics. A test's
    // database lives for one test and is small, so the tests go without them
    // (a worker would only hold up the drop); a benchmark grows tables to tens
    // of thousands of rows inside one database, where a planner that still
    // believes them empty scans them whole, as no real server would.
    enum class Statistics { Frozen, Kept };
    // How roles other than the superuser sign in on the socket: trusted, as
    // every shared cluster does, or only with their password (SCRAM), for
    // the tests of what a password lets in. A cluster with password logins
    // also writes every statement it receives to its log (ServerLog).
    enum class Logins { Trusted, Password };
    // Starts a new cluster; raises veltrano::Error with the server's log text
    // when it cannot. `moreSettings` are lines for its postgresql.conf, for a
    // test that needs a server set up otherwise.
    explicit PgTestCluster(Statistics statistics = Statistics::Frozen, Logins logins = Logins::Trusted,
                           const std::string& moreSettings = {});
    // Attaches to a cluster another program started (the ctest fixture); it
    // is never stopped from here. Raises when no server socket is there.
    PgTestCluster(const std::string& socketDir, int port);
    // Stops the server and removes the folder of a cluster it started; never
    // raises.
    ~PgTestCluster();
    PgTestCluster(const PgTestCluster&) = delete;
    PgTestCluster& operator=(const PgTestCluster&) = delete;

    // The folder holding the socket (the Host of connection strings).
    const std::string& SocketDir() const { return socketDir_; }
    int Port() const { return port_; }
    const std::string& SuperUser() const { return superUser_; }
    // The server's log so far: empty for a cluster another program started.
    std::string ServerLog() const;

    // For a cluster this object started, what an administrator does to a
    // server: stopped as "pg_ctl stop -m fast" does (every session ended,
    // nothing of a committed transaction lost), started again, or both as
    // "pg_ctl restart -m fast". Each waits until it is done; raises when it
    // cannot be.
    void Stop();
    void Start();
    void Restart();
    // Stopped as a crash stops it ("pg_ctl stop -m immediate", which sends
    // the server SIGQUIT): every process of it quits at once, what it had
    // not yet written out is lost, and the next Start recovers from its log.
    void Crash();

    // "Provider=PostgreSQL;Host=<socket dir>;Port=<port>;Database=<db>;User ID=postgres"
    std::string ConnectionString(const std::string& database = "postgres") const;

    // Creates a database owned by the superuser (the name must be a plain
    // identifier made by the test: letters, digits, '_') as a copy of the
    // template for `content`, and returns its connection string.
    std::string CreateDatabase(const std::string& name, DbContent content = DbContent::Empty);
    // Drops it, ending its sessions, without waiting for the server to
    // finish (the next request of this program waits); never raises.
    void DropDatabase(const std::string& name) noexcept;
    // Drops it here and now, waiting until it is gone: for a name that is to
    // be made again at once, which a drop still under way would end.
    void DropDatabaseAndWait(const std::string& name);
    // The template database that CreateDatabase copies for `content`.
    static const char* TemplateName(DbContent content);
    // The folder of the server's programs (pg_dump, pg_restore beside
    // initdb), looked up as the cluster's start looks it up.
    static std::string BinDir();
    // A name no other test process uses either: prefix + process id + '_' +
    // counter (a plain identifier when the prefix is one).
    std::string UniqueName(const std::string& prefix);

    // A cluster that outlives the program starting it, in the fixed folder
    // `root` with its socket there on `port`. Whatever an earlier run left in
    // `root` (a server whose stop never came) is stopped and removed first; a
    // folder this code did not make is refused rather than removed.
    static void StartInFolder(const std::string& root, int port);
    // Stops the server in `root` and removes the folder; raises only when the
    // folder is not one StartInFolder made.
    static void StopInFolder(const std::string& root);

private:
    void Cleanup() noexcept;
    // Runs pg_ctl on this object's cluster with `action` after its folder.
    void Control(const std::vector<std::string>& action);
    // This process's one session on the "postgres" database, opened on first
    // use, once the requests sent before without waiting are done.
    pg_conn* Admin();
    // Runs `sql` there: the first column of its first row ("" when none);
    // raises the server's failure.
    std::string AdminRun(const std::string& sql);
    // Waits for the drop sent without waiting; a failure closes the session
    // (the next use opens a new one).
    void Drain() noexcept;

    std::string root_;
    std::string socketDir_;
    std::string dataDir_;
    std::string binDir_;
    std::string superUser_ = "postgres";
    int port_ = 0;
    int counter_ = 0;
    bool started_ = false;
    // " STRATEGY FILE_COPY" where the server knows the clause (15 and later:
    // its default there copies through the WAL, several times slower for a
    // schema'd database); empty before, where a file copy is the only way.
    std::string copyClause_;
    pg_conn* admin_ = nullptr;  // libpq's session: a drop is sent without waiting for it
    // The socket of the ctest cluster's keeper of ready copies
    // (SpareDatabases.h); empty for a cluster without one.
    std::string spares_;
};

// A password no test shares, for the roles tests make: the program holds no
// server password of its own, and neither do its tests.
std::string RandomPassword();

// The cluster of this test program: the one named by $VELTRANO_TEST_PG_HOST
// and $VELTRANO_TEST_PG_PORT when both are set, else its own, started on
// first call.
PgTestCluster& SharedPgCluster();

}  // namespace veltrano::test
