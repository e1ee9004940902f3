#include "backup/frmBackup.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "backup/frmBackupLogin.h"
#include "common/Password.h"
#include "common/RecordingPrompt.h"
#include "tests/backup/BackupFixture.h"

namespace veltrano::test {
namespace {

class frmBackupTest : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        BackupWindowOptions options;
        options.systemDatabase = systemDatabase;
        options.systemPassword = schema::DefaultSystemDatabasePassword();
        options.dataFolder = folder;
        options.run = RunProgram;
        window = std::make_unique<frmBackup>(system, std::move(options));
        window->Load();
    }
    void TearDown() override {
        window.reset();
        BackupTest::TearDown();
    }
    template <typename T>
    T* Find(const char* name) {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Click(const char* name) { Find<QPushButton>(name)->click(); }

    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    std::unique_ptr<frmBackup> window;
};

TEST_P(frmBackupTest, BacksUpTheChosenCompanyAndRestoresIt) {
    EXPECT_EQ(window->windowTitle().toStdString(), "VELTRANO\u2122 Backup/Restore");
    auto* tabs = Find<QTabWidget>("tabBackup");
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), "&1 Backup");
    EXPECT_EQ(tabs->tabText(3), "&4 Settings");
    for (const char* help : {"cmdHelp0", "cmdHelp1", "cmdHelp2", "cmdHelp3"}) EXPECT_FALSE(Find<QPushButton>(help)->isEnabled());

    auto* available = Find<QListWidget>("lstAvailable");
    ASSERT_EQ(available->count(), 2);
    EXPECT_EQ(available->item(1)->data(Qt::UserRole).toString(), "CF0001");
    available->item(1)->setSelected(true);
    Click("cmdMove0");
    ASSERT_EQ(Find<QListWidget>("lstSelected")->count(), 1);
    Click("cmdStartBackup");
    EXPECT_EQ(prompt.LastMessage(), "Backup On Local Machine Complete");
    EXPECT_TRUE(std::filesystem::exists(Backup(1)));

    auto* original = Find<QComboBox>("cmbOriginal");
    const int index = original->findData("CF0001");
    ASSERT_GE(index, 0);
    original->setCurrentIndex(index);
    emit original->activated(index);
    auto* grid = Find<QTableWidget>("ssBackup");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text().toStdString(), stem + ".001");

    prompt.QueueAnswer(Answer::Yes);
    Click("cmdRestore");
    EXPECT_EQ(prompt.LastMessage().rfind("Database Restored from  " + Backup(1).string(), 0), 0u) << prompt.LastMessage();
}

TEST_P(frmBackupTest, ABlankZeroOrTextMaximumFilesIsRefusedAndNoBackupIsDeleted) {
    ASSERT_EQ(reg->SaveSettings(BackupSettings{true, 12, false, false}), BackupRegister::SettingsResult::Saved);
    for (long n = 1; n <= 5; ++n) std::ofstream(Backup(n)) << "old " << n;
    Sys("UPDATE \"BackupFiles\" SET \"LastFileNumber\" = 5 WHERE \"Comp2FYId\" = 'CF0001'");
    auto* available = Find<QListWidget>("lstAvailable");
    available->item(1)->setSelected(true);
    Click("cmdMove0");
    auto* maxFiles = Find<QLineEdit>("txtMaxFiles");
    ASSERT_TRUE(Find<QCheckBox>("chkCyclicBackup")->isChecked());

    for (const char* text : {"", "0", "abc"}) {
        SCOPED_TRACE(std::string("'") + text + "'");
        maxFiles->setText(text);
        prompt.Clear();
        Click("cmdSave1");
        EXPECT_EQ(prompt.LastMessage(), kMaxFilesRefused);
        EXPECT_EQ(reg->ReadSettings().maxFiles, 12) << "nothing saved";

        prompt.Clear();
        Click("cmdStartBackup");
        EXPECT_EQ(prompt.LastMessage(), kMaxFilesRefused) << "no backup run on a Maximum Files of 0";
        for (long n = 1; n <= 5; ++n) EXPECT_EQ(Bytes(Backup(n)), "old " + std::to_string(n)) << n;
        EXPECT_FALSE(std::filesystem::exists(Backup(6)));
        EXPECT_EQ(StoredNumber(), 5);
    }
}

BACKUP_ON_BOTH_ENGINES(frmBackupTest);

// The program's first window: a level-1 user never gets past it, whichever
// engine keeps the system database.
class frmBackupLoginTest : public BackupTest {
protected:
    DbKind SystemKind() const override { return GetParam(); }
};

TEST_P(frmBackupLoginTest, ALevelOneUserCannotStartTheProgram) {
    Sys("INSERT INTO \"MstUser\" (\"sUserID\", \"sPassword\", \"Level\", \"Status\") VALUES ('ADMIN', ?, 1, 'A')",
        {HashPassword("s3cret")});
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    frmBackupLogin login(*system);
    login.findChild<QLineEdit*>("txtUserID")->setText("ADMIN");
    login.findChild<QLineEdit*>("txtPassword")->setText("s3cret");
    login.findChild<QPushButton*>("cmdOK")->click();
    EXPECT_EQ(prompt.LastMessage(), "Invalid User");
    EXPECT_NE(login.result(), QDialog::Accepted);

    Sys("UPDATE \"MstUser\" SET \"Level\" = 99");
    login.findChild<QLineEdit*>("txtPassword")->setText("s3cret");
    login.findChild<QPushButton*>("cmdOK")->click();
    EXPECT_EQ(login.result(), QDialog::Accepted);
}

BACKUP_ON_BOTH_ENGINES(frmBackupLoginTest);

}  // namespace
}  // namespace veltrano::test
