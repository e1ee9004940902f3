// How a file database was last closed decides what its opening reads of it:
// a file closed cleanly is not read whole, one left as a crash leaves it or
// changed by another program is, and is refused in our words when a page is
// damaged. Two programs, and two connections of one program, on one file:
// only the last close marks it, and a crash of either after it wrote leaves
// it to be checked; a program that only read leaves it as it found it.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/FileDatabase.h"
#include "platform/db/TransactionGuard.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/SpoiledPages.h"
#include "tests/support/TestHelpers.h"

namespace veltrano {
namespace {

using test::ChildProgram;
using test::Spoiler;

class CleanClose : public testing::Test {
protected:
    void SetUp() override {
        file_ = (folder_ / "books.db").string();
        Connection::CreateFileDatabase(file_);
        Connection db(Source());
        db.Open();
        TransactionGuard t(db);
        db.Execute("CREATE TABLE Line (Id INTEGER PRIMARY KEY, Narration TEXT)");
        db.Execute("CREATE INDEX LineNarration ON Line (Narration)");
        for (int i = 0; i < 3000; ++i) db.Execute("INSERT INTO Line VALUES (?, ?)", {i, std::string(300, 'a' + i % 26)});
        t.Commit();
        db.Close();
        leaf_ = test::LeafPageOf(file_, "Line");
    }

    std::string Source() const { return "Provider=Veltrano.File;Data Source=" + file_; }

    // The whole-file checks that opening the file now takes (0 or 1); the
    // connection is closed again.
    std::uint64_t ChecksToOpen() {
        const std::uint64_t before = WholeFileChecksRun();
        Connection db(Source());
        db.Open();
        db.Close();
        return WholeFileChecksRun() - before;
    }

    // The number and text of the failure of an opening; 0 when it opened.
    std::pair<long, std::string> OpeningFailure() {
        try {
            Connection db(Source());
            db.Open();
            db.Close();
            return {0, ""};
        } catch (const Error& e) {
            return {e.CauseNumber(), e.Description()};
        }
    }

    // Another program holding the file open until it is released.
    struct Other {
        std::unique_ptr<ChildProgram> program;
        std::string release;  // the file that tells it to close
    };
    // It saves a row after its opening, unless `how` says otherwise
    // (file_opener.cpp).
    Other OtherProgram(std::uint64_t* checks = nullptr, const std::string& how = "") {
        const std::string release = file_ + ".release" + std::to_string(++others_);
        std::vector<std::string> args{VELTRANO_FILE_OPENER, file_, release};
        if (!how.empty()) args.push_back(how);
        auto child = std::make_unique<ChildProgram>(args);
        const std::string line = child->NextLine();
        EXPECT_EQ(line.rfind("open ", 0), 0u) << line;
        if (checks && line.size() > 5) *checks = std::stoull(line.substr(5));
        return {std::move(child), release};
    }
    void Release(Other& other) {
        std::ofstream(other.release).close();
        EXPECT_EQ(other.program->NextLine(), "closed");
        EXPECT_EQ(other.program->Wait(), 0);
    }

    test::ScratchFolder folder_;
    std::string file_;
    long leaf_ = 0;
    int others_ = 0;
};

TEST_F(CleanClose, AFileClosedCleanlyIsNotReadWholeAtItsOpening) {
    EXPECT_EQ(ChecksToOpen(), 0u);
    // Nor by a second connection of the program while the first holds it.
    Connection first(Source());
    first.Open();
    EXPECT_EQ(ChecksToOpen(), 0u);
    first.Close();
    EXPECT_EQ(ChecksToOpen(), 0u);
}

// A program that only reads a cleanly closed file costs the disk nothing
// and leaves the file byte for byte as it found it: it writes no count, so
// its close has nothing to copy in. Rows a report keeps in a temporary
// table of its connection are no write into the file. One that saves, in a transaction of its
// own or of the save's, flushes the save once (its count goes with it), and
// its close the log, then the file the log is copied into. A log another
// program removed as it closed is made again at the opening, its folder
// flushed then. After each the file is still found closed cleanly.
TEST_F(CleanClose, AReadingSessionFlushesNothingAndASavingOneTheSaveThenTheLogAndTheFile) {
    enum class Save { None, TemporaryRows, Alone, InTransaction };
    struct Case {
        const char* name;
        Save save;
        bool logRemoved;
        std::uint64_t atOpening, atClose;
    };
    const Case cases[] = {
        {"reading only", Save::None, false, 0, 0},
        {"rows into a temporary table only", Save::TemporaryRows, false, 0, 0},
        {"a save of its own", Save::Alone, false, 0, 2},
        {"a save in a transaction", Save::InTransaction, false, 0, 2},
        {"reading only, the log removed before", Save::None, true, 1, 0},
        {"a save in a transaction, the log removed before", Save::InTransaction, true, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.logRemoved) std::filesystem::remove(file_ + "-wal");
        const std::string bytes = test::ReadText(file_);
        std::uint64_t before = FileFlushesRun();
        Connection db(Source());
        db.Open();
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Line").AsInt(), 3000);
        EXPECT_EQ(FileFlushesRun() - before, c.atOpening) << "at the opening";
        if (c.save == Save::TemporaryRows) {
            db.Execute("CREATE TEMPORARY TABLE Work (Id INTEGER PRIMARY KEY, Narration TEXT)");
            TransactionGuard t(db);
            db.Execute("INSERT INTO Work SELECT Id, Narration FROM Line WHERE Id < 100");
            db.Execute("DELETE FROM Work WHERE Id < 50");
            t.Commit();
            EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Work").AsInt(), 50);
        } else if (c.save != Save::None) {
            before = FileFlushesRun();
            if (c.save == Save::Alone) {
                db.Execute("UPDATE Line SET Narration = 'x' WHERE Id = 1");
            } else {
                TransactionGuard t(db);
                db.Execute("UPDATE Line SET Narration = 'y' WHERE Id = 2");
                t.Commit();
            }
            EXPECT_EQ(FileFlushesRun() - before, 1u) << "the save";
        }
        before = FileFlushesRun();
        db.Close();
        EXPECT_EQ(FileFlushesRun() - before, c.atClose) << "at the close";
        if (c.save <= Save::TemporaryRows) {
            EXPECT_TRUE(test::ReadText(file_) == bytes) << "a reading session wrote";
        }
        // The log stays for the next opening, emptied, and takes no stamp away.
        EXPECT_EQ(std::filesystem::file_size(file_ + "-wal"), 0u);
        EXPECT_EQ(ChecksToOpen(), 0u);
    }
}

// A new copy of the file (a backup, a restore) carries no mark: its first
// opening reads it whole, though it only reads, and marks it closed cleanly
// as it closes, as a restore's opening of the file it put in place does.
TEST_F(CleanClose, ACopyIsReadWholeAtItsFirstOpeningAndMarkedThen) {
    const std::filesystem::path copy = folder_ / "copy.db";
    CopyFileDatabase(file_, copy, false);
    for (const std::uint64_t checks : {1u, 0u}) {
        const std::uint64_t before = WholeFileChecksRun();
        OpenAndClose(copy);
        EXPECT_EQ(WholeFileChecksRun() - before, checks);
    }
}

TEST_F(CleanClose, AFileLeftDamagedByACrashIsRefusedAtItsOpeningInOurWordsAndNothingIsWritten) {
    Other crashed = OtherProgram();
    EXPECT_TRUE(crashed.program->Kill());
    test::SpoilPage(file_, leaf_, Spoiler::Disk);
    const std::string bytes = test::ReadText(file_);

    const std::uint64_t before = WholeFileChecksRun();
    EXPECT_EQ(OpeningFailure(), std::make_pair(kErrFileDamaged, FileDamagedText(file_)));
    EXPECT_EQ(WholeFileChecksRun() - before, 1u);
    EXPECT_TRUE(test::ReadText(file_) == bytes) << "the refused file was written";
    // And again: a refused opening marks nothing.
    EXPECT_EQ(OpeningFailure().first, kErrFileDamaged);
}

// A lone program's crash after it wrote leaves it counted (a save undone to
// a savepoint and made again inside one transaction counts it too, so does
// a save made again after one rolled back whole, and so does a rebuild of the
// file in place); the
// next opening, alone, reads the file whole once and finds the crashed
// counted for nothing, so its close marks the file and the opening after is
// quick again. A program that only read leaves nothing to check.
TEST_F(CleanClose, AfterACrashTheFileIsReadWholeOnceAndThenMarkedAgain) {
    for (const std::string how : {"", "undone", "again", "rebuild", "read"}) {
        SCOPED_TRACE(how.empty() ? "saved" : how);
        Other crashed = OtherProgram(nullptr, how);
        EXPECT_TRUE(crashed.program->Kill());
        EXPECT_EQ(ChecksToOpen(), how == "read" ? 0u : 1u);
        EXPECT_EQ(ChecksToOpen(), 0u);
    }
}

TEST_F(CleanClose, AFileAnotherProgramWroteIntoIsReadWholeAtItsOpening) {
    test::SpoilPage(file_, leaf_, Spoiler::OtherProgram);
    EXPECT_EQ(OpeningFailure(), std::make_pair(kErrFileDamaged, FileDamagedText(file_)));
}

// A page written into the file while this program has it open: by this
// program's own checkpoint, which costs the next opening nothing, or by
// another program (dd), after which the close leaves the file unmarked and
// the next opening reads it whole and refuses it in our words.
TEST_F(CleanClose, APageAnotherProgramWroteWhileTheFileWasOpenIsFoundAtTheNextOpening) {
    const std::string junk = (folder_ / "junk").string();
    std::ofstream(junk, std::ios::binary) << std::string(4096, static_cast<char>(0xA5));
    for (const bool other : {false, true}) {
        SCOPED_TRACE(other ? "another program" : "the program's own checkpoint");
        Connection db(Source());
        db.Open();
        db.Execute("UPDATE Line SET Narration = 'x' WHERE Id = 1");
        db.Scalar("PRAGMA wal_checkpoint");
        if (other) {
            ChildProgram dd({"/bin/dd", "if=" + junk, "of=" + file_, "bs=4096", "seek=" + std::to_string(leaf_ - 1),
                             "count=1", "conv=notrunc", "status=none"});
            EXPECT_EQ(dd.Wait(), 0);
        }
        db.Close();
        const std::uint64_t before = WholeFileChecksRun();
        if (other)
            EXPECT_EQ(OpeningFailure(), std::make_pair(kErrFileDamaged, FileDamagedText(file_)));
        else
            EXPECT_EQ(OpeningFailure().first, 0);
        EXPECT_EQ(WholeFileChecksRun() - before, other ? 1u : 0u);
    }
}

// A disk that spoils a page of a file closed cleanly changes neither its
// mark nor its time: the damage is told where a statement meets it and by a
// check of every page, in the same words, and the next opening reads the
// whole file.
TEST_F(CleanClose, ADiskFaultIsToldWhereItIsMetAndTheNextOpeningReadsTheWholeFile) {
    test::SpoilPage(file_, leaf_, Spoiler::Disk);
    Connection db(Source());
    const std::uint64_t before = WholeFileChecksRun();
    db.Open();
    EXPECT_EQ(WholeFileChecksRun(), before);
    for (const auto& read : {"SELECT COUNT(*), SUM(LENGTH(Narration)) FROM Line NOT INDEXED", "PRAGMA quick_check"}) {
        SCOPED_TRACE(read);
        try {
            if (std::string(read).rfind("PRAGMA", 0) == 0)
                CheckFilePages(db);
            else
                db.Scalar(read);
            ADD_FAILURE() << "read";
        } catch (const Error& e) {
            EXPECT_EQ(e.CauseNumber(), kErrFileDamaged);
            EXPECT_EQ(e.Description(), FileDamagedText(file_));
        }
    }
    db.Close();
    EXPECT_EQ(OpeningFailure(), std::make_pair(kErrFileDamaged, FileDamagedText(file_)));
}

// The root of every table and index is read at each opening, so a file
// whose start another program overwrote is refused even when its time was
// put back.
TEST_F(CleanClose, ATableWhoseRootIsDamagedIsRefusedAtAnOpeningThatReadsNotTheWholeFile) {
    Connection db(Source());
    const long root = db.Scalar("SELECT rootpage FROM sqlite_schema WHERE name = 'LineNarration'").AsInt();
    db.Close();
    test::SpoilPage(file_, root, Spoiler::Disk);
    const std::uint64_t before = WholeFileChecksRun();
    EXPECT_EQ(OpeningFailure(), std::make_pair(kErrFileDamaged, FileDamagedText(file_)));
    EXPECT_EQ(WholeFileChecksRun(), before);
}

// Two programs on the file, the first opened first, each saving a row or
// only reading: which ends how, and in what order. A file is read whole at
// the next opening exactly when one that saved crashed; the second
// program's own opening reads it whole when the first has saved into it.
TEST_F(CleanClose, OfTwoProgramsOnOneFileTheLastCloseMarksItAndACrashOfEitherLeavesItToBeChecked) {
    struct Case {
        const char* name;
        bool firstCrashes, secondCrashes, firstEndsFirst;
        bool firstReads = false, secondReads = false;
    };
    const Case cases[] = {
        {"both close, the first first", false, false, true},
        {"both close, the second first", false, false, false},
        {"the first crashes, the second closes", true, false, true},
        {"the second crashes, the first closes", false, true, false},
        {"the first closes, the second crashes", false, true, true},
        {"the second reads, both close, the first first", false, false, true, false, true},
        {"the second reads, both close, the second first", false, false, false, false, true},
        {"the first reads, both close, the first first", false, false, true, true, false},
        {"the first reads, both close, the second first", false, false, false, true, false},
        {"the first reads and crashes, the second closes", true, false, true, true, false},
        {"the second reads, the first crashes", true, false, false, false, true},
        {"both read, the first crashes", true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint64_t firstChecks = 9, secondChecks = 9;
        Other first = OtherProgram(&firstChecks, c.firstReads ? "read" : "");
        Other second = OtherProgram(&secondChecks, c.secondReads ? "read" : "");
        EXPECT_EQ(firstChecks, 0u);
        EXPECT_EQ(secondChecks, c.firstReads ? 0u : 1u);
        auto end = [&](Other& p, bool crash) {
            if (crash)
                EXPECT_TRUE(p.program->Kill());
            else
                Release(p);
        };
        if (c.firstEndsFirst) {
            end(first, c.firstCrashes);
            end(second, c.secondCrashes);
        } else {
            end(second, c.secondCrashes);
            end(first, c.firstCrashes);
        }
        const bool crash = (c.firstCrashes && !c.firstReads) || (c.secondCrashes && !c.secondReads);
        EXPECT_EQ(ChecksToOpen(), crash ? 1u : 0u);
        EXPECT_EQ(ChecksToOpen(), 0u) << "checked, the file is closed cleanly again";
    }
}

// After a crash the file is read whole by each program that opens it; the
// first, alone, counts the crashed out, so whichever closes last marks the
// file closed cleanly, though both only read.
TEST_F(CleanClose, AfterACrashTwoProgramsThatOnlyReadLeaveTheFileMarkedWhicheverClosesLast) {
    for (const bool otherClosesLast : {false, true}) {
        SCOPED_TRACE(otherClosesLast ? "the other closes last" : "this one closes last");
        Other crashed = OtherProgram();
        EXPECT_TRUE(crashed.program->Kill());
        std::uint64_t before = WholeFileChecksRun();
        auto here = std::make_unique<Connection>(Source());
        here->Open();
        EXPECT_EQ(WholeFileChecksRun() - before, 1u);
        std::uint64_t checks = 9;
        Other other = OtherProgram(&checks, "read");
        EXPECT_EQ(checks, 1u);
        if (otherClosesLast) here.reset();
        Release(other);
        here.reset();
        EXPECT_EQ(ChecksToOpen(), 0u);
    }
}

// A failed write another program met while this one had the file open
// stays marked when this one saves after it: the file is read whole at the
// next opening.
TEST_F(CleanClose, AFailedWriteOfAnotherProgramStaysMarkedThroughALaterSave) {
    Connection db(Source());
    db.Open();
    Other full = OtherProgram(nullptr, "full");
    Release(full);
    db.Execute("UPDATE Line SET Narration = 'w' WHERE Id = 5");
    db.Close();
    EXPECT_EQ(ChecksToOpen(), 1u);
    EXPECT_EQ(ChecksToOpen(), 0u);
}

// Two connections of this program are one opener: once the first saved,
// closing it leaves the file open to another program, and the second's
// close marks it.
TEST_F(CleanClose, TwoConnectionsOfOneProgramAreOneOpenerOfTheFile) {
    auto first = std::make_unique<Connection>(Source());
    first->Open();
    Connection second(Source());
    second.Open();
    first->Execute("UPDATE Line SET Narration = 'z' WHERE Id = 3");
    second.Execute("UPDATE Line SET Narration = 'z' WHERE Id = 4");
    first->Close();
    std::uint64_t checks = 9;
    Other other = OtherProgram(&checks);
    EXPECT_EQ(checks, 1u) << "the file is still open here";
    Release(other);
    second.Close();
    EXPECT_EQ(ChecksToOpen(), 0u);
}

// Another program's opening or last close holds the file alone for a
// moment, as a connection in exclusive locking mode holds it here: an
// opening meanwhile waits that moment out and opens, never refusing the file
// as in use by another user.
TEST_F(CleanClose, AnOpeningWhileAnotherProgramHoldsTheFileAloneForAMomentWaitsAndOpens) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file_.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN IMMEDIATE; PRAGMA user_version;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(other);
    });
    const auto [number, text] = OpeningFailure();
    release.join();
    EXPECT_EQ(number, 0) << text;
}

}  // namespace
}  // namespace veltrano
