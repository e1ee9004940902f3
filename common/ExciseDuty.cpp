#include "common/ExciseDuty.h"

#include "common/Numbers.h"

namespace veltrano {

namespace {

double Paise(double v) { return RoundPaiseHalfAway(v); }

}  // namespace

double ExciseDuty::Total() const {
    return FromPaise(ToPaise(excise) + ToPaise(eduCess) + ToPaise(sheCess) + ToPaise(addlDuty));
}

ExciseDuty WorkOutExciseDuty(const ExciseBase& b) {
    ExciseDuty d;
    const double duty = Paise((b.quantity * b.unitAssVal + b.pfCharges) * b.dutyPercent / 100);
    d.excise = Paise(duty + b.dutyRoundOff);
    d.eduCess = Paise(Paise(duty * b.eduCessPercent / 100) + b.eduCessRoundOff);
    d.sheCess = Paise(Paise(duty * b.sheCessPercent / 100) + b.sheCessRoundOff);
    d.addlDuty = Paise(b.addlDutyPerUnit * b.quantity);
    return d;
}

ExciseDuty ShareOfExciseDuty(const ExciseDuty& whole, double drawn, double received) {
    ExciseDuty d;
    if (received == 0) return d;
    const double share = drawn / received;
    d.excise = Paise(whole.excise * share);
    d.eduCess = Paise(whole.eduCess * share);
    d.sheCess = Paise(whole.sheCess * share);
    d.addlDuty = Paise(whole.addlDuty * share);
    return d;
}

}  // namespace veltrano
