/*
 * Spells whole numbers by recursion and builds a cheque line from amount text. ChequeWordsLine
 * splits the text at the dot, LeadingWhole turns each side into a number, and AmountInWords gives
 * its words. The limit kBeyondWords ties the two together: LeadingWhole stops at it and
 * AmountInWords answers it with an empty text.
 */
#include "common/AmountWords.h"

#include <array>

#include "common/AsciiText.h"

namespace veltrano {

namespace {

// The index is the number less one, so 1 is at 0 and 20 at 19.
constexpr std::array<const char*, 20> kUnits = {
    "ONE",    "TWO",    "THREE",    "FOUR",     "FIVE",    "SIX",     "SEVEN",     "EIGHT",    "NINE",     "TEN",
    "ELEVEN", "TWELVE", "THIRTEEN", "FOURTEEN", "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN", "TWENTY"};
constexpr std::array<const char*, 7> kTens = {"THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};

struct Group {
    std::int64_t size;
    const char* word;
};
// Largest first; each count below its group is at most 99.
constexpr std::array<Group, 4> kGroups = {
    Group{10000000, " CRORE "}, Group{100000, " LAKH "}, Group{1000, " THOUSAND "}, Group{100, " HUNDRED "}};

constexpr std::int64_t kBeyondWords = 1000000000;  // 100 crore

// The digits of `text` up to its first character that is neither a digit nor
// (when `skipCommas`) a grouping comma; leading blanks are skipped.
std::int64_t LeadingWhole(std::string_view text, bool skipCommas) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::int64_t n = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',' && skipCommas) continue;
        if (!IsAsciiDigit(c)) break;
        n = n * 10 + (c - '0');
        if (n >= kBeyondWords) return kBeyondWords;  // no words anyway; keeps n bounded
    }
    return n;
}

}  // namespace

std::string AmountInWords(std::int64_t n, WordSpelling spelling) {
    const bool cheque = spelling == WordSpelling::Cheque;
    if (n <= 0 || n >= kBeyondWords) return {};
    // Must come before the table lookup, which would give NINETEEN.
    if (n == 19 && cheque) return "NINTEEN";
    if (n <= 20) return kUnits[static_cast<std::size_t>(n - 1)];
    if (n < 100) {
        // Twenty is named apart because kTens starts at thirty, with 3 at index 0.
        const std::int64_t tens = n / 10;
        const std::string tensWord = tens == 2 ? "TWENTY"
                                     : tens == 9 && cheque ? "NINTY"
                                                           : kTens[static_cast<std::size_t>(tens - 3)];
        return n % 10 == 0 ? tensWord : tensWord + " " + AmountInWords(n % 10, spelling);
    }
    // The largest group that fits takes the quotient and the rest recurses: 1234567 gives 12 LAKH
    // with 34567 left, then 34 THOUSAND, 5 HUNDRED and 67.
    for (const Group& group : kGroups) {
        if (n >= group.size)
            return AmountInWords(n / group.size, spelling) + group.word + AmountInWords(n % group.size, spelling);
    }
    return {};
}

// "1,234.50" splits into 1234 and 50 and gives "ONE THOUSAND TWO HUNDRED THIRTY FOUR Paise FIFTY
// Only".
std::string ChequeWordsLine(std::string_view amountText, WordSpelling spelling) {
    const auto dot = amountText.find('.');
    const std::string_view rupees = amountText.substr(0, dot);
    const std::string_view paise = dot == std::string_view::npos ? std::string_view{} : amountText.substr(dot + 1);
    std::string line = AmountInWords(LeadingWhole(rupees, true), spelling);
    const std::string paiseWords = AmountInWords(LeadingWhole(paise.substr(0, 2), false), spelling);
    if (!paiseWords.empty()) line += " Paise " + paiseWords;
    return line + " Only";
}

}  // namespace veltrano
