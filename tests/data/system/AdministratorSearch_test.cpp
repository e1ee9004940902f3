// What an administrator's session on the server searches for the names its
// statements use: the catalog and its own temporary objects, and the public
// schema only where nothing there, nor any other schema, is anyone's but his
// (or a superuser's). Each case plants one thing a desk could have made
// there while it could create in the database, or own it.
#include "data/system/ServerAdministration.h"

#include <gtest/gtest.h>

#include <string>

#include "common/Error.h"
#include "data/system/SystemDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseAddress.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/ScopedHome.h"

namespace veltrano::test {
namespace {

std::string SearchPath(Connection& session) {
    return session.Query("SELECT replace(current_setting('search_path'), ' ', '')").Field(0).AsText();
}

TEST(AdministratorSearch, PublicIsSearchedOnlyWhereNothingInTheDatabaseIsADesksOwn) {
    ScopedHome home;
    PgTestCluster& cluster = SharedPgCluster();
    const std::string admin = cluster.UniqueName("srchadm");
    const std::string desk = cluster.UniqueName("srchdsk");
    {
        Connection super(cluster.ConnectionString());
        super.Open();
        super.Execute("CREATE ROLE " + admin + " LOGIN");
        super.Execute("CREATE ROLE " + desk + " LOGIN");
    }
    const struct {
        const char* name;
        std::string planted;  // run as the desk's role; empty: nothing
        bool searched;        // whether public joins the search
        bool byDesk = true;   // false: run as the superuser, for what only an owner does
        bool keepsCreate = false;  // the desk may still create in public when the session opens
    } cases[] = {
        {"nothing planted", "", true},
        {"a function that stands in for the catalog's",
         "CREATE FUNCTION public.quote_ident(name) RETURNS text LANGUAGE sql AS $$ SELECT 'planted'::text $$", false},
        {"an operator", "CREATE OPERATOR public.=== (LEFTARG = int, RIGHTARG = int, FUNCTION = pg_catalog.int4eq)",
         false},
        {"a table named as the catalog's", "CREATE TABLE public.pg_roles (rolname name)", false},
        {"a type", "CREATE DOMAIN public.planted AS text", false},
        {"a schema named after the administrator",
         "CREATE SCHEMA " + admin + "; CREATE FUNCTION " + admin +
             ".quote_ident(name) RETURNS text LANGUAGE sql AS $$ SELECT 'planted'::text $$",
         false},
        // Left to the desks by an earlier set-up.
        {"the public schema itself", "ALTER SCHEMA public OWNER TO " + desk, false, false},
        {"the database itself", "ALTER DATABASE %db OWNER TO " + desk, false, false},
        {"a desk that may create in public after the test", "", false, true, true},
        // What the owner of a database fixes for every session in it: none
        // of it holds for the administrator's (a member of the desk's role).
        {"settings of the database for every session",
         "GRANT " + desk + " TO " + admin + "; ALTER DATABASE %db SET role = " + desk +
             "; ALTER DATABASE %db SET search_path = public, pg_catalog"
             "; ALTER DATABASE %db SET standard_conforming_strings = off"
             "; ALTER DATABASE %db SET default_transaction_read_only = on"
             "; ALTER DATABASE %db SET transform_null_equals = on"
             "; ALTER DATABASE %db SET local_preload_libraries = 'planted'",
         true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string database = cluster.UniqueName("srchdb");
        cluster.CreateDatabase(database);
        {
            Connection super(cluster.ConnectionString(database));
            super.Open();
            super.Execute("ALTER DATABASE " + database + " OWNER TO " + admin);
            super.Execute("GRANT CREATE ON DATABASE " + database + " TO " + desk);
            super.Execute("GRANT CREATE ON SCHEMA public TO " + desk);
            if (!c.planted.empty()) {
                std::string planted = c.planted;
                for (auto at = planted.find("%db"); at != std::string::npos; at = planted.find("%db"))
                    planted.replace(at, 3, database);
                if (c.byDesk) super.Execute("SET ROLE " + desk);
                super.ExecuteScript(planted);
                super.Execute("RESET ROLE");
            }
            if (!c.keepsCreate) super.Execute("REVOKE CREATE ON SCHEMA public FROM " + desk);
        }
        const DatabaseAddress at = AddressOf(cluster.ConnectionString());
        std::string password;
        Connection session = OpenServerAdministration(
            ServerConnectionString(InstallationServer{at.host, at.port}, database, admin), password, {}, false);
        EXPECT_EQ(SearchPath(session), c.searched ? "public,pg_catalog" : "pg_catalog,pg_temp");
        // The session is the administrator's, and its statements mean what
        // the program wrote.
        EXPECT_EQ(session.Query("SELECT current_user::text || ' ' || current_setting('standard_conforming_strings')"
                                " || ' ' || current_setting('transaction_read_only') || ' ' ||"
                                " ((NULL = NULL) IS NULL)::text")
                      .Field(0)
                      .AsText(),
                  admin + " on off true");
        // Whatever was planted, the catalog's function answers.
        EXPECT_EQ(session.Query("SELECT quote_ident('a b'::name)").Field(0).AsText(), "\"a b\"");
        if (c.searched) {
            // The program's own statements name its tables without a schema,
            // and make them where they were always made.
            session.Execute("CREATE TABLE \"Ours\" (\"Id\" integer)");
            EXPECT_EQ(session.Query("SELECT COUNT(*) FROM public.\"Ours\"").Field(0).AsInt(), 0);
        } else {
            EXPECT_THROW(session.Query("SELECT COUNT(*) FROM \"Ours\""), Error);
        }
        // A session opened again for the connection searches the same.
        session.Close();
        session.Open();
        EXPECT_EQ(SearchPath(session), c.searched ? "public,pg_catalog" : "pg_catalog,pg_temp");
        session.Close();
        cluster.DropDatabaseAndWait(database);
    }
    Connection super(cluster.ConnectionString());
    super.Open();
    super.Execute("DROP ROLE " + desk);
    super.Execute("DROP ROLE " + admin);
}

// A desk may alter its own role's settings (ALTER ROLE ... SET), and every
// desk signs in as that role: none of them holds for a desk's session, which
// starts with the program's own values, so a desk cannot make every other
// desk's saves fail or mean something else.
TEST(AdministratorSearch, NoSettingADeskGaveTheDesksRoleHoldsForADesksSession) {
    ScopedHome home;
    PgTestCluster& cluster = SharedPgCluster();
    const std::string desk = cluster.UniqueName("setdsk");
    const std::string database = cluster.UniqueName("setdb");
    cluster.CreateDatabase(database);
    {
        Connection super(cluster.ConnectionString(database));
        super.Open();
        super.Execute("CREATE ROLE " + desk + " LOGIN");
        super.Execute("GRANT CREATE, TEMPORARY ON DATABASE " + database + " TO " + desk);
        super.Execute("SET ROLE " + desk);
        super.ExecuteScript("ALTER ROLE " + desk + " SET default_transaction_read_only = on; ALTER ROLE " + desk +
                            " SET standard_conforming_strings = off; ALTER ROLE " + desk +
                            " SET transform_null_equals = on");
        super.Execute("RESET ROLE");
    }
    const DatabaseAddress at = AddressOf(cluster.ConnectionString());
    Connection session(ServerConnectionString(InstallationServer{at.host, at.port}, database, desk));
    session.Open();
    EXPECT_EQ(session.Query("SELECT current_user::text || ' ' || current_setting('standard_conforming_strings')"
                            " || ' ' || current_setting('transaction_read_only') || ' ' ||"
                            " ((NULL = NULL) IS NULL)::text")
                  .Field(0)
                  .AsText(),
              desk + " on off true");
    session.Execute("CREATE TEMPORARY TABLE saved (x integer)");
    EXPECT_EQ(session.Execute("INSERT INTO saved VALUES (1)"), 1);
    session.Close();
    cluster.DropDatabaseAndWait(database);
    Connection super(cluster.ConnectionString());
    super.Open();
    super.Execute("DROP ROLE " + desk);
}

}  // namespace
}  // namespace veltrano::test
