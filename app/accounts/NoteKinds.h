// The four kinds of credit and debit note: the credit flag (a credit note)
// and the inward flag (a note answering the party's own note) give the
// title, program id, posting letter and number series of a note. Numbers
// are the prefix, a serial of at least four digits and the open year's
// suffix ("CR/0001/07-08"); the next one follows the largest serial of the
// kind's notes of exactly that shape, never the largest text, so CR/10000
// follows CR/9999 and a number typed out of shape is passed over.
// Read next: NoteTax.h, common/Numbering.h.
#pragma once

#include <cstdint>
#include <string>

#include "common/Numbering.h"
#include "data/core/StoredSerials.h"

namespace veltrano {

class Connection;

struct NoteKind {
    bool credit = true;  // CrDr: a credit note
    bool inward = false;

    const char* Title() const;      // "Credit Note", "Credit Note (Inward Debit Note)", ...
    const char* ProgramId() const;  // "T0081", "T0082", "T0084", "T0085"
    const char* Letter() const { return credit ? "C" : "D"; }  // the posting type
    const char* Prefix() const;     // "CR/", "ID/", "DR/", "IC/"
};

// The year suffix of a year code: 708 gives "/07-08", 1011 "/10-11".
std::string NoteYearSuffix(std::int32_t yearCode);
NumberStyle NoteNumberStyle(const NoteKind& kind, std::int32_t yearCode);

// The next number of the kind in the year, from the notes stored; inside the
// caller's transaction under the series' lock (data/core/SeriesLock.h).
std::string NextNoteNumber(Connection& db, const NoteKind& kind, std::int32_t yearCode);
// The notes of the kind, among which that number is drawn.
StoredFilter NoteNumberFilter(const NoteKind& kind);

}  // namespace veltrano
