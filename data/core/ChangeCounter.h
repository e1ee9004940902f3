// The change counter of a document header or a master row: an integer column
// that every save from a screen steps, so that a save can require the row to
// be still the one it displayed. Without it, the second of two clerks who
// displayed the same row silently overwrites the first one's changes.
//
// A screen reads the counter with the row it displays (ReadChangeCount, or
// the column in its own SELECT) and its save, inside the save's transaction
// and before anything else is written, calls StepChangeCount with that value.
// The step is one UPDATE that also requires the value, so it takes the row's
// lock: a second save of the same row waits for the first to end and then
// finds the counter moved. Postings and other automatic writes leave the
// counter alone; only saves of what a clerk saw step it.
// Read next: data/core/daWriter.h (ColumnValue, the one-row writes).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/core/daWriter.h"

namespace veltrano {

class Connection;

inline constexpr std::string_view kChangeCountColumn = "ChangeCount";

// The save found the row changed since it was displayed.
inline constexpr long kErrChangedSinceDisplay = 3197;
inline constexpr const char* kTextChangedSinceDisplay =
    "This document was changed by another user after it was displayed. Display it again.";

// The counter of the one row of `table` matching every condition of `key`;
// nullopt when there is no such row.
std::optional<std::int64_t> ReadChangeCount(Connection& db, std::string_view table,
                                            const std::vector<ColumnValue>& key);

// Steps the row's counter when it still holds `displayed`. False when the row
// is gone (the caller says so in its own words); raises
// kErrChangedSinceDisplay with kTextChangedSinceDisplay when the counter has
// moved. Runs only inside the caller's transaction (kErrNoTransaction).
// `alsoSet` columns are written by the same statement, only when the step
// goes through: a save of many rows then costs one statement a row.
bool StepChangeCount(Connection& db, std::string_view table, const std::vector<ColumnValue>& key,
                     std::int64_t displayed, const std::vector<ColumnValue>& alsoSet = {});

}  // namespace veltrano
