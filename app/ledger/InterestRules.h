// Interest on the balances of chosen accounts from the first day of the year
// up to a chosen day, by daily products, with the tax to be deducted at
// source on it, into the screen's own rows of InterestDetail; and the 15H /
// No TDS marks of the accounts. Each amount earns rate x amount x days /
// Total Days, the days running from the amount's day to the upto day, both
// counted, whatever the time of day a posting carries. Postings that record
// interest ("I"), tax at source ("T") or sub-type "M" earn nothing; the
// journal postings of interest and tax are summed beside the computed
// figures for the statement to compare.
// Read next: InterestReports.h (the statements), AccountPicker.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/Date.h"

namespace veltrano {

class Connection;
class ZRGBL;

struct InterestRequest {
    std::string sessionKey;
    std::vector<std::string> accounts;  // "code<tab>title" or codes
    std::string upto;                   // as typed, "dd/MM/yyyy"
    std::string totalDays;              // as typed
    bool useDefaultRate = true;         // for accounts without a rate of their own
};

// The days of the year from its first day to its last, both counted.
long YearDays(const ZRGBL& g);

// Checks the request, then rebuilds the session's rows in one transaction,
// one per chosen account that exists, in list order. A check that fails
// shows its message and changes nothing: "Please Give A Valid 'Interest
// Upto' Date.", "The Financial Year is From <from> To <to>" and "Total Days
// must be a whole number above 0.". Returns whether it computed. `busy` is
// called once the checks have passed, before the work starts: the pointer
// turns to the hourglass then, so a refusal is read under the normal one.
bool CalculateInterest(const ZRGBL& g, const InterestRequest& request,
                       const std::function<void(const std::string&)>& status = {},
                       const std::function<void()>& busy = {});

// Removes the session's rows (when its screen closes).
void ClearInterest(const ZRGBL& g, const std::string& sessionKey);

// One line of the 15H / No TDS panel.
struct ExemptionRow {
    std::string category;
    std::string subCategory;
    std::string code;
    std::string title;
    bool form15H = false;
    bool noTds = false;
    // The account row's change counter as read; a save steps it.
    std::int64_t changeCount = 0;
};

// The chosen accounts that exist, by category, sub-category and title.
std::vector<ExemptionRow> ReadExemptions(Connection& db, const std::vector<std::string>& accounts);
// Stores the two marks of every row whose account exists, and nothing else,
// in one transaction, each only while the account row is still as read:
// when another save changed one meanwhile nothing is stored, the
// change-counter message is shown and the result is false. On success
// every stored row's counter steps with the row's.
bool SaveExemptions(Connection& db, std::vector<ExemptionRow>& rows);

}  // namespace veltrano
