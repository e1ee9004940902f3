#include "platform/db/TransactionGuard.h"

#include <string>

#include "common/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

TransactionGuard::TransactionGuard(Connection& connection) : connection_(connection) {
    connection_.Begin();
    level_ = connection_.TransactionDepth();
    active_ = true;
}

TransactionGuard::~TransactionGuard() {
    // Only a level that is still ours is rolled back: a CommitTrans or
    // RollbackTrans by someone else may have ended it already.
    if (!active_ || connection_.TransactionDepth() < level_) return;
    try {
        connection_.Rollback();
    } catch (...) {
        // A destructor must not raise. The failed rollback has marked the
        // connection broken, so the caller's next use of it says so instead
        // of writing into a transaction that is not what it believes.
    }
}

void TransactionGuard::Commit() {
    connection_.Commit();
    active_ = false;
}

void TransactionGuard::Rollback() {
    active_ = false;
    connection_.Rollback();
}

void RequireTransaction(const Connection& connection, std::string_view routine) {
    if (!connection.InTransaction())
        throw Error(kErrNoTransaction, std::string(routine),
                    std::string(routine) + " runs only inside the caller's save transaction.");
}

void ExecuteOneRow(Connection& connection, std::string_view sql, const Params& params) {
    TransactionGuard unit(connection);
    const std::int64_t count = connection.Execute(sql, params);
    if (count != 1) {
        unit.Rollback();
        if (count == 0) throw Error(kErrNoCurrentRow, kDbSource, kTextNoCurrentRecord);
        throw Error(kErrProgramFault, kUnexpectedSource, "The key matched more than one row; nothing was written");
    }
    unit.Commit();
}

}  // namespace veltrano
