// The schema generator: what a source line becomes, which faults in a source
// stop the build, and how raw blocks are split into statements.
#include <gtest/gtest.h>

#include <string>

#include "DdlWriter.h"
#include "SchemaSource.h"

namespace veltrano::schemagen {
namespace {

// Each call fills a fresh Schema, so tables of one case cannot clash with those of another. A
// fault leaves as the SourceError that ParseSchema throws, and the name given here is the prefix
// the fault cases expect before the line number.
Schema Parse(const std::string& text) {
  Schema s;
  ParseSchema(text, "test.schema", s);
  return s;
}

TEST(SchemaGen, NamesTypesAndEngineNamesSurviveIntoDdl) {
  // The two names around the bar go one to each engine: Transaction to SQLite, Txn to PostgreSQL.
  // The quoted column ends in a space, which must reach the DDL unchanged.
  Schema s = Parse(
      "table Transaction|Txn\n"
      "  Voucherno text(20) not null\n"
      "  \"OtherCharges \" double default 0\n"
      "  Flag bool default true\n"
      "  primary key (Voucherno)\n"
      "end\n");
  auto lite = BuildStatements(s, Engine::Sqlite);
  auto pg = BuildStatements(s, Engine::Postgres);
  ASSERT_EQ(lite.size(), 1u);
  ASSERT_EQ(pg.size(), 2u);  // citext first
  EXPECT_NE(lite[0].find("CREATE TABLE \"Transaction\""), std::string::npos);
  EXPECT_NE(lite[0].find("\"OtherCharges \" REAL DEFAULT 0"), std::string::npos);
  // Both engines compare this text without regard to case, by NOCASE or citext. Neither type
  // limits the length, so text(20) becomes a named CHECK.
  EXPECT_NE(lite[0].find("\"Voucherno\" TEXT COLLATE NOCASE NOT NULL CONSTRAINT \"vt_width_Voucherno\" "
                         "CHECK (length(\"Voucherno\") <= 20)"),
            std::string::npos);
  EXPECT_NE(lite[0].find("\"Flag\" BOOLEAN DEFAULT 1"), std::string::npos);
  EXPECT_NE(pg[1].find("CREATE TABLE \"Txn\""), std::string::npos);
  EXPECT_NE(pg[1].find("\"Voucherno\" citext NOT NULL CONSTRAINT \"vt_width_Voucherno\" "
                       "CHECK (char_length(\"Voucherno\") <= 20)"),
            std::string::npos);
  EXPECT_NE(pg[1].find("\"Flag\" boolean DEFAULT true"), std::string::npos);
}

TEST(SchemaGen, FaultsInASourceNameTheLine) {
  struct Case {
    const char* why;
    const char* text;
    const char* line;
  };
  // Lines count from 1. A fault known only once the table is complete is reported at its end: the
  // identity case has table, a, b, end, hence 4. A table that is never closed is reported where it
  // opens, at 1.
  const Case cases[] = {
      {"unknown type", "table T\n  a varchar(3)\nend\n", "test.schema:2"},
      {"key on a missing column", "table T\n  a int\n  primary key (b)\nend\n", "test.schema:3"},
      {"same column twice, other case", "table T\n  a int\n  A int\nend\n", "test.schema:3"},
      {"default of the wrong type", "table T\n  a int default 'x'\nend\n", "test.schema:2"},
      {"row with too few values", "table T\n  a int\n  b int\nend\nrows T (a, b)\n1\nend rows\n",
       "test.schema:6"},
      {"text into a number column", "table T\n  a int\nend\nrows T (a)\n'x'\nend rows\n",
       "test.schema:5"},
      {"table never closed", "table T\n  a int\n", "test.schema:1"},
      {"identity that is not the key", "table T\n  a int identity\n  b int\nend\n",
       "test.schema:4"},
      {"same table twice", "table T\n a int\nend\ntable t\n a int\nend\n", "test.schema:4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    try {
      Parse(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const SourceError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(std::string(c.line) + ":", 0), 0u) << e.what();
    }
  }
}

TEST(SchemaGen, SeedLiteralsTakeTheColumnsType) {
  Schema s = Parse(
      "table T\n  d date\n  f bool\n  x double\n  t text(5)\nend\n"
      "rows T (d, f, x, t)\n'2024-04-01', 1, 2, 'it''s'\nnull, false, 2.5, null\nend rows\n");
  ASSERT_EQ(s.seeds.size(), 1u);
  const auto& r = s.seeds[0].rows;
  EXPECT_EQ(r[0][0].kind, SeedValue::Kind::Date);
  EXPECT_EQ(r[0][1].kind, SeedValue::Kind::Bool);
  EXPECT_EQ(r[0][2].kind, SeedValue::Kind::Double);
  // The doubled quote is read as one, and ScriptLiteral below must double it again.
  EXPECT_EQ(r[0][3].text, "it's");
  EXPECT_EQ(r[1][0].kind, SeedValue::Kind::Null);
  EXPECT_EQ(ScriptLiteral(r[0][3], Engine::Postgres), "'it''s'");
}

TEST(SchemaGen, RawBlocksSplitOnlyBetweenStatements) {
  // Of the nine semicolons only three end a statement; the others stand in a string, a comment,
  // the trigger's body or the $$ body. The trailing comment must not become a fourth part.
  auto parts = SplitStatements(
      "CREATE VIEW v AS SELECT 'a;b' AS x;\n"
      "-- a comment; with a semicolon\n"
      "CREATE TRIGGER t AFTER INSERT ON x BEGIN\n  UPDATE y SET a = 1;\n  DELETE FROM z;\nEND;\n"
      "CREATE FUNCTION f() RETURNS trigger AS $$\nBEGIN\n  RETURN NULL;\nEND;\n$$ LANGUAGE "
      "plpgsql;\n"
      "-- trailing comment\n");
  ASSERT_EQ(parts.size(), 3u);
  // Compared whole, to show that the closing semicolon is dropped.
  EXPECT_EQ(parts[0], "CREATE VIEW v AS SELECT 'a;b' AS x");
  EXPECT_NE(parts[1].find("DELETE FROM z;\nEND"), std::string::npos);
  EXPECT_NE(parts[2].find("RETURN NULL;"), std::string::npos);
  EXPECT_NE(parts[2].find("LANGUAGE plpgsql"), std::string::npos);
}

}  // namespace
}  // namespace veltrano::schemagen
