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

// What `drawn` units of a document of `received` units carry of its duty,
// each amount rounded to the paisa as the register's Form 2 rounds it: the
// amount times the share drawn. Nothing when the document received nothing.
ExciseDuty ShareOfExciseDuty(const ExciseDuty& whole, double drawn, double received);

}  // namespace veltrano
