// The backup program's test bed: a private folder, a system database (the
// file "vossys.db" there, or for a suite whose SystemKind() says so a
// database of the throwaway cluster, as the desks of a server installation
// share it) with one company-year whose database is a company on the engine
// the case runs for (the file "company.db" or a database of the throwaway
// cluster), a backup folder, the register over it and a run context using the
// real server tools.
// Read next: BackupRun_test.cpp.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "backup/BackupNaming.h"
#include "backup/BackupRegister.h"
#include "backup/BackupRun.h"
#include "backup/frmBackup.h"
#include "backup/ProgramRunner.h"
#include "backup/frmBackup.h"
#include "common/RecordingPrompt.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/ProtectedDatabase.h"
#include "tests/support/DesksServer.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/ScopedHome.h"

namespace veltrano::test {

inline std::string BackupKindName(const testing::TestParamInfo<DbKind>& info) {
    return info.param == DbKind::File ? "File" : "Server";
}

class BackupTest : public testing::TestWithParam<DbKind> {
protected:
    void SetUp() override {
        // The desk names the cluster its server companies live on.
        if (GetParam() == DbKind::Server) NameDesksServer(SharedPgCluster());
        char pattern[] = "/tmp/veltrano-backup-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        backups = folder / "backups";
        std::filesystem::create_directory(backups);
        if (SystemKind() == DbKind::File) {
            systemPath = folder / "vossys.db";
            CreateFileTestDatabase(systemPath.string(), DbContent::System);
            systemDatabase = "Provider=Veltrano.File;Data Source=" + systemPath.string();
        } else {
            pgSystemName_ = SharedPgCluster().UniqueName("backupsys");
            systemDatabase = SharedPgCluster().CreateDatabase(pgSystemName_, DbContent::System);
        }
        system = std::make_shared<Connection>(systemDatabase);
        system->Open();

        if (GetParam() == DbKind::File) {
            CreateFileTestDatabase((folder / "company.db").string(), DbContent::Company);
            company = "Provider=Veltrano.File;Data Source=" + (folder / "company.db").string();
        } else {
            pgName_ = SharedPgCluster().UniqueName("backup");
            company = SharedPgCluster().CreateDatabase(pgName_, DbContent::Company);
        }
        stem = BackupStem(AddressOf(company));
        Sys("INSERT INTO \"MstComp\" (\"CompanyId\", \"CompanyName\", \"Status\") VALUES ('C1', 'Alpha Traders', 'A')");
        Sys("INSERT INTO \"MstFY\" (\"FYId\", \"FYName\", \"Status\") VALUES ('F1', '2007-2008', 'A')");
        Sys("INSERT INTO \"Comp2FY\" (\"Comp2FYId\", \"CompanyId\", \"FYId\", \"ConnectionString\", \"Status\","
            " \"DBType\") VALUES ('CF0001', 'C1', 'F1', ?, 'A', ?)",
            {company, std::string(KindCode(GetParam()))});

        reg = std::make_unique<BackupRegister>(*system, systemDatabase, folder);
        reg->EnsureSystemRow();
        entry = {"Alpha Traders(2007-2008)", "CF0001", company};
        reg->SaveTarget(entry, backups.string(), "");

        context.reg = reg.get();
        context.logFile = folder / "QVBackupLog.txt";
        context.stateFolder = folder;
        context.systemPassword = schema::DefaultSystemDatabasePassword();
        context.tools.run = RunProgram;
        context.settings.compactBackup = false;
        context.releaseSystem = [this] { system->Close(); };
        context.reopenSystem = [this] { OpenProtected(*system, schema::DefaultSystemDatabasePassword()); };
    }

    // The engine of the system database: a file unless the suite says otherwise.
    virtual DbKind SystemKind() const { return DbKind::File; }

    void TearDown() override {
        reg.reset();
        system->Close();
        if (!pgName_.empty()) SharedPgCluster().DropDatabase(pgName_);
        if (!pgSystemName_.empty()) SharedPgCluster().DropDatabase(pgSystemName_);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void Sys(const std::string& sql, const Params& params = {}) { system->Execute(sql, params); }

    // The system database chosen in the window's restore list, as the
    // person picks it; the grid of its backup files, or null when the list
    // does not offer it.
    static QTableWidget* ChooseSystemToRestore(frmBackup& window) {
        auto* original = window.findChild<QComboBox*>("cmbOriginal");
        const int index = original ? original->findData(QString()) : -1;
        if (index < 0) return nullptr;
        original->setCurrentIndex(index);
        emit original->activated(index);
        return window.findChild<QTableWidget*>("ssBackup");
    }

    // Clicks Restore with `answer` to the first question (Yes also to the
    // restore's own question that follows); the first question asked, empty
    // when none was.
    static std::string FirstRestoreQuestion(frmBackup& window, RecordingPrompt& prompt, Answer answer) {
        prompt.Clear();
        prompt.QueueAnswer(answer);
        if (answer == Answer::Yes) prompt.QueueAnswer(Answer::Yes);
        window.findChild<QPushButton*>("cmdRestore")->click();
        return prompt.Entries().empty() ? std::string() : prompt.Entries().front().text;
    }

    void OnCompany(const std::string& sql, const Params& params = {}) {
        Connection db(company);
        db.Open();
        db.Execute(sql, params);
        db.Close();
    }

    // Vouchers 1..n, two lines each.
    void AddVouchers(Connection& db, int from, int to) {
        for (int n = from; n <= to; ++n) {
            db.Begin();
            const std::string no = "JV" + std::to_string(n);
            db.Execute("INSERT INTO \"JournalHeader\" (\"VoucherNo\", \"Year\") VALUES (?, 2007)", {no});
            db.Execute("INSERT INTO \"JournalDetail\" (\"VoucherNo\", \"Year\", \"EntryNo\", \"Amount\", \"Crdr\")"
                       " VALUES (?, 2007, 1, ?, ?)",
                       {no, 100.0 + n, true});
            db.Execute("INSERT INTO \"JournalDetail\" (\"VoucherNo\", \"Year\", \"EntryNo\", \"Amount\", \"Crdr\")"
                       " VALUES (?, 2007, 2, ?, ?)",
                       {no, 100.0 + n, false});
            db.Commit();
        }
    }

    // The vouchers of the company database as "no:lines" texts, in order.
    std::string Vouchers() {
        Connection db(company);
        db.Open();
        Recordset rs = db.OpenRecordset(
            "SELECT \"JournalHeader\".\"VoucherNo\", COUNT(\"JournalDetail\".\"EntryNo\") AS \"Lines\" FROM"
            " \"JournalHeader\" LEFT JOIN \"JournalDetail\" ON \"JournalDetail\".\"VoucherNo\" ="
            " \"JournalHeader\".\"VoucherNo\" AND \"JournalDetail\".\"Year\" = \"JournalHeader\".\"Year\""
            " GROUP BY \"JournalHeader\".\"VoucherNo\" ORDER BY \"JournalHeader\".\"VoucherNo\"",
            {}, RecordsetType::Snapshot);
        std::string text;
        for (; !rs.Eof(); rs.MoveNext()) text += rs["VoucherNo"].AsText() + ":" + std::to_string(rs["Lines"].AsInt()) + " ";
        db.Close();
        return text;
    }

    std::filesystem::path Backup(long number) const { return NewBackupFile(backups, stem, number); }

    // The backup window's options over this test bed, its tools the real ones.
    BackupWindowOptions WindowOptions() const {
        BackupWindowOptions options;
        options.systemDatabase = systemDatabase;
        options.systemPassword = schema::DefaultSystemDatabasePassword();
        options.dataFolder = folder;
        options.run = RunProgram;
        return options;
    }

    long StoredNumber() { return reg->RowOf(entry)->lastFileNumber; }

    static std::string Bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string Log() const { return Bytes(folder / "QVBackupLog.txt"); }

    // This desk's configuration folder, the test's own.
    ScopedHome home_;
    std::filesystem::path folder;
    std::filesystem::path backups;
    std::filesystem::path systemPath;  // empty for a system database on the server
    std::string systemDatabase;        // its connection string
    std::shared_ptr<Connection> system;
    std::string company;
    std::string stem;
    std::unique_ptr<BackupRegister> reg;
    DatabaseEntry entry;
    BackupContext context;

private:
    std::string pgName_;
    std::string pgSystemName_;
};

}  // namespace veltrano::test

#define BACKUP_ON_BOTH_ENGINES(Suite)                                                                           \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, testing::Values(veltrano::DbKind::File, veltrano::DbKind::Server), \
                             veltrano::test::BackupKindName)
