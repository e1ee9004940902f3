// The rules of the advances screen (program "T0088") without widgets:
// advance vouchers of earlier financial years, each a set of rows of the
// table Advances that share a typed voucher number and the year code of the
// year the advance belongs to ("0607" for 2006-07, stored as 607). An
// advance names one account (AgainstCode) and rows of other accounts that
// settle open bills by the rule of BillSettlement.h; it draws no number and
// posts nothing. Here: the year list and the year of a date, the header
// account check, the grid's events and total, the display of a stored
// advance, the checks before a save and the three saves.
//
// A save is one transaction: Modify and Delete first delete the stored rows
// of the year the advance was shown with and take their settlements back;
// New and Modify then store the grid's rows under the year box's year, each
// settling its bill; one EventLog row. A refusal or a failure rolls all of
// it back before anything is shown.
// Read next: VoucherSaving.h (VoucherRules), VoucherGrid.h, BillSettlement.h, frmAdvances.h (the screen).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/accounts/VoucherSaving.h"
#include "common/Date.h"

namespace veltrano {

class ZRGBL;
struct CodeNameRequest;
struct ExtLookupRequest;

inline constexpr const char* kAdvancesProgramId = "T0088";
inline constexpr const char* kAdvancesTag = "Advances ";

struct AdvanceHeader : VoucherHeader {
    std::string year;  // the year box: "0607"
};

class AdvanceRules : public VoucherRules {
public:
    // Dated the day before the open year begins, in that day's year.
    explicit AdvanceRules(ZRGBL& g);

    AdvanceHeader header;

    const std::string& Total() const { return total_; }
    const std::string& TotalSide() const { return totalSide_; }

    // The eleven years before the open one, newest first ("0607" ... "9697"
    // for an open year from 1 April 2007).
    std::vector<std::string> FinancialYears() const;
    // The year code of the financial year holding `date`: "0506" for
    // 15/02/2006, "0607" for 01/04/2006.
    static std::string YearCodeOf(const Date& date);
    // The year box as a number; nullopt when it holds no whole number.
    std::optional<int> YearNumber() const;

    // Leaving the date: the year box follows it.
    void DateLeft();
    // The number, balance, total and grid back to a new advance (one entry
    // row); the account, date and year stay.
    void ClearForm() override;
    void ComputeTotals() override;
    // Leaving the account field: upper case, and the account must be open
    // with a category row; then its title and balance (sign turned). False
    // after "Account No. Not Valid". An empty field is left alone.
    bool AccountLeft() override;

    // Lookups: the stored advances of the year box's year; open accounts
    // with a category.
    ExtLookupRequest VoucherLookup() const override;
    CodeNameRequest HeaderAccountLookup() const override;

    // Shows the stored advance of this number in the year box's year. False
    // after "Voucher Number Not Present." (the form cleared, holding the
    // number) or a year box that holds no number.
    bool DisplayHeader(std::string_view voucherNo) override;

    bool ValidateVoucher() override;
    bool AddVoucher() override;
    bool ModifyVoucher() override;
    bool DeleteVoucher() override;

protected:
    VoucherHeader& Header() override { return header; }
    const VoucherHeader& Header() const override { return header; }

private:
    void DisplayDetail(std::string_view voucherNo, int year);
    // The year the stored rows are under: the year shown with this number,
    // else the year box's.
    int StoredYear(int boxYear) const;

    std::string total_ = "0.00";
    std::string totalSide_;
    std::optional<std::pair<std::string, int>> shown_;  // number and year displayed
    // The advance has no header row: its first entry carries the change
    // counter (every row is written with it), read with the display.
    std::int32_t shownFirstEntry_ = 0;
    std::int64_t shownChangeCount_ = 0;
    // Inside a change or delete: steps the counter of the advance shown,
    // refused when another save moved it (or no advance of this number
    // was shown, or it is gone).
    std::optional<voucher::Refusal> StepShownCounter(Connection& db) const;
};

}  // namespace veltrano
