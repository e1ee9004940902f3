// The connection holder: one database connection, the connection string that
// opens it, and whether a transaction begun through the holder is open.
// Whoever starts a piece of database work creates one holder (in a
// std::shared_ptr), sets ConnectionString and hands the same holder to every
// data-access object, business object and daReadAll taking part, so one
// transaction covers everything they do. Only the owner opens, begins,
// commits, rolls back and closes it.
//
// One transaction level: a second BeginTrans does nothing; CommitTrans and
// RollbackTrans do nothing when no transaction was begun here (owners call
// RollbackTrans on every failure path and sometimes CommitTrans twice). The
// flag changes only after the engine call succeeded, so a failed commit
// leaves it set and a following RollbackTrans still reaches the engine.
//
// Nothing here catches: the engine's failures reach the caller with the
// engine's own number, source and description (the readers wrap them).
// Read next: daRecord.h (the record pattern), daReadAll.h (the readers).
#pragma once

#include <memory>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

namespace veltrano {

class daCommon {
public:
    daCommon() = default;
    daCommon(const daCommon&) = delete;
    daCommon& operator=(const daCommon&) = delete;

    // Opens the connection first when it is not open; does nothing when a
    // transaction begun here is open.
    void BeginTrans();
    void RollbackTrans();
    void CommitTrans();
    // Closes an open connection (an open transaction is rolled back) and
    // clears the flag; does nothing on a connection never opened.
    void CloseConnection();
    // Does nothing when open; otherwise opens with ConnectionString.
    void OpenConnection();

    // The rows of `Sqlquery` with one bound value per "?", in order. An empty
    // text (no trimming: blanks are not empty) gives a recordset that is not
    // open and leaves the connection as it is; any other text opens the
    // connection when needed. Every call gives a new recordset.
    Recordset GetRecordset(const std::string& Sqlquery, const Params& parameters = {});

    // The held connection, shared with the caller: the holder uses the given
    // one from now on; neither the flag nor ConnectionString changes.
    void SetConnection(std::shared_ptr<veltrano::Connection> connection);
    // The held connection; a new unopened one when there is none yet. Never
    // opens it.
    const std::shared_ptr<veltrano::Connection>& Connection();

    const std::string& ConnectionString() const { return connectionString_; }
    // Takes effect at the next open; an open connection is not reopened.
    void SetConnectionString(std::string connectionString) { connectionString_ = std::move(connectionString); }

    // True from a successful BeginTrans until commit, rollback or close.
    bool InTransaction() const { return inTransaction_; }

private:
    std::shared_ptr<veltrano::Connection> connection_;
    std::string connectionString_;
    bool inTransaction_ = false;
};

}  // namespace veltrano
