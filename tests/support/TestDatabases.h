// What a test database starts as, and the file-engine half of making one.
// Both halves copy a template instead of running the schema for every test:
// on the file engine the build's test templates (make_test_templates.cpp,
// which runs the schema's own create functions at build time, so they always
// match the compiled schema), on the server the test cluster's template
// databases (PgTestCluster.h).
// Read next: PgTestCluster.h, data/schema/Schema.h (what the templates hold).
#pragma once

#include <string>

namespace veltrano::test {

enum class DbContent {
    Empty,    // nothing (on the server: citext installed)
    Company,  // schema::CreateCompanyDatabase's tables and seed rows
    System,   // schema::CreateSystemDatabase's, password DefaultSystemDatabasePassword()
};

// Makes a new file database at `path` (mode 0600, in WAL mode) holding
// `content`. Raises veltrano::Error when the file exists or cannot be made.
void CreateFileTestDatabase(const std::string& path, DbContent content);

// The build's template file for `content` (Company or System): for a test
// that hands a template to the program itself.
std::string FileTemplatePath(DbContent content);

}  // namespace veltrano::test
