// Turns a parsed schema into the statements one engine runs, in order:
// extension (PostgreSQL), tables, indexes, then the raw SQL blocks of that
// engine split into single statements. Seed rows are not statements: they
// are bound as parameters by whoever inserts them.
// Read next: main.cpp (where the statements go: generated code, script, template).
#pragma once

#include <string>
#include <vector>

#include "SchemaSource.h"

namespace veltrano::schemagen {

std::vector<std::string> BuildStatements(const Schema& schema, Engine engine);

// Splits a raw block at semicolons that end a line, keeping PostgreSQL
// dollar-quoted bodies and SQLite trigger bodies (BEGIN ... END;) whole.
std::vector<std::string> SplitStatements(const std::string& text);

// The double-quoted identifier, with embedded quotes doubled.
std::string Quote(const std::string& identifier);

// A literal for a script (never used for values that come from input).
std::string ScriptLiteral(const SeedValue& v, Engine engine);

}  // namespace veltrano::schemagen
