// The duties a manufacturer's document (or a receipt line in the register)
// bears, worked out once for every place that shows or keeps them: the
// receipt's grid and totals, the bill's charges and the supplier's payable,
// the register's reports and the excise invoice that passes them on.
//
// Each amount is rounded once to the paisa, halves away from zero: the
// excise duty on the assessable value and the packing charges, each cess on
// that rounded duty (the duty as it is paid), the additional duty on the
// quantity. A round-off the clerk types is added to its amount afterwards.
// The register's views (MfgDocDuty in the company schema) work the same
// figures out in SQL, step for step.
#pragma once

namespace veltrano {

struct ExciseBase {
    double quantity = 0;
    double unitAssVal = 0;
    double pfCharges = 0;
    double dutyPercent = 0;
    double eduCessPercent = 0;
    double sheCessPercent = 0;
    double addlDutyPerUnit = 0;
    double dutyRoundOff = 0;
    double eduCessRoundOff = 0;
    double sheCessRoundOff = 0;
};

struct ExciseDuty {
    double excise = 0;
    double eduCess = 0;
    double sheCess = 0;
    double addlDuty = 0;
    // The four added in whole paise.
    double Total() const;
};

ExciseDuty WorkOutExciseDuty(const ExciseBase& base);

// The two added amount by amount, in whole paise.
ExciseDuty AddedDuty(const ExciseDuty& a, const ExciseDuty& b);

// What one drawing of `drawn` units of a document of `received` units passes
// on, `before` units having been drawn ahead of it: each amount's share of
// all drawn to date, rounded to the paisa, less its share of what was drawn
// before it, rounded the same way. Rounded so, a document's drawings always
// add up to the rounded share of all they drew (the whole once everything is
// drawn), wherever they are shown or summed; shares rounded one by one can
// miss it by a paisa a drawing. The shares the register gave drawings by
// date before each kept its own (data/stock/ExciseShares.h); the register's
// reports read the kept shares. Nothing when the document received nothing.
ExciseDuty DrawnExciseDuty(const ExciseDuty& whole, double before, double drawn, double received);

// What a drawing of `drawn` units takes off a document of `received` units
// whose drawings saved before it took `passedOn` for `drawnBefore` units:
// each amount's rounded share of all then drawn, less what those took; all
// that is left once the document is spent. A drawing's share is cut so once,
// when it is saved (data/stock/ExciseShares.h), and kept: a drawing saved
// later, whatever its date, takes its share from what is left and never
// re-cuts one already given. Saved in the order of their dates, the shares
// are those of DrawnExciseDuty.
ExciseDuty DutyTakenOff(const ExciseDuty& whole, double received, double drawnBefore, const ExciseDuty& passedOn,
                        double drawn);

// What is left of a document's duty once `drawn` of its `received` units
// are: the whole less what its drawings passed on.
ExciseDuty ExciseDutyLeft(const ExciseDuty& whole, double drawn, double received);

}  // namespace veltrano
