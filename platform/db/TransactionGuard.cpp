#include "platform/db/TransactionGuard.h"

#include "platform/db/Connection.h"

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

}  // namespace veltrano
