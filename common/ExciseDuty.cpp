/*
 * Works out the four duty amounts of a document and splits them over the drawings made from it.
 * Shares are taken cumulatively: the rounded share of everything drawn so far, less what went
 * before, so rounding differences do not pile up. Sums and differences are made on paise and
 * turned back afterwards.
 */
#include "common/ExciseDuty.h"

#include "common/Numbers.h"

namespace veltrano {

namespace {

double Paise(double v) { return RoundPaiseHalfAway(v); }

}  // namespace

double ExciseDuty::Total() const {
    return FromPaise(ToPaise(excise) + ToPaise(eduCess) + ToPaise(sheCess) + ToPaise(addlDuty));
}

ExciseDuty AddedDuty(const ExciseDuty& a, const ExciseDuty& b) {
    const auto add = [](double x, double y) { return FromPaise(ToPaise(x) + ToPaise(y)); };
    return {add(a.excise, b.excise), add(a.eduCess, b.eduCess), add(a.sheCess, b.sheCess), add(a.addlDuty, b.addlDuty)};
}

ExciseDuty WorkOutExciseDuty(const ExciseBase& b) {
    ExciseDuty d;
    // Kept apart from the round-off because both cesses are charged on it. A base of 1050 at 10%
    // gives 105.00; with a round-off of 0.40 the excise is 105.40, yet a 2% cess stays 2.10, not
    // 2.11.
    const double duty = Paise((b.quantity * b.unitAssVal + b.pfCharges) * b.dutyPercent / 100);
    d.excise = Paise(duty + b.dutyRoundOff);
    d.eduCess = Paise(Paise(duty * b.eduCessPercent / 100) + b.eduCessRoundOff);
    d.sheCess = Paise(Paise(duty * b.sheCessPercent / 100) + b.sheCessRoundOff);
    d.addlDuty = Paise(b.addlDutyPerUnit * b.quantity);
    return d;
}

ExciseDuty DrawnExciseDuty(const ExciseDuty& whole, double before, double drawn, double received) {
    ExciseDuty d;
    if (received == 0) return d;
    const double upTo = (before + drawn) / received;
    const double ahead = before / received;
    // A duty of 10.00 over 3 units drawn singly gives 3.33, then 6.67 - 3.33 = 3.34, then 10.00 -
    // 6.67 = 3.33: together exactly 10.00.
    const auto part = [&](double amount) { return FromPaise(ToPaise(amount * upTo) - ToPaise(amount * ahead)); };
    d.excise = part(whole.excise);
    d.eduCess = part(whole.eduCess);
    d.sheCess = part(whole.sheCess);
    d.addlDuty = part(whole.addlDuty);
    return d;
}

ExciseDuty DutyTakenOff(const ExciseDuty& whole, double received, double drawnBefore, const ExciseDuty& passedOn,
                        double drawn) {
    ExciseDuty d;
    if (received == 0) return d;
    // Spent to the last thousandth of a unit: all that is left, whatever the
    // division of the quantities gives.
    const bool spent = drawnBefore + drawn >= received - kQuantityTolerance;
    const double upTo = spent ? 1 : (drawnBefore + drawn) / received;
    // Subtracts what was really passed on, not a recomputed share. If the first of 3 units kept
    // 3.50 of 10.00, the second takes 6.67 - 3.50 = 3.17 and the last 3.33.
    const auto part = [&](double amount, double taken) { return FromPaise(ToPaise(amount * upTo) - ToPaise(taken)); };
    d.excise = part(whole.excise, passedOn.excise);
    d.eduCess = part(whole.eduCess, passedOn.eduCess);
    d.sheCess = part(whole.sheCess, passedOn.sheCess);
    d.addlDuty = part(whole.addlDuty, passedOn.addlDuty);
    return d;
}

ExciseDuty ExciseDutyLeft(const ExciseDuty& whole, double drawn, double received) {
    // With nothing ahead, all drawings count as one, rounded once: 2 of 3 units drawn from 10.00
    // leave 10.00 - 6.67 = 3.33.
    const ExciseDuty out = DrawnExciseDuty(whole, 0, drawn, received);
    const auto less = [](double a, double b) { return FromPaise(ToPaise(a) - ToPaise(b)); };
    return {less(whole.excise, out.excise), less(whole.eduCess, out.eduCess), less(whole.sheCess, out.sheCess),
            less(whole.addlDuty, out.addlDuty)};
}

}  // namespace veltrano
