/*
 * Checks a grid of cheques, works out where each text falls on the leaf and drives a printer
 * through the run. PrintAll does not call Validate, so a caller that wants the checks runs them
 * first. PrintAll sets the printer up once, before anything is placed, because Place measures the
 * words line in the font then in effect. It goes on row by row and stops at the first step the
 * printer refuses.
 */
#include "app/accounts/ChequePrintRules.h"

#include <cmath>

#include "common/AmountWords.h"
#include "app/accounts/CashBankPrinting.h"
#include "app/accounts/ChequeLayoutRules.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"

namespace veltrano {

namespace {

bool Blank(std::string_view text) { return TrimBlanks(text).empty(); }

// The row number follows the message after a blank, as in "Cheque Amount cannot be zero. Row No. :
// 3"; row and column go back so the caller can find the cell.
ChequeCheck Refuse(const std::string& message, int row, int col) {
    ShowMessage(message + " " + std::to_string(row));
    return {false, row, col};
}

}  // namespace

int WordsSplitLength(double fontSize) {
    // The size is cut, not rounded: 8.75 counts as 8 and gives 60, while 9 matches no case and
    // gives 0.
    switch (static_cast<int>(std::trunc(fontSize))) {
        case 8: return 60;
        case 10: return 45;
        case 12: return 35;
        default: return 0;
    }
}

ExtLookupRequest ChequePrintRules::PayeeLookup() {
    ExtLookupRequest r;
    LookupRequest& q = r.query;
    q.table = "CategoryMaster";
    // Category and subcategory must both match, so an account is tied to its own pair of codes.
    q.joins = {LookupJoin{"AccountMaster", "Categorycode", "CategoryMaster", "Categorycode",
                          {{"Subcategorycode", "Subcategorycode"}}}};
    q.columns = {LookupColumn::Of("AccountMaster", "Accountcode"), LookupColumn::Of("AccountMaster", "Accounttitle")};
    q.where = OpenDebtorsAndCash();
    q.sortBy = {LookupField{"AccountMaster", "Accounttitle"}};
    // One filter kind for each column above, in the same order.
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Text};
    return r;
}

ChequeCheck ChequePrintRules::Validate() const {
    if (Blank(account)) {
        ShowMessage("Bank Account cannot be blank");
        return {false, 0, 0};
    }
    // A row passes all its checks before the next is looked at, so the topmost failing row is the
    // one reported. With no rows, the account alone decides.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ChequeRow& r = rows[i];
        const int n = static_cast<int>(i) + 1;
        if (Blank(r.number)) return Refuse("Please Enter A Valid Cheque No In Row ", n, kChqNo);
        if (Blank(r.party)) return Refuse("Party Name cannot be Blank In Row No:", n, kChqParty);
        // Negative amounts stop here too, as does text that Val reads as 0.
        if (Val(r.amount) <= 0) return Refuse("Cheque Amount cannot be zero. Row No. :", n, kChqAmount);
        if (r.narrationAsPayee && Blank(r.narration))
            return Refuse("Narration Party Name cannot be Blank :", n, kChqNarration);
    }
    return {};
}

void ChequePrintRules::TakeVoucherCheques(std::string_view bankAccount, const std::vector<ChequeLine>& cheques) {
    account = ToUpperAscii(TrimBlanks(bankAccount));
    rows.clear();
    // The narration comes across but is not yet the payee, so the party prints until the row says
    // otherwise. Amounts become grid text: 7500 turns into "7500.00".
    for (const ChequeLine& c : cheques)
        rows.push_back({c.number, c.date, c.party, FormatNumber(RoundPaiseHalfAway(c.amount), "0.00"), false,
                        c.narration});
}

std::vector<PlacedChequeText> ChequePrintRules::Place(const daChequeMaster& layout, const ChequeRow& row,
                                                      const std::function<double(const std::string&)>& widthCm) {
    std::vector<PlacedChequeText> out;
    out.push_back({layout.PartyLeft, layout.PartyTop, row.narrationAsPayee ? row.narration : row.party});
    out.push_back({layout.ChqDtLeft, layout.ChqDtTop, row.date});
    out.push_back({layout.AmtLeft, layout.AmtTop, FormatNumber(RoundPaiseHalfAway(Val(row.amount)), "0.00")});
    const std::string words = ChequeWordsLine(row.amount, WordSpelling::Cheque);
    // A line of exactly 9 cm still fits and stays whole.
    if (widthCm(words) <= kWordsLineWidthCm) {
        out.push_back({layout.WordAmtLeft, layout.WordAmtTop, words});
        return out;
    }
    const int split = WordsSplitLength(layout.FontSize);
    if (split == 0) return out;
    const std::size_t n = static_cast<std::size_t>(split);
    // The cut is by character count and may fall inside a word, hence the hyphen.
    out.push_back({layout.WordAmtLeft, layout.WordAmtTop, words.substr(0, n) + "-"});
    // The rest goes on the next line from the printable area's left edge;
    // one line down is the words line's height, taken as the font size.
    const double lineCm = layout.FontSize * 2.54 / 72.0 * 1.2;
    // At size 10 the second line sits 10 * 2.54 / 72 * 1.2, about 0.42 cm, lower. The length test
    // matters: substr throws when its start lies past the end, as it would for wide words shorter
    // than n.
    out.push_back({0.0, layout.WordAmtTop + lineCm, std::string(15, ' ') + (words.size() > n ? words.substr(n) : "")});
    return out;
}

int ChequePrintRules::PrintAll(const std::optional<daChequeMaster>& layout, ChequePrinter& printer) const {
    if (!layout) {
        ShowMessage(kNoChequeFormat, Icon::None);
        return 0;
    }
    if (rows.empty()) return 0;
    int printed = 0;
    // Captures by reference, so the message gives the count reached at the moment of failure.
    auto failed = [&] {
        ShowMessage("The printer failed; " + std::to_string(printed) + " of " + std::to_string(rows.size()) +
                        " cheques were printed.",
                    Icon::Exclamation);
        return printed;
    };
    if (!printer.Setup(layout->FontName, layout->FontSize, layout->PaperLayout)) return failed();
    for (const ChequeRow& row : rows) {
        if (!printer.BeginCheque()) return failed();
        for (const PlacedChequeText& t :
             Place(*layout, row, [&](const std::string& text) { return printer.TextWidthCm(text); }))
            printer.Print(t);
        // A cheque counts only once its job has ended well: a refusal on the third of five reports
        // 2 of 5.
        if (!printer.EndCheque()) return failed();
        ++printed;
    }
    return printed;
}

}  // namespace veltrano
