// The other program of the tests of how a database file was closed
// (CleanClose_test.cpp): it opens the file named by its first argument as
// the program opens a company and saves a row into it, as a clerk's first
// save does ("read": it only reads; "undone": the row is saved, undone to a
// savepoint inside the save, and saved again before the save commits;
// "again": a first save of a line is rolled back whole and the line saved
// again, through the statement the first save prepared;
// "rebuild": the file is rebuilt in place instead; "full": the save fails
// for want of room, as on a full disk),
// prints "open <checks>" (how many whole-file checks the opening took: 1
// when the file was read whole), and keeps the file open until the file
// named by its second argument appears; then it closes it and prints
// "closed". The test kills it to leave the file as a crash leaves it.
//
//   file_opener <database file> <release file> [read|undone|again|rebuild|full]
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "common/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/FileDatabase.h"
#include "platform/db/TransactionGuard.h"

int main(int argc, char** argv) {
    using namespace veltrano;
    if (argc != 3 && argc != 4) return 2;
    const std::string file = argv[1], release = argv[2], how = argc == 4 ? argv[3] : "";
    try {
        const std::uint64_t before = WholeFileChecksRun();
        Connection db("Provider=Veltrano.File;Data Source=" + file);
        db.Open();
        db.Scalar("SELECT COUNT(*) FROM sqlite_schema");
        const std::uint64_t checks = WholeFileChecksRun() - before;
        if (how == "rebuild") {
            db.Execute("VACUUM");
        } else if (how == "full") {
            db.Execute("PRAGMA max_page_count = " + db.Scalar("PRAGMA page_count").AsText());
            try {
                db.Execute("CREATE TABLE OpenerNote (Id INTEGER PRIMARY KEY, Said TEXT)");
                db.Execute("INSERT INTO OpenerNote (Said) VALUES (?)", {std::string(100000, 'x')});
                return 3;
            } catch (const Error&) {
            }
        } else if (how == "again") {
            const std::string line = "INSERT INTO Line (Narration) VALUES ('open')";
            {
                TransactionGuard failed(db);
                db.Execute(line);
                failed.Rollback();
            }
            TransactionGuard save(db);
            db.Execute(line);
            save.Commit();
        } else if (how != "read") {
            TransactionGuard save(db);
            const std::string make = "CREATE TABLE IF NOT EXISTS OpenerNote (Id INTEGER PRIMARY KEY, Said TEXT)";
            if (how == "undone") {
                TransactionGuard inner(db);
                db.Execute(make);
                inner.Rollback();
            }
            db.Execute(make);
            db.Execute("INSERT INTO OpenerNote (Said) VALUES ('open')");
            save.Commit();
        }
        std::cout << "open " << checks << std::endl;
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
