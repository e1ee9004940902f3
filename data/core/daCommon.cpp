/*
 * Keeps one shared connection and a transaction flag in step: work that needs the database opens
 * the connection on demand, and the flag decides whether begin, commit and rollback reach the
 * engine.
 */
#include "data/core/daCommon.h"

#include <utility>

namespace veltrano {

const std::shared_ptr<veltrano::Connection>& daCommon::Connection() {
    if (!connection_) connection_ = std::make_shared<veltrano::Connection>();
    return connection_;
}

void daCommon::SetConnection(std::shared_ptr<veltrano::Connection> connection) {
    connection_ = std::move(connection);
}

void daCommon::OpenConnection() {
    auto& c = *Connection();
    if (c.IsOpen()) return;
    c.SetConnectionString(connectionString_);
    c.Open();
}

void daCommon::CloseConnection() {
    if (!connection_ || !connection_->IsOpen()) return;
    connection_->Close();
    inTransaction_ = false;
}

void daCommon::BeginTrans() {
    // Connection() has created the object by the time this line is done, so connection_ can be
    // dereferenced directly below.
    if (!Connection()->IsOpen()) OpenConnection();
    if (inTransaction_) return;
    connection_->BeginTrans();
    inTransaction_ = true;
}

void daCommon::CommitTrans() {
    if (!inTransaction_) return;
    Connection()->CommitTrans();
    inTransaction_ = false;
}

void daCommon::RollbackTrans() {
    if (!inTransaction_) return;
    Connection()->RollbackTrans();
    inTransaction_ = false;
}

Recordset daCommon::GetRecordset(const std::string& Sqlquery, const Params& parameters) {
    if (Sqlquery.empty()) return Recordset();
    // Besides opening, this guarantees that connection_ is not null on the next line.
    OpenConnection();
    return connection_->Query(Sqlquery, parameters);
}

}  // namespace veltrano
