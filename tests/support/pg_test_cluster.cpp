// pg_test_cluster start <folder> <port> | stop <folder>
// The ctest fixture around the test run: `start` leaves one PostgreSQL cluster
// running in <folder> for every test process to attach to (see
// PgTestCluster.h), `stop` stops it and removes the folder. Linked with the
// test programs' own settings, so the system template's password hash is made
// with the same limits as theirs.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "common/Error.h"
#include "tests/support/PgTestCluster.h"

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    const bool start = command == "start" && argc == 4;
    const bool stop = command == "stop" && argc == 3;
    if (!start && !stop) {
        std::cerr << "usage: pg_test_cluster start <folder> <port>\n       pg_test_cluster stop <folder>\n";
        return 2;
    }
    try {
        if (start) {
            char* end = nullptr;
            const long port = std::strtol(argv[3], &end, 10);
            if (*end != '\0' || port <= 0 || port > 65535) {
                std::cerr << "pg_test_cluster: not a port: " << argv[3] << "\n";
                return 2;
            }
            veltrano::test::PgTestCluster::StartInFolder(argv[2], static_cast<int>(port));
        } else {
            veltrano::test::PgTestCluster::StopInFolder(argv[2]);
        }
    } catch (const veltrano::Error& e) {
        std::cerr << "pg_test_cluster: " << e.Description() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "pg_test_cluster: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
