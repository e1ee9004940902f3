// The rules of the excise tariff dialog (frmExcise) without widgets: the five
// boxes as texts, OK's checks, reading the three rates, and saving one
// ExciseMaster row through the excise column table (data/items/daExcise.h).
// A new row's id is the largest stored id plus 1 (1 for an empty table),
// drawn inside the save's transaction; a second station that took the same id
// in between makes the insert clash, and the id is drawn again once.
// Read next: frmExcise.h (the dialog).
#pragma once

#include <cstdint>
#include <string>

namespace veltrano {

class ZRGBL;
class daExcise;

struct ExciseTariffTexts {
    std::string heading;
    std::string description;
    std::string duty;       // "Duty %"
    std::string eduCess;    // "Edu Cess %"
    std::string shEduCess;  // "SHEdu Cess %"
};

enum class ExciseFocus { None, Heading, Description, Duty, EduCess, SHEduCess };

// OK's checks: a blank heading ("Please enter Tariff Heading", information
// icon), then a blank description ("Please enter Tariff Description", error
// icon). The message is shown; the answer names the box that takes the focus.
ExciseFocus ValidateExciseTariff(const ExciseTariffTexts& texts);

// The row from the boxes as they stand (heading and description untrimmed).
// An empty rate box, or one that is not a number, shows "Please enter a valid
// number in " and the box's label (error icon) and is named in the answer;
// `row` is then not to be saved.
ExciseFocus ReadExciseTariff(const ExciseTariffTexts& texts, daExcise& row);

// Adds `row` under the next id, which is written into it. Raises the
// failure after rolling everything back.
void AddExciseTariff(const ZRGBL& g, daExcise& row);
// Rewrites the five columns of the row with row.ExciseID; a row that is gone
// raises "No current record." and nothing is written.
void EditExciseTariff(const ZRGBL& g, const daExcise& row);

}  // namespace veltrano
