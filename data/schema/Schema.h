// The database schemas as the program uses them: the statements that create
// the system database and a company database on either engine, and the
// functions that run them, with their seed rows bound as parameters, on an
// open connection. Generated at build time from system.schema and
// company-*.schema; the server creation script QVNewCompany.SQL and the empty
// company template company-template.db come from the same sources.
// Read next: system.schema and company-accounts.schema (the tables themselves),
// LedgerFill.h (the ledger work tables' fill on both engines),
// platform/db/ProtectedDatabase.h (how the system database keeps its password).
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

class Connection;

namespace schema {

enum class Engine { Sqlite, Postgres };
enum class Database { System, Company };

// The installation setting that holds the system database's password. The
// configuration layer reads it; its default is DefaultSystemDatabasePassword().
inline constexpr std::string_view kSystemDatabasePasswordSetting = "SystemDatabasePassword";

// The value the setting has when the installation never set it: the password
// existing system databases were made with. Never log or show it.
std::string DefaultSystemDatabasePassword();

// The movement of one account before a day, the same text on both engines:
// parameters the account code and the day (a date); one row whose Total is the
// credits minus the debits dated before that day, Null when there are none.
// Added in whole paise (both engines read BIGINT as an integer), as every sum
// of amounts is: a double sum of a large year drifts past a paisa.
inline constexpr const char* kOpeningBalanceQuery =
    "SELECT SUM(CAST(ROUND(\"Signed\" * 100) AS BIGINT)) / 100.0 AS \"Total\" FROM \"p_openingbal\" "
    "WHERE \"Accounts\" = ? AND \"TxnDate\" < ?";

// The DDL of one database for one engine, one statement per entry, in the
// order it must run (PostgreSQL starts with the citext extension). Seed rows
// are not part of it: the create functions insert them with bound parameters.
std::vector<std::string> Statements(Database database, Engine engine);

// What the program makes in a database of `database`'s kind on the server,
// each name as the server keeps it: its tables with their columns (the
// system database's password guard among them), and the views, functions,
// triggers and sequences (an identity column's numbering) of its
// statements. Read from the program's own statements, never from a
// database: what a desk added to one is none of it. The functions the
// owner's grants make (ServerAdministration.h) are not among them.
struct ServerObjects {
    std::map<std::string, std::set<std::string>> tables;
    std::set<std::string> views, functions, triggers, sequences;
};
const ServerObjects& ProgramServerObjects(Database database);

// The same statements as one script text, each ended by ";" and a blank line.
std::string ScriptText(Database database, Engine engine);

// Creates every table, index, view and function of the system database on
// the connection (opened when closed; the engine is the connection's kind),
// inserts the seed rows, and stores the salted hash of `password` so that the
// database opens only with it (OpenProtected). Everything happens in one
// transaction: on failure the engine's error is raised and nothing is left.
// The password itself is neither stored nor logged.
void CreateSystemDatabase(Connection& connection, std::string_view password);

// Creates an empty company database on the connection, seed rows included,
// in one transaction; raises the engine's error and leaves nothing on failure.
void CreateCompanyDatabase(Connection& connection);

// Gives the open connection a temporary table of its own under the name of
// the company work table `table` (same columns, keys and indexes), made the
// first time and kept until the connection closes. Both engines look a name up
// among the connection's temporary tables first, so every statement of the
// connection on that name reaches its own table: rows a report only works
// with then cost the disk nothing, neither written nor synced, and no other
// connection sees them. Raises the engine's error; an unknown table raises
// too.
void UseConnectionWorkTable(Connection& connection, std::string_view table);

}  // namespace schema
}  // namespace veltrano
