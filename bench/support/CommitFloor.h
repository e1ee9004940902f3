// The disk's floor under a save: a bare sqlite3 file in the folder the
// benches' companies go to, set as the program sets its own (write-ahead
// log, every commit flushed), committing one short row a transaction. No
// save can be stored faster than its one flushed commit, so a save's rate
// against this one's, taken by turns over the same run, says what the
// program's own work adds to the flush whatever the disk and its other
// writers. Read next: TimedSaves.h.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/TimedSaves.h"

namespace veltrano::bench {

class CommitFloor {
public:
    CommitFloor() {
        std::string pattern = "/tmp/veltrano-floor-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        const std::string path = folder_ + "/floor.db";
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("the floor's file could not be made");
        Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
             " CREATE TABLE Floor (Id INTEGER PRIMARY KEY, Note TEXT)");
        sqlite3_prepare_v2(db_, "INSERT INTO Floor (Note) VALUES ('a commit of one short row')", -1, &insert_,
                           nullptr);
        begin_ = Prepared("BEGIN IMMEDIATE");
        commit_ = Prepared("COMMIT");
    }
    ~CommitFloor() {
        for (sqlite3_stmt* st : {insert_, begin_, commit_}) sqlite3_finalize(st);
        sqlite3_close_v2(db_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    CommitFloor(const CommitFloor&) = delete;
    CommitFloor& operator=(const CommitFloor&) = delete;

    // One flushed commit of one row.
    void Commit() {
        for (sqlite3_stmt* st : {begin_, insert_, commit_}) {
            if (sqlite3_step(st) != SQLITE_DONE) throw std::runtime_error("the floor's commit failed");
            sqlite3_reset(st);
        }
    }

private:
    void Exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error("the floor's file could not be set up");
    }
    sqlite3_stmt* Prepared(const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        return st;
    }

    std::string folder_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
};

// The seconds a run's saves and the floor's commits took, for a bench that
// adds counters of its own (a part of each save timed apart).
struct FloorTimes {
    double saves = 0, floor = 0;
};

// Saves q = 0 .. count-1 and as many floor commits by turns, fifty of one
// then fifty of the other, which goes first changing every turn, so that
// both meet the same disk minute by minute. Counters: "saves/s" and "floor
// commits/s" over the run; "saves/floor", the saves' rate against the
// floor's (1 would be a save as quick as a bare flushed commit); and the
// median and the lowest tenth of that ratio over the turns, as a neighbour's
// burst moves a single turn. A save that answers false ends the run as an
// error.
template <typename Save>
FloorTimes TimeSavesAgainstFloor(benchmark::State& state, int count, Save save) {
    using Clock = std::chrono::steady_clock;
    constexpr int kTurn = 50;
    CommitFloor floor;
    FloorTimes times;
    std::vector<double> ratios;
    for (auto _ : state) {
        for (int q = 0; q < count; q += kTurn) {
            const int n = std::min(kTurn, count - q);
            auto saves = [&] {
                const auto start = Clock::now();
                for (int i = 0; i < n; ++i)
                    if (!save(q + i)) return -1.0;
                return std::chrono::duration<double>(Clock::now() - start).count();
            };
            auto commits = [&] {
                const auto start = Clock::now();
                for (int i = 0; i < n; ++i) floor.Commit();
                return std::chrono::duration<double>(Clock::now() - start).count();
            };
            double saveSeconds = 0, floorSeconds = 0;
            if ((q / kTurn) % 2 == 0) {
                saveSeconds = saves();
                floorSeconds = commits();
            } else {
                floorSeconds = commits();
                saveSeconds = saves();
            }
            if (saveSeconds < 0) {
                state.SkipWithError("a save was refused");
                return times;
            }
            times.saves += saveSeconds;
            times.floor += floorSeconds;
            if (saveSeconds > 0) ratios.push_back(floorSeconds / saveSeconds);
        }
    }
    state.counters["saves/s"] = times.saves > 0 ? count / times.saves : 0;
    state.counters["floor commits/s"] = times.floor > 0 ? count / times.floor : 0;
    state.counters["saves/floor"] = times.saves > 0 ? times.floor / times.saves : 0;
    state.counters["saves/floor median"] = Median(ratios);
    if (!ratios.empty()) {
        std::sort(ratios.begin(), ratios.end());
        state.counters["saves/floor lowest tenth"] = ratios[ratios.size() / 10];
    }
    return times;
}

}  // namespace veltrano::bench
