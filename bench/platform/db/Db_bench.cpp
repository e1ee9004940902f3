// Insert 100,000 posting-like rows (8 columns) in one transaction, read them
// back through a recordset, and run a grouped sum: through the database layer
// on both engines, and the same work through the raw sqlite3 C API as the
// yardstick for the layer's overhead on the file kind.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/Connection.h"
#include "tests/support/PgTestCluster.h"

namespace {

using namespace veltrano;

// Each insert pass writes this many rows and each read pass walks them all. MakeRow gives 500
// different accounts, so the grouped sum returns 500 rows of 200 postings each.
constexpr int kRows = 100000;

// INTEGER PRIMARY KEY makes Id SQLite's own rowid, so no second index is kept for it. COLLATE
// NOCASE here and citext in the server's table both compare text without regard to case, so
// grouping by AccountCode means the same on both engines.
const char* kFileDdl =
    "CREATE TABLE Posting (Id INTEGER PRIMARY KEY, VoucherNo TEXT COLLATE NOCASE, EntryNo INTEGER, "
    "TxnDate DATE, AccountCode TEXT COLLATE NOCASE, Amount REAL, CrDr BOOLEAN, Narration TEXT COLLATE NOCASE)";
const char* kServerDdl =
    "CREATE TABLE Posting (Id integer PRIMARY KEY, VoucherNo citext, EntryNo integer, TxnDate date, "
    "AccountCode citext, Amount double precision, CrDr boolean, Narration citext)";
// The raw loop prepares this very text and the layer is given it for both engines, so a changed
// column order must be followed in LayerInsert and in RawInsert's bind numbers.
const char* kInsert =
    "INSERT INTO Posting (Id, VoucherNo, EntryNo, TxnDate, AccountCode, Amount, CrDr, Narration) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
// The column order of the table matters here: RawRead fetches by position, while LayerRead fetches
// by name.
const char* kSelect = "SELECT * FROM Posting";
const char* kGroupSum = "SELECT AccountCode, SUM(Amount) AS Total FROM Posting GROUP BY AccountCode";

struct RowData {
    std::string voucher, account, narration, date;
    int entry;
    double amount;
    bool credit;
};

// Builds row i from i alone, so every run and both paths store the same data. For i = 50: voucher
// "B1/12", entry 3, date 2024-03-23, account AC1050, amount 62.5, credit true. Four rows in a row
// share a voucher, the day stops at 28 so that it exists in every month, and steps of 1.25 are
// exact in binary, so sums pick up no rounding.
RowData MakeRow(int i) {
    char date[16];
    std::snprintf(date, sizeof date, "2024-%02d-%02d", i % 12 + 1, i % 28 + 1);
    char voucher[32], account[16], narration[64];
    std::snprintf(voucher, sizeof voucher, "B%d/%d", i / 4 % 12 + 1, i / 4);
    std::snprintf(account, sizeof account, "AC%d", 1000 + i % 500);
    std::snprintf(narration, sizeof narration, "Being cash received against bill %d", i);
    return {voucher, account, narration, date, i % 4 + 1, (i % 1000) * 1.25, i % 2 == 0};
}

// Only makes up a name and creates nothing. The process id keeps two runs at once apart, and the
// counter keeps the databases of one run apart.
std::string TempFile() {
    static int n = 0;
    return (std::filesystem::temp_directory_path() / ("veltrano-bench-" + std::to_string(getpid()) + "-" +
                                                      std::to_string(++n) + ".db"))
        .string();
}

void RemoveDb(const std::string& path) {
    // In WAL mode SQLite keeps its log and shared-memory index beside the database under these
    // suffixes. Removing a file that is not there is no error, so it does not matter whether the
    // last close already deleted them.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

// --- through the layer ---

void LayerInsert(Connection& db) {
    // One transaction around all rows means one commit, so the row work is measured and not a
    // flush for each insert.
    db.Begin();
    for (int i = 0; i < kRows; ++i) {
        RowData r = MakeRow(i);
        // Ids run from 1 to kRows, so a second call on the same table would break the primary key;
        // the insert benchmarks therefore make a new database for every pass. The date is parsed
        // into a SqlDate here, whereas the raw loop binds its text.
        db.Execute(kInsert, {i + 1, r.voucher, r.entry, *SqlDate::ParseIso(r.date), r.account, r.amount, r.credit,
                             r.narration});
    }
    db.Commit();
}

// Reads all eight columns of every row and folds them into one number, so that no conversion can
// be left out. RawRead must fold the same columns in the same way for the two times to be
// comparable.
double LayerRead(Connection& db, RecordsetType type) {
    Recordset rs = db.OpenRecordset(kSelect, {}, type);
    double total = 0;
    size_t chars = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        total += rs["Amount"].AsDouble() + static_cast<double>(rs["EntryNo"].AsInt());
        chars += rs["VoucherNo"].AsText().size() + rs["AccountCode"].AsText().size() +
                 rs["Narration"].AsText().size();
        total += rs["TxnDate"].AsDate().day + (rs["CrDr"].AsBool() ? 1 : 0) + static_cast<double>(rs["Id"].AsInt());
    }
    return total + static_cast<double>(chars);
}

double LayerGroupSum(Connection& db) {
    Recordset rs = db.OpenRecordset(kGroupSum, {}, RecordsetType::Snapshot);
    double total = 0;
    for (; !rs.Eof(); rs.MoveNext()) total += rs["Total"].AsDouble() + static_cast<double>(rs["AccountCode"].AsText().size());
    return total;
}

// --- raw sqlite3: the same statements, pragmas and reads ---

sqlite3* RawOpen(const std::string& path) {
    sqlite3* db = nullptr;
    // NOMUTEX drops SQLite's lock on the connection, so the handle must not be used by two threads
    // at once. The caller owns it and closes it.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(db, 10000);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;", nullptr, nullptr,
                 nullptr);
    return db;
}

void RawInsert(sqlite3* db) {
    // IMMEDIATE takes the write lock at the start instead of at the first insert.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    // Prepared once and reused for every row, which spares the raw path from parsing the SQL
    // again.
    sqlite3_prepare_v2(db, kInsert, -1, &st, nullptr);
    for (int i = 0; i < kRows; ++i) {
        RowData r = MakeRow(i);
        sqlite3_bind_int64(st, 1, i + 1);
        // SQLITE_TRANSIENT makes SQLite take its own copy. The statement keeps its bindings past
        // the reset, while r and its strings die at the end of each pass.
        sqlite3_bind_text(st, 2, r.voucher.c_str(), static_cast<int>(r.voucher.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 3, r.entry);
        sqlite3_bind_text(st, 4, r.date.c_str(), static_cast<int>(r.date.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, r.account.c_str(), static_cast<int>(r.account.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 6, r.amount);
        sqlite3_bind_int(st, 7, r.credit ? 1 : 0);
        sqlite3_bind_text(st, 8, r.narration.c_str(), static_cast<int>(r.narration.size()), SQLITE_TRANSIENT);
        // A failed insert ends the program, so a run that stored fewer rows can't report a good
        // time.
        if (sqlite3_step(st) != SQLITE_DONE) std::abort();
        // The statement must be reset before it can be bound again. The old bindings stay, but all
        // eight are replaced in the next pass.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Copies the column, because SQLite's own pointer is good only until the next step. Column numbers
// start at 0 here, while bind numbers start at 1. The column must not be null, for which SQLite
// returns a null pointer; MakeRow fills every one.
std::string Text(sqlite3_stmt* st, int i) {
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                       static_cast<size_t>(sqlite3_column_bytes(st, i)));
}

double RawRead(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kSelect, -1, &st, nullptr);
    double total = 0;
    size_t chars = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        total += sqlite3_column_double(st, 5) + static_cast<double>(sqlite3_column_int64(st, 2));
        chars += Text(st, 1).size() + Text(st, 4).size() + Text(st, 7).size();
        std::string date = Text(st, 3);
        // Characters 8 and 9 of the ISO text are the day: "2024-03-23" gives 23, the same figure
        // LayerRead takes from AsDate().day.
        total += std::stoi(date.substr(8, 2)) + (sqlite3_column_int(st, 6) ? 1 : 0) +
                 static_cast<double>(sqlite3_column_int64(st, 0));
    }
    sqlite3_finalize(st);
    return total + static_cast<double>(chars);
}

double RawGroupSum(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kGroupSum, -1, &st, nullptr);
    double total = 0;
    while (sqlite3_step(st) == SQLITE_ROW) total += sqlite3_column_double(st, 1) + static_cast<double>(Text(st, 0).size());
    sqlite3_finalize(st);
    return total;
}

// --- fixtures: a filled database per engine, made once ---

struct FilledFile {
    std::string path = TempFile();
    FilledFile() {
        Connection::CreateFileDatabase(path);
        // The connection is local to the constructor, so it is closed before a benchmark opens the
        // file.
        Connection db("Provider=Veltrano.File;Data Source=" + path);
        db.Execute(kFileDdl);
        LayerInsert(db);
    }
    ~FilledFile() { RemoveDb(path); }
};

FilledFile& File() {
    // Filled on the first call and kept until the program ends. Google Benchmark may call a
    // benchmark function several times to settle its iteration count, and those calls share this
    // one database. Callers reach it before their timed loop, so filling it is not counted.
    static FilledFile f;
    return f;
}

struct Server {
    // Declared first, so the cluster is up before the constructor body asks it for a database.
    test::PgTestCluster cluster{test::PgTestCluster::Statistics::Kept};
    std::string filled;
    int next = 0;
    Server() {
        filled = cluster.CreateDatabase("filled");
        Connection db(filled);
        db.Execute(kServerDdl);
        LayerInsert(db);
    }
    // The counter gives every insert pass a database name not used before: "fresh1", then
    // "fresh2".
    std::string FreshDatabase() { return cluster.CreateDatabase("fresh" + std::to_string(++next)); }
};

Server& Pg() {
    // Started on first use, so a run filtered down to the file benchmarks starts no server.
    static Server s;
    return s;
}

void BM_Insert_Raw(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::string path = TempFile();
        sqlite3* db = RawOpen(path);
        sqlite3_exec(db, kFileDdl, nullptr, nullptr, nullptr);
        state.ResumeTiming();
        RawInsert(db);
        // Closing checkpoints what is left in the write-ahead log, so it is kept out of the time,
        // as is deleting the files. The timer must run again before the pass ends, since the next
        // pass begins by pausing it.
        state.PauseTiming();
        sqlite3_close(db);
        RemoveDb(path);
        state.ResumeTiming();
    }
}

void BM_Insert_LayerFile(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::string path = TempFile();
        Connection::CreateFileDatabase(path);
        auto db = std::make_unique<Connection>("Provider=Veltrano.File;Data Source=" + path);
        db->Execute(kFileDdl);
        state.ResumeTiming();
        LayerInsert(*db);
        state.PauseTiming();
        // Held by pointer so that the connection can be closed at this point, untimed and before
        // its files are removed.
        db.reset();
        RemoveDb(path);
        state.ResumeTiming();
    }
}

void BM_Insert_LayerServer(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Stands after PauseTiming because the first call to Pg() also starts the cluster and
        // fills its database.
        Connection db(Pg().FreshDatabase());
        db.Execute(kServerDdl);
        state.ResumeTiming();
        LayerInsert(db);
    }
}

void BM_Read_Raw(benchmark::State& state) {
    sqlite3* db = RawOpen(File().path);
    for (auto _ : state) benchmark::DoNotOptimize(RawRead(db));
    sqlite3_close(db);
}

// Snapshot: every row loaded first (exact RecordCount); forward-only: rows
// fetched as the loop moves, as the raw loop does.
void BM_Read_LayerFile(benchmark::State& state) {
    Connection db("Provider=Veltrano.File;Data Source=" + File().path);
    for (auto _ : state) benchmark::DoNotOptimize(LayerRead(db, RecordsetType::Snapshot));
}

void BM_Read_LayerFileForward(benchmark::State& state) {
    Connection db("Provider=Veltrano.File;Data Source=" + File().path);
    for (auto _ : state) benchmark::DoNotOptimize(LayerRead(db, RecordsetType::ForwardOnly));
}

void BM_Read_LayerServer(benchmark::State& state) {
    Connection db(Pg().filled);
    for (auto _ : state) benchmark::DoNotOptimize(LayerRead(db, RecordsetType::Snapshot));
}

void BM_GroupSum_Raw(benchmark::State& state) {
    sqlite3* db = RawOpen(File().path);
    for (auto _ : state) benchmark::DoNotOptimize(RawGroupSum(db));
    sqlite3_close(db);
}

void BM_GroupSum_LayerFile(benchmark::State& state) {
    Connection db("Provider=Veltrano.File;Data Source=" + File().path);
    for (auto _ : state) benchmark::DoNotOptimize(LayerGroupSum(db));
}

void BM_GroupSum_LayerServer(benchmark::State& state) {
    Connection db(Pg().filled);
    for (auto _ : state) benchmark::DoNotOptimize(LayerGroupSum(db));
}

// The insert benchmarks have fixed pass counts, as every pass needs a new database; the read and
// sum benchmarks below leave the count to the library.
BENCHMARK(BM_Insert_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Insert_LayerFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Insert_LayerServer)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Read_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_LayerFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_LayerFileForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_LayerServer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupSum_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupSum_LayerFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupSum_LayerServer)->Unit(benchmark::kMillisecond);

}  // namespace
