#include "app/accounts/NoteTax.h"

#include "app/accounts/VoucherGrid.h"
#include "common/Numbers.h"

namespace veltrano {

namespace {

std::string Amount(double value) { return FormatNumber(value, "#0.00"); }

double RoundPaiseHalfEven(double value) { return RoundHalfEven(value * 100) / 100; }

}  // namespace

double CalculateNoteTotals(const std::vector<NoteRow>& rows, NoteTaxFields& fields, bool recalculateTax) {
    double total = 0;
    double adjustable = 0;
    for (const NoteRow& row : rows) {
        const double amount = VoucherGrid::LeadingNumber(row.amount);
        total += amount;
        if (row.kind == "N") adjustable += amount;
    }
    if (recalculateTax) {
        if (fields.taxCode.empty()) {
            fields.salesTax = fields.surcharge = fields.turnoverTax = "0.00";
        } else {
            const double st = VoucherGrid::LeadingNumber(fields.taxPercent);
            const double sc = VoucherGrid::LeadingNumber(fields.surchargePercent);
            const double to = VoucherGrid::LeadingNumber(fields.turnoverPercent);
            const double rate = st + sc * st / 100 + to;
            const double taxable = RoundPaiseHalfEven(total - total * (rate / (rate + 100)));
            fields.salesTax = Amount(st * taxable / 100);
            fields.surcharge = Amount(VoucherGrid::LeadingNumber(fields.salesTax) * sc / 100);
            fields.turnoverTax = Amount(taxable * to / 100);
        }
    }
    fields.total = Amount(total);
    return adjustable;
}

}  // namespace veltrano
