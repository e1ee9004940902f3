#include "app/accounts/NoteKinds.h"

#include <vector>

#include "common/Numbers.h"
#include "data/core/SeriesLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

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
    const NumberStyle style = NoteNumberStyle(kind, yearCode);
    LockNumberStyle(db, "CrDrNoteHdr", "VoucherNo", style);
    std::vector<std::string> numbers;
    const std::string sql = "SELECT \"VoucherNo\" FROM \"CrDrNoteHdr\" WHERE \"CrDr\" = ? AND \"Inward\" = ? AND " +
                            Dialect(db).LikeCondition(Dialect::QuoteIdentifier("VoucherNo"));
    for (Recordset rs = db.Query(sql, {kind.credit, kind.inward, LikePattern(style)});
         !rs.Eof(); rs.MoveNext())
        numbers.push_back(rs.Field(0).TextOr(""));
    return NextNumber(style, numbers);
}

}  // namespace veltrano
