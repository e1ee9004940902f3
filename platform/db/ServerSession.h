// How this desk's sessions with the database server are made: what protects
// the sign-in, and how long one statement may run. Settings of the desk, not
// of a company (company connection strings are shared by every desk through
// the system database, and each desk may keep its root certificate in a
// folder of its own), so they are held here for the whole process: each
// program sets them once from KV2003.INI as it starts (data/system's
// ApplyInstallationServerSession), and every server connection opened after
// that, and every session opened again for it, carries them.
//
// Over TCP the role's password must never reach whoever answers at the
// server's address: the sign-in requires TLS and SCRAM with channel binding
// (the SCRAM proof is bound to the TLS session, so neither a program posing
// as the server nor one relaying to it can use what it sees), and a server
// that asks for the password in clear text or as md5 is refused before
// anything of it is sent. With a root certificate named, the server's
// certificate must also be signed by it and carry the server's name. A local
// socket is reached without TLS (none exists there) and is exempt; only a
// host that is one socket folder and nothing else is taken for one, since
// libpq goes over TCP for any entry of a list that is not a folder, and for
// any host when the environment gives it an address. Every sign-in of every
// program (set-up, the company and system sessions, the administrator's,
// a session opened again, the dump and restore tools) is judged here.
// Read next: DbErrors.h (kErrServerInsecure), ServerArchive.h (the dump and
// restore tools get the same protection).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrano {

// Ten minutes: far beyond any report or year-end step on a sound server,
// short enough that a statement stuck behind a fault frees its locks.
inline constexpr int kDefaultStatementTimeoutMs = 600000;

struct ServerSessionSettings {
    // A file of root certificates the server's certificate must chain to;
    // empty: TLS is required but its certificate is not checked.
    std::string rootCertificate;
    // Milliseconds one statement may run before the server stops it; 0: no limit.
    int statementTimeoutMs = kDefaultStatementTimeoutMs;
};

// What connections opened from now on carry. Safe to call while other
// threads open connections.
void SetServerSessionSettings(ServerSessionSettings settings);
ServerSessionSettings CurrentServerSessionSettings();

// The role a sign-in is made as where a connection names `user` on `host`
// and `port` with `password` (empty: none given): `user` itself unless a
// rule is set. Lets one installation name a role shared by its desks in the
// connections it stores while each desk signs in as a role of its own.
using ServerSignInRule = std::function<std::string(const std::string& host, const std::string& port,
                                                   const std::string& user, const std::string& password)>;
void SetServerSignInRule(ServerSignInRule rule);
std::string ServerSignInRole(const std::string& host, const std::string& port, const std::string& user,
                             const std::string& password);

// Whether libpq reaches `host` through a socket folder rather than TCP: the
// whole value one absolute folder, or empty with libpq's own default (PGHOST,
// else its socket folder) one, and no PGHOSTADDR or PGSERVICE, which would
// send it over TCP whatever the host. A comma list is never a socket, even
// one of folders alone: each of its entries is then signed in to as over TCP
// (a socket entry, where TLS cannot be had, is refused).
bool IsLocalSocketHost(std::string_view host);

// The value of libpq's "options" that makes a session of `user` (empty:
// the role libpq signs in as) its own from the start: as `user` itself,
// never a role a database's or a role's own settings name, and with the
// program's value of every other such setting that changes what statements
// do or whether the session opens at all. A setting the sign-in carries
// comes before any the database or the role keeps, which RESET would go
// back to.
std::string PinnedSessionOptions(const std::string& user);

// The libpq connection parameters that protect a sign-in to `host`, in the
// order to pass them; none for a local socket.
std::vector<std::pair<std::string, std::string>> ServerTransportParameters(std::string_view host,
                                                                           const ServerSessionSettings& settings);

}  // namespace veltrano
