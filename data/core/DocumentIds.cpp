#include "data/core/DocumentIds.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbering.h"
#include "data/core/SeriesLock.h"
#include "data/core/StoredSerials.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

// Table and column names reach the statement text, so only plain names pass
// (a table may name the attached database it lies in: "nextfy.InvoiceHeader").
void RequirePlainName(std::string_view name, bool mayBeQualified = false) {
    const auto dot = mayBeQualified ? name.find('.') : std::string_view::npos;
    if (dot != std::string_view::npos) {
        RequirePlainName(name.substr(0, dot));
        RequirePlainName(name.substr(dot + 1));
        return;
    }
    bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return IsAsciiAlnum(c) || c == '_';
    });
    if (!plain) throw Error(kErrInvalidArgument, "DocNoScheme", "Invalid procedure call or argument");
}

// Characters as the databases count them (UTF-8).
std::int64_t CharacterCount(std::string_view text) {
    return std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

}  // namespace

std::string NextDocumentId(Connection& db, std::string_view stemText, std::string_view tableName,
                           std::string_view fieldName) {
    RequirePlainName(fieldName);
    RequirePlainName(tableName, true);
    const std::string stem(stemText);
    LockSeries(db, tableName, fieldName, stem);
    // Ids under the stem; of one length, issued serials sort in issue order
    // as folded text (digits, then letters), so a few of the largest per
    // stored length settle it. Blanks after an id still count, hence every
    // length from stem + serial up; but an id that beats the largest serial
    // found so far folds to no less than the stem and that serial, whatever
    // its length, so the shorter lengths are read from there up only: once a
    // month passes "999", its three-character ids cost one index seek and no
    // reads.
    const std::string_view bare = TrimBlanks(stem);
    const auto shortest = CharacterCount(stem) + 3;
    std::vector<std::string> largest;
    std::string best;  // the largest issued serial taken, in capitals
    // No LIKE on the stem: the floor and ceiling already keep to it, and a
    // LIKE would make the server read every id to find the longest one.
    WalkLargestPerLength(
        db, tableName, fieldName, {}, stem + "0", stem + "{", [&](std::int64_t length) { return length >= shortest; },
        [&](const std::string& id) {
            const std::string_view trimmed = TrimBlanks(id);
            if (!StartsWithNoCase(trimmed, bare)) return false;
            std::string serial(trimmed.substr(bare.size()));
            std::transform(serial.begin(), serial.end(), serial.begin(), AsciiUpper);
            if (!IsSerialOf(SerialRule::Document, serial)) return false;
            largest.push_back(id);
            best = std::max(best, serial);
            return true;
        },
        [&] { return stem + best; });
    return NextIdAmong(SerialRule::Document, stem, largest);
}

bool IsStoredChildId(std::string_view key) { return TrimBlanks(key).find('-') != std::string_view::npos; }

std::string ChildPrefix(std::string_view documentId) { return std::string(TrimBlanks(documentId)) + "-"; }

std::string ChildId(std::string_view documentId, int counter, std::string_view kind) {
    std::string serial = std::to_string(counter);
    if (serial.size() < 3) serial.insert(0, 3 - serial.size(), '0');
    return std::string(documentId) + "-" + std::string(kind) + serial;
}

std::string_view DocumentIdOfChild(std::string_view childId) { return childId.substr(0, childId.find('-')); }

}  // namespace veltrano
