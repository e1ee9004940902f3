// What an administrator's session on the server searches for the names its
// statements use: the catalog and its own temporary objects, and the public
// schema only where nothing there, nor any other schema, is anyone's but his
// (or a superuser's). Each case plants one thing a desk could have made
// there while it could create in the database.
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
        {"the public schema itself", "ALTER SCHEMA public OWNER TO " + desk, false},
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
            // Only an owner gives a schema away.
            const bool asDesk = c.planted.rfind("ALTER SCHEMA", 0) != 0;
            if (!c.planted.empty()) {
                if (asDesk) super.Execute("SET ROLE " + desk);
                super.ExecuteScript(c.planted);
                super.Execute("RESET ROLE");
            }
            super.Execute("REVOKE CREATE ON SCHEMA public FROM " + desk);
        }
        const DatabaseAddress at = AddressOf(cluster.ConnectionString());
        std::string password;
        Connection session = OpenServerAdministration(
            ServerConnectionString(InstallationServer{at.host, at.port}, database, admin), password, {}, false);
        EXPECT_EQ(SearchPath(session), c.searched ? "public,pg_catalog" : "pg_catalog,pg_temp");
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

}  // namespace
}  // namespace veltrano::test
