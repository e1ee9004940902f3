#include "app/shell/clsParameter.h"

#include <optional>

#include "common/Date.h"
#include "common/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

SqlDate DayOf(const std::string& text) {
    std::optional<Date> day = ParseDate(text, kDatePattern);
    if (!day) throw Error(kErrTypeMismatch, "clsParameter", "Type mismatch");
    return SqlDate::Ymd(day->Year(), day->Month(), day->Day());
}

}  // namespace

bool clsParameter::Edit() {
    const SqlDate from = DayOf(FYFromDate);
    const SqlDate to = DayOf(FYToDate);
    ExecuteOneRow(db_, "UPDATE \"Par\" SET \"name\" = ?, \"financialyearfrom\" = ?, \"financialyearto\" = ?",
                  {CompanyName, from, to});
    return true;
}

}  // namespace veltrano
