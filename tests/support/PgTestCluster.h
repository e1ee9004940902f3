// A throwaway PostgreSQL cluster for tests: initdb into a fresh temporary
// folder, a server listening only on a Unix socket inside that folder (no TCP),
// stopped with "pg_ctl stop -m immediate" and removed at the end. When the
// tests run as root, the server runs as the "postgres" user (runuser with an
// argument list) and the folder is handed to that user.
//
// One cluster per test program: SharedPgCluster() starts it on first use and
// it is stopped when the program ends. A missing server binary is a failure
// (Error raised), never a skip. The binaries are looked up in
// $VELTRANO_PG_BIN, else the newest /usr/lib/postgresql/<version>/bin.
//
// The superuser ("postgres", trust authentication on the socket) can run
// CREATE DATABASE and CREATE EXTENSION citext.
// Read next: platform/db/Connection.h (the connection strings it hands out).
#pragma once

#include <memory>
#include <string>

namespace veltrano::test {

class PgTestCluster {
public:
    // Starts a new cluster; raises veltrano::Error with the server's log text
    // when it cannot.
    PgTestCluster();
    // Stops the server and removes the folder; never raises.
    ~PgTestCluster();
    PgTestCluster(const PgTestCluster&) = delete;
    PgTestCluster& operator=(const PgTestCluster&) = delete;

    // The folder holding the socket (the Host of connection strings).
    const std::string& SocketDir() const { return socketDir_; }
    int Port() const { return port_; }
    const std::string& SuperUser() const { return superUser_; }

    // "Provider=PostgreSQL;Host=<socket dir>;Port=<port>;Database=<db>;User ID=postgres"
    std::string ConnectionString(const std::string& database = "postgres") const;

    // Creates a database owned by the superuser (the name must be a plain
    // identifier made by the test: letters, digits, '_'), with citext
    // installed, and returns its connection string.
    std::string CreateDatabase(const std::string& name);
    // Drops it (closing other sessions first); never raises.
    void DropDatabase(const std::string& name) noexcept;
    // A name not used before in this cluster: prefix + counter.
    std::string UniqueName(const std::string& prefix);

private:
    void Cleanup() noexcept;

    std::string root_;
    std::string socketDir_;
    std::string dataDir_;
    std::string binDir_;
    std::string superUser_ = "postgres";
    int port_ = 0;
    int counter_ = 0;
    bool started_ = false;
};

// The cluster of this test program, started on first call.
PgTestCluster& SharedPgCluster();

}  // namespace veltrano::test
