// Backup, check and restore of a company database holding 1,000,000 posting
// rows (500,000 two-line journal vouchers), each step timed once: the backup
// run (copy and check), the check of the backup alone, and the restore (check,
// the current database kept as a checked .BAK, the swap). Goal on the file
// kind: under 10 s per step. The server kind runs the server's own dump and
// restore tools against a throwaway cluster.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backup/BackupRegister.h"
#include "backup/BackupRun.h"
#include "backup/ProgramRunner.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "tests/support/PgTestCluster.h"

namespace {

using namespace veltrano;

// Keep this even: each voucher takes two consecutive rows, and an odd count would leave the last
// one with a single line.
constexpr int kPostingRows = 1000000;

// One company database with its register, made once per engine.
struct Bed {
    std::filesystem::path folder;
    // A file database for both engines; only the company database differs in kind.
    std::shared_ptr<Connection> system;
    // Built on the system connection and declared after it, so it is destroyed first.
    std::unique_ptr<BackupRegister> reg;
    DatabaseEntry entry;
    // Holds a plain pointer to the register, which the bed owns.
    BackupContext context;
    // Set by Backup and read by Check and Restore; empty until a backup has written a file.
    std::filesystem::path lastBackup;

    // The company database must already exist, empty; the constructor adds its schema and rows,
    // then makes the system database and registers the company there.
    Bed(const std::string& company, DbKind kind, const std::filesystem::path& where) : folder(where) {
        {
            Connection db(company);
            db.Open();
            schema::CreateCompanyDatabase(db);
            // The file kind stores a number here, the server a boolean. On either, the two lines
            // of a voucher get opposite values.
            const std::string crdr = kind == DbKind::File ? "i % 2" : "(i % 2 = 0)";
            // The file kind counts with a recursive query placed before the INSERT, the server
            // with generate_series in the FROM. Both call the column i, so one SELECT serves the
            // two.
            const std::string rows = kind == DbKind::File
                                         ? "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                               std::to_string(kPostingRows) + ") "
                                         : "";
            const std::string from = kind == DbKind::File
                                         ? " FROM n"
                                         : " FROM generate_series(1, " + std::to_string(kPostingRows) + ") AS n(i)";
            db.Begin();
            // Integer division pairs the rows: i = 1 and i = 2 both give JV1, as entries 2 and 1;
            // i = 3 starts JV2.
            db.Execute(rows +
                       "INSERT INTO \"JournalDetail\" (\"VoucherNo\", \"Year\", \"EntryNo\", \"Amount\", \"Crdr\","
                       " \"Narration\") SELECT 'JV' || ((i + 1) / 2), 2007, 1 + i % 2, i * 1.25, " +
                       crdr + ", 'Being the posting of voucher ' || ((i + 1) / 2)" + from);
            db.Commit();
            // The bed keeps no connection of its own to the company database, which the restore
            // later replaces.
            db.Close();
        }
        const auto systemPath = folder / "vossys.db";
        system = std::make_shared<Connection>("Provider=Veltrano.File;Data Source=" + systemPath.string());
        Connection::CreateFileDatabase(systemPath.string());
        system->Open();
        schema::CreateSystemDatabase(*system, schema::DefaultSystemDatabasePassword());
        reg = std::make_unique<BackupRegister>(*system, system->ConnectionString(), folder);
        reg->EnsureSystemRow();
        entry = {"Bench", "CF0001", company};
        // The folder is made before it is saved as the entry's backup target.
        std::filesystem::create_directory(folder / "backups");
        reg->SaveTarget(entry, (folder / "backups").string(), "");
        context.reg = reg.get();
        context.logFile = folder / "QVBackupLog.txt";
        // The same password the system database was created with above.
        context.systemPassword = schema::DefaultSystemDatabasePassword();
        context.tools.run = RunProgram;
    }
};

std::filesystem::path NewFolder() {
    // A writable array, because mkdtemp fills in the X characters in place. An empty path is
    // returned when the folder can't be made.
    char folder[] = "/tmp/veltrano-backup-bench-XXXXXX";
    if (!mkdtemp(folder)) return {};
    return folder;
}

// The bed is built on the first call and shared by all file benchmarks. That call is evaluated as
// an argument, before the timing loop starts, so filling the million rows isn't measured.
Bed& FileBed() {
    static const auto folder = NewFolder();
    static Bed bed = [] {
        const auto path = folder / "company.db";
        Connection::CreateFileDatabase(path.string());
        return Bed("Provider=Veltrano.File;Data Source=" + path.string(), DbKind::File, folder);
    }();
    return bed;
}

Bed& ServerBed() {
    // Declared before the bed so that it starts first and, statics being destroyed in reverse
    // order, is still there when the bed goes.
    static test::PgTestCluster cluster(test::PgTestCluster::Statistics::Kept);
    static const auto folder = NewFolder();
    static Bed bed(cluster.CreateDatabase(cluster.UniqueName("backupbench")), DbKind::Server, folder);
    return bed;
}

void Backup(benchmark::State& state, Bed& bed, bool compact) {
    // Set on each call because the bed is shared: the setting of the previous benchmark would
    // otherwise carry over.
    bed.context.settings.compactBackup = compact;
    for (auto _ : state) {
        BackupOutcome outcome = RunBackup(bed.context, {bed.entry}, BackupTarget::Local);
        if (!outcome.completed) state.SkipWithError(outcome.message.c_str());
        // The newest file replaces the earlier one, so after the plain and the compacted backup,
        // the check and the restore work on the compacted file.
        if (!outcome.written.empty()) bed.lastBackup = outcome.written.back();
    }
}

// An empty answer means no problems were found. Needs a backup made earlier on the same bed.
void Check(benchmark::State& state, Bed& bed) {
    for (auto _ : state) {
        if (!BackupFileProblems(bed.context, bed.entry, bed.lastBackup).empty()) state.SkipWithError("damaged");
    }
}

void Restore(benchmark::State& state, Bed& bed) {
    for (auto _ : state) {
        // The refusal check is part of the timed step, along with the restore itself.
        std::string refusal = RestoreRefusal(bed.context, bed.entry, bed.lastBackup);
        if (!refusal.empty()) state.SkipWithError(refusal.c_str());
        RestoreBackup(bed.context, bed.entry, bed.lastBackup);
    }
}

void BM_File_Backup(benchmark::State& s) { Backup(s, FileBed(), false); }
void BM_File_BackupCompacted(benchmark::State& s) { Backup(s, FileBed(), true); }
void BM_File_Check(benchmark::State& s) { Check(s, FileBed()); }
void BM_File_Restore(benchmark::State& s) { Restore(s, FileBed()); }
void BM_Server_Backup(benchmark::State& s) { Backup(s, ServerBed(), false); }
void BM_Server_Check(benchmark::State& s) { Check(s, ServerBed()); }
void BM_Server_Restore(benchmark::State& s) { Restore(s, ServerBed()); }

}  // namespace

// Registration order matters: benchmarks run in this order, and the check and restore of each
// engine use the file its backup left. Filtering the backups out leaves them without one.
BENCHMARK(BM_File_Backup)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File_BackupCompacted)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File_Check)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File_Restore)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Server_Backup)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Server_Check)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Server_Restore)->Iterations(1)->Unit(benchmark::kMillisecond);
