// One line of a debit or credit note (table CrDrNoteDtl, key VoucherNo +
// Year + EntryNo): its type SorP ("S" set against a sales invoice, "P"
// against a purchase bill, "N" neither), the bill's number, year and pending
// amount when it was picked, reference, particulars, amount (taxes
// included), the note's crdr repeated, and a narration. The date is a text
// property ("dd/MM/yyyy").
// Read next: daCrDrtNoteHdr.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daCrDrNoteDtl {
public:
    static constexpr std::string_view kTable = "CrDrNoteDtl";
    // The columns of CrDrNoteDtl in table order, with their insert and update rules.
    static std::span<const daColumn<daCrDrNoteDtl>> Columns();

    std::string voucherno;
    std::int32_t Year = 0;
    std::int32_t EntryNo = 0;
    std::string voucherdate;
    std::string SorP;
    std::string PVoucherNo;
    std::int32_t PVYear = 0;
    double PVAmount = 0;
    std::string RefNo;
    std::string Particulars;
    double amount = 0;
    bool crdr = false;
    std::string Narration;

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // As daCrDrtNoteHdr's writers, for the one line of this note, year and
    // entry number. DeleteRecords removes that line alone.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
