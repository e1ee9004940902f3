// Printing cheques on the banks' own leaves: the grid of cheques (typed in,
// or handed over by the bank payment voucher), the checks before a print,
// and where each text goes on the leaf in the layout's centimetres. The
// printer itself is behind ChequePrinter, so a print run can be followed
// without paper; frmChqPrn hands a QPrinter-backed one in.
// Read next: ChequeLayoutRules.h, AmountWords.h, frmChqPrn.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/ExtLookup.h"
#include "data/accounts/daChequeMaster.h"

namespace veltrano {

struct ChequeLine;

// One cheque row of the grid.
struct ChequeRow {
    std::string number;
    std::string date;  // printed as typed
    std::string party;
    std::string amount;  // "7500.00"
    bool narrationAsPayee = false;
    std::string narration;
};

// The grid columns a check points at (1-based, as the grid counts).
enum ChequeCol { kChqNo = 1, kChqDate, kChqParty, kChqAmount, kChqUseNarration, kChqNarration };

struct ChequeCheck {
    bool ok = true;
    int row = 0;  // 1-based cheque row of the failure
    int col = 0;  // ChequeCol of the failing cell; 0 for the account box
};

// One text placed on a leaf: top-left corner in centimetres from the
// printable area's top-left corner.
struct PlacedChequeText {
    double x = 0;
    double y = 0;
    std::string text;
};

// What a print run needs of a printer. Each cheque is one job.
class ChequePrinter {
public:
    virtual ~ChequePrinter() = default;
    // Font, size and orientation, once per run; false when the printer
    // cannot be set up.
    virtual bool Setup(const std::string& fontName, double fontSize, int paperLayout) = 0;
    // The width in centimetres of `text` in the current font.
    virtual double TextWidthCm(const std::string& text) = 0;
    virtual bool BeginCheque() = 0;
    virtual void Print(const PlacedChequeText& text) = 0;
    // Ends the job; false when the printer refused it.
    virtual bool EndCheque() = 0;
};

// The words line wider than this many centimetres is split.
inline constexpr double kWordsLineWidthCm = 9.0;

class ChequePrintRules {
public:
    std::string account;
    std::vector<ChequeRow> rows;  // the cheques; the screen adds its entry row

    // The checks before a print, in order; the first failure is shown
    // ("... Row No. :" with the row number after one blank) and returned.
    ChequeCheck Validate() const;

    // The payees Insert offers in the party cell, by title: open sundry
    // debtors and cash accounts, the same parties a sales document takes.
    static ExtLookupRequest PayeeLookup();

    // The type-2 hand-off: the bank account and the voucher's cheques,
    // replacing every row held before.
    void TakeVoucherCheques(std::string_view bankAccount, const std::vector<ChequeLine>& cheques);

    // The texts of one cheque on `layout`: payee (the narration when the
    // row asks for it), date, figures ("0.00", no grouping) and the words
    // line, split as the font size demands when wider than 9 cm.
    static std::vector<PlacedChequeText> Place(const daChequeMaster& layout, const ChequeRow& row,
                                               const std::function<double(const std::string&)>& widthCm);

    // Prints every row on `layout`, one job per cheque. Without a layout:
    // "Cheque Format For Bank Not Present." and nothing printed. A printer
    // failure stops the run and says how many cheques were printed. Returns
    // the number printed.
    int PrintAll(const std::optional<daChequeMaster>& layout, ChequePrinter& printer) const;
};

// The split length of a words line wider than 9 cm by the font size in
// effect, cut to a whole number: 60 for 8, 45 for 10, 35 for 12, else 0
// (the line is left out).
int WordsSplitLength(double fontSize);

}  // namespace veltrano
