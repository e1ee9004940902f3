// The proof of a new financial year, taken inside the run's transaction
// before it commits: the new year is compared with the open year's snapshot
// figure by figure, so a rule that went wrong (or a row changed behind the
// run's back) stops the run instead of opening a year on wrong balances.
//
// Compared: every account's signed opening against the rule's figure at
// paise, and its closing against its opening; per party, the count and the
// open amount of invoices and of purchase bills; each pending order's lines
// and quantities; stock per item, godown and register kind, and per lot, to
// six decimals; the row counts of the masters carried whole; the new year's
// dates. Each difference is one "Check failed: " line naming the key and
// both figures.
// Read next: NewYearFill.h (the rules being proved).
#pragma once

#include <string>
#include <vector>

#include "app/yearend/NewYearFill.h"
#include "common/Date.h"

namespace veltrano::yearend {

std::vector<std::string> ProveNewYear(const Sides& sides, const Date& from, const Date& to);

}  // namespace veltrano::yearend
