#include "backup/frmBackup.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <fstream>
#include <set>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "backup/frmBackupLogin.h"
#include "common/Password.h"
#include "common/RecordingPrompt.h"
#include "data/system/CompanyAddress.h"
#include "tests/support/HookedPrompt.h"
#include "tests/backup/BackupFixture.h"

namespace veltrano::test {
namespace {

class frmBackupTest : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        BackupWindowOptions options = WindowOptions();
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
    // The company's next year 2008-2009 in the register, as the year-end
    // makes it; the books of this year name it as their next year.
    std::string RegisterNextYear() {
        const std::string next = GetParam() == DbKind::File
                                     ? "Provider=Veltrano.File;Data Source=" + (folder / "next2008.vdb").string()
                                     : RegisteredServerCompany("alpha0809");
        Sys("INSERT INTO \"MstFY\" (\"FYId\", \"FYName\", \"Status\") VALUES ('F2', '2008-2009', 'A')");
        Sys("INSERT INTO \"Comp2FY\" (\"Comp2FYId\", \"CompanyId\", \"FYId\", \"ConnectionString\", \"Status\","
            " \"DBType\") VALUES ('CF0002', 'C1', 'F2', ?, 'A', ?)",
            {next, std::string(KindCode(GetParam()))});
        Connection db(company);
        db.Open();
        db.Execute("UPDATE \"Par\" SET \"NextFYDB\" = ?", {next});
        db.Close();
        return next;
    }
    // The company chosen on the Restore page, as a click chooses it: its backups listed in the grid.
    QTableWidget* ChooseToRestore() {
        auto* original = Find<QComboBox>("cmbOriginal");
        const int index = original->findData("CF0001");
        EXPECT_GE(index, 0);
        original->setCurrentIndex(index);
        emit original->activated(index);
        return Find<QTableWidget>("ssBackup");
    }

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

    auto* grid = ChooseToRestore();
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

// Network chosen without a network folder in the register, and a listed
// folder gone before the restore: each is told in the window's own words
// and nothing is asked or restored.
TEST_P(frmBackupTest, ARestoreWithoutItsFolderSaysWhichFolderIsMissing) {
    auto* original = Find<QComboBox>("cmbOriginal");
    const int index = original->findData("CF0001");
    ASSERT_GE(index, 0);
    original->setCurrentIndex(index);
    Find<QRadioButton>("optDrives4")->setChecked(true);
    emit original->activated(index);
    EXPECT_EQ(Find<QTableWidget>("ssBackup")->rowCount(), 0);
    Click("cmdRestore");
    EXPECT_EQ(prompt.LastMessage(), "Set the Network Folder to Restore Database");

    ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
    Find<QRadioButton>("optDrives3")->setChecked(true);
    emit original->activated(index);
    ASSERT_EQ(Find<QTableWidget>("ssBackup")->rowCount(), 1);
    std::filesystem::rename(backups, folder / "moved");
    prompt.Clear();
    Click("cmdRestore");
    EXPECT_EQ(prompt.LastMessage(), "Invalid Backup Folder");
    EXPECT_EQ(prompt.Entries().size(), 1u) << "nothing asked";
}

// A year with no register row yet is offered on the Backup page; backing it
// up names it as still without a folder, and once Set Target has saved one
// (and said so) it is backed up like any other.
TEST_P(frmBackupTest, AYearWithoutATargetIsListedAndBacksUpOnceItsTargetIsSaved) {
    CreateFileTestDatabase((folder / "beta.db").string(), DbContent::Company);
    const std::string beta = "Provider=Veltrano.File;Data Source=" + (folder / "beta.db").string();
    Sys("INSERT INTO \"MstComp\" (\"CompanyId\", \"CompanyName\", \"Status\") VALUES ('C2', 'Beta Stores', 'A')");
    Sys("INSERT INTO \"Comp2FY\" (\"Comp2FYId\", \"CompanyId\", \"FYId\", \"ConnectionString\", \"Status\","
        " \"DBType\") VALUES ('CF0002', 'C2', 'F1', ?, 'A', ?)",
        {beta, std::string(KindCode(DbKind::File))});
    window->Load();
    auto* available = Find<QListWidget>("lstAvailable");
    ASSERT_EQ(available->count(), 3);
    EXPECT_EQ(available->item(2)->data(Qt::UserRole).toString(), "CF0002");
    EXPECT_EQ(available->item(2)->text(), "Beta Stores(2007-2008)");

    available->item(2)->setSelected(true);
    Click("cmdMove0");
    Click("cmdStartBackup");
    EXPECT_EQ(prompt.LastMessage(),
              "No backup was made, no backup folder is set (Set Target):\nBeta Stores(2007-2008)");

    const std::filesystem::path betaFolder = folder / "beta-backups";
    std::filesystem::create_directory(betaFolder);
    auto* target = Find<QComboBox>("cmbSCCompany");
    const int index = target->findData("CF0002");
    ASSERT_GE(index, 0);
    target->setCurrentIndex(index);
    emit target->activated(index);
    struct Case {
        std::string local;
        std::string said;
    };
    for (const Case& c : {Case{"  ", "Select Backup Folder"}, Case{betaFolder.string(), kTargetSaved}}) {
        SCOPED_TRACE(c.local);
        Find<QLineEdit>("txtSBDirectory")->setText(QString::fromStdString(c.local));
        prompt.Clear();
        Click("cmdSave0");
        EXPECT_EQ(prompt.LastMessage(), c.said);
        EXPECT_EQ(prompt.Entries().size(), 1u);
    }
    const DatabaseEntry betaEntry{"Beta Stores(2007-2008)", "CF0002", beta};
    ASSERT_TRUE(reg->RowOf(betaEntry).has_value());
    EXPECT_EQ(reg->RowOf(betaEntry)->backupDir, betaFolder.string() + "/") << "saved again: kept with its separator";

    auto* tabs = Find<QTabWidget>("tabBackup");
    tabs->setCurrentIndex(2);
    tabs->setCurrentIndex(0);
    ASSERT_EQ(available->count(), 3);
    available->item(2)->setSelected(true);
    Click("cmdMove0");
    prompt.Clear();
    Click("cmdStartBackup");
    EXPECT_EQ(prompt.LastMessage(), "Backup On Local Machine Complete");
    EXPECT_TRUE(std::filesystem::exists(NewBackupFile(betaFolder, BackupStem(AddressOf(beta)), 1)));
}

// A year saved with its default local folder gets that folder made when it
// is missing, on Save and again on the run (a server company's "Backup" of
// the data folder is missing on a fresh installation).
TEST_P(frmBackupTest, TheDefaultLocalFolderIsMadeWhenMissing) {
    Sys("DELETE FROM \"BackupFiles\" WHERE \"Comp2FYId\" = 'CF0001'");
    window->Load();
    const std::filesystem::path standard = reg->DefaultLocalFolder(entry);
    EXPECT_EQ(standard, GetParam() == DbKind::File ? folder : folder / "Backup");
    const bool madeHere = !std::filesystem::exists(standard);
    auto* target = Find<QComboBox>("cmbSCCompany");
    const int index = target->findData("CF0001");
    ASSERT_GE(index, 0);
    target->setCurrentIndex(index);
    emit target->activated(index);
    auto* local = Find<QLineEdit>("txtSBDirectory");
    EXPECT_EQ(local->text().toStdString(), standard.string());
    // The folders stand in their frame, under its caption.
    auto* frame = Find<QGroupBox>("fraSBackup");
    EXPECT_EQ(frame->title().toStdString(), "Backup Location");
    EXPECT_TRUE(frame->isAncestorOf(local));
    emit local->editingFinished();
    EXPECT_TRUE(prompt.Entries().empty()) << "the default folder is no invalid folder";
    Click("cmdSave0");
    EXPECT_EQ(prompt.LastMessage(), kTargetSaved);
    EXPECT_TRUE(std::filesystem::is_directory(standard));

    if (madeHere) std::filesystem::remove_all(standard);
    const BackupOutcome outcome = RunBackup(context, {entry}, BackupTarget::Local);
    EXPECT_TRUE(outcome.completed) << outcome.message;
    EXPECT_TRUE(std::filesystem::exists(NewBackupFile(standard, stem, 1)));

    // Any other missing folder is refused at Set Target, and not made; one
    // that went after it was saved is told at the run.
    const std::filesystem::path other = folder / "nowhere";
    std::string why;
    ASSERT_EQ(reg->SaveTarget(entry, other.string(), "", &why), BackupRegister::TargetResult::FolderRefused);
    EXPECT_EQ(why, "The local folder " + other.string() +
                       " does not exist, so Backup could not write into it. Make the folder first, or choose one that "
                       "exists.");
    std::filesystem::create_directory(other);
    ASSERT_EQ(reg->SaveTarget(entry, other.string(), ""), BackupRegister::TargetResult::Saved);
    std::filesystem::remove(other);
    const BackupOutcome refused = RunBackup(context, {entry}, BackupTarget::Local);
    EXPECT_FALSE(refused.completed);
    EXPECT_EQ(refused.message.rfind("Backup Directory on Local Folder Not Found", 0), 0u) << refused.message;
    EXPECT_FALSE(std::filesystem::exists(other));
}

// Set Target keeps only a folder Backup will write into: a missing one and
// one nothing may be written in (even by root) are refused in words naming
// the folder, and the stored target stays; a backup into a folder that takes
// no file names that folder and no work file.
TEST_P(frmBackupTest, SetTargetRefusesAFolderBackupCannotWriteIn) {
    const std::filesystem::path readOnly = "/proc/self";
    auto* target = Find<QComboBox>("cmbSCCompany");
    const int index = target->findData("CF0001");
    ASSERT_GE(index, 0);
    target->setCurrentIndex(index);
    emit target->activated(index);
    const std::string before = reg->RowOf(entry)->backupDir;
    const struct {
        const char* box;
        std::string typed;
        std::string said;
    } cases[] = {
        {"txtSBDirectory", readOnly.string(),
         "Nothing can be written in the local folder " + readOnly.string() +
             " (it is read-only, or you may not write there), so Backup could not put its files in it. Choose a "
             "folder you may write in."},
        {"txtNBDirectory", (folder / "gone").string(),
         "The network folder " + (folder / "gone").string() +
             " does not exist, so Backup could not write into it. Make the folder first, or choose one that exists."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Find<QLineEdit>("txtSBDirectory")->setText(QString::fromStdString(before));
        Find<QLineEdit>("txtNBDirectory")->clear();
        Find<QLineEdit>(c.box)->setText(QString::fromStdString(c.typed));
        prompt.Clear();
        Click("cmdSave0");
        EXPECT_EQ(prompt.LastMessage(), c.said);
        EXPECT_EQ(reg->RowOf(entry)->backupDir, before);
        EXPECT_EQ(reg->RowOf(entry)->networkBackupDir, "");
    }

    Sys("UPDATE \"BackupFiles\" SET \"BackupDir\" = ? WHERE \"Comp2FYId\" = 'CF0001'", {readOnly.string()});
    const BackupOutcome outcome = RunBackup(context, {entry}, BackupTarget::Local);
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.message.find(".part-"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find(readOnly.string()), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("backup"), std::string::npos) << outcome.message;
}

// The system database's backups lie beside it: its restore list offers
// them, never the live file itself.
TEST_P(frmBackupTest, TheSystemDatabasesRestoreListLeavesOutTheLiveFile) {
    const DatabaseEntry systemEntry = reg->SystemEntry();
    ASSERT_TRUE(RunBackup(context, {systemEntry}, BackupTarget::Local).completed);
    window->Load();
    QTableWidget* grid = ChooseSystemToRestore(*window);
    ASSERT_NE(grid, nullptr);
    std::vector<std::string> listed;
    for (int r = 0; r < grid->rowCount(); ++r) listed.push_back(grid->item(r, 0)->text().toStdString());
    const std::string live = std::filesystem::path(AddressOf(systemDatabase).file).filename().string();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), live), 0) << live;
    EXPECT_EQ(listed.size(), 1u);
}

// The question before a restore names the database, the backup and when it
// was written, and that what was entered since is lost; No restores nothing.
TEST_P(frmBackupTest, TheRestoreQuestionNamesTheBackupItsDateAndTheLoss) {
    ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
    ChooseToRestore();
    ASSERT_EQ(Find<QTableWidget>("ssBackup")->rowCount(), 1);
    const QDateTime written = QFileInfo(QString::fromStdString(Backup(1).string())).lastModified();
    {
        Connection db(company);
        db.Open();
        AddVouchers(db, 1, 1);
        db.Close();
    }
    const std::string before = Vouchers();
    prompt.QueueAnswer(Answer::No);
    Click("cmdRestore");
    const RecordingPrompt::Entry* question = nullptr;
    for (const auto& e : prompt.Entries())
        if (e.buttons == Buttons::YesNo) question = &e;
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text, " Are you sure \n\nAlpha Traders(2007-2008) will be restored from the backup '" +
                                  Backup(1).filename().string() + "' of " +
                                  written.toString("dd/MM/yyyy HH:mm:ss").toStdString() +
                                  ". Every entry made in it since then will be lost.");
    EXPECT_EQ(question->defaultAnswer, Answer::No);
    EXPECT_EQ(Vouchers(), before) << "No restores nothing";
}

// The year-end ran after the backup was taken: the restore question says a
// next year exists before anything is replaced, the restored year names that
// next year again (the backup knew none), and the last message tells how to
// carry the restored balances into it.
TEST_P(frmBackupTest, ARestoreOfAYearWithANextYearSaysSoAndKeepsTheNextYear) {
    ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
    const auto nextYearOfBooks = [&] {
        Connection db(company);
        db.Open();
        const std::string found = db.Scalar("SELECT \"NextFYDB\" FROM \"Par\"").TextOr("");
        db.Close();
        return found;
    };
    const std::string next = RegisterNextYear();
    ChooseToRestore();
    ASSERT_EQ(Find<QTableWidget>("ssBackup")->rowCount(), 1);

    // The next year is named by its company and year, never by where its
    // database is.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        prompt.QueueAnswer(answer);
        Click("cmdRestore");
        const RecordingPrompt::Entry* question = nullptr;
        for (const auto& e : prompt.Entries())
            if (e.buttons == Buttons::YesNo) question = &e;
        ASSERT_NE(question, nullptr);
        EXPECT_NE(question->text.find(". Every entry made in it since then will be lost.\n\nThis year already has a "
                                      "next financial year: Alpha Traders(2008-2009). The restore does not change it: "
                                      "until its transfers are run again the two years disagree."),
                  std::string::npos)
            << question->text;
        EXPECT_EQ(question->text.find("Provider="), std::string::npos) << question->text;
        EXPECT_EQ(nextYearOfBooks(), next);
    }
    EXPECT_EQ(prompt.LastMessage().rfind("Database Restored from  ", 0), 0u) << prompt.LastMessage();
    EXPECT_NE(prompt.LastMessage().find("The restored year's next financial year is Alpha Traders(2008-2009). To "
                                        "carry the restored balances and open bills into it, open the restored year "
                                        "as a level 99 user and run 3 A/c Bal Trf and 4 AR/AP Trf in Options > Next "
                                        "Financial Year."),
              std::string::npos)
        << prompt.LastMessage();

    // A next year the register does not hold is spoken of without a name.
    {
        Connection db(company);
        db.Open();
        db.Execute("UPDATE \"Par\" SET \"NextFYDB\" = 'next2008.vdb'");
        db.Close();
    }
    prompt.Clear();
    prompt.QueueAnswer(Answer::No);
    Click("cmdRestore");
    EXPECT_NE(prompt.LastMessage().find("\n\nThis year already has a next financial year. The restore does not "
                                        "change it"),
              std::string::npos)
        << prompt.LastMessage();
    EXPECT_EQ(prompt.LastMessage().find("next2008.vdb"), std::string::npos) << prompt.LastMessage();
}

// With the year-end's transfers at hand, the window offers to carry the
// restored year forward once the restore is over: No leaves the advice of
// how to run them, Yes runs them on the restored year and says what they
// did.
TEST_P(frmBackupTest, ARestoreOfAYearWithANextYearOffersToCarryItForward) {
    std::vector<std::string> carried;
    BackupWindowOptions options = WindowOptions();
    options.carryForward = [&carried](const DatabaseEntry& restored) {
        carried.push_back(restored.comp2FYId);
        return std::string("Carried into next2008.vdb.");
    };
    window = std::make_unique<frmBackup>(system, std::move(options));
    window->Load();
    ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
    RegisterNextYear();
    ChooseToRestore();

    const struct {
        Answer carry;
        std::vector<std::string> carried;
        const char* told;  // the start of the last message
    } cases[] = {
        {Answer::No, {}, "Database Restored from  "},
        {Answer::Yes, {"CF0001"}, "Carried into next2008.vdb."},
    };
    for (const auto& c : cases) {
        prompt.Clear();
        prompt.QueueAnswer(Answer::Yes);
        prompt.QueueAnswer(c.carry);
        Click("cmdRestore");
        std::vector<const RecordingPrompt::Entry*> questions;
        for (const auto& e : prompt.Entries())
            if (e.buttons == Buttons::YesNo) questions.push_back(&e);
        ASSERT_EQ(questions.size(), 2u) << prompt.LastMessage();
        EXPECT_EQ(questions[1]->text.rfind("Database Restored from  ", 0), 0u) << questions[1]->text;
        EXPECT_NE(questions[1]->text.find("The restored year's next financial year is Alpha Traders(2008-2009). Carry "
                                          "the restored balances, open bills and advances into it now (3 A/c Bal Trf "
                                          "and 4 AR/AP Trf)?"),
                  std::string::npos)
            << questions[1]->text;
        EXPECT_EQ(questions[1]->defaultAnswer, Answer::Yes);
        EXPECT_EQ(carried, c.carried);
        EXPECT_EQ(prompt.LastMessage().rfind(c.told, 0), 0u) << prompt.LastMessage();
    }
}

// The window opens at its designed 6690 by 3915 twips (15 to the pixel),
// or as large as its pages need, and its fixed border keeps that size.
// A backup file in the company's folder holding a trigger of its own (anyone
// at a desk may have put it there) is refused in the window before any
// question, and the books stay as they are.
TEST_P(frmBackupTest, ABackupHoldingATriggerOfItsOwnIsRefusedBeforeAnyQuestion) {
    const bool server = GetParam() == DbKind::Server;
    if (server)
        OnCompany("CREATE FUNCTION public.vt_on_row() RETURNS trigger LANGUAGE plpgsql AS"
                  " $$BEGIN NEW.\"Amount\" := 0; RETURN NEW; END$$");
    OnCompany(server ? "CREATE TRIGGER vt_on_row BEFORE INSERT ON \"JournalDetail\" FOR EACH ROW"
                       " EXECUTE FUNCTION public.vt_on_row()"
                     : "CREATE TRIGGER vt_on_row AFTER INSERT ON \"JournalDetail\" BEGIN"
                       " UPDATE \"JournalDetail\" SET \"Amount\" = 0 WHERE rowid = NEW.rowid; END");
    ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
    OnCompany("DROP TRIGGER vt_on_row" + std::string(server ? " ON \"JournalDetail\"" : ""));
    if (server) OnCompany("DROP FUNCTION public.vt_on_row()");
    {
        Connection db(company);
        db.Open();
        AddVouchers(db, 1, 2);
    }
    const std::string books = Vouchers();

    ChooseToRestore();
    ASSERT_EQ(Find<QTableWidget>("ssBackup")->rowCount(), 1);
    prompt.QueueAnswer(Answer::Yes);
    Click("cmdRestore");
    EXPECT_EQ(prompt.LastMessage().rfind("The file '" + Backup(1).string() + "' holds more than the tables of " +
                                             entry.label,
                                         0),
              0u)
        << prompt.LastMessage();
    EXPECT_EQ(prompt.Entries().size(), 1u) << "nothing asked";
    EXPECT_EQ(Vouchers(), books);
}

TEST_P(frmBackupTest, OpensAtItsDesignedSizeAndCannotBeResized) {
    window->show();
    QCoreApplication::processEvents();
    const QSize opened = QSize(6690 / 15, 3915 / 15).expandedTo(window->sizeHint());
    EXPECT_EQ(window->size(), opened);
    EXPECT_EQ(window->minimumSize(), opened);
    EXPECT_EQ(window->maximumSize(), opened);
    window->resize(opened + QSize(200, 150));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), opened);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    // Centred on the screen it opens on.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(window->x(), screen.x() + (screen.width() - window->width()) / 2, 1);
    EXPECT_NEAR(window->y(), screen.y() + (screen.height() - window->height()) / 2, 1);
}

// The backup folder is one a desk may write: a file put in place of the
// chosen backup while the person reads the restore question changes
// nothing. What is restored is the copy that was checked, kept privately
// (mode 0600, in the program's own folder) from before the check until the
// restore ends, and gone afterwards.
TEST_P(frmBackupTest, ABackupSwappedWhileTheQuestionIsAskedRestoresWhatWasChecked) {
    const auto backedUpWith = [&](int from, int to) {
        Connection db(company);
        db.Open();
        AddVouchers(db, from, to);
        db.Close();
        EXPECT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
        return Vouchers();
    };
    const std::string checked = backedUpWith(1, 2);
    ASSERT_NE(backedUpWith(3, 5), checked);

    auto* grid = ChooseToRestore();
    ASSERT_EQ(grid->rowCount(), 2);
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text().toStdString() == Backup(1).filename().string()) grid->selectRow(r);

    const std::filesystem::path config = home_.Folder();
    const auto privateCopies = [&] {
        std::vector<std::string> found;
        for (const auto& item : std::filesystem::recursive_directory_iterator(config)) {
            const std::string name = item.path().filename().string();
            if (name.rfind("veltrano-restore-", 0) != 0) continue;
            found.push_back(name + " " + std::to_string(static_cast<unsigned>(item.status().permissions()) & 0777));
        }
        return found;
    };
    std::vector<std::string> copiesAtQuestion;
    HookedPrompt hooked(prompt);
    ScopedPrompt scopedHooked{hooked};
    hooked.atQuestion = [&] {
        copiesAtQuestion = privateCopies();
        // The later backup, sound and of this company, takes the chosen one's place.
        std::filesystem::copy_file(Backup(2), Backup(1), std::filesystem::copy_options::overwrite_existing);
    };
    prompt.QueueAnswer(Answer::Yes);
    Click("cmdRestore");
    EXPECT_EQ(prompt.LastMessage().rfind("Database Restored from  " + Backup(1).string(), 0), 0u)
        << prompt.LastMessage();
    EXPECT_EQ(Vouchers(), checked) << "the rows that were checked, not the file put there since";
    ASSERT_EQ(copiesAtQuestion.size(), 1u) << "one private copy, held while the question is asked";
    EXPECT_EQ(copiesAtQuestion[0].substr(copiesAtQuestion[0].rfind(' ') + 1), std::to_string(0600));
    EXPECT_TRUE(privateCopies().empty()) << "the copy goes once the restore is over";
    EXPECT_NE(Log().find(Backup(1).string()), std::string::npos) << "the log names the file chosen";
}

// A link under a backup's name (to a file a desk could not read itself) is
// not followed: nothing is asked or restored.
TEST_P(frmBackupTest, ALinkInPlaceOfABackupIsNotRestored) {
    ASSERT_TRUE(RunBackup(context, {entry}, BackupTarget::Local).completed);
    const std::filesystem::path elsewhere = folder / "elsewhere.bak";
    std::filesystem::rename(Backup(1), elsewhere);
    std::filesystem::create_symlink(elsewhere, Backup(1));
    {
        Connection db(company);
        db.Open();
        AddVouchers(db, 1, 1);
        db.Close();
    }
    const std::string before = Vouchers();
    ASSERT_EQ(ChooseToRestore()->rowCount(), 1);
    prompt.QueueAnswer(Answer::Yes);
    Click("cmdRestore");
    ASSERT_EQ(prompt.Entries().size(), 1u) << "nothing asked";
    EXPECT_EQ(prompt.LastMessage(), "The backup file '" + Backup(1).string() +
                                        "' is no plain file (a link or a device) and cannot be read. Nothing was "
                                        "restored and the books are as they were.");
    EXPECT_EQ(Vouchers(), before);
}

BACKUP_ON_BOTH_ENGINES(frmBackupTest);

// A backup and a restore of a company file of some 50 MB run off the
// window's thread: the bar moves through several values, the window's timer
// fires and the bar repaints while they run, and the database being saved
// shows selected.
class frmBackupLargeFileTest : public frmBackupTest {};

TEST_P(frmBackupLargeFileTest, TheBarMovesAndTheWindowKeepsRepaintingWhileALargeFileIsSaved) {
    OnCompany("CREATE TABLE \"Filler\" (\"Bytes\" BLOB)");
    OnCompany("INSERT INTO \"Filler\" WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12800)"
              " SELECT randomblob(4000) FROM n");
    ASSERT_GT(std::filesystem::file_size(folder / "company.db"), 50'000'000u);

    window->resize(600, 500);
    window->show();
    auto* bar = Find<QProgressBar>("prgBackup");
    std::set<int> values;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) { values.insert(value); });
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints;
            return false;
        }
    } painted;
    bar->installEventFilter(&painted);
    int ticks = 0;
    QTimer timer(window.get());
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);

    auto* available = Find<QListWidget>("lstAvailable");
    available->item(1)->setSelected(true);
    Click("cmdMove0");
    auto* selected = Find<QListWidget>("lstSelected");
    ASSERT_EQ(selected->count(), 1);
    selected->item(0)->setSelected(false);
    // A page copy and a compacted copy alike.
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compacted" : "page copy");
        Find<QCheckBox>("chkCompactBackup")->setChecked(compact);
        values.clear();
        ticks = 0;
        painted.paints = 0;
        prompt.Clear();
        Click("cmdStartBackup");
        EXPECT_EQ(prompt.LastMessage(), "Backup On Local Machine Complete");
        EXPECT_GT(values.size(), 2u);
        EXPECT_EQ(bar->value(), bar->maximum());
        EXPECT_GT(ticks, 0) << "the window's timer fired during the backup";
        EXPECT_GT(painted.paints, 0) << "the bar repainted during the backup";
        EXPECT_TRUE(selected->item(0)->isSelected());
        EXPECT_TRUE(Find<QTabWidget>("tabBackup")->isEnabled());
    }
    EXPECT_TRUE(std::filesystem::exists(Backup(2)));

    auto* original = Find<QComboBox>("cmbOriginal");
    const int index = original->findData("CF0001");
    original->setCurrentIndex(index);
    emit original->activated(index);
    values.clear();
    ticks = 0;
    prompt.QueueAnswer(Answer::Yes);
    Click("cmdRestore");
    EXPECT_EQ(prompt.LastMessage().rfind("Database Restored from  ", 0), 0u) << prompt.LastMessage();
    EXPECT_GT(values.size(), 2u);
    EXPECT_GT(ticks, 0) << "the window's timer fired during the restore";
}

INSTANTIATE_TEST_SUITE_P(File, frmBackupLargeFileTest, testing::Values(DbKind::File), BackupKindName);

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
