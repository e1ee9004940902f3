// The marks a save on the server leaves so that a commit whose answer was
// lost can still be told stored or not (the table CommitMarks); the server
// engine (PgEngineMarks.cpp) puts them in and looks them up. Read next:
// UnansweredSaves.h, for how the look-up's answer reaches the caller.
#pragma once

#include <string>

namespace veltrano::detail {

// The marks of saves (the table CommitMarks of the company and the system
// schema). Each save that writes puts a mark in it inside its own
// transaction, so that if the commit answer is lost the mark tells what
// became of the save: it is there once the save was stored, and never if it
// was not. A transaction id would not do: the server hands out again the ids
// of transactions a crash left unwritten. The mark is the hash of a random
// token the save makes (MarkOfTokenSql), and the token goes to the server
// only as a bound value, never in a statement's text: desks that share one
// role may read the table and each other's last statement
// (pg_stat_activity), and a token read there would let one take out
// another's mark and have its stored save told as not stored. A company
// database keeps them through two functions of their owner's rights
// (MarkSave, SettleMark), which the role signed in may call though it may
// not change the table (2); a database without them (the system database, a
// company database of an older schema) when the role may read and write the
// table itself (1); without either (0) a lost answer stays unknown, and
// nothing waits on it.
constexpr const char* kMarksKeptQuery =
    "SELECT CASE WHEN t IS NOT NULL AND COALESCE(has_function_privilege(to_regprocedure('public.\"MarkSave\"(uuid, uuid, boolean)'), "
    "'EXECUTE') AND has_function_privilege(to_regprocedure('public.\"SettleMark\"(uuid)'), 'EXECUTE'), false) "
    "THEN 2 WHEN COALESCE(has_table_privilege(t, 'SELECT') AND has_table_privilege(t, 'INSERT') AND "
    "has_table_privilege(t, 'UPDATE') AND has_table_privilege(t, 'DELETE'), false) THEN 1 ELSE 0 END "
    "FROM to_regclass('\"CommitMarks\"') AS t";
// The same marks through the functions.
constexpr const char* kCallMarkSql = "SELECT public.\"MarkSave\"(?::uuid, ?::uuid, false)";
constexpr const char* kCallFirstMarkSql = "SELECT public.\"MarkSave\"(NULL, ?::uuid, true)";
const std::string& KeptMarkSql();
const std::string& KeptFirstMarkSql();
// The look-up of a mark: its own put in, told not stored, and the one that
// stands read back (through the function, in one statement).
constexpr const char* kCallSettleSql = "SELECT NOT public.\"SettleMark\"($1::uuid)";
const std::string& KeptSettleSql();
const std::string& KeptSettledSql();

// A token no other save has: 128 random bits from the system, as 32 hex
// digits, which the server reads as a uuid.
std::string NewMarkToken();

}  // namespace veltrano::detail
