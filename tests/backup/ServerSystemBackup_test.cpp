// The system database the desks of a server installation share: the backup
// program dumps and restores it with the server's tools like a server
// company (never a file copy), under its own mark, and lets go of its own
// connection to it for the restore.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

#include "backup/frmBackup.h"
#include "common/Error.h"
#include "common/RecordingPrompt.h"
#include "tests/backup/BackupFixture.h"
#include "tests/support/HookedPrompt.h"

namespace veltrano::test {
namespace {

class ServerSystemBackupTest : public BackupTest {
protected:
    DbKind SystemKind() const override { return DbKind::Server; }

    void SetUp() override {
        BackupTest::SetUp();
        systemEntry = reg->SystemEntry();
        reg->SaveTarget(systemEntry, backups.string(), "");
    }

    std::filesystem::path SystemBackup(long number) const {
        return NewBackupFile(backups, BackupStem(AddressOf(systemDatabase)), number);
    }

    void AddUser(const std::string& id) {
        Sys("INSERT INTO \"MstUser\" (\"sUserID\", \"sPassword\", \"Level\", \"Status\") VALUES (?, '', 1, 'A')", {id});
    }
    bool HasUser(const std::string& id) {
        return system->Scalar("SELECT COUNT(*) FROM \"MstUser\" WHERE \"sUserID\" = ?", {id}).AsInt() == 1;
    }

    // The backup window over this installation's system database.
    frmBackup& OpenWindow() {
        BackupWindowOptions options = WindowOptions();
        window_ = std::make_unique<frmBackup>(system, std::move(options));
        window_->Load();
        return *window_;
    }
    void TearDown() override {
        window_.reset();
        BackupTest::TearDown();
    }

    DatabaseEntry systemEntry;

private:
    std::unique_ptr<frmBackup> window_;
};

TEST_P(ServerSystemBackupTest, ARowAddedAfterTheBackupIsGoneAfterTheRestore) {
    AddUser("EARLY");
    const BackupOutcome outcome = RunBackup(context, {systemEntry}, BackupTarget::Local);
    ASSERT_TRUE(outcome.completed) << outcome.message;
    ASSERT_EQ(outcome.written, std::vector<std::filesystem::path>{SystemBackup(1)});
    // The server's archive, read back whole; no copy of a file.
    EXPECT_EQ(Bytes(SystemBackup(1)).substr(0, 5), "PGDMP");
    EXPECT_EQ(ArchiveProblems(context.tools, SystemBackup(1)), "");
    EXPECT_EQ(reg->RowOf(systemEntry)->lastFileNumber, 1);
    EXPECT_NE(Log().find(AddressOf(systemDatabase).database), std::string::npos);

    AddUser("LATE");
    // The program's own connection to the system database is no other desk.
    ASSERT_EQ(RestoreRefusal(context, systemEntry, SystemBackup(1)), "");
    const std::string done = RestoreBackup(context, systemEntry, SystemBackup(1));
    EXPECT_EQ(done.rfind("Database Restored from  " + SystemBackup(1).string(), 0), 0u) << done;

    // The program works on in the restored database, its password guard intact.
    ASSERT_TRUE(system->IsOpen());
    EXPECT_TRUE(HasUser("EARLY"));
    EXPECT_FALSE(HasUser("LATE"));
    const auto kept = KeptDatabaseFile(context, systemEntry);
    EXPECT_EQ(kept.parent_path(), backups);
    EXPECT_EQ(ArchiveProblems(context.tools, kept), "") << "the database as it was is kept as an archive";
    EXPECT_TRUE(reg->RowOf(systemEntry));
    EXPECT_NE(Log().find(SystemBackup(1).string()), std::string::npos);
}

TEST_P(ServerSystemBackupTest, ACompanysArchiveOrAnotherDeskInTheDatabaseStopsTheRestore) {
    ASSERT_TRUE(RunBackup(context, {systemEntry}, BackupTarget::Local).completed);
    AddUser("LATE");

    // A company's archive under the system database's name is no backup of it.
    const BackupOutcome company = RunBackup(context, {entry}, BackupTarget::Local);
    ASSERT_TRUE(company.completed) << company.message;
    const auto foreign = SystemBackup(2);
    std::filesystem::copy_file(company.written.at(0), foreign);
    const std::string refusal =
        "The file '" + foreign.string() + "' is not a backup of " + systemEntry.label + " and cannot be restored.";
    EXPECT_EQ(RestoreRefusal(context, systemEntry, foreign).rfind(refusal, 0), 0u)
        << RestoreRefusal(context, systemEntry, foreign);
    EXPECT_THROW(RestoreBackup(context, systemEntry, foreign), Error);
    ASSERT_TRUE(system->IsOpen()) << "a refused restore gives the program its connection back";
    EXPECT_TRUE(HasUser("LATE"));

    // Another desk signed in to the shared system database.
    Connection desk(systemDatabase);
    desk.Open();
    // Named by its program and computer and its sign-in, so the administrator
    // knows which desk to close.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const std::string refused = RestoreRefusal(context, systemEntry, SystemBackup(1));
    EXPECT_EQ(refused.rfind("The database '" + AddressOf(systemDatabase).database + "' is in use by Veltrano on " +
                                host + " (signed in as " + AddressOf(systemDatabase).user,
                            0),
              0u)
        << refused;
    desk.Close();
    EXPECT_TRUE(HasUser("LATE"));
}

// The system database's archive is held against its definitions as a
// company's is: one carrying a routine of its own is refused before the
// program lets go of its connection, and the users stay as they were.
TEST_P(ServerSystemBackupTest, AnArchiveCarryingARoutineOfItsOwnIsRefused) {
    Sys("CREATE FUNCTION public.vt_extra() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RETURN NEW; END$$");
    Sys("CREATE TRIGGER vt_extra BEFORE UPDATE ON \"MstUser\" FOR EACH ROW EXECUTE FUNCTION public.vt_extra()");
    ASSERT_TRUE(RunBackup(context, {systemEntry}, BackupTarget::Local).completed);
    Sys("DROP TRIGGER vt_extra ON \"MstUser\"");
    Sys("DROP FUNCTION public.vt_extra()");
    AddUser("LATE");
    const std::string refusal = "The file '" + SystemBackup(1).string() + "' holds more than the tables of " +
                                systemEntry.label + " and their rows";
    EXPECT_EQ(RestoreRefusal(context, systemEntry, SystemBackup(1)).rfind(refusal, 0), 0u)
        << RestoreRefusal(context, systemEntry, SystemBackup(1));
    try {
        RestoreBackup(context, systemEntry, SystemBackup(1));
        ADD_FAILURE() << "restored";
    } catch (const Error& e) {
        EXPECT_EQ(e.Description().rfind(refusal, 0), 0u) << e.Description();
    }
    ASSERT_TRUE(system->IsOpen());
    EXPECT_TRUE(HasUser("LATE"));
    EXPECT_EQ(system->Scalar("SELECT COUNT(*) FROM pg_proc WHERE proname = 'vt_extra'").AsInt(), 0);
}

// An archive whose password guard does not take the installation's password
// would shut every desk out once restored: it is refused like a damaged one,
// as a file backup is.
TEST_P(ServerSystemBackupTest, AnArchiveWithAnotherPasswordIsRefused) {
    ASSERT_TRUE(RunBackup(context, {systemEntry}, BackupTarget::Local).completed);
    EXPECT_EQ(BackupFileProblems(context, systemEntry, SystemBackup(1)), "");
    context.systemPassword = "changed-since";
    EXPECT_EQ(RestoreRefusal(context, systemEntry, SystemBackup(1)),
              "The backup file '" + SystemBackup(1).string() + "' is damaged and cannot be restored.\nNot a valid password.\n" +
                  kDamagedBackupAdvice);
    // Nor is a backup kept that the installation's password would not open.
    const BackupOutcome refused = RunBackup(context, {systemEntry}, BackupTarget::Local);
    EXPECT_FALSE(refused.completed);
    EXPECT_NE(refused.message.find("failed its check"), std::string::npos) << refused.message;
    EXPECT_FALSE(std::filesystem::exists(SystemBackup(2)));
}

// The window lists the server's system database by name and server, and
// backs it up and restores it as a person clicks.
TEST_P(ServerSystemBackupTest, TheWindowListsItByNameAndServerAndRestoresIt) {
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    frmBackup& window = OpenWindow();
    auto* available = window.findChild<QListWidget*>("lstAvailable");
    ASSERT_GE(available->count(), 1);
    const DatabaseAddress address = AddressOf(systemDatabase);
    EXPECT_EQ(available->item(0)->text().toStdString(), address.database + " on " + address.host + ":" + address.port);
    EXPECT_EQ(available->item(0)->data(Qt::UserRole).toString(), "");
    available->item(0)->setSelected(true);
    window.findChild<QPushButton*>("cmdMove0")->click();
    window.findChild<QPushButton*>("cmdStartBackup")->click();
    EXPECT_EQ(prompt.LastMessage(), "Backup On Local Machine Complete");
    ASSERT_TRUE(std::filesystem::exists(SystemBackup(1)));

    AddUser("LATE");
    ASSERT_EQ(window.findChild<QComboBox*>("cmbOriginal")->findData(QString()), 0);
    QTableWidget* grid = ChooseSystemToRestore(window);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text().toStdString(), SystemBackup(1).filename().string());
    // The user the file would remove is named first, then the restore's own question.
    prompt.Clear();
    prompt.QueueAnswer(Answer::Yes);
    prompt.QueueAnswer(Answer::Yes);
    window.findChild<QPushButton*>("cmdRestore")->click();
    ASSERT_FALSE(prompt.Entries().empty());
    EXPECT_NE(prompt.Entries().front().text.find("  - the user LATE would be removed\n"), std::string::npos)
        << prompt.Entries().front().text;
    EXPECT_EQ(prompt.LastMessage().rfind("Database Restored from  " + SystemBackup(1).string(), 0), 0u)
        << prompt.LastMessage();
    // Reopened with the system database's password, as the program opened it.
    ASSERT_TRUE(system->IsOpen());
    EXPECT_FALSE(HasUser("LATE"));
}

// A file that brings a user the system database no longer has is named to
// whoever restores it through the window, before anything else is asked:
// No restores nothing, Yes goes on to the restore's own question.
TEST_P(ServerSystemBackupTest, TheWindowNamesAUserTheFileBringsBeyondNowBeforeRestoring) {
    AddUser("GONE");
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    frmBackup& window = OpenWindow();
    auto* available = window.findChild<QListWidget*>("lstAvailable");
    available->item(0)->setSelected(true);
    window.findChild<QPushButton*>("cmdMove0")->click();
    window.findChild<QPushButton*>("cmdStartBackup")->click();
    ASSERT_TRUE(std::filesystem::exists(SystemBackup(1)));
    Sys("DELETE FROM \"MstUser\" WHERE \"sUserID\" = 'GONE'");

    auto* original = window.findChild<QComboBox*>("cmbOriginal");
    original->setCurrentIndex(0);
    emit original->activated(0);
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        const std::string asked = FirstRestoreQuestion(window, prompt, answer);
        EXPECT_NE(asked.find("the user GONE would be added (level 1, status active)"), std::string::npos) << asked;
        EXPECT_EQ(HasUser("GONE"), answer == Answer::Yes);
    }
}

// The backup folder is one a desk may write: a system archive giving a user
// more, put in place of the chosen backup while the administrator reads the
// restore question, is never restored. What is restored is the copy that
// was checked and compared, which named nothing.
TEST_P(ServerSystemBackupTest, AFileSwappedAfterTheComparisonGivesNothingUnnamed) {
    RecordingPrompt prompt;
    HookedPrompt hooked(prompt);
    ScopedPrompt scoped{hooked};
    ASSERT_TRUE(RunBackup(context, {systemEntry}, BackupTarget::Local).completed);
    AddUser("PLANTED");
    ASSERT_TRUE(RunBackup(context, {systemEntry}, BackupTarget::Local).completed);
    Sys("DELETE FROM \"MstUser\" WHERE \"sUserID\" = 'PLANTED'");
    ASSERT_FALSE(SystemArchiveBeyondUsers(context, systemEntry, SystemBackup(2)).empty());

    frmBackup& window = OpenWindow();
    auto* original = window.findChild<QComboBox*>("cmbOriginal");
    original->setCurrentIndex(0);
    emit original->activated(0);
    auto* grid = window.findChild<QTableWidget*>("ssBackup");
    ASSERT_EQ(grid->rowCount(), 2);
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text().toStdString() == SystemBackup(1).filename().string()) grid->selectRow(r);
    hooked.atQuestion = [&] {
        std::filesystem::copy_file(SystemBackup(2), SystemBackup(1), std::filesystem::copy_options::overwrite_existing);
    };
    prompt.QueueAnswer(Answer::Yes);
    window.findChild<QPushButton*>("cmdRestore")->click();
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 2u) << "the restore question alone, then the outcome";
    EXPECT_EQ(prompt.Entries().front().text.find("differs from the system database"), std::string::npos);
    EXPECT_EQ(prompt.LastMessage().rfind("Database Restored from  " + SystemBackup(1).string(), 0), 0u)
        << prompt.LastMessage();
    ASSERT_TRUE(system->IsOpen());
    EXPECT_FALSE(HasUser("PLANTED")) << "the file put there after the comparison gave nothing";
}

INSTANTIATE_TEST_SUITE_P(SystemOnServer, ServerSystemBackupTest, testing::Values(DbKind::Server), BackupKindName);

}  // namespace
}  // namespace veltrano::test
