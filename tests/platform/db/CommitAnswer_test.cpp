// A save whose commit was sent but whose answer never came back: the server
// is asked, on a new session, for the mark the save wrote, and the save's
// caller is told the truth. A commit the server kept counts as done; one it
// undid fails as a lost save; one it cannot yet speak of (the server is
// down) fails as unknown, and the next save asks again before it sends
// anything. A server that crashed and came back, even one that has given the
// lost save's transaction id to another session's transaction since, tells
// no other story: the document is stored exactly once, and "stored after
// all" is said only of a document that was.
//
// The server of these cases is one of the test's own, where a commit of a
// session with synchronous_commit on waits for a standby that never comes:
// the transaction is stored before its answer is sent, which is the moment
// a lost answer costs. A commit held up inside, before it is stored, is a
// deferred trigger that sleeps. The database is a company database, which
// keeps the marks of saves; the rows saved are in a table of the test's.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <netinet/in.h>
#include <unistd.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/Numbers.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/UnansweredSaves.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/EnvCount.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/ScopedHome.h"

namespace veltrano {
namespace {

using test::PgTestCluster;

// Where the commit is held up, and what ends its session there: the
// server's administrator ending the session, the server stopped as an
// administrator stops it, or crashed (SIGQUIT: every process at once, what
// was not yet written out lost).
enum class HeldAt { AfterStoring, BeforeStoring };
enum class Ender { Session, ServerStop, ServerCrash };
// When a server that went comes back: at once, within the save's wait for
// its answer; or once the save has given up waiting, and then, for a case
// that says so, after another session's transaction has taken the lost
// save's transaction id, which a crashed server gives out again.
// Or once OK has been pressed again while it is still away.
enum class Back { AtOnce, AfterTheWait, AfterItsIdIsTaken, AfterAnotherPress };

struct CommitCase {
    const char* name;
    HeldAt heldAt;
    Ender ender;
    Back back;
    long number;              // what the commit raises; 0: it returns
    std::int64_t storedAfter;  // rows once the server is back
    long nextSave;            // what OK again on the same document raises; 0: it stores
};

class CommitAnswer : public testing::Test {
protected:
    // Errors of the save, as its caller sees them.
    struct Outcome {
        long number = 0;
        std::string text;
    };

    void Open(const std::string& name) {
        const std::string cs = cluster.CreateDatabase(name, test::DbContent::Company);
        db = std::make_unique<Connection>(cs);
        db->Open();
        admin = std::make_unique<Connection>(cs);
        admin->Open();
        // Written to the disk at once, so that a crash of the server keeps it.
        admin->ExecuteScript(
            "SET synchronous_commit = local;"
            "CREATE TABLE t (k integer PRIMARY KEY, v text NOT NULL);"
            "CREATE FUNCTION slow_commit() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN IF NEW.v = 'slow' THEN PERFORM pg_sleep(60); END IF; RETURN NULL; END $$;"
            "CREATE CONSTRAINT TRIGGER slow AFTER INSERT ON t DEFERRABLE INITIALLY DEFERRED "
            "FOR EACH ROW EXECUTE FUNCTION slow_commit();"
            "CREATE TABLE u (k integer PRIMARY KEY)");
    }

    // Three rows in one save, the first with `first` as its text.
    Outcome Save(int from, const std::string& first = "one") {
        Outcome out;
        try {
            TransactionGuard save(*db);
            db->Execute("INSERT INTO t (k, v) VALUES (?, ?)", {from, first});
            db->Execute("INSERT INTO t (k, v) VALUES (?, ?)", {from + 1, "two"});
            db->Execute("INSERT INTO t (k, v) VALUES (?, ?)", {from + 2, "three"});
            save.Commit();
        } catch (const Error& e) {
            out.number = e.Number();
            out.text = e.Description();
        }
        return out;
    }

    // The other session, on a server that may have gone in between.
    std::int64_t Stored() {
        if (!admin->IsOpen()) admin->Open();
        return admin->Scalar("SELECT COUNT(*) FROM t").AsInt();
    }

    // Waits until a session of the database waits as `event` says, then ends
    // it the case's way, a server that went started again at once when the
    // case says so; returns whether it was seen. The transaction id of the
    // session ended is kept in `lostId`.
    bool EndWhenWaiting(const char* event, const CommitCase& c) {
        Connection watcher(cluster.ConnectionString("postgres"));
        watcher.Open();
        for (int i = 0; i < 2000; ++i) {
            Recordset waiting = watcher.Query(
                "SELECT pid, COALESCE(backend_xid::text::bigint, 0) FROM pg_stat_activity WHERE wait_event = ? AND "
                "pid <> pg_backend_pid()",
                {event});
            if (!waiting.Eof()) {
                const std::int64_t pid = waiting.Field(0).AsInt();
                lostId = waiting.Field(1).AsInt();
                if (c.ender == Ender::Session) {
                    watcher.Scalar("SELECT pg_terminate_backend(?::int)", {pid});
                    return true;
                }
                watcher.Close();
                if (c.ender == Ender::ServerStop) cluster.Stop();
                else cluster.Crash();
                if (c.back == Back::AtOnce) cluster.Start();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Another session's transactions, each writing a row, until one of them
    // is given the id `id`; returns the last id given.
    std::int64_t TakeTransactionIds(std::int64_t id) {
        std::int64_t given = 0;
        for (int k = 1; k <= 10000 && given < id; ++k) {
            TransactionGuard other(*admin);
            admin->Execute("INSERT INTO u (k) VALUES (?)", {k});
            given = admin->Scalar("SELECT txid_current()").AsInt();
            other.Commit();
        }
        return given;
    }

    // A commit kept back after it is stored waits for a standby the server
    // names but never has; the rest of the cluster commits without waiting.
    // The log writer waits its longest between rounds, so that what a save
    // held up before its commit wrote is still in the server's memory when
    // the server crashes, and its transaction id is given out again.
    PgTestCluster cluster{PgTestCluster::Statistics::Frozen, PgTestCluster::Logins::Trusted,
                          "synchronous_standby_names = 'nobody'\nwal_writer_delay = 10000"};
    std::unique_ptr<Connection> db, admin;
    std::int64_t lostId = 0;
};

TEST_F(CommitAnswer, TheServerIsAskedWhatBecameOfACommitWhoseAnswerWasLost) {
    const CommitCase cases[] = {
        {"StoredThenTheSessionEnded", HeldAt::AfterStoring, Ender::Session, Back::AtOnce, 0, 3, 0},
        {"EndedBeforeItWasStored", HeldAt::BeforeStoring, Ender::Session, Back::AtOnce, kErrConnectionLost, 0, 0},
        {"StoredThenTheServerStopped", HeldAt::AfterStoring, Ender::ServerStop, Back::AfterTheWait,
         kErrCommitUnknown, 3, kErrSavedAfterAll},
        {"TheServerStoppedBeforeItWasStored", HeldAt::BeforeStoring, Ender::ServerStop, Back::AfterTheWait,
         kErrCommitUnknown, 0, 0},
        {"StoredThenTheServerCrashedAndCameBackAtOnce", HeldAt::AfterStoring, Ender::ServerCrash, Back::AtOnce, 0, 3,
         0},
        {"TheServerCrashedBeforeItWasStoredAndCameBackAtOnce", HeldAt::BeforeStoring, Ender::ServerCrash,
         Back::AtOnce, kErrConnectionLost, 0, 0},
        {"TheServerCrashedBeforeItWasStoredAndCameBackAfterTheWait", HeldAt::BeforeStoring, Ender::ServerCrash,
         Back::AfterTheWait, kErrCommitUnknown, 0, 0},
        {"TheServerCrashedBeforeItWasStoredAndGaveItsIdToAnother", HeldAt::BeforeStoring, Ender::ServerCrash,
         Back::AfterItsIdIsTaken, kErrCommitUnknown, 0, 0},
        {"StoredThenTheServerStoppedAndOKWasPressedWhileItWasAway", HeldAt::AfterStoring, Ender::ServerStop,
         Back::AfterAnotherPress, kErrCommitUnknown, 3, kErrSavedAfterAll},
        {"TheServerStoppedBeforeItWasStoredAndOKWasPressedWhileItWasAway", HeldAt::BeforeStoring, Ender::ServerStop,
         Back::AfterAnotherPress, kErrCommitUnknown, 0, 0},
    };
    int n = 0;
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The id is given out again only when the server had not yet written
        // out anything of the save; should it have, the case is run again on
        // a database of its own.
        for (int attempt = 1;; ++attempt) {
            Open("commit_answer_" + std::to_string(++n));
            if (c.heldAt == HeldAt::AfterStoring) db->ExecuteScript("SET synchronous_commit = on");
            const char* event = c.heldAt == HeldAt::AfterStoring ? "SyncRep" : "PgSleep";
            bool seen = false;
            lostId = 0;
            std::thread ender([&] { seen = EndWhenWaiting(event, c); });
            const Outcome commit = Save(1, c.heldAt == HeldAt::BeforeStoring ? "slow" : "one");
            ender.join();
            ASSERT_TRUE(seen) << "the commit was never held up";
            EXPECT_EQ(commit.number, c.number) << commit.text;
            if (c.number == kErrCommitUnknown) {
                EXPECT_EQ(commit.text.rfind("The connection to the server ", 0), 0u) << commit.text;
                EXPECT_NE(commit.text.find("cannot yet tell whether it was stored"), std::string::npos)
                    << commit.text;
            }
            if (c.number == kErrConnectionLost) {
                EXPECT_NE(commit.text.find("Nothing of this document was saved"), std::string::npos) << commit.text;
            }
            if (c.back == Back::AfterAnotherPress) {
                // Nobody can tell yet, so nobody says "nothing saved".
                for (int press = 0; press < 2; ++press) {
                    const Outcome away = Save(1);
                    EXPECT_EQ(away.number, kErrCommitUnknown) << away.text;
                    EXPECT_NE(away.text.find("cannot yet tell whether it was stored"), std::string::npos)
                        << away.text;
                }
            }
            if (c.ender != Ender::Session && c.back != Back::AtOnce) cluster.Start();
            if (c.back != Back::AfterItsIdIsTaken) break;
            ASSERT_GT(lostId, 0);
            if (TakeTransactionIds(lostId) == lostId) break;
            ASSERT_LT(attempt, 3) << "the crashed server never gave the lost id out again";
            db->Close();
            admin->Close();
        }
        EXPECT_FALSE(db->InTransaction());
        EXPECT_EQ(Stored(), c.storedAfter);

        if (c.number == 0) {
            // Done: the clerk goes on to another document.
            EXPECT_EQ(Save(11).number, 0);
            EXPECT_EQ(Stored(), 6);
        } else {
            // Not done: OK again, on the same document.
            const Outcome again = Save(1);
            EXPECT_EQ(again.number, c.nextSave) << again.text;
            EXPECT_EQ(Stored(), 3) << "stored twice, or not at all";
            if (c.nextSave == 0) {
                // The connection saves on: the next document too.
                EXPECT_EQ(Save(11).number, 0);
                EXPECT_EQ(Stored(), 6);
            }
            if (c.nextSave == kErrSavedAfterAll) {
                EXPECT_EQ(again.text.rfind("The document whose save lost its connection", 0), 0u) << again.text;
                // Told once; the next document saves.
                EXPECT_EQ(Save(11).number, 0);
                EXPECT_EQ(Stored(), 6);
            }
        }
        // The session after it is a sound one, without the setting that held
        // the commit up.
        EXPECT_EQ(db->Scalar("SELECT current_setting('synchronous_commit')").AsText(), "off");
        db->Close();
        admin->Close();
    }
}

// The sockets this process holds.
std::set<int> OpenSockets() {
    std::set<int> sockets;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const std::optional<std::int64_t> fd = ParseWholeNumber(entry.path().filename().string());
        struct stat st {};
        if (fd && ::fstat(static_cast<int>(*fd), &st) == 0 && S_ISSOCK(st.st_mode)) sockets.insert(static_cast<int>(*fd));
    }
    return sockets;
}

// A desk's session lost between two statements of a save: its server process
// killed (the server restarts every session, and the desk's next statement
// goes into a socket libpq may still call good), or the socket under libpq
// gone dead as one is whose network went away: a send into it and a read
// from it fail with the socket's own error while libpq still calls the
// connection good. The save is lost (nothing of it was stored, and it says
// so in our words), and the same connection saves the document once the
// server answers again.
TEST_F(CommitAnswer, ASessionLostBetweenTwoStatementsOfASaveLosesItAndTheConnectionSavesAgain) {
    enum class Loss { BackendKilled, SocketDead };
    // The kill restarts the whole server, and with it the cluster's own
    // session: it goes last.
    const std::pair<const char*, Loss> cases[] = {{"the socket dead under libpq", Loss::SocketDead},
                                                  {"the session's server process killed", Loss::BackendKilled}};
    int n = 0;
    for (const auto& [name, loss] : cases) {
        SCOPED_TRACE(name);
        Open("commit_answer_lost_" + std::to_string(++n));
        // The descriptor of the desk's own session.
        db->Close();
        const std::set<int> before = OpenSockets();
        db->Open();
        std::vector<int> opened;
        for (int fd : OpenSockets())
            if (!before.count(fd)) opened.push_back(fd);
        ASSERT_EQ(opened.size(), 1u);
        const auto pid = static_cast<pid_t>(db->Scalar("SELECT pg_backend_pid()").AsInt());
        Outcome lost;
        try {
            TransactionGuard save(*db);
            db->Execute("INSERT INTO t (k, v) VALUES (?, ?)", {1, "one"});
            if (loss == Loss::BackendKilled) {
                ASSERT_EQ(::kill(pid, SIGKILL), 0);
                for (int i = 0; i < 2000 && ::kill(pid, 0) == 0; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            } else {
                // Connected to nothing: sends fail with EPIPE, reads with
                // ENOTCONN. The session's own socket closes with it.
                const int nothing = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
                ASSERT_GE(nothing, 0);
                ASSERT_EQ(::dup2(nothing, opened[0]), opened[0]);
                ::close(nothing);
            }
            db->Execute("INSERT INTO t (k, v) VALUES (?, ?)", {2, "two"});
            save.Commit();
        } catch (const Error& e) {
            lost.number = e.Number();
            lost.text = e.Description();
        }
        EXPECT_EQ(lost.number, kErrConnectionLost) << lost.text;
        EXPECT_NE(lost.text.find("Nothing of this document was saved"), std::string::npos) << lost.text;
        EXPECT_FALSE(db->InTransaction());
        // Back once it has recovered from its log.
        std::int64_t stored = -1;
        for (int i = 0; i < 300 && stored < 0; ++i) {
            try {
                stored = Stored();
            } catch (const Error&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        EXPECT_EQ(stored, 0);
        const Outcome again = Save(1);
        EXPECT_EQ(again.number, 0) << again.text;
        EXPECT_EQ(Stored(), 3);
        db->Close();
        admin->Close();
    }
}

// The program killed while the answer of its save is not yet known (the
// server stopped under the commit and still away), and started again once
// the server is back: the clerk is told, by the save's name, what became of
// it, once; nothing is stored twice, and nothing more by pressing nothing.
TEST_F(CommitAnswer, AProgramKilledWhileItsSaveWasUnknownTellsWhatBecameOfItWhenStartedAgain) {
    const test::ScopedHome home;
    struct Case {
        const char* name;
        HeldAt heldAt;
        SaveFate fate;
        std::int64_t stored;
        const char* told;
    };
    const Case cases[] = {
        {"stored", HeldAt::AfterStoring, SaveFate::Stored, 3, "Sales Invoice 17: it was stored. Do not enter it again."},
        {"not stored", HeldAt::BeforeStoring, SaveFate::NotStored, 0,
         "Sales Invoice 17: it was not stored. Enter it again."},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "commit_answer_restart_" + std::to_string(++n);
        Open(name);
        const std::string cs = cluster.ConnectionString(name);
        test::ChildProgram sender(
            {VELTRANO_SAVE_SENDER, cs, "Sales Invoice 17", c.heldAt == HeldAt::BeforeStoring ? "slow" : "one"});
        const CommitCase ending{c.name, c.heldAt, Ender::ServerStop, Back::AfterTheWait, 0, 0, 0};
        ASSERT_TRUE(EndWhenWaiting(c.heldAt == HeldAt::AfterStoring ? "SyncRep" : "PgSleep", ending));
        EXPECT_EQ(sender.NextLine(), "answer " + std::to_string(kErrCommitUnknown));
        // Kept beyond the program, for this desk's user alone.
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(UnansweredSavesFolder())) kept.push_back(entry);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(std::filesystem::status(kept[0]).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_TRUE(sender.Kill());
        cluster.Start();
        EXPECT_EQ(Stored(), c.stored);

        Connection again(cs);
        const std::vector<SettledSave> settled = again.SettleUnansweredSaves();
        ASSERT_EQ(settled.size(), 1u);
        EXPECT_EQ(settled[0].fate, c.fate);
        EXPECT_EQ(settled[0].save.name, "Sales Invoice 17");
        EXPECT_NE(UnansweredSavesText(settled).find(c.told), std::string::npos) << UnansweredSavesText(settled);
        EXPECT_TRUE(again.SettleUnansweredSaves().empty()) << "told once";
        EXPECT_TRUE(std::filesystem::is_empty(UnansweredSavesFolder()));
        EXPECT_EQ(Stored(), c.stored) << "stored twice";
        again.Close();
        db->Close();
        admin->Close();
    }
}

// Two clerks saving at once while the server is stopped at once (as a crash
// stops it: pg_ctl stop -m immediate) and started again, over and over
// ($VELTRANO_IMMEDIATE_STOPS times, 10 unless set). Each clerk presses OK
// again on a document not yet stored or not yet known, and goes on to the
// next once told it was stored. Never the engine's own failure (3146) nor a
// connection broken for good (3709); each clerk saves again after every
// restart; every document told stored is there, each once.
TEST_F(CommitAnswer, TwoClerksSavingThroughImmediateStopsAreToldOnlyTheTruthAndSaveAgainAfterEach) {
    const int stops = test::EnvOr("VELTRANO_IMMEDIATE_STOPS", 10);
    Open("commit_answer_stops");
    const std::string cs = cluster.ConnectionString("commit_answer_stops");
    struct Clerk {
        std::unique_ptr<Connection> db;
        std::atomic<int> stored{0};
        std::vector<int> documents;  // the first key of each document told stored
        std::map<long, int> answers;
        std::thread thread;
    };
    Clerk clerks[2];
    std::atomic<bool> done{false};
    for (int who = 0; who < 2; ++who) {
        Clerk& clerk = clerks[who];
        clerk.db = std::make_unique<Connection>(cs);
        clerk.db->Open();
        clerk.thread = std::thread([&clerk, &done, who] {
            int next = 1 + who * 1000000;
            // The last document is not left not yet known.
            for (long last = 0; !done || last == kErrCommitUnknown;) {
                long number = 0;
                try {
                    // Written to the log at once, so that what the server
                    // answered stored outlives its stop.
                    TransactionGuard save(*clerk.db);
                    clerk.db->Execute("SET LOCAL synchronous_commit = local");
                    for (int k = next; k < next + 3; ++k)
                        clerk.db->Execute("INSERT INTO t (k, v) VALUES (?, ?)", {k, "row"});
                    save.Commit();
                } catch (const Error& e) {
                    number = e.Number();
                }
                ++clerk.answers[number];
                last = number;
                if (number == 0 || number == kErrSavedAfterAll) {
                    clerk.documents.push_back(next);
                    next += 3;
                    ++clerk.stored;
                } else {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            }
        });
    }
    std::mt19937 random(20261230);
    for (int stop = 0; stop < stops; ++stop) {
        SCOPED_TRACE("stop " + std::to_string(stop + 1));
        std::this_thread::sleep_for(std::chrono::milliseconds(50 + static_cast<int>(random() % 250)));
        cluster.Crash();
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(random() % 200)));
        cluster.Start();
        const int before[] = {clerks[0].stored.load(), clerks[1].stored.load()};
        for (int waited = 0; waited < 3000 && (clerks[0].stored <= before[0] || clerks[1].stored <= before[1]);
             ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_GT(clerks[0].stored, before[0]) << "the first clerk saves no more";
        EXPECT_GT(clerks[1].stored, before[1]) << "the second clerk saves no more";
        if (HasFailure()) break;
    }
    done = true;
    std::int64_t told = 0;
    for (Clerk& clerk : clerks) {
        clerk.thread.join();
        std::string answers;
        for (const auto& [number, count] : clerk.answers) answers += " " + std::to_string(number) + "x" + std::to_string(count);
        for (const auto& [number, count] : clerk.answers)
            EXPECT_TRUE(number == 0 || number == kErrConnectionLost || number == kErrCommitUnknown ||
                        number == kErrSavedAfterAll || number == kErrServerUnreachable)
                << number << " answered" << answers;
        for (int first : clerk.documents)
            EXPECT_EQ(admin->Scalar("SELECT COUNT(*) FROM t WHERE k BETWEEN ? AND ?", {first, first + 2}).AsInt(), 3)
                << "document " << first << " told stored";
        told += static_cast<std::int64_t>(clerk.documents.size());
        clerk.db->Close();
    }
    EXPECT_EQ(Stored(), 3 * told) << "a document stored that was never told stored";
}

// The marks the saves leave, on the suite's cluster: each connection keeps
// only its last save's mark, and a save that only reads writes none; a mark
// undone with the savepoint level it was written in is written again; the
// first save of a connection clears the marks older than thirty days; and a
// database without the table saves as before, a lost answer there told as
// not yet known without holding up the saves after it.
class SaveMarks : public testing::Test {
protected:
    void SetUp() override {
        name_ = test::SharedPgCluster().UniqueName("marks");
        cs_ = test::SharedPgCluster().CreateDatabase(name_, test::DbContent::Company);
        Super().ExecuteScript(
            "DELETE FROM \"CommitMarks\";"
            "CREATE TABLE t (k integer PRIMARY KEY);"
            "CREATE FUNCTION slow_commit() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN IF NEW.k < 0 THEN PERFORM pg_sleep(60); END IF; RETURN NULL; END $$;"
            "CREATE CONSTRAINT TRIGGER slow AFTER INSERT ON t DEFERRABLE INITIALLY DEFERRED "
            "FOR EACH ROW EXECUTE FUNCTION slow_commit()");
    }
    void TearDown() override {
        super_.reset();
        test::SharedPgCluster().DropDatabase(name_);
    }

    Connection& Super() {
        if (!super_) {
            super_ = std::make_unique<Connection>(cs_);
            super_->Open();
        }
        return *super_;
    }

    // One save of the row `k` on `db`, committed; its error number, 0 when
    // it was stored.
    static long Save(Connection& db, int k) {
        try {
            TransactionGuard save(db);
            db.Execute("INSERT INTO t (k) VALUES (?)", {k});
            save.Commit();
            return 0;
        } catch (const Error& e) {
            return e.Number();
        }
    }

    std::vector<std::string> Marks(const char* which = "NOT \"NotStored\"") {
        std::vector<std::string> marks;
        for (Recordset r = Super().Query(std::string("SELECT \"Token\"::text FROM \"CommitMarks\" WHERE ") + which +
                                         " ORDER BY 1");
             !r.Eof(); r.MoveNext())
            marks.push_back(r.Field(0).AsText());
        return marks;
    }

    std::int64_t Rows() { return Super().Scalar("SELECT COUNT(*) FROM t").AsInt(); }

    // Ends the session of the save held up in its commit (a row below 0),
    // before the commit stores it.
    std::thread EndTheHeldCommit() {
        return std::thread([this] {
            Connection watcher(cs_);
            watcher.Open();
            for (int i = 0; i < 2000; ++i) {
                const auto pid = watcher.Scalar(
                    "SELECT COALESCE(MAX(pid), 0) FROM pg_stat_activity WHERE wait_event = 'PgSleep' AND "
                    "datname = current_database()");
                if (pid.AsInt() != 0) {
                    watcher.Scalar("SELECT pg_terminate_backend(?::int)", {pid.AsInt()});
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }

    std::string name_, cs_;
    std::unique_ptr<Connection> super_;
};

TEST_F(SaveMarks, EachConnectionKeepsOnlyTheMarkOfItsLastSave) {
    Connection desk(cs_), other(cs_);
    desk.Open();
    other.Open();
    for (int k = 1; k <= 3; ++k) ASSERT_EQ(Save(desk, k), 0);
    const std::vector<std::string> last = Marks();
    EXPECT_EQ(last.size(), 1u);
    {
        // A save that only reads has nothing a lost answer could cost.
        TransactionGuard reading(desk);
        EXPECT_EQ(desk.Scalar("SELECT COUNT(*) FROM t").AsInt(), 3);
        reading.Commit();
    }
    EXPECT_EQ(Marks(), last);
    // A save undone takes its mark with it, and leaves the last one's.
    EXPECT_EQ(Save(desk, 1), kErrDuplicateKey);
    EXPECT_EQ(Marks(), last);
    ASSERT_EQ(Save(other, 4), 0);
    EXPECT_EQ(Marks().size(), 2u);
    ASSERT_EQ(Save(desk, 5), 0);
    ASSERT_EQ(Save(other, 6), 0);
    EXPECT_EQ(Marks().size(), 2u);
    EXPECT_EQ(Rows(), 6);
}

// The first write went in inside a savepoint level that was then undone;
// the mark went with it, and must stand again for what the save keeps.
TEST_F(SaveMarks, AMarkUndoneWithItsSavepointLevelIsWrittenAgain) {
    Connection desk(cs_);
    desk.Open();
    desk.Begin();
    desk.Begin();
    desk.Execute("INSERT INTO t (k) VALUES (1)");
    desk.Rollback();
    desk.Execute("INSERT INTO t (k) VALUES (2)");
    desk.Commit();
    EXPECT_EQ(Rows(), 1);
    const std::vector<std::string> first = Marks();
    EXPECT_EQ(first.size(), 1u);
    // Kept with its level, it stands for the level below.
    desk.Begin();
    desk.Begin();
    desk.Execute("INSERT INTO t (k) VALUES (3)");
    desk.Commit();
    desk.Begin();
    desk.Execute("INSERT INTO t (k) VALUES (4)");
    desk.Rollback();
    desk.Commit();
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Marks().size(), 1u);
    EXPECT_NE(Marks(), first);
    // Writes that all go with the commit take the mark with them.
    {
        const std::vector<std::string> before = Marks();
        DeferredWrites deferred(desk);
        TransactionGuard save(desk);
        desk.ExecuteDeferrable("INSERT INTO t (k) VALUES (?)", {5});
        save.Commit();
        EXPECT_EQ(Marks().size(), 1u);
        EXPECT_NE(Marks(), before);
    }
    EXPECT_EQ(Rows(), 3);
}

// A save told not stored a day ago cannot be stored now: its session has
// long ended, and its mark goes too.
TEST_F(SaveMarks, TheFirstSaveOfAConnectionClearsMarksOlderThanThirtyDays) {
    Super().ExecuteScript(
        "INSERT INTO \"CommitMarks\" (\"Token\", \"Made\", \"NotStored\") VALUES "
        "('00000000000000000000000000000031', now() - interval '31 days', false),"
        "('00000000000000000000000000000032', now() - interval '31 days', true),"
        "('00000000000000000000000000000029', now() - interval '29 days', false),"
        "('00000000000000000000000000000002', now() - interval '2 days', true),"
        "('00000000000000000000000000000000', now() - interval '20 hours', true)");
    Connection desk(cs_);
    desk.Open();
    ASSERT_EQ(Save(desk, 1), 0);
    EXPECT_EQ(Marks("\"Made\" < now() - interval '1 day'"),
              std::vector<std::string>{"00000000-0000-0000-0000-000000000029"});
    EXPECT_EQ(Marks("\"NotStored\""), std::vector<std::string>{"00000000-0000-0000-0000-000000000000"});
    EXPECT_EQ(Marks().size(), 2u);
}

// Two desks signing in as one role: the second reads every mark in the
// table and every token-like text in the first's last statements
// (pg_stat_activity shows them to the same role), and tries each on the mark
// functions as a save's own and as a look-up. The first's mark stands as it
// was, stored, however its save went to the server, and its next save still
// takes it out: the table keeps what only the first's token gives.
TEST_F(SaveMarks, AMarkIsMovedOnlyByTheSaveThatMadeIt) {
    struct Case {
        const char* how;
        std::function<void(Connection&, int)> write;
    };
    const Case cases[] = {
        {"a statement with its values", [](Connection& db, int k) { db.Execute("INSERT INTO t (k) VALUES (?)", {k}); }},
        {"a script", [](Connection& db, int k) { db.ExecuteScript("INSERT INTO t (k) VALUES (" + std::to_string(k) + ")"); }},
        {"writes that go with the commit",
         [](Connection& db, int k) {
             DeferredWrites deferred(db);
             db.ExecuteDeferrable("INSERT INTO t (k) VALUES (?)", {k});
         }},
    };
    Connection desk(cs_), other(cs_);
    desk.Open();
    other.Open();
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        {
            TransactionGuard save(desk);
            c.write(desk, ++k);
            save.Commit();
        }
        const std::vector<std::string> before = Marks();
        ASSERT_EQ(before.size(), 1u);
        std::set<std::string> read;
        for (Recordset r = other.Query(
                 "SELECT \"Token\"::text FROM \"CommitMarks\" UNION SELECT (regexp_matches(query, "
                 "'[0-9a-f]{8}-?[0-9a-f]{4}-?[0-9a-f]{4}-?[0-9a-f]{4}-?[0-9a-f]{12}', 'g'))[1] FROM pg_stat_activity "
                 "WHERE usename = current_user AND pid <> pg_backend_pid()");
             !r.Eof(); r.MoveNext())
            read.insert(r.Field(0).AsText());
        ASSERT_FALSE(read.empty());
        for (const std::string& token : read) {
            other.Scalar("SELECT public.\"MarkSave\"(?::uuid, gen_random_uuid(), false)", {token});
            EXPECT_FALSE(other.Scalar("SELECT public.\"SettleMark\"(?::uuid)", {token}).AsBool()) << token;
        }
        EXPECT_EQ(Super().Scalar("SELECT COUNT(*) FROM \"CommitMarks\" WHERE \"Token\" = ?::uuid AND NOT \"NotStored\"",
                                 {before[0]})
                      .AsInt(),
                  1);
        Super().Execute("DELETE FROM \"CommitMarks\" WHERE \"Token\" <> ?::uuid", {before[0]});
        ASSERT_EQ(Save(desk, 100 + k), 0);
        EXPECT_EQ(Marks().size(), 1u);
        EXPECT_NE(Marks(), before);
    }
    EXPECT_EQ(Rows(), 6);
}

// Where the role writes the table itself (the system database, which has
// no mark functions), the marks are the tokens' hashes too, and a save whose
// session ended before its commit stored it is told not stored by its token.
TEST_F(SaveMarks, WhereTheRoleWritesTheTableItselfALostSaveIsToldByItsTokensHash) {
    Super().ExecuteScript("DROP FUNCTION \"MarkSave\"; DROP FUNCTION \"SettleMark\"");
    Connection desk(cs_);
    desk.Open();
    ASSERT_EQ(Save(desk, 1), 0);
    ASSERT_EQ(Save(desk, 2), 0);
    EXPECT_EQ(Marks().size(), 1u);
    std::thread ender = EndTheHeldCommit();
    EXPECT_EQ(Save(desk, -1), kErrConnectionLost);
    ender.join();
    EXPECT_EQ(Marks("\"NotStored\"").size(), 1u);
    EXPECT_EQ(Marks().size(), 1u);
    ASSERT_EQ(Save(desk, 3), 0);
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Marks().size(), 1u);
}

// A role holds at most its share of marks, whatever it calls: ten thousand
// look-ups of saves no one made leave the table bounded, the calls past the
// share are refused, and so is the next save of that role, in our words and
// with nothing of it stored. Once the look-ups' marks are a day old the first
// save of a connection clears them and saves again.
TEST_F(SaveMarks, ARolesMarksAreBounded) {
    Connection desk(cs_);
    desk.Open();
    desk.Execute("DO $$ DECLARE refused integer := 0; BEGIN FOR i IN 1..10000 LOOP BEGIN "
                 "PERFORM public.\"SettleMark\"(gen_random_uuid()); EXCEPTION WHEN SQLSTATE 'VT001' THEN "
                 "refused := refused + 1; END; END LOOP; "
                 "PERFORM set_config('marks.refused', refused::text, false); END $$");
    const std::int64_t refused = desk.Scalar("SELECT current_setting('marks.refused')::integer").AsInt();
    const auto held = [&] {
        return Super().Scalar("SELECT COUNT(*) FROM \"CommitMarks\" WHERE \"Role\" = current_user").AsInt();
    };
    EXPECT_EQ(held(), 5000);
    EXPECT_EQ(refused, 5000);
    for (const char* call : {"SELECT public.\"SettleMark\"(gen_random_uuid())",
                             "SELECT public.\"MarkSave\"(NULL, gen_random_uuid(), false)",
                             "SELECT public.\"MarkSave\"(gen_random_uuid(), gen_random_uuid(), true)"}) {
        SCOPED_TRACE(call);
        try {
            desk.Scalar(call);
            ADD_FAILURE() << "a mark past the share was kept";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), kErrMarksFull);
        }
    }
    try {
        TransactionGuard save(desk);
        desk.Execute("INSERT INTO t (k) VALUES (1)");
        save.Commit();
        ADD_FAILURE() << "saved past the share";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), kErrMarksFull);
        EXPECT_NE(e.Description().find("keeps no more marks of saves for this sign-in"), std::string::npos)
            << e.Description();
        EXPECT_EQ(e.Description().find("VT001"), std::string::npos);
    }
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(held(), 5000);

    Super().Execute("UPDATE \"CommitMarks\" SET \"Made\" = now() - interval '25 hours'");
    Connection later(cs_);
    later.Open();
    EXPECT_EQ(Save(later, 2), 0);
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(Rows(), 1);
}

// Without the table (a system database made before it) a save writes no
// mark; a commit whose answer is lost is then not yet known, never "not
// saved", and the connection goes on saving. Once the table is made, the
// next save on the same connection writes its mark.
TEST_F(SaveMarks, WithoutTheTableALostAnswerIsNotYetKnownAndSavesGoOn) {
    Super().ExecuteScript("DROP TABLE \"CommitMarks\"");
    Connection desk(cs_);
    desk.Open();
    ASSERT_EQ(Save(desk, 1), 0);
    std::thread ender = EndTheHeldCommit();
    EXPECT_EQ(Save(desk, -1), kErrCommitUnknown);
    ender.join();
    ASSERT_EQ(Save(desk, 2), 0);
    EXPECT_EQ(Rows(), 2);

    for (const std::string& statement : schema::Statements(schema::Database::Company, schema::Engine::Postgres))
        if (statement.find("CREATE TABLE \"CommitMarks\"") != std::string::npos) desk.ExecuteScript(statement);
    ASSERT_EQ(Save(desk, 3), 0);
    EXPECT_EQ(Marks().size(), 1u);
}

}  // namespace
}  // namespace veltrano
