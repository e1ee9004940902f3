// Error numbers and texts the database layer raises besides the engine
// failures it maps (duplicate key, value required, locked: common/Error.h).
// Every failure leaves as veltrano::Error; the source names the engine
// ("SQLite", "PostgreSQL") for engine failures and "Veltrano.Db" for the
// layer's own checks.
// Read next: Value.h (the values that travel in parameters and fields).
#pragma once

#include <string>

#include "common/Error.h"

namespace veltrano {

inline constexpr const char* kDbSource = "Veltrano.Db";
inline constexpr const char* kSqliteSource = "SQLite";
inline constexpr const char* kPostgresSource = "PostgreSQL";

// A Null read where a value was required ("Invalid use of Null").
inline constexpr long kErrInvalidUseOfNull = 94;
// kErrEngine (common/Error.h): a statement the engine could not run for a
// reason it has no text of ours for; its message is the description.
static_assert(kErrEngine == kErrEngine, "FailureText (common/Error.h) tells the engine's words by this number");
// "Update or CancelUpdate without AddNew or Edit."
inline constexpr long kErrUpdateWithoutEdit = 3020;
// "Cannot update. Database or object is read-only."
inline constexpr long kErrNotUpdatable = 3027;
// "Not a valid password."
inline constexpr long kErrNotValidPassword = 3031;
// "You tried to commit or rollback a transaction without first beginning a transaction."
inline constexpr long kErrNoTransaction = 3034;
// "Invalid operation." (a move or find a forward-only recordset cannot do)
inline constexpr long kErrInvalidOperation = 3219;
// "Record is deleted."
inline constexpr long kErrRecordDeleted = 3167;
// A foreign key refused the change (a related record is required / exists).
inline constexpr long kErrRelatedRecord = 3201;
inline constexpr const char* kTextRelatedRecord =
    "The change was not made: a record it depends on is missing, or other records still depend on it.";
// "Item not found in this collection." (unknown field name)
inline constexpr long kErrItemNotFound = 3265;
// A check constraint refused the value.
inline constexpr long kErrValidationRule = 3317;
inline constexpr const char* kTextValidationRule = "A value is not one this field accepts, so the record was not saved.";
// The connection string cannot be used (unknown shape, a password in it).
inline constexpr long kErrBadConnectionString = 3151;
// A member that needs an open connection or recordset was called on a closed one.
inline constexpr long kErrClosed = 3704;
// Undoing a transaction failed, so what the engine still holds is no longer
// known: every use but Close raises this until the connection is closed and
// opened again.
inline constexpr long kErrConnectionBroken = 3709;
// A bound text value holds a NUL character. Neither engine can keep one (the
// server's client library would end the text there), so the statement is
// refused before it reaches the engine and nothing is written.
inline constexpr long kErrTextHoldsNul = 3421;
inline constexpr const char* kTextTextHoldsNul =
    "The text holds a NUL character (code 0), which cannot be stored in the database.";
// A text longer than its column's declared width, the same number and text on
// both engines.
inline constexpr long kErrFieldTooSmall = 3163;
inline constexpr const char* kTextFieldTooSmall =
    "The field is too small to accept the amount of data you attempted to add. Try inserting or pasting "
    "less data.";
// The name of the check that holds a text column to its width starts with
// this (the schema generator writes it, each engine's MapError recognises it).
inline constexpr const char* kWidthCheckPrefix = "vt_width_";

// A server sign-in that did not happen, told apart by what libpq knows of the
// attempt, never by its words: nothing answered at the server's address (or
// the server takes no connections now), the server asked for a password that
// nobody gave (neither the caller nor the user's password file), or it
// refused the sign-in (a wrong password, a role or database it does not
// admit). The description is ours; libpq's message is kept as EngineText.
inline constexpr long kErrServerUnreachable = 3430;
// Its text names the server: ServerUnreachableText, below.
inline constexpr long kErrServerPasswordNeeded = 3431;
inline constexpr const char* kTextServerPasswordNeeded = "The database server asks for a password that was not given.";
inline constexpr long kErrServerLoginRefused = 3432;
inline constexpr const char* kTextServerLoginRefused = "The database server refused the sign-in.";
// A server reached over TCP that does not offer a sign-in safe to send the
// password to (ServerSession.h): no TLS, a certificate the named root does
// not vouch for, or a password asked in clear text or as md5 rather than by
// SCRAM with channel binding. Nothing of the password was sent. (3433 is the
// server administration's own number, data/system/ServerAdministration.h.)
inline constexpr long kErrServerInsecure = 3434;
// Its text names the server, the role whose password was kept back (when
// known), what the server lacked - TLS (`tlsMade` false) or, over TLS, a
// request for the password by SCRAM with channel binding - and, when one is
// set, the root certificate.
inline std::string ServerInsecureText(const std::string& where, const std::string& rootCertificate,
                                      const std::string& role = {}, bool tlsMade = false) {
    const std::string password = role.empty() ? "the password" : "the password of the role " + role;
    std::string text =
        tlsMade ? "The server " + where + " did not ask for " + password +
                      " by scram-sha-256 with channel binding over TLS, so it was not sent."
                : "The server " + where + " offers this desk no TLS" +
                      (rootCertificate.empty() ? "" : " it accepts") + ", so " + password + " was not sent.";
    text += " The server must have "
            "TLS on (ssl = on in postgresql.conf, with its certificate and key) and sign the desks in "
            "with scram-sha-256: a hostssl line with the method scram-sha-256 in pg_hba.conf for this "
            "computer's address, and the role's password set while password_encryption is "
            "scram-sha-256.";
    if (!rootCertificate.empty())
        text += " Its certificate must be signed by the root certificate " + rootCertificate +
                " (ServerRootCert in KV2003.INI) and name the server as this desk names it.";
    return text;
}
// The server stopped a statement that ran past the desk's statement time
// limit (ServerSession.h), or its administrator cancelled it. Not a row's
// refusal: a caller that passes over locked rows must not pass over this.
inline constexpr long kErrStatementTimeout = 3435;
inline std::string StatementTimeoutText(const std::string& where) {
    return "The server " + where +
           " stopped a statement that ran longer than this desk allows (ServerStatementTimeout in KV2003.INI, "
           "in milliseconds), or its administrator cancelled it. Nothing of that statement was kept; try again, "
           "and if it happens again, ask for the limit to be raised.";
}

// Faults of the place the data lives rather than of a statement: the disk
// is full, the file cannot be written, the file is damaged, the server's
// connection went away. Each names the file (its path) or the server (host
// and port or socket, and database) and what to do; the engine's words stay
// in EngineText. `where` is that name, as DatabasePlace gives it.
inline constexpr long kErrDiskFull = 3440;
inline constexpr long kErrFileReadOnly = 3441;
// The file is not there, or its folder or the file may not be read.
inline constexpr long kErrFileCannotOpen = 3442;
// The file failed its check of pages (also the whole-file work's number).
inline constexpr long kErrFileDamaged = 3343;
// Lost while a save was under way; outside one a lost connection is reported
// as kErrServerUnreachable, with the server's name, or as kErrSessionEnded
// when the server still answers.
inline constexpr long kErrConnectionLost = 3443;
// The connection went as the commit was sent and the server could not be
// asked in time whether it stored the save; and, at the next save, the
// answer that it had.
inline constexpr long kErrCommitUnknown = 3444;
inline constexpr long kErrSavedAfterAll = 3445;
// The file could not be read or written for a fault the system reported of
// the disk it is on, other than a full one; nothing says the file itself is
// damaged.
inline constexpr long kErrFileIo = 3446;

// The server refused one more mark of a save (the company schema's mark
// functions raise kMarksFullState): the role signed in holds its whole share
// of them, which only a desk sharing that role can have filled.
inline constexpr long kErrMarksFull = 3447;
inline constexpr const char* kMarksFullState = "VT001";
// This desk's session on the server ended outside a save while the server
// itself still answers (its administrator ended the session, the server was
// restarted, the network broke for a moment): the clerk is not sent to check
// a server that runs. A server that does not answer stays
// kErrServerUnreachable.
inline constexpr long kErrSessionEnded = 3448;
// The books' record of the next year (Par.NextFYDB, which the desks may
// write) names a database the company register does not hold as this
// company's next year: nothing is copied there.
inline constexpr long kErrNotRegisteredNextYear = 3449;
inline std::string SessionEndedText(const std::string& where) {
    return "This desk's session on the server " + where +
           " was ended, though the server answers: its administrator ended it, the server was restarted, or "
           "the network broke for a moment. What was under way was not finished; try again, and the desk signs "
           "in afresh. Should it happen again, ask the server's administrator why this desk's sessions end.";
}
inline std::string MarksFullText(const std::string& where) {
    return "The server " + where +
           " keeps no more marks of saves for this sign-in: the desks signing in the same way hold their whole "
           "share. Nothing of this document was saved. Ask the server's administrator to give each desk a "
           "sign-in of its own.";
}
inline std::string DiskFullText(const std::string& where) {
    return "There is no room left on the disk of " + where +
           ": nothing of this document was saved. Free some space and press OK again.";
}
inline std::string FileReadOnlyText(const std::string& where) {
    return "The company file " + where +
           " cannot be written: it is read-only for you, or another program holds it. Check its permissions, "
           "close the other program and try again.";
}
inline std::string FileCannotOpenText(const std::string& where) {
    return "The company file " + where +
           " cannot be opened: it is missing, or you may not read it or its folder. Put the file back (restore it "
           "from its last backup with the Backup/Restore program) or check the permissions, then open it again.";
}
inline std::string FileIoText(const std::string& where) {
    return "The company file " + where +
           " could not be read or written: the system reported a fault of the disk it is on. Check that the disk "
           "is attached and working, then try again.";
}
inline std::string FileDamagedText(const std::string& where) {
    return "The company file " + where +
           " is damaged. Restore it from its last backup with the Backup/Restore program, then open it again.";
}
inline std::string ConnectionLostText(const std::string& where) {
    return "The connection to the server " + where +
           " was lost. Nothing of this document was saved; press OK to try again.";
}
inline std::string CommitUnknownText(const std::string& where) {
    return "The connection to the server " + where +
           " was lost just as this document was being saved, and the server cannot yet tell whether it was "
           "stored. Once the server answers again, press OK: it is looked for first and never saved twice.";
}
inline std::string SavedAfterAllText(const std::string& where) {
    return "The document whose save lost its connection to the server " + where +
           " was stored after all. Nothing was saved now: look that document up before entering it again.";
}
inline std::string ServerUnreachableText(const std::string& where) {
    return "The server " + where +
           " cannot be reached. Check that it is running and that this computer can reach it, then try again.";
}
// How a server is named in those texts: "host port 5432 (database name)",
// the socket folder standing for the host when the address is one.
inline std::string ServerPlace(const std::string& host, const std::string& port, const std::string& database) {
    return (host.empty() ? std::string("local socket") : host) + " port " + (port.empty() ? std::string("5432") : port) +
           " (database " + database + ")";
}

// A copy of a whole database could not be made or did not pass its check.
inline constexpr long kErrCopyFailed = 3043;

inline constexpr const char* kTextNoCurrentRecord = "No current record.";
inline constexpr const char* kTextNotValidPassword = "Not a valid password.";

// The error an engine failure leaves as, once the engine's result code has
// given it `number`: a number with a text of ours carries that text and keeps
// `engineText` apart (Error::EngineText); kErrEngine, which covers faults of
// the statement or the connection rather than of the data, keeps the engine's
// message as its description.
inline Error EngineFailure(long number, const char* source, std::string engineText) {
    const char* ours = nullptr;
    switch (number) {
        case kErrDuplicateKey: ours = kTextKeyInUse; break;
        case kErrValueRequired: ours = kTextValueRequired; break;
        case kErrRelatedRecord: ours = kTextRelatedRecord; break;
        case kErrValidationRule: ours = kTextValidationRule; break;
        case kErrLocked: ours = kTextRecordInUse; break;
        default: return Error(number, source, std::move(engineText));
    }
    return Error(number, source, ours, number, std::move(engineText));
}

}  // namespace veltrano
