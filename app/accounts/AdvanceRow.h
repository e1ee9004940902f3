// One row of the advances register (table Advances), written through its
// column table: the advance screen's rows, and the open advances the
// year-end carry brings into the next year.
// Read next: AdvanceRules.h, data/core/daWriter.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

struct AdvanceRow {
    static constexpr std::string_view kTable = "Advances";
    static std::span<const daColumn<AdvanceRow>> Columns() {
        using C = daColumn<AdvanceRow>;
        using R = AdvanceRow;
        static const C columns[] = {
            {"VoucherNo", ColumnType::Text, &R::VoucherNo, InsertRule::Value, UpdateRule::Key},
            {"Year", ColumnType::Integer, &R::Year, InsertRule::Value, UpdateRule::Key},
            {"EntryNo", ColumnType::Integer, &R::EntryNo, InsertRule::Value, UpdateRule::Key},
            {"VoucherDate", ColumnType::Date, &R::VoucherDate},
            {"AgainstCode", ColumnType::Text, &R::AgainstCode},
            {"AccountNo", ColumnType::Text, &R::AccountNo},
            {"Narration", ColumnType::Text, &R::Narration},
            {"TransType", ColumnType::Text, &R::TransType},
            {"Amount", ColumnType::Double, &R::Amount},
            {"CrDr", ColumnType::Boolean, &R::CrDr},
            {"InstrumentNo", ColumnType::Text, &R::InstrumentNo},
            {"ChqDate", ColumnType::Date, &R::ChqDate},
            {"PendingVoucherNo", ColumnType::Text, &R::PendingVoucherNo},
            {"PVoucherYear", ColumnType::Integer, &R::PVoucherYear},
            {"PAmount", ColumnType::Double, &R::PAmount},
            {"Bank", ColumnType::Text, &R::Bank},
            {"Branch", ColumnType::Text, &R::Branch},
            {"ChangeCount", ColumnType::Integer, &R::ChangeCount},
        };
        return columns;
    }

    std::string VoucherNo;
    std::int32_t Year = 0;
    std::int32_t EntryNo = 0;
    std::string VoucherDate;
    std::string AgainstCode;
    std::string AccountNo;
    std::string Narration;
    std::string TransType;
    double Amount = 0;
    bool CrDr = false;
    std::string InstrumentNo;
    std::string ChqDate;
    std::string PendingVoucherNo;
    std::int32_t PVoucherYear = 0;
    double PAmount = 0;
    std::string Bank;
    std::string Branch;
    // The advance's change counter, the same on every row of it.
    std::int32_t ChangeCount = 0;
};

}  // namespace veltrano
