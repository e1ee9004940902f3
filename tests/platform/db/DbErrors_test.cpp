// Faults of the place the data lives (disk full, read-only file, damaged file,
// lost server) leave each engine with a number and a text of ours that names
// the file or the server; the engine's words travel only as EngineText.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Engine.h"

namespace veltrano {
namespace {

const std::string kFile = "/data/books/Company01.db";
const std::string kServer = ServerPlace("db.office", "5433", "books01");

struct Fault {
    const char* name;
    // Exactly one of the two is used: a SQLite extended code (with the
    // system's error number of an I/O error), or a server failure (SQLSTATE,
    // connection gone, inside a save).
    int sqliteCode;
    int systemErrno;
    const char* sqlstate;
    bool lost;
    bool inSave;
    long number;
    const char* mustSay;  // a part of our text
};

const Fault kFaults[] = {
    {"file: disk full", SQLITE_FULL, 0, nullptr, false, false, kErrDiskFull, "There is no room left on the disk of "},
    {"file: read-only", SQLITE_READONLY, 0, nullptr, false, false, kErrFileReadOnly, "cannot be written"},
    {"file: read-only database moved", SQLITE_READONLY_DBMOVED, 0, nullptr, false, false, kErrFileReadOnly,
     "cannot be written"},
    {"file: no permission", SQLITE_PERM, 0, nullptr, false, false, kErrFileReadOnly, "cannot be written"},
    {"file: missing or unreadable", SQLITE_CANTOPEN, 0, nullptr, false, false, kErrFileCannotOpen,
     "cannot be opened: it is missing"},
    {"file: a folder in the file's place", SQLITE_CANTOPEN_ISDIR, 0, nullptr, false, false, kErrFileCannotOpen,
     "cannot be opened"},
    {"file: damaged", SQLITE_CORRUPT, 0, nullptr, false, false, kErrFileDamaged, "is damaged. Restore it"},
    {"file: damaged index", SQLITE_CORRUPT_INDEX, 0, nullptr, false, false, kErrFileDamaged, "is damaged. Restore it"},
    {"file: not a database", SQLITE_NOTADB, 0, nullptr, false, false, kErrFileDamaged, "is damaged. Restore it"},
    // No room for the shared-memory file a read in WAL mode needs, or a
    // write, a size change or a flush the disk or the quota had no room for.
    {"file: no room for the shared memory", SQLITE_IOERR_SHMSIZE, 0, nullptr, false, false, kErrDiskFull,
     "There is no room left on the disk of "},
    {"file: a write with no room", SQLITE_IOERR_WRITE, ENOSPC, nullptr, false, false, kErrDiskFull,
     "There is no room left on the disk of "},
    {"file: a size change with no room", SQLITE_IOERR_TRUNCATE, ENOSPC, nullptr, false, false, kErrDiskFull,
     "There is no room left on the disk of "},
    {"file: a flush past the quota", SQLITE_IOERR_FSYNC, EDQUOT, nullptr, false, false, kErrDiskFull,
     "There is no room left on the disk of "},
    // Another fault of the disk is not told as a damaged file.
    {"file: a write the disk failed", SQLITE_IOERR_WRITE, EIO, nullptr, false, false, kErrFileIo,
     "could not be read or written: the system reported a fault of the disk"},
    {"file: a read the disk failed", SQLITE_IOERR_READ, EIO, nullptr, false, false, kErrFileIo,
     "could not be read or written"},
    {"file: an I/O error of no known cause", SQLITE_IOERR, 0, nullptr, false, false, kErrFileIo,
     "could not be read or written"},
    {"server: lost in a save", 0, 0, nullptr, true, true, kErrConnectionLost, "was lost. Nothing of this document"},
    {"server: ended by administrator in a save", 0, 0, "57P01", false, true, kErrConnectionLost, "was lost."},
    {"server: lost outside a save", 0, 0, nullptr, true, false, kErrServerUnreachable, "cannot be reached. Check"},
    {"server: connection failure state", 0, 0, "08006", false, false, kErrServerUnreachable, "cannot be reached."},
    {"server: starting up", 0, 0, "57P03", false, false, kErrServerUnreachable, "cannot be reached."},
    // The server says it ended the session (whether it still answers is
    // the engine's to ask): with the connection gone as well, or not yet.
    {"server: ended by administrator", 0, 0, "57P01", true, false, kErrSessionEnded, "was ended, though the server"},
    {"server: ended, connection still open", 0, 0, "57P01", false, false, kErrSessionEnded, "was ended, though"},
    {"server: ended after another session crashed", 0, 0, "57P02", true, false, kErrSessionEnded, "was ended"},
    {"server: ended for idling too long", 0, 0, "57P05", true, false, kErrSessionEnded, "was ended"},
    {"server: disk full", 0, 0, "53100", false, true, kErrDiskFull, "There is no room left on the disk of the server "},
    {"server: damaged data", 0, 0, "XX001", false, false, kErrFileDamaged, "is damaged."},
    {"server: statement ran past its limit", 0, 0, "57014", false, true, kErrStatementTimeout,
     "stopped a statement that ran longer than this desk allows"},
};

TEST(DbErrors, PlaceFaultsCarryOurNumberAndTextNamingThePlace) {
    const std::string engineWords = "engine words: disk I/O trouble at page 7";
    for (const Fault& f : kFaults) {
        SCOPED_TRACE(f.name);
        const bool file = f.sqlstate == nullptr && !f.lost;
        const Error e = file ? detail::MapSqliteFailure(f.sqliteCode, engineWords, kFile, f.systemErrno)
                             : detail::MapServerFailure(f.sqlstate, f.lost, f.inSave, engineWords, nullptr, kServer);
        EXPECT_EQ(e.Number(), f.number);
        EXPECT_EQ(e.CauseNumber(), f.number);
        EXPECT_NE(e.Description().find(f.mustSay), std::string::npos) << e.Description();
        EXPECT_NE(e.Description().find(file ? kFile : kServer), std::string::npos) << e.Description();
        EXPECT_EQ(e.Description().find("engine words"), std::string::npos) << e.Description();
        EXPECT_EQ(e.EngineText(), engineWords);
        EXPECT_EQ(e.Source(), file ? kSqliteSource : kPostgresSource);
        // Only a damaged file is sent to its backup.
        if (f.number != kErrFileDamaged && f.number != kErrFileCannotOpen) {
            EXPECT_EQ(e.Description().find("Restore"), std::string::npos) << e.Description();
        }
    }
}

TEST(DbErrors, ServerIsNamedByHostPortAndDatabase) {
    EXPECT_EQ(ServerPlace("db.office", "5433", "books01"), "db.office port 5433 (database books01)");
    EXPECT_EQ(ServerPlace("/run/postgresql", "", "books01"), "/run/postgresql port 5432 (database books01)");
    EXPECT_EQ(ServerPlace("", "", "books01"), "local socket port 5432 (database books01)");
}

// Nothing listens at the address: the sign-in says which server and what to
// check, not libpq's words.
TEST(DbErrors, ServerNobodyAnswersAtIsNamedInTheRefusal) {
    Connection db("Provider=PostgreSQL;Host=127.0.0.1;Port=1;Database=nowhere;User ID=postgres");
    try {
        db.Open();
        FAIL() << "opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.CauseNumber(), kErrServerUnreachable);
        EXPECT_NE(e.Description().find(ServerUnreachableText("127.0.0.1 port 1 (database nowhere)")),
                  std::string::npos)
            << e.Description();
        EXPECT_EQ(e.Description().find(e.EngineText()), std::string::npos);
    }
}

}  // namespace
}  // namespace veltrano
