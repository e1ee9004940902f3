/*
 * Turns a database address into a stem, joins stem and number into a file name, and reads numbers
 * back out of the names in a folder. PlanNextBackup touches no disk: it works from the stored
 * number and the list PresentBackupNumbers gathers.
 */
#include "backup/BackupNaming.h"

#include <algorithm>
#include <system_error>

#include "common/AsciiText.h"
#include "platform/db/DatabaseAddress.h"

namespace veltrano {

std::string BackupStem(const DatabaseAddress& address) {
    if (address.kind == DbKind::Server) return address.database;
    return std::filesystem::path(address.file).stem().string();
}

std::filesystem::path NewBackupFile(const std::filesystem::path& folder, std::string_view stem, long number) {
    std::string digits = std::to_string(number);
    // Pads only: 7 becomes "007", while 1000 stays as it is.
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return folder / (std::string(stem) + "." + digits);
}

std::optional<long> BackupNumberOf(std::string_view fileName, std::string_view stem) {
    if (fileName.size() <= stem.size() + 1 || fileName.substr(0, stem.size()) != stem || fileName[stem.size()] != '.')
        return std::nullopt;
    std::string_view digits = fileName.substr(stem.size() + 1);
    // Nine digits at most keep the sum below within a long, even one of 32 bits.
    if (digits.size() < 3 || digits.size() > 9) return std::nullopt;
    long number = 0;
    for (char c : digits) {
        if (!IsAsciiDigit(c)) return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

bool ListedBackupFile(std::string_view fileName, std::string_view stem) {
    // Looser than BackupNumberOf: what follows the dot need not be digits, so "<stem>.BAK" is
    // listed too.
    if (fileName.size() <= stem.size() || fileName.substr(0, stem.size()) != stem || fileName[stem.size()] != '.')
        return false;
    for (std::string_view side : {"-wal", "-shm", "-journal", ".compacting"}) {
        if (fileName.size() >= side.size() && fileName.substr(fileName.size() - side.size()) == side) return false;
    }
    return true;
}

std::vector<long> PresentBackupNumbers(const std::filesystem::path& folder, std::string_view stem) {
    std::vector<long> numbers;
    std::error_code ec;
    // The error_code forms end the loop instead of throwing; numbers found before an error are
    // kept.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (auto n = BackupNumberOf(it->path().filename().string(), stem)) numbers.push_back(*n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// With a maximum of 7, cyclic numbering turns a stored 6 into 7 and a stored 7 into 1, without
// looking at `present`. Otherwise a stored 3 with 4 and 5 present gives 6.
BackupNumberPlan PlanNextBackup(long stored, bool cyclic, long maxFiles, const std::vector<long>& present) {
    BackupNumberPlan plan;
    if (stored < 0) stored = 0;
    if (maxFiles < 1) maxFiles = kDefaultMaxFiles;
    if (cyclic) {
        // A lowered Maximum Files starts again at 001; the files above it
        // stay, as backups the person may still restore.
        plan.number = maxFiles <= stored ? 1 : stored + 1;
        return plan;
    }
    // Never replace a file that is there: move past it.
    plan.number = stored + 1;
    while (std::find(present.begin(), present.end(), plan.number) != present.end()) ++plan.number;
    return plan;
}

}  // namespace veltrano
