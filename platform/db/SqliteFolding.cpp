#include "platform/db/SqliteFolding.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "common/Error.h"
#include "platform/db/DbErrors.h"

namespace veltrano::detail {

namespace {

constexpr unsigned Folded(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// Flags the zero bytes of `word`; the lowest flag is exact (those above a
// zero byte may be false), which is all the comparison asks.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
    return (word - 0x0101010101010101ULL) & ~word & 0x8080808080808080ULL;
}

int Order(unsigned a, unsigned b) { return a < b ? -1 : a > b ? 1 : 0; }

// Every index seek over a text key compares a dozen or so keys, and the
// engine's own NOCASE folds them byte by byte through a table; keys of one
// table mostly share long prefixes in the same case ("SI/2026/0001..."), so
// equal words are passed whole and folding starts at the first byte that
// differs. Indexes written by the engine's own comparison read the same
// here: the order is the same, byte for byte.
inline int Compare(int n1, const void* p1, int n2, const void* p2) {
    // As the engine's own, a missing text sorts before a present one.
    if (!p1) return p2 ? -1 : 0;
    if (!p2) return 1;
    const auto* a = static_cast<const unsigned char*>(p1);
    const auto* b = static_cast<const unsigned char*>(p2);
    const int n = std::min(n1, n2);
    int i = 0;
    while (i + 8 <= n) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        const std::uint64_t differ = x ^ y, zeros = ZeroBytes(x);
        if (differ == 0 && zeros == 0) {
            i += 8;
            continue;
        }
        if constexpr (std::endian::native != std::endian::little) break;  // the bytes below settle it
        const int firstDiffer = differ ? std::countr_zero(differ) / 8 : 8;
        const int firstZero = zeros ? std::countr_zero(zeros) / 8 : 8;
        // A NUL the two share ends the comparison, as in the engine's own.
        if (firstZero < firstDiffer) return Order(static_cast<unsigned>(n1), static_cast<unsigned>(n2));
        i += firstDiffer;
        if (a[i] == 0) return -1;
        const unsigned fa = Folded(a[i]), fb = Folded(b[i]);
        if (fa != fb) return Order(fa, fb);
        ++i;  // a letter in the other case: go on after it
    }
    for (; i < n; ++i) {
        const unsigned ca = a[i], cb = b[i];
        if (ca == cb) {
            if (ca == 0) break;
            continue;
        }
        if (ca == 0) return -1;
        const unsigned fa = Folded(static_cast<unsigned char>(ca)), fb = Folded(static_cast<unsigned char>(cb));
        if (fa != fb) return Order(fa, fb);
    }
    return Order(static_cast<unsigned>(n1), static_cast<unsigned>(n2));
}

int Collate(void*, int n1, const void* p1, int n2, const void* p2) { return Compare(n1, p1, n2, p2); }

}  // namespace

int CompareFoldingAscii(int n1, const void* p1, int n2, const void* p2) { return Compare(n1, p1, n2, p2); }

void UseQuickFolding(sqlite3* db) {
    const int rc = sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, Collate);
    if (rc != SQLITE_OK) throw Error(kErrEngine, kSqliteSource, sqlite3_errstr(rc));
}

}  // namespace veltrano::detail
