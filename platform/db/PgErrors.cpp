#include "platform/db/PgErrors.h"

#include <cstring>

#include "common/Error.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Engine.h"
#include "platform/db/ServerSession.h"

namespace veltrano::detail {

// The one place where server error states become our numbers.
Error MapServerFailure(const char* sqlstate, bool connectionLost, bool inSave, std::string message,
                       const char* constraint, const std::string& server) {
    std::string_view s = sqlstate ? sqlstate : "";
    // Class 08 and the server's own shutdowns end the session; libpq gives a
    // connection that broke under it no SQLSTATE at all.
    // Of those, the states the server sends as it ends a session of its own
    // accord: an administrator's termination or shutdown, a restart after
    // another session's crash, a session idle past its limit.
    const bool ended = s == "57P01" || s == "57P02" || s == "57P05";
    if (connectionLost || ended || s.starts_with("08") || s == "57P03") {
        if (inSave)
            return Error(kErrConnectionLost, kPostgresSource, ConnectionLostText(server), kErrConnectionLost,
                         std::move(message));
        if (ended)
            return Error(kErrSessionEnded, kPostgresSource, SessionEndedText(server), kErrSessionEnded,
                         std::move(message));
        return Error(kErrServerUnreachable, kPostgresSource, ServerUnreachableText(server), kErrServerUnreachable,
                     std::move(message));
    }
    if (s == kMarksFullState)
        return Error(kErrMarksFull, kPostgresSource, MarksFullText(server), kErrMarksFull, std::move(message));
    if (s == "53100")
        return Error(kErrDiskFull, kPostgresSource, DiskFullText("the server " + server), kErrDiskFull,
                     std::move(message));
    if (s == "XX001" || s == "XX002")
        return Error(kErrFileDamaged, kPostgresSource,
                     "The database on the server " + server +
                         " is damaged. Ask the server's administrator to restore it from its last backup.",
                     kErrFileDamaged, std::move(message));
    long number = kErrEngine;
    if (s == "23505") number = kErrDuplicateKey;
    else if (s == "23502") number = kErrValueRequired;
    else if (s == "23503") number = kErrRelatedRecord;
    else if (s == "23514") {
        // The schema's width checks carry a name of their own.
        if (constraint && std::strncmp(constraint, kWidthCheckPrefix, std::strlen(kWidthCheckPrefix)) == 0)
            return Error(kErrFieldTooSmall, kPostgresSource, kTextFieldTooSmall);
        number = kErrValidationRule;
    }
    else if (s == "55P03" || s == "40P01" || s == "40001") number = kErrLocked;
    else if (s == "57014")
        return Error(kErrStatementTimeout, kPostgresSource, StatementTimeoutText(server), kErrStatementTimeout,
                     std::move(message));
    if (number != kErrEngine && sqlstate) message.append(" (SQLSTATE ").append(sqlstate).append(")");
    return EngineFailure(number, kPostgresSource, std::move(message));
}

Error MapError(const PGresult* res, PGconn* conn, bool inSave, const std::string& server) {
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const char* detail = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL) : nullptr;
    std::string message = primary ? primary : (conn ? PQerrorMessage(conn) : "PostgreSQL failure");
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    if (detail && *detail) message.append(" ").append(detail);
    const char* constraint = res ? PQresultErrorField(res, PG_DIAG_CONSTRAINT_NAME) : nullptr;
    // The server names every failure of its own with a SQLSTATE; one without
    // is libpq's, a send or a read on the socket that failed, which may come
    // while libpq still calls the connection good. Either way nothing more
    // can be trusted of the session, so it is lost and opened again.
    const bool lost = !conn || PQstatus(conn) == CONNECTION_BAD || !state;
    return MapServerFailure(state, lost, inSave, std::move(message), constraint, server);
}

}  // namespace veltrano::detail
