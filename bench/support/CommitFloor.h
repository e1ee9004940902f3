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

// Documents q = 0 .. count-1, each typed by `type(q)` and saved by
// `save(q)`, and as many floor commits by turns, one of each, which goes
// first changing every turn, so that both meet the same disk: its flushes
// can grow ten times dearer within a minute when a neighbour writes, and a
// turn of many would set a save against another minute's floor. The typing
// (cells written, their formulas worked out, lines drawn) is timed apart
// from the save and never between a floor commit's start and end. Counters:
// "saves/s" and "floor commits/s" over the run; "saves/floor", the saves'
// rate against the floor's over the run (1 would be a save as quick as a
// bare flushed commit); "saves/floor median", the typical commit's time
// against the typical save's, which a neighbour's burst does not move;
// "save ms median", "floor ms median"; and, the typing counted in,
// "typed+saved/floor median" and "typed+saved ms median". A typing or a
// save that answers false ends the run as an error.
template <typename Type, typename Save>
FloorTimes TimeSavesAgainstFloor(benchmark::State& state, int count, Type type, Save save) {
    using Clock = std::chrono::steady_clock;
    CommitFloor floor;
    FloorTimes times;
    std::vector<double> saves, commits, wholes;
    for (auto _ : state) {
        for (int q = 0; q < count; ++q) {
            auto saved = [&] {
                auto start = Clock::now();
                if (!type(q)) return false;
                const double typing = std::chrono::duration<double>(Clock::now() - start).count();
                start = Clock::now();
                if (!save(q)) return false;
                saves.push_back(std::chrono::duration<double>(Clock::now() - start).count());
                wholes.push_back(typing + saves.back());
                return true;
            };
            auto committed = [&] {
                const auto start = Clock::now();
                floor.Commit();
                commits.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            };
            bool ok = true;
            if (q % 2 == 0) {
                ok = saved();
                committed();
            } else {
                committed();
                ok = saved();
            }
            if (!ok) {
                state.SkipWithError("a save was refused");
                return times;
            }
        }
    }
    for (double s : saves) times.saves += s;
    for (double c : commits) times.floor += c;
    const double saveMedian = Median(saves), floorMedian = Median(commits), wholeMedian = Median(wholes);
    state.counters["saves/s"] = times.saves > 0 ? count / times.saves : 0;
    state.counters["floor commits/s"] = times.floor > 0 ? count / times.floor : 0;
    state.counters["saves/floor"] = times.saves > 0 ? times.floor / times.saves : 0;
    state.counters["saves/floor median"] = saveMedian > 0 ? floorMedian / saveMedian : 0;
    state.counters["save ms median"] = saveMedian * 1000;
    state.counters["floor ms median"] = floorMedian * 1000;
    state.counters["typed+saved/floor median"] = wholeMedian > 0 ? floorMedian / wholeMedian : 0;
    state.counters["typed+saved ms median"] = wholeMedian * 1000;
    return times;
}

}  // namespace veltrano::bench
