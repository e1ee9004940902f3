// pg_test_cluster start <folder> <port> | stop <folder>
// The ctest fixture around the test run: `start` leaves one PostgreSQL cluster
// running in <folder> for every test process to attach to (see
// PgTestCluster.h), with the keeper of ready database copies beside it (this
// program again, as `spares <folder> <port>`: SpareDatabases.h); `stop` stops
// both and removes the folder. Linked with the test programs' own settings,
// so the system template's password hash is made with the same limits as
// theirs.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "common/Error.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/SpareDatabases.h"

namespace {

// Parses a port argument; 0 when it is not one.
int PortOf(const char* text) {
    char* end = nullptr;
    const long port = std::strtol(text, &end, 10);
    return *end == '\0' && port > 0 && port <= 65535 ? static_cast<int>(port) : 0;
}

long long Megabytes(long long bytes) { return (bytes + (1 << 19)) >> 20; }

std::string ThisProgram() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) throw veltrano::Error(5, "pg_test_cluster", "Cannot tell where this program is.");
    return std::string(path, static_cast<std::size_t>(n));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    const bool start = command == "start" && argc == 4;
    const bool stop = command == "stop" && argc == 3;
    const bool spares = command == "spares" && argc == 4;
    if (!start && !stop && !spares) {
        std::cerr << "usage: pg_test_cluster start <folder> <port>\n       pg_test_cluster stop <folder>\n";
        return 2;
    }
    try {
        if (start || spares) {
            const int port = PortOf(argv[3]);
            if (port == 0) {
                std::cerr << "pg_test_cluster: not a port: " << argv[3] << "\n";
                return 2;
            }
            if (spares) {
                veltrano::test::RunSpareKeeper(argv[2], port);
                return 0;
            }
            veltrano::test::PgTestCluster::StartInFolder(argv[2], port);
            veltrano::test::StartSpareKeeper(ThisProgram(), argv[2], port);
        } else {
            // Read before the folder goes: test.sh shows this line at the
            // end of a run, so that a run whose databases pile up is seen.
            const auto peak = veltrano::test::RecordedPeak(argv[2]);
            const auto left = veltrano::test::MeasureClusterFolder(argv[2]);
            veltrano::test::PgTestCluster::StopInFolder(argv[2]);
            std::cout << "Test cluster: at most " << peak.databases << " databases and " << Megabytes(peak.bytes)
                      << " MB at once; " << left.databases << " databases and " << Megabytes(left.bytes)
                      << " MB at the stop, removed\n";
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
