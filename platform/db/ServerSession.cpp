#include "platform/db/ServerSession.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <mutex>

namespace veltrano {

namespace {

std::mutex settingsLock;
ServerSessionSettings& Settings() {
    static ServerSessionSettings settings;
    return settings;
}

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

void SetServerSessionSettings(ServerSessionSettings settings) {
    const std::lock_guard hold(settingsLock);
    Settings() = std::move(settings);
}

ServerSessionSettings CurrentServerSessionSettings() {
    const std::lock_guard hold(settingsLock);
    return Settings();
}

namespace {
std::mutex ruleLock;
ServerSignInRule& Rule() {
    static ServerSignInRule rule;
    return rule;
}
}  // namespace

void SetServerSignInRule(ServerSignInRule rule) {
    const std::lock_guard hold(ruleLock);
    Rule() = std::move(rule);
}

std::string ServerSignInRole(const std::string& host, const std::string& port, const std::string& user,
                             const std::string& password) {
    ServerSignInRule rule;
    {
        const std::lock_guard hold(ruleLock);
        rule = Rule();
    }
    return rule ? rule(host, port, user, password) : user;
}

namespace {

// The owner of a database may fix, for every session in it, any setting a
// session may set for itself (ALTER DATABASE ... SET); a setting the sign-in
// itself carries comes before those and before a role's own, and RESET would
// only go back to them. So the sign-in carries the program's value of each
// such setting that changes who the session is, what its statements do or
// whether it opens at all. Left to the server: its zone, locale formats (the
// program writes no text through them), how a commit waits for the disk or a
// standby (the server's administrator decides that for the whole server), and
// what tunes speed or memory alone.
constexpr const char* kPinnedSessionSettings[] = {
    // Back to the signed-in role, whoever a database names.
    "role=none",
    // A library named here is loaded before anything else, and one that is
    // not there keeps everyone out of the database.
    "local_preload_libraries=",
    "standard_conforming_strings=on",
    "backslash_quote=safe_encoding",
    "transform_null_equals=off",
    "array_nulls=on",
    "extra_float_digits=1",
    "bytea_output=hex",
    "IntervalStyle=postgres",
    "quote_all_identifiers=off",
    "check_function_bodies=on",
    "row_security=on",
    "gin_fuzzy_search_limit=0",
    "default_transaction_read_only=off",
    "default_transaction_isolation=read\\ committed",
    "default_transaction_deferrable=off",
    "idle_in_transaction_session_timeout=0",
    "default_tablespace=",
    "temp_tablespaces=",
    "default_table_access_method=heap",
};

// `value` as one word of libpq's options: a space or a backslash escaped.
std::string OptionWord(const std::string& value) {
    std::string out;
    for (char c : value) {
        if (c == ' ' || c == '\\' || c == '\t') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

std::string PinnedSessionOptions(const std::string& user) {
    std::string options;
    for (const char* setting : kPinnedSessionSettings)
        options += (options.empty() ? "-c " : " -c ") + std::string(setting);
    // The session's own role, whoever a database's setting names instead.
    if (!user.empty()) options += " -c session_authorization=" + OptionWord(user);
    return options;
}

bool IsLocalSocketHost(std::string_view host) {
    // An address sends libpq over TCP whatever the host says, and a service
    // may name one; libpq reads either from the environment when the
    // connection names none.
    if (!Environment("PGHOSTADDR").empty() || !Environment("PGSERVICE").empty()) return false;
    if (host.empty()) host = Environment("PGHOST");
    // libpq's own socket folder when nothing names a host at all.
    if (host.empty()) return true;
    // libpq tries every entry of a comma list in turn, and an entry that is
    // not a path (a name, an address, an empty one, "@" for a socket of no
    // folder) goes over TCP: only one absolute folder, alone, is a socket.
    return host.front() == '/' && host.find(',') == std::string_view::npos;
}

std::vector<std::pair<std::string, std::string>> ServerTransportParameters(std::string_view host,
                                                                           const ServerSessionSettings& settings) {
    if (IsLocalSocketHost(host)) return {};
    std::vector<std::pair<std::string, std::string>> out;
    if (settings.rootCertificate.empty()) {
        out.emplace_back("sslmode", "require");
    } else {
        out.emplace_back("sslmode", "verify-full");
        out.emplace_back("sslrootcert", settings.rootCertificate);
    }
    // Channel binding exists only in SCRAM over TLS, so requiring it also
    // refuses a server that asks for the password in clear text or as md5,
    // or that lets the role in without any password: libpq stops before it
    // answers such a request.
    out.emplace_back("channel_binding", "require");
    // TLS is the encryption the server is asked for; an encryption of
    // Kerberos would leave the sign-in without channel binding.
    out.emplace_back("gssencmode", "disable");
    // A libpq that knows it says the same once more, in its own terms.
    if (PQlibVersion() >= 160000) out.emplace_back("require_auth", "scram-sha-256");
    return out;
}

}  // namespace veltrano
