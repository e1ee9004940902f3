#include "platform/db/PgCommitMarks.h"

#include <sys/random.h>

#include <cerrno>

#include "common/Digest.h"
#include "common/Error.h"
#include "platform/db/DbErrors.h"
#include "platform/db/UnansweredSaves.h"

namespace veltrano::detail {

// A save's mark: its own token (the second value) in, and that of the
// connection's last save whose answer came (the first, or Null) out, in one
// statement of the save's round trip.
const std::string& KeptMarkSql() {
    static const std::string sql = "WITH \"Gone\" AS (DELETE FROM \"CommitMarks\" WHERE \"Token\" = " +
                                   MarkOfTokenSql("?::uuid") + ") INSERT INTO \"CommitMarks\" (\"Token\") VALUES (" +
                                   MarkOfTokenSql("?::uuid") + ")";
    return sql;
}
// The first save of a connection clears in its place the marks older than
// thirty days, which its connection's last save and the look-ups left
// behind, and those the look-ups told not stored more than a day ago; marks
// other saves are writing now are passed over, never waited for.
const std::string& KeptFirstMarkSql() {
    static const std::string sql =
        "WITH \"Gone\" AS (DELETE FROM \"CommitMarks\" WHERE \"Token\" IN (SELECT \"Token\" FROM \"CommitMarks\" "
        "WHERE \"Made\" < now() - interval '30 days' OR (\"NotStored\" AND \"Made\" < now() - interval '1 day') "
        "FOR UPDATE SKIP LOCKED)) INSERT INTO \"CommitMarks\" (\"Token\") VALUES (" +
        MarkOfTokenSql("?::uuid") + ")";
    return sql;
}
const std::string& KeptSettleSql() {
    static const std::string sql = "INSERT INTO \"CommitMarks\" (\"Token\", \"NotStored\") VALUES (" +
                                   MarkOfTokenSql("$1::uuid") + ", true) ON CONFLICT DO NOTHING";
    return sql;
}
const std::string& KeptSettledSql() {
    static const std::string sql =
        "SELECT \"NotStored\" FROM \"CommitMarks\" WHERE \"Token\" = " + MarkOfTokenSql("$1::uuid");
    return sql;
}

// A token no other save has: 128 random bits from the system, as 32 hex
// digits, which the server reads as a uuid.
std::string NewMarkToken() {
    unsigned char bits[16];
    size_t got = 0;
    while (got < sizeof bits) {
        const ssize_t n = ::getrandom(bits + got, sizeof bits - got, 0);
        if (n > 0) {
            got += static_cast<size_t>(n);
        } else if (errno != EINTR) {
            throw Error(kErrEngine, kDbSource, "The system gave no random numbers for the save's mark.");
        }
    }
    return LowerHex(bits, sizeof bits);
}

}  // namespace veltrano::detail
