// The other program of the test of a save whose answer was lost when the
// program was killed (CommitAnswer_test.cpp): it saves rows 1 to 3 of the
// table t of the database its first argument connects to, the save named by
// its second argument and the first row's text its third ("slow" holds the
// commit up inside the server; any other text, with synchronous_commit on,
// after the server stored it), prints "answer <number>" (0 when stored) and
// waits to be killed.
//
//   save_sender <connection string> <save's name> <first row's text>
#include <unistd.h>

#include <iostream>
#include <string>

#include "common/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

int main(int argc, char** argv) {
    using namespace veltrano;
    if (argc != 4) return 2;
    const std::string first = argv[3];
    long number = 0;
    try {
        Connection db(argv[1]);
        db.Open();
        if (first != "slow") db.ExecuteScript("SET synchronous_commit = on");
        db.NameNextSave(argv[2]);
        TransactionGuard save(db);
        db.Execute("INSERT INTO t (k, v) VALUES (?, ?)", {1, first});
        db.Execute("INSERT INTO t (k, v) VALUES (?, ?)", {2, "two"});
        db.Execute("INSERT INTO t (k, v) VALUES (?, ?)", {3, "three"});
        save.Commit();
        std::cout << "answer 0" << std::endl;
    } catch (const Error& e) {
        number = e.Number();
        std::cout << "answer " << number << std::endl;
    }
    for (int waited = 0; waited < 600; ++waited) ::sleep(1);
    return 0;
}
