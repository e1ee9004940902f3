// The administrator's side of a server installation: the connection of the
// role that creates databases (set-up, a new company, a new year), and the
// role the desks sign in with. Every failure leaves as an Error carrying a
// message of ours that names the server and the role (nothing unreachable
// is blamed on a password, no libpq text reaches a person).
//
// The administrator's password is the caller's to hold in memory for the one
// operation; it is never stored, logged or sent in SQL. When libpq's own
// password file serves, none is asked. The desks' role is made with libpq's
// SCRAM verifier in place of its password, and a role already there is never
// altered: its own password must sign in.
// Read next: SystemDatabase.h (where the server and the roles are named),
// ServerLogin.h (the desks' role password kept for the installation).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace veltrano {

struct InstallationServer;

// The number every failure of this module carries (its description is the
// message to show as it stands). A server that offers no protected sign-in
// (kErrServerInsecure, platform/db/DbErrors.h) keeps that text, which says
// what the server must offer, and that number as its cause.
inline constexpr long kErrServerAdministration = 3433;

// "<host>:<port>" as a person reads it; the port libpq would use when none
// is named.
std::string ServerPlaceText(const std::string& host, const std::string& port);

// The messages; %1 the server's place, %2 the role.
inline constexpr const char* kServerUnreachableText =
    "The server %1 cannot be reached. Check that PostgreSQL runs there and accepts connections.";
inline constexpr const char* kAdminPasswordNeededText =
    "Databases cannot be made on the server %1 without the password of its administrator role %2.";
// The same where nothing is to be made: the security manager, a removal, a
// desk joining.
inline constexpr const char* kAdminPasswordNotGivenText =
    "The password of the administrator role %2 on the server %1 was not given, so the step that needs it was not "
    "done and nothing was changed.";
inline constexpr const char* kAdminRefusedText =
    "The server %1 refused the sign-in of the administrator role %2: the password is wrong, or the role may "
    "not sign in there.";
inline constexpr const char* kNoCreateDbText =
    "The role %2 may not create databases on the server %1. Name an administrator role that may (CREATEDB).";
inline constexpr const char* kNoCreateRoleText =
    "The role %2 may not create roles on the server %1. Make the desks' role there first, or name an administrator "
    "role that may (CREATEROLE).";
inline constexpr const char* kNotMemberText =
    "The administrator role %2 may not make databases on the server %1 for another role: it needs CREATEROLE, or "
    "membership in the role";
inline constexpr const char* kRoleRefusedOnServerText =
    "The server %1 refused the sign-in of the role %2 with that password.";
// The question for the administrator's password (creating a database, or
// writing users and rights); %2 the role, %1 the server.
inline constexpr const char* kAdminPasswordQuestion =
    "Type the password of the administrator role %2 on the server %1. It is used for this one step and is "
    "not kept.";

// Answers the question above: the typed password, or nothing when the person
// cancelled or typed none.
using AskPassword = std::function<std::optional<std::string>(const std::string& question)>;

// Opens the administrator's connection `adminConnectionString` (the server's
// maintenance database as the administrator role). `password` is the one the
// caller holds (empty: none, libpq's password file may serve). When the
// server asks for a password nobody gave and `ask` is set, it is asked once
// and kept in `password` for the caller's later steps (a typed password the
// server refuses is cleared again). Unless told otherwise, checks that the
// role may create databases (CREATEDB, or a superuser). Raises kErrServerAdministration with one of the
// messages above; then no connection is open.
// The session searches only the catalog and its own temporary objects
// (kAdministratorSearchPath) until SearchPublicWhereOurs has found the
// public schema the administrator's alone, which it tries at once; the
// program's own statements name its tables without a schema.
Connection OpenServerAdministration(const std::string& adminConnectionString, std::string& password,
                                    const AskPassword& ask = {}, bool mustCreateDatabases = true);

// What an administrator's session searches from its start: nothing a desk
// could have made stands in front of, or instead of, the catalog's.
inline constexpr const char* kAdministratorSearchPath = "pg_catalog,pg_temp";
// Adds the public schema to what the administrator's
// session `admin` searches, for as long as it lasts, when nobody but him (or
// a superuser) owns it or anything in it (a table, a type, a function or an
// operator, an extension's too) and no other schema is the desks' (a
// trigger's function could be there): the state of every database the
// program made or has put under him. True when it did; otherwise the
// session keeps searching the catalog alone, so the program's statements
// find none of its tables and fail rather than run what a desk put there.
bool SearchPublicWhereOurs(Connection& admin);

// Whether `role` exists on the server of `admin`.
bool ServerRoleExists(Connection& admin, const std::string& role);
// Creates `role` with LOGIN and `password`, the statement carrying libpq's
// SCRAM verifier only, so a server logging its statements records nothing
// that signs in.
void CreateLoginRole(Connection& admin, const std::string& role, const std::string& password);
// A desk's own login: a role of its own that belongs to (and inherits the
// grants of) `desksRole`, named after it with a counter the server has not
// seen yet, with a fresh random `password` (set here) of which only the
// verifier travels. Two desks' logins are distinct roles, neither a member of
// the other, so one cannot end or cancel the other's session; the
// administrator `admin` signs in as is made a member of it (short of a
// superuser) so that he may still end it. Returns the role's name.
std::string CreateDeskRole(Connection& admin, const std::string& desksRole, std::string& password);
// Opens `connectionString` as its role with `password`; a refused sign-in
// raises kErrServerAdministration (kRoleRefusedOnServerText), an unreachable
// server its own message.
Connection SignInAs(const std::string& connectionString, const std::string& password);

// DROP DATABASE IF EXISTS `name` (its sessions ended). Names come from code
// or are checked plain by the caller.
void DropServerDatabase(Connection& admin, const std::string& name);
bool ServerDatabaseExists(Connection& admin, const std::string& name);
// How many other programs are connected to the server database `name`, or
// with no name to the one `db` is connected to: client sessions only, `db`'s
// own left out. The server's own workers that visit a database (its
// vacuuming, a query's parallel helpers) come and go by themselves and keep
// nothing from replacing it, so they never make a database "in use": New
// FY's check of its target, a restore's check before its question and its
// wait for exclusive use all count these sessions.
long OtherClientSessions(Connection& db, const std::string& name = {});
// DROP ROLE IF EXISTS.
void DropServerRole(Connection& admin, const std::string& role);

// CREATE DATABASE `name`, owned by the administrator `admin` signs in as,
// which is first made a member of `desksRole` when it is no superuser (the
// server lets a role end only the sessions of roles it belongs to). The
// desks' role owns nothing on the server: an owner may give itself back
// any permission, alter or drop the tables, and end every session in it.
void CreateAdministeredDatabase(Connection& admin, const std::string& name, const std::string& desksRole);
// Opens `database` on the server of `adminConnectionString` as the same
// administrator role with `password` (empty: libpq's password file), for
// building and granting what the administrator made there.
Connection OpenAsAdministrator(const std::string& adminConnectionString, const std::string& password,
                               const std::string& database);

// Only an owner comments on a database, and the backup program's mark of a
// company-year is its comment: the function of this name, run with the
// owner's rights, takes nothing and sets the database's own mark
// ("Veltrano backup of company-year <id>" from the company-year the database
// keeps, KeepCompanyYear; in the system database "Veltrano backup of the
// system database"); it sets nothing else, and fails on a company database
// that keeps no company-year.
inline constexpr const char* kMarkForBackupFunction = "MarkForBackup";

// The backup mark of company-year `comp2FYId`.
std::string CompanyYearMark(const std::string& comp2FYId);

// Run on a company database as its owner once the register's row of its
// company-year exists (a new company, a new year, an upgrade, a restore):
// the database keeps `comp2FYId` as its own, which the desks' role reads and
// cannot change, and carries its backup mark at once.
void KeepCompanyYear(Connection& owner, const std::string& comp2FYId);
// Run on a company database as its owner, once its tables stand (again after
// an upgrade adds any): the desks' role `desksRole` may connect, use
// temporary tables, read and write every table and sequence - those the
// owner adds later too - and run the mark function, but make no object of
// its own there. The marks of saves (CommitMarks) it reads, and writes only
// through their two functions, each touching only the caller's own marks.
void GrantCompanyUse(Connection& owner, const std::string& desksRole);

// The one way the desks' role changes a user's password: the function of
// this name, run with its owner's rights, takes the user id, the proof of
// the present password (PasswordProof of the stored hash) and the new hash,
// and answers true when it stored it. The server checks the proof against
// the stored hash with SHA-256; it never sees a password.
inline constexpr const char* kSetOwnPasswordFunction = "SetOwnPassword";
// Run on the system database as its owner, once its tables stand (again on
// one set up before, see below): every table there decides who may log in,
// who sees which company, where a company lives, which settings hold or
// where backups go, so the desks' role `desksRole` may connect, read every
// table and sequence (those the owner adds later too) and run the password
// and the mark functions, and writes nothing; whatever an earlier set-up
// granted it is taken back.
void GrantSystemUse(Connection& owner, const std::string& desksRole);

// Whether the system database `db` (read in any session) still leaves the
// desks' role `desksRole` a lever: the database or one of its tables,
// sequences or functions its own, a table it may write, no password
// function yet (a system database set up by an earlier version), or code
// the program did not make (see below).
// False for a desks' role that is a superuser (or no role at all).
bool SystemDatabaseNeedsAdministrator(Connection& db, const std::string& desksRole);
// What the move below removed, in words for the administrator.
struct SystemDatabaseMove {
    // Code the program did not make ("the function public.quote_ident(name)").
    std::vector<std::string> removed;
    // The database's own settings for the sessions in it, and the desks'
    // role's there ("role = qp for every session in the database
    // veltrano_system").
    std::vector<std::string> cleared;
};
// Run on such a system database as the administrator, inside the caller's
// transaction, searching only the catalog: first the settings the
// database keeps for every session in it and for the desks' role there
// go (its owner, a desk's role, could have set them: a role, a search path
// every later session of the administrator would take); then every trigger, rule,
// policy, view, function, operator and type of the public schema and every other
// schema the program did not make there goes (no extension's); then what
// the desks' role owns there becomes the administrator's (who is first made
// a member of it, as CreateAdministeredDatabase does), and GrantSystemUse
// makes the program's functions again from its own text. Returns what was
// removed; the program's own functions are not named. Nothing for a desks'
// role that is a superuser or the administrator himself (the role signed
// in, whatever role the session was set to). Raises
// kErrServerAdministration when the administrator may not take it over;
// the caller's transaction then keeps nothing.
SystemDatabaseMove PutSystemDatabaseUnderAdministrator(Connection& admin, const std::string& desksRole);

}  // namespace veltrano
