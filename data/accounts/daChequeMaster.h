// One cheque layout of a bank account (table ChequeMaster, key ChequeId,
// drawn by the engine on insert): where the payee, date, figures and words
// go on the bank's leaf in centimetres, the font, size and orientation, and
// whether it is the account's default ("A") or not ("I"). The account and
// the bank code are set once at insert; a rewrite leaves them alone.
// Read next: app/accounts/ChequeLayoutRules.h (the only writer).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daChequeMaster {
public:
    static constexpr std::string_view kTable = "ChequeMaster";
    static std::span<const daColumn<daChequeMaster>> Columns();

    std::int32_t ChequeId = 0;
    std::string AccountCode;
    std::string BankCode = " ";
    std::string Description;
    double PartyLeft = 0, PartyTop = 0;
    double ChqDtLeft = 0, ChqDtTop = 0;
    double AmtLeft = 0, AmtTop = 0;
    double WordAmtLeft = 0, WordAmtTop = 0;
    std::string FontName = "Arial";
    double FontSize = 8;
    std::int32_t PaperLayout = 1;  // 1 portrait, 2 landscape
    std::string Status = "I";      // "A" the account's default
    std::string Narration;
    std::int32_t ExtraFieldTop1 = 0, ExtraFieldLeft1 = 0, ExtraFieldTop2 = 0, ExtraFieldLeft2 = 0;

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run inside the caller's transaction (each is one
    // statement); they raise the 5555 chain on failure.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
