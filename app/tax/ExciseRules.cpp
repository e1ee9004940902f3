/*
 * Checks the tariff boxes, turns their texts into a daExcise row and writes that row in a
 * transaction. The two checking functions stop at the first box that fails, show the message and
 * name the box; None means the caller can go on to AddExciseTariff or EditExciseTariff, which
 * raise their failures instead of showing them.
 */
#include "app/tax/ExciseRules.h"

#include <optional>

#include "app/core/CompanyDbAccess.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/daReadAll.h"
#include "data/core/daWriter.h"
#include "data/items/daExcise.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

ExciseFocus ValidateExciseTariff(const ExciseTariffTexts& t) {
    if (IsBlank(t.heading)) {
        ShowMessage("Please enter Tariff Heading", Icon::Information);
        return ExciseFocus::Heading;
    }
    if (IsBlank(t.description)) {
        ShowMessage("Please enter Tariff Description", Icon::Critical);
        return ExciseFocus::Description;
    }
    return ExciseFocus::None;
}

ExciseFocus ReadExciseTariff(const ExciseTariffTexts& t, daExcise& row) {
    struct Rate {
        const std::string& text;
        const char* label;
        double daExcise::*member;
        ExciseFocus focus;
    };
    const Rate rates[] = {
        {t.duty, "Duty %", &daExcise::ExDutyPercent, ExciseFocus::Duty},
        {t.eduCess, "Edu Cess %", &daExcise::ExDutyEduCess, ExciseFocus::EduCess},
        {t.shEduCess, "SHEdu Cess %", &daExcise::SHEduCessPercent, ExciseFocus::SHEduCess},
    };
    // Rates are written as they are read: with a good duty and a bad cess, `row` already holds the
    // new duty while its heading and description are untouched.
    for (const Rate& rate : rates) {
        const std::optional<double> number = PlainNumber(rate.text);
        if (!number) {
            ShowMessage(std::string("Please enter a valid number in ") + rate.label, Icon::Critical);
            return rate.focus;
        }
        row.*rate.member = *number;
    }
    row.ExTariffHeading = t.heading;
    row.ExTariffDesc = t.description;
    return ExciseFocus::None;
}

void AddExciseTariff(const ZRGBL& g, daExcise& row) {
    auto holder = CompanyHolder(g);
    TransactionGuard tx(CompanyDbOf(g));
    daReadAll reader;
    reader.Initial(holder);
    // Two stations can both draw id 8; the insert that loses raises a duplicate key and the loop
    // draws again. A second clash, or any other error, leaves by the throw before Commit is
    // reached, with the last id drawn still in row.ExciseID.
    for (int attempt = 1;; ++attempt) {
        row.ExciseID = reader.GetMaxNo(daExcise::kTable, "ExciseID");
        try {
            InsertRow(holder.get(), row);
            break;
        } catch (const Error& e) {
            if (e.Number() != kErrDuplicateKey || attempt == 2) throw;
        }
    }
    tx.Commit();
}

void EditExciseTariff(const ZRGBL& g, const daExcise& row) {
    auto holder = CompanyHolder(g);
    TransactionGuard tx(CompanyDbOf(g));
    UpdateRow(holder.get(), row);
    tx.Commit();
}

}  // namespace veltrano
