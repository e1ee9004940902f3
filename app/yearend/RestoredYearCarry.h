// A year restored from a backup taken before its next year was carried
// forward, or before late entries were carried again: its balances, open
// bills and advances carried into the next year once more, by the same runs
// as 3 A/c Bal Trf and 4 AR/AP Trf (BalanceTransfer.h, ArApTransfer.h), so
// the two years agree again. The backup program offers it after such a
// restore; it opens the year as the program would and closes it again.
// Read next: NextYearTransfer.h (the frame both runs share).
#pragma once

#include <memory>
#include <string>

namespace veltrano {
class Connection;
}

namespace veltrano::yearend {

struct RestoredYear {
    std::shared_ptr<Connection> system;  // the installation's system database, open
    std::string comp2FYId;               // the restored company-year
    std::string connectionString;        // how to reach it, in full
    std::string serverPassword;          // the company role's; empty: the password file
};

struct RestoredCarry {
    bool ok = false;
    std::string message;  // what the clerk is told, either way
};

// Runs the balance transfer, then the AR/AP transfer, each in its own
// transaction; stops at the first that fails, saying which ran and what to
// do. Raises nothing.
RestoredCarry CarryRestoredYear(const RestoredYear& year);

}  // namespace veltrano::yearend
