#include "platform/db/ProtectedDatabase.h"

#include "common/Error.h"
#include "common/Password.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

[[noreturn]] void Refuse() { throw Error(kErrNotValidPassword, kDbSource, kTextNotValidPassword); }

}  // namespace

void CreateDatabaseGuard(Connection& connection) {
    connection.Open();
    connection.Execute(
        "CREATE TABLE IF NOT EXISTS DbGuard (Id INTEGER PRIMARY KEY, PasswordHash TEXT NOT NULL)");
}

void StoreDatabasePassword(Connection& connection, std::string_view password) {
    CreateDatabaseGuard(connection);
    std::string hash = HashPassword(password);
    TransactionGuard guard(connection);
    connection.Execute("DELETE FROM DbGuard");
    connection.Execute("INSERT INTO DbGuard (Id, PasswordHash) VALUES (1, ?)", {Value(hash)});
    guard.Commit();
}

void OpenProtected(Connection& connection, std::string_view password) {
    connection.Open();
    bool verified = false;
    try {
        // Named by its schema on the server: an administrator's session may
        // not search the public one yet.
        Recordset rs = connection.OpenRecordset(connection.Kind() == DbKind::Server
                                                    ? "SELECT PasswordHash FROM public.DbGuard WHERE Id = 1"
                                                    : "SELECT PasswordHash FROM DbGuard WHERE Id = 1",
                                                {}, RecordsetType::Snapshot);
        verified = !rs.Eof() && !rs["PasswordHash"].IsNull() && VerifyPassword(rs["PasswordHash"].AsText(), password);
    } catch (const Error&) {
        // No guard table: a database without a stored hash is refused like a
        // wrong password, never opened unprotected.
        verified = false;
    }
    if (!verified) {
        connection.Close();
        Refuse();
    }
}

}  // namespace veltrano
