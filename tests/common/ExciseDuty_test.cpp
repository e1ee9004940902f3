#include "common/ExciseDuty.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/Numbers.h"

namespace veltrano {
namespace {

std::int64_t PaiseOf(const ExciseDuty& d, int which) {
    const double amounts[] = {d.excise, d.eduCess, d.sheCess, d.addlDuty};
    return ToPaise(amounts[which]);
}

// Drawings whose shares, each rounded on its own, come to a paisa or two
// more or less than the share of all they drew: drawn to date and rounded,
// less what was drawn before, they always add up to it, and to the whole
// once everything is drawn.
TEST(ExciseDutyTest, DrawingsAddUpToTheRoundedShareOfAllTheyDrew) {
    struct Case {
        ExciseDuty whole;
        double received;
        std::vector<double> draws;
        // Each amount's paise over the drawings, in turn.
        std::vector<std::vector<std::int64_t>> expected;
    } const cases[] = {
        // Three thirds of 10.00 and of 0.20: one by one 3.33 and 0.07 each,
        // 9.99 and 0.21 in all.
        {{10.00, 0.20, 0.10, 0.05}, 3, {1, 1, 1}, {{333, 334, 333}, {7, 6, 7}, {3, 4, 3}, {2, 1, 2}}},
        // Three sevenths twice over of 1.00: 0.29 one by one, 0.87 in all
        // where six sevenths is 0.86.
        {{1.00, 0.02, 0.01, 0}, 7, {2, 2, 2}, {{29, 28, 29}, {1, 0, 1}, {0, 1, 0}, {0, 0, 0}}},
        // Halves of a paisa, rounded away from zero as the duty itself is.
        {{0.05, 0, 0, 0}, 2, {1, 1}, {{3, 2}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        double before = 0;
        std::vector<std::int64_t> sums(4);
        for (std::size_t i = 0; i < c.draws.size(); ++i) {
            const ExciseDuty d = DrawnExciseDuty(c.whole, before, c.draws[i], c.received);
            for (int which = 0; which < 4; ++which) {
                EXPECT_EQ(PaiseOf(d, which), c.expected[static_cast<std::size_t>(which)][i])
                    << "amount " << which << ", drawing " << i << " of " << c.received;
                sums[static_cast<std::size_t>(which)] += PaiseOf(d, which);
            }
            before += c.draws[i];
        }
        const ExciseDuty all = DrawnExciseDuty(c.whole, 0, before, c.received);
        const ExciseDuty left = ExciseDutyLeft(c.whole, before, c.received);
        for (int which = 0; which < 4; ++which) {
            EXPECT_EQ(sums[static_cast<std::size_t>(which)], PaiseOf(all, which)) << "amount " << which;
            EXPECT_EQ(PaiseOf(all, which) + PaiseOf(left, which), PaiseOf(c.whole, which)) << "amount " << which;
        }
    }
}

}  // namespace
}  // namespace veltrano
