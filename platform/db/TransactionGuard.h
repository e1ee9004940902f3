// A save's transaction as a guard: the constructor begins a level on the
// connection (a savepoint when one is already open), Commit ends it, and the
// destructor rolls it back, without raising, when Commit never came - so an
// error leaving the save undoes every write of that level. A rollback that
// fails (the destructor's or Rollback's) leaves the connection broken (see
// Connection.h): its depth is 0 and its next use raises kErrConnectionBroken.
// Read next: Connection.h (Begin/Commit/Rollback).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/db/Value.h"

namespace veltrano {

class Connection;

class TransactionGuard {
public:
    // Raises the engine's failure, and then no level was begun.
    explicit TransactionGuard(Connection& connection);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // Raises the engine's failure; the level stays open and the destructor
    // rolls it back.
    void Commit();
    // Rolls the level back now; raises the engine's failure.
    void Rollback();
    bool Active() const { return active_; }

private:
    Connection& connection_;
    int level_ = 0;
    bool active_ = false;
};

// Raises kErrNoTransaction, naming `routine`, when the connection holds no
// transaction: for writers that must never run outside their caller's save,
// where a failure half-way would leave part of the save behind.
void RequireTransaction(const Connection& connection, std::string_view routine);

// Runs a keyed UPDATE or DELETE that must touch exactly one row, in a level
// of its own: no row raises "No current record." (kErrNoCurrentRow) and more
// than one is undone and raises, so a key that is not unique never changes
// several rows.
void ExecuteOneRow(Connection& connection, std::string_view sql, const Params& params);

}  // namespace veltrano
