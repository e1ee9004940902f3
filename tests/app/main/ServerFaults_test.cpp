// The faults a small office's server meets, met by the assembled program as
// a clerk meets them: the server restarted, its sessions ended by its
// administrator, or stopped and started again, before OK, while a journal is
// being saved, and between two saves. Each time the clerk reads our words,
// nothing is half-stored, the journal he typed is still on the screen, the
// next OK stores it exactly once, and the system database answers again
// without a new login. A commit whose answer is lost is told as saved, with
// its number, when the server kept it.
//
// The server is one of the test's own, which the test stops and starts. A
// save held up inside is a trigger that sleeps; a commit held up after it is
// stored waits for a standby the server names but never has.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/accounts/JournalRules.h"
#include "common/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/ReportReading.h"
#include "tests/app/main/ServerInstallationSteps.h"

namespace veltrano::test {
namespace {

enum class Fault { Restarted, SessionsEnded, StoppedThenStarted };
enum class Moment { BeforeOk, DuringSave, BetweenSaves };

struct FaultCase {
    const char* name;
    Fault fault;
    Moment moment;
};

class ServerFaultsTest : public ReportReading<ServerInstallationSteps<JourneyTest>> {
protected:
    // An office's installation on the server: its system database there too.
    void SetUp() override {
        MakeServerAdministrator();
        SetUpNewInstallation();
        serverAdminPassword_ = adminPassword_;
    }

    PgTestCluster& Cluster() override { return cluster_; }

    // A session of the superuser on `database`, opened afresh: the server may
    // have gone since the last.
    Connection Super(const std::string& database) {
        Connection c(cluster_.ConnectionString(database));
        c.Open();
        return c;
    }

    // The program's sessions, on its company and its system database, ended
    // as an administrator ends them; returns once they are gone.
    void EndProgramSessions() {
        Connection super = Super("postgres");
        const Params dbs{Value(companyDb_), Value(systemDb_)};
        super.Scalar("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname IN (?, ?) AND "
                     "backend_type = 'client backend' AND pid <> pg_backend_pid()",
                     dbs);
        for (int i = 0; i < 1000; ++i) {
            if (super.Scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE datname IN (?, ?) AND "
                             "backend_type = 'client backend'",
                             dbs)
                    .AsInt() == 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "the program's sessions were not ended";
    }

    // The fault, met while nothing is being saved.
    void Meet(Fault fault) {
        switch (fault) {
            case Fault::Restarted: cluster_.Restart(); break;
            case Fault::SessionsEnded: EndProgramSessions(); break;
            case Fault::StoppedThenStarted:
                cluster_.Stop();
                cluster_.Start();
                break;
        }
    }

    // Waits until a session of the company waits as `event` says, then meets
    // the fault there (a stopped server stays stopped); `before` runs first.
    bool MeetWhenWaiting(const char* event, Fault fault, const std::function<void(Connection&)>& before = {}) {
        Connection watcher = Super("postgres");
        for (int i = 0; i < 3000; ++i) {
            const std::int64_t pid =
                watcher
                    .Scalar("SELECT COALESCE(MAX(pid), 0) FROM pg_stat_activity WHERE datname = ? AND wait_event = ?",
                            {Value(companyDb_), Value(event)})
                    .AsInt();
            if (pid == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            if (before) before(watcher);
            switch (fault) {
                case Fault::SessionsEnded: watcher.Scalar("SELECT pg_terminate_backend(?::int)", {pid}); break;
                case Fault::Restarted:
                    watcher.Close();
                    cluster_.Restart();
                    break;
                case Fault::StoppedThenStarted:
                    watcher.Close();
                    cluster_.Stop();
                    break;
            }
            return true;
        }
        return false;
    }

    // The journal screen from its menu, a new voucher typed on it: `amount`
    // from the cheques in hand to the closing stock on 30/04/2007.
    QWidget* TypeJournal(const QString& amount) {
        Menu("mnu_journal");
        QWidget* screen = Screen("frmJournal");
        EXPECT_NE(screen, nullptr) << prompt.LastMessage();
        if (!screen) return nullptr;
        Click(*screen, "cmdNew");
        SetDate(*screen, "TxtDate", QDate(2007, 4, 30));
        auto& grid = *Child<GridView>(*screen, "ssjournal");
        int row = 1;
        for (const auto& [account, side] : {std::pair{"CK1", "Dr"}, std::pair{"CS1", "Cr"}}) {
            TypeInCell(grid, jcol::kAccount, row, account);
            TypeInCell(grid, jcol::kAmount, row, amount);
            TypeInCell(grid, jcol::kCrDr, row, side);
            ++row;
        }
        return screen;
    }

    // OK on the screen; the message it showed.
    std::string Ok(QWidget& screen) {
        prompt.Clear();
        Click(screen, "cmdOK");
        QCoreApplication::processEvents();
        return prompt.LastMessage();
    }

    static std::string JournalNumber(int k) {
        char number[16];
        std::snprintf(number, sizeof number, "J4/%03d", k);
        return number;
    }
    // The next number the journal gives, once a save took it.
    std::string NextNumber() { return JournalNumber(++saved_); }

    // The journals stored, by number, read on a session of the test's own.
    std::vector<std::string> Stored() {
        std::vector<std::string> numbers;
        Connection db = Super(companyDb_);
        for (Recordset r = db.Query("SELECT \"VoucherNo\" FROM \"JournalHeader\" ORDER BY \"VoucherNo\"");
             !r.Eof(); r.MoveNext())
            numbers.push_back(r.Field(0).AsText());
        return numbers;
    }
    std::vector<std::string> Expected() const {
        std::vector<std::string> numbers;
        for (int k = 1; k <= saved_; ++k) numbers.push_back(JournalNumber(k));
        return numbers;
    }

    // The trial balance the clerk reads holds each journal once: the cheques
    // in hand debited and the closing stock credited with what was typed.
    void ExpectTrialBalanceHolds(long long typedPaise) {
        const TrialBalanceFigures tb = ReadTrialBalance();
        const TrialBalanceRow* cheques = tb.Row("CK1");
        const TrialBalanceRow* stock = tb.Row("CS1");
        ASSERT_NE(cheques, nullptr) << tb.file;
        ASSERT_NE(stock, nullptr) << tb.file;
        EXPECT_EQ(std::llround(cheques->debit * 100), typedPaise) << tb.file;
        EXPECT_EQ(std::llround(stock->credit * 100), typedPaise) << tb.file;
        EXPECT_FALSE(tb.difference) << tb.file;
    }

    // The lost save in our words: the server named, nothing saved, OK again;
    // none of the server's or libpq's.
    static void ExpectOurLostText(const std::string& message) {
        EXPECT_NE(message.find("The connection to the server "), std::string::npos) << message;
        EXPECT_NE(message.find("Nothing of this document was saved; press OK to try again."), std::string::npos)
            << message;
        for (const char* engine : {"terminating", "server closed", "FATAL", "SQLSTATE", "no connection",
                                   "could not", "administrator command", "connection to server"}) {
            EXPECT_EQ(message.find(engine), std::string::npos) << engine << " in: " << message;
        }
    }

    // What the clerk typed is still there.
    static void ExpectStillTyped(QWidget& screen, const QString& amount) {
        auto& grid = *Child<GridView>(screen, "ssjournal");
        EXPECT_EQ(grid.Model().Text(jcol::kAccount, 1), "CK1");
        EXPECT_EQ(grid.Model().Text(jcol::kAccount, 2), "CS1");
        EXPECT_EQ(PlainNumber(grid.Model().Text(jcol::kAmount, 2)), PlainNumber(amount.toStdString()));
    }

    // The system database answers through the program, on the desk's own
    // session opened again: a menu command reads the user's level there
    // before it opens anything, and opens nothing when it cannot.
    void ExpectSystemDatabaseAnswers() {
        prompt.Clear();
        Menu("mnu_journal");
        QWidget* screen = Screen("frmJournal");
        EXPECT_NE(screen, nullptr) << prompt.LastMessage();
        if (screen) CancelAsked(*screen);
    }

    // A journal of 250 typed, and OK pressed while the company's commits
    // wait for a standby that never answers, until `fault` befalls the
    // server. `screen` is the journal's; returns what the clerk was told
    // (a fatal failure when the commit was never held up).
    std::string OkWhileTheCommitIsHeld(Fault fault, QWidget*& screen) {
        companyDb_ = g.gCompanyDb->Scalar("SELECT current_database()").AsText();
        systemDb_ = g.gSystemDb->Scalar("SELECT current_database()").AsText();
        Super("postgres").ExecuteScript("ALTER DATABASE " + Dialect::QuoteIdentifier(companyDb_) +
                                        " SET synchronous_commit = on");
        EndProgramSessions();
        screen = TypeJournal("250");
        if (!screen) {
            ADD_FAILURE() << "the journal did not open";
            return {};
        }
        bool met = false;
        std::thread held([&] {
            met = MeetWhenWaiting("SyncRep", fault, [this](Connection& watcher) {
                // The session that asks what became of the commit must not wait too.
                watcher.ExecuteScript("ALTER DATABASE " + Dialect::QuoteIdentifier(companyDb_) +
                                      " RESET synchronous_commit");
            });
        });
        const std::string message = Ok(*screen);
        held.join();
        if (!met) ADD_FAILURE() << "the commit was never held up";
        return message;
    }

    // Roles sign in with their passwords, as in an office.
    PgTestCluster cluster_{PgTestCluster::Statistics::Frozen, PgTestCluster::Logins::Password,
                           "synchronous_standby_names = 'nobody'"};
    ScopedEnv pgpass_{"PGPASSFILE", (folder.Path() / "no-such.pgpass").string()};
    std::string companyDb_, systemDb_;
    int saved_ = 0;
};

TEST_P(ServerFaultsTest, TheClerkKeepsHisJournalAndTheNextOkStoresItOnce) {
    FirstRun();
    if (HasFatalFailure()) return;
    companyDb_ = g.gCompanyDb->Scalar("SELECT current_database()").AsText();
    systemDb_ = g.gSystemDb->Scalar("SELECT current_database()").AsText();
    {
        Connection db = Super(companyDb_);
        db.ExecuteScript(
            "CREATE FUNCTION slow_save() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN PERFORM pg_sleep(60); RETURN NEW; END $$");
    }
    const FaultCase cases[] = {
        {"RestartedBeforeOk", Fault::Restarted, Moment::BeforeOk},
        {"SessionsEndedBeforeOk", Fault::SessionsEnded, Moment::BeforeOk},
        {"StoppedThenStartedBeforeOk", Fault::StoppedThenStarted, Moment::BeforeOk},
        {"RestartedDuringTheSave", Fault::Restarted, Moment::DuringSave},
        {"SessionEndedDuringTheSave", Fault::SessionsEnded, Moment::DuringSave},
        {"StoppedDuringTheSaveThenStarted", Fault::StoppedThenStarted, Moment::DuringSave},
        {"RestartedBetweenSaves", Fault::Restarted, Moment::BetweenSaves},
        {"SessionsEndedBetweenSaves", Fault::SessionsEnded, Moment::BetweenSaves},
        {"StoppedThenStartedBetweenSaves", Fault::StoppedThenStarted, Moment::BetweenSaves},
    };
    int amount = 100;
    long long typedPaise = 0;  // what the saved journals carry
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString typed = QString::number(++amount);
        if (c.moment == Moment::BetweenSaves) {
            QWidget* first = TypeJournal(typed);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(Ok(*first), "The Voucher No. Is : " + NextNumber());
            typedPaise += amount * 100LL;
            CancelAsked(*first);
            Meet(c.fault);
        }
        QWidget* screen = TypeJournal(typed);
        ASSERT_NE(screen, nullptr);
        switch (c.moment) {
            case Moment::BeforeOk:
                if (c.fault == Fault::StoppedThenStarted) {
                    // OK while the server is down: our words, nothing kept
                    // from the screen, and OK again once it is back.
                    cluster_.Stop();
                    ExpectOurLostText(Ok(*screen));
                    ExpectStillTyped(*screen, typed);
                    cluster_.Start();
                } else {
                    Meet(c.fault);
                }
                break;
            case Moment::DuringSave: {
                Super(companyDb_).ExecuteScript(
                    "CREATE TRIGGER slow_save BEFORE INSERT ON \"JournalHeader\" FOR EACH ROW EXECUTE FUNCTION "
                    "slow_save()");
                bool met = false;
                std::thread fault([&] { met = MeetWhenWaiting("PgSleep", c.fault); });
                const std::string message = Ok(*screen);
                fault.join();
                ASSERT_TRUE(met) << "the save was never held up";
                ExpectOurLostText(message);
                ExpectStillTyped(*screen, typed);
                if (c.fault == Fault::StoppedThenStarted) cluster_.Start();
                EXPECT_EQ(Stored(), Expected()) << "part of the lost save was stored";
                Super(companyDb_).ExecuteScript("DROP TRIGGER slow_save ON \"JournalHeader\"");
                break;
            }
            case Moment::BetweenSaves: break;
        }
        EXPECT_EQ(Ok(*screen), "The Voucher No. Is : " + NextNumber());
        typedPaise += amount * 100LL;
        EXPECT_EQ(Stored(), Expected());
        CancelAsked(*screen);
        ExpectSystemDatabaseAnswers();
    }
    ExpectTrialBalanceHolds(typedPaise);
}

// The server ends the session right after the commit went: the server kept
// the journal, and the clerk is told it was saved, with its number; OK on the
// screen it leaves stores nothing more.
TEST_P(ServerFaultsTest, ACommitWhoseAnswerWasLostIsToldAsSavedWithItsNumber) {
    FirstRun();
    if (HasFatalFailure()) return;
    QWidget* screen = nullptr;
    const std::string message = OkWhileTheCommitIsHeld(Fault::SessionsEnded, screen);
    if (HasFailure()) return;
    EXPECT_EQ(message, "The Voucher No. Is : " + NextNumber());
    EXPECT_EQ(Stored(), Expected());
    // The screen went on to a new voucher: OK there saves nothing.
    Ok(*screen);
    EXPECT_EQ(Stored(), Expected());
    CancelAsked(*screen);
    ExpectSystemDatabaseAnswers();
    ExpectTrialBalanceHolds(25000);
}

// The commit went, and the server stopped before its answer came and stayed
// away past the save's wait: the clerk is told it cannot yet be known. The
// program is closed then; once the server is back the next start tells him,
// by the journal's screen and number, that it was stored, once, and nothing
// is stored twice.
TEST_P(ServerFaultsTest, ASaveLeftUnknownAtTheProgramsCloseIsToldByItsNumberAtTheNextStart) {
    FirstRun();
    if (HasFatalFailure()) return;
    QWidget* screen = nullptr;
    const std::string message = OkWhileTheCommitIsHeld(Fault::StoppedThenStarted, screen);
    if (HasFailure()) return;
    EXPECT_NE(message.find("cannot yet tell whether it was stored"), std::string::npos) << message;
    const std::string number = NextNumber();
    CloseProgram();
    cluster_.Start();
    EXPECT_EQ(Stored(), Expected());

    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        prompt.Clear();
        ModalSteps steps;
        LogInAs(steps, "ADMIN", kAdminPassword);
        steps.On("frmCompany", [](QDialog& chooser) {
            ClickEntry(*Child<QListWidget>(chooser, "lvwCompany"), kCompanyName);
            Click(chooser, "cmdSelect");
        });
        StartProgram(steps);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Current().window->CompanyOpen()) << prompt.LastMessage();
        std::vector<std::string> boards;
        for (const auto& entry : prompt.Entries())
            if (entry.kind == RecordingPrompt::Kind::Board) boards.push_back(entry.text);
        if (start == 1) {
            ASSERT_EQ(boards.size(), 1u);
            EXPECT_NE(boards[0].find("Journal Voucher No. " + number + ": it was stored. Do not enter it again."),
                      std::string::npos)
                << boards[0];
        } else {
            EXPECT_TRUE(boards.empty()) << boards.front();
        }
        EXPECT_EQ(Stored(), Expected()) << "stored twice";
        CloseProgram();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerFaultsTest, testing::Values(DbKind::Server), JourneyKindName);

}  // namespace
}  // namespace veltrano::test
