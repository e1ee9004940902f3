// The cheque layouts of a bank account (table ChequeMaster) as the cheque
// screen keeps them: the account box with its check, the account's layout
// list (default first), the display of one layout, the position boxes'
// reading, and the three saves of the design use. Each save is one
// transaction: a new default first takes the "A" from the account's others.
// Qt-free; frmChqPrn copies its boxes in and out around each call.
// Read next: data/accounts/daChequeMaster.h, ChequePrintRules.h, frmChqPrn.h.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/FormMode.h"
#include "data/accounts/daChequeMaster.h"

namespace veltrano {

class ZRGBL;

inline constexpr const char* kChequeTag = "Cheque Printing";
inline constexpr const char* kNoChequeFormat = "Cheque Format For Bank Not Present.";

// The position boxes, in the order the layout stores them.
enum ChequePos { kPartyLeft, kPartyTop, kChqDtLeft, kChqDtTop, kAmtLeft, kAmtTop, kWordAmtLeft, kWordAmtTop };
inline constexpr int kChequePositions = 8;

struct ChequeFormatEntry {
    int id = 0;
    std::string description;
    // The list's text: the description padded to 50, then the id.
    std::string ListText() const;
};

class ChequeLayoutRules {
public:
    // The cheques are the bank payment's stationery, reached from its screen
    // as well as from the menus: the cheque screen, in every use, is held to
    // the bank payment's letters (New, Modify and Delete of a layout; Print
    // of the cheques), so a clerk who may not pay from the bank cannot
    // change how its cheques print or print them.
    static constexpr const char* kProgramId = "T0004";

    explicit ChequeLayoutRules(ZRGBL& g);

    FormMode mode = FormMode::Inquiry;

    // The boxes.
    std::string account;
    std::string accountName;
    std::string description;  // New only
    std::array<std::string, kChequePositions> positions;
    std::string fontName = "Arial";
    std::string fontSize = "8";
    int paperLayout = 1;  // 1 portrait, 2 landscape
    bool isDefault = false;

    const std::vector<ChequeFormatEntry>& Formats() const { return formats_; }
    int Chosen() const { return chosen_; }  // index into Formats(), -1 for none

    // A position box's text once it loses focus: its leading number with two
    // decimals ("2.5" -> "2.50", "-1" -> "-1.00", "abc" -> "0.00").
    static std::string PositionText(std::string_view text);
    // A stored position as the box first shows it: 2.5 -> "2.5", 16 -> "16".
    static std::string StoredPositionText(double value);

    // Empties the account, name and description, zeroes the positions,
    // empties the list and unticks the default; font, size and orientation
    // stay.
    void Clear();
    // A mode button: Clear, then the mode.
    void EnterMode(FormMode newMode);

    // Leaving the account box: upper case, then the open bank account must
    // exist ("Bank Code Not Valid": New empties the account alone, the other
    // modes clear everything). Outside New the layouts are listed. An empty
    // box clears. False when nothing valid is shown (outside New: an
    // account without layouts).
    bool AccountLeft();
    // The account's layouts, default first; the first is shown. False after
    // "Cheque Format For Bank Not Present." (and a Clear).
    bool ListFormats();
    // Chooses entry `index` and shows its stored layout; outside New only.
    // False after "Bank Account Not Present." when the row has gone.
    bool Choose(int index);

    bool Validate();
    // The saves of OK by mode; false after a refused check or a failure
    // (rolled back, shown as "Error Number : " ...). A success clears.
    bool Add();
    bool Modify();
    bool Delete();  // asks "Are You Sure ?" first

    // The chosen layout as stored now; nullopt when none is chosen or it has
    // gone.
    std::optional<daChequeMaster> ChosenLayout() const;

private:
    std::optional<daChequeMaster> ReadLayout(int id) const;
    void ShowLayout(const daChequeMaster& row);
    daChequeMaster LayoutFromBoxes() const;
    // Runs `save` in one transaction on the company database; a failure is
    // rolled back and shown.
    template <typename Body>
    bool InTransaction(Body&& save);

    ZRGBL& g_;
    std::vector<ChequeFormatEntry> formats_;
    int chosen_ = -1;
};

}  // namespace veltrano
