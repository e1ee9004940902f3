// Credit days as a clerk may type them into any document with a due date,
// and the due date each gives for an invoice of 15/04/2007: none for a count
// past any real date, however it is written.
#pragma once

namespace veltrano::test {

struct CreditDayCase {
    const char* credit;
    const char* dueDate;
};

inline constexpr CreditDayCase kCreditDayCases[] = {
    {"30", "15/05/2007"},
    {"3000000", ""},
    {"-3000000", ""},
    {"1e300", ""},
    {"99999999999999999999", ""},
};

}  // namespace veltrano::test
