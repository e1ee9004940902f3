// A save whose commit was sent but whose answer never came back: the server
// is asked, on a new session, what became of it, and the save's caller is
// told the truth. A commit the server kept counts as done; one it undid
// fails as a lost save; one it cannot yet speak of (the server is down)
// fails as unknown, and the next save asks again before it sends anything.
//
// The server of these cases is one of the test's own, where a commit of a
// session with synchronous_commit on waits for a standby that never comes:
// the transaction is stored before its answer is sent, which is the moment
// a lost answer costs. A commit held up inside, before it is stored, is a
// deferred trigger that sleeps.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TransactionGuard.h"
#include "tests/support/PgTestCluster.h"

namespace veltrano {
namespace {

using test::PgTestCluster;

// Where the commit is held up, and what ends its session there.
enum class HeldAt { AfterStoring, BeforeStoring };
enum class Ender { Session, ServerStop };

struct CommitCase {
    const char* name;
    HeldAt heldAt;
    Ender ender;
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
        const std::string cs = cluster.CreateDatabase(name);
        db = std::make_unique<Connection>(cs);
        db->Open();
        admin = std::make_unique<Connection>(cs);
        admin->Open();
        admin->ExecuteScript(
            "CREATE TABLE t (k integer PRIMARY KEY, v text NOT NULL);"
            "CREATE FUNCTION slow_commit() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN IF NEW.v = 'slow' THEN PERFORM pg_sleep(60); END IF; RETURN NULL; END $$;"
            "CREATE CONSTRAINT TRIGGER slow AFTER INSERT ON t DEFERRABLE INITIALLY DEFERRED "
            "FOR EACH ROW EXECUTE FUNCTION slow_commit()");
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
    // it the case's way; returns whether it was seen.
    bool EndWhenWaiting(const char* event, Ender ender) {
        Connection watcher(cluster.ConnectionString("postgres"));
        watcher.Open();
        for (int i = 0; i < 2000; ++i) {
            const auto pid = watcher.Scalar(
                "SELECT COALESCE(MAX(pid), 0) FROM pg_stat_activity WHERE wait_event = ? AND pid <> pg_backend_pid()",
                {event});
            if (pid.AsInt() != 0) {
                if (ender == Ender::Session) {
                    watcher.Scalar("SELECT pg_terminate_backend(?::int)", {pid.AsInt()});
                } else {
                    watcher.Close();
                    cluster.Stop();
                }
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // A commit kept back after it is stored waits for a standby the server
    // names but never has; the rest of the cluster commits without waiting.
    PgTestCluster cluster{PgTestCluster::Statistics::Frozen, PgTestCluster::Logins::Trusted,
                          "synchronous_standby_names = 'nobody'"};
    std::unique_ptr<Connection> db, admin;
};

TEST_F(CommitAnswer, TheServerIsAskedWhatBecameOfACommitWhoseAnswerWasLost) {
    const CommitCase cases[] = {
        {"StoredThenTheSessionEnded", HeldAt::AfterStoring, Ender::Session, 0, 3, 0},
        {"EndedBeforeItWasStored", HeldAt::BeforeStoring, Ender::Session, kErrConnectionLost, 0, 0},
        {"StoredThenTheServerStopped", HeldAt::AfterStoring, Ender::ServerStop, kErrCommitUnknown, 3,
         kErrSavedAfterAll},
        {"TheServerStoppedBeforeItWasStored", HeldAt::BeforeStoring, Ender::ServerStop, kErrCommitUnknown, 0, 0},
    };
    int n = 0;
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open("commit_answer_" + std::to_string(++n));
        if (c.heldAt == HeldAt::AfterStoring) db->ExecuteScript("SET synchronous_commit = on");
        const char* event = c.heldAt == HeldAt::AfterStoring ? "SyncRep" : "PgSleep";
        bool seen = false;
        std::thread ender([&] { seen = EndWhenWaiting(event, c.ender); });
        const Outcome commit = Save(1, c.heldAt == HeldAt::BeforeStoring ? "slow" : "one");
        ender.join();
        ASSERT_TRUE(seen) << "the commit was never held up";
        EXPECT_EQ(commit.number, c.number) << commit.text;
        if (c.number == kErrCommitUnknown) {
            EXPECT_EQ(commit.text.rfind("The connection to the server ", 0), 0u) << commit.text;
            EXPECT_NE(commit.text.find("cannot yet tell whether it was stored"), std::string::npos) << commit.text;
            cluster.Start();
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

}  // namespace
}  // namespace veltrano
