// The other program of the tests of how a database file was closed
// (CleanClose_test.cpp): it opens the file named by its first argument as
// the program opens a company, prints "open <checks>" (how many whole-file
// checks that took: 1 when the file was read whole), and keeps the file open
// until the file named by its second argument appears; then it closes it and
// prints "closed". The test kills it to leave the file as a crash leaves it.
//
//   file_opener <database file> <release file>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "common/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/FileDatabase.h"

int main(int argc, char** argv) {
    using namespace veltrano;
    if (argc != 3) return 2;
    const std::string file = argv[1], release = argv[2];
    try {
        const std::uint64_t before = WholeFileChecksRun();
        Connection db("Provider=Veltrano.File;Data Source=" + file);
        db.Open();
        db.Scalar("SELECT COUNT(*) FROM sqlite_schema");
        std::cout << "open " << WholeFileChecksRun() - before << std::endl;
        for (int waited = 0; !std::filesystem::exists(release) && waited < 60000; waited += 10)
            ::usleep(10000);
        db.Close();
        std::cout << "closed" << std::endl;
    } catch (const Error& e) {
        std::cout << "failed " << e.Number() << std::endl;
        return 1;
    }
    return 0;
}
