#include "app/accounts/NoteKinds.h"

#include "common/Numbers.h"
#include "data/core/StoredSerials.h"
#include "platform/db/Connection.h"

namespace veltrano {

const char* NoteKind::Title() const {
    if (credit) return inward ? "Credit Note (Inward Debit Note)" : "Credit Note";
    return inward ? "Debit Note (Inward Credit Note)" : "Debit Note";
}

const char* NoteKind::ProgramId() const {
    if (credit) return inward ? "T0082" : "T0081";
    return inward ? "T0085" : "T0084";
}

const char* NoteKind::Prefix() const {
    if (credit) return inward ? "ID/" : "CR/";
    return inward ? "IC/" : "DR/";
}

std::string NoteYearSuffix(std::int32_t yearCode) {
    const std::string code = FormatNumber(yearCode, "0000");
    return "/" + code.substr(0, 2) + "-" + code.substr(code.size() - 2);
}

NumberStyle NoteNumberStyle(const NoteKind& kind, std::int32_t yearCode) {
    return NumberStyle{kind.Prefix(), 4, NoteYearSuffix(yearCode)};
}

std::string NextNoteNumber(Connection& db, const NoteKind& kind, std::int32_t yearCode) {
    // Drawn from the few largest numbers of each length of the kind through
    // the notes' index of number lengths (the company schema): read as every
    // number of the kind under its prefix, a note cost the whole series.
    return NextStoredCode(db, "CrDrNoteHdr", "VoucherNo", NoteNumberStyle(kind, yearCode), NoteNumberFilter(kind));
}

StoredFilter NoteNumberFilter(const NoteKind& kind) {
    return StoredFilter{"\"CrDr\" = ? AND \"Inward\" = ?", {Value(kind.credit), Value(kind.inward)}};
}

}  // namespace veltrano
