// Date texts of the bill records: "dd/MM/yyyy" (a time "HH:mm" may follow),
// stored as dates, with an empty text as Null, since the server engine
// refuses an empty text in a date column. Internal to app/receivables.
#pragma once

#include <string>
#include <string_view>

#include "common/Date.h"
#include "common/Error.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Value.h"

namespace veltrano::receivables {

// Raises type mismatch (13) for a text that is no date.
inline Date ParseBillDate(std::string_view text) {
    auto d = ParseDate(text, kDatePattern);
    if (!d) d = ParseDate(text, kDateTimePattern);
    if (!d) throw Error(kErrTypeMismatch, "Veltrano", "\"" + std::string(text) + "\" is not a date.");
    return *d;
}

inline Value BillDateValue(std::string_view text) {
    if (text.empty()) return Value();
    const Date d = ParseBillDate(text);
    return d.HasTime() ? Value(SqlDate::YmdHms(d.Year(), d.Month(), d.Day(), d.Hour(), d.Minute(), d.Second()))
                       : Value(SqlDate::Ymd(d.Year(), d.Month(), d.Day()));
}

inline std::string BillDateText(const Value& stored) {
    if (stored.IsNull()) return {};
    const SqlDate s = stored.AsDate();
    const auto d = Date::FromParts(s.year, s.month, s.day);
    return d ? FormatDate(*d, kDatePattern) : std::string();
}

}  // namespace veltrano::receivables
