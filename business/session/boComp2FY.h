// One row of the company-year register (Comp2FY): which company keeps which
// financial year in which database (ConnectionString) of which kind (DBType
// "ACC" file, "SQL" server). The company and the year are business objects
// held by reference (shared, not copied); their ids fill the row's
// CompanyId and FYId. Add draws the next "CF" id; writes go through
// daComp2FY on the caller's holder.
// Read next: boComp2Fys.h (the register read back), boMstFY.h.
#pragma once

#include <memory>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boMstComp;
class boMstFY;

class boComp2FY : public boObject {
public:
    // Handed to the id draw only: every caller gives "CF".
    std::string Prefix;
    std::string DBType;  // "ACC" or "SQL"; empty is taken as "ACC" by readers
    std::string Status;
    // Where the year's database lies. Never holds a password: the table
    // class refuses a string with a password key, so Add and Edit fail.
    std::string ConnectionString;
    std::string Comp2FYId;

    // Rewrites every column of the row of Comp2FYId.
    bool Edit();
    // Deletes the row of Comp2FYId.
    bool Delete();
    // Draws Comp2FYId (the prefix and the next four-digit serial, inactive
    // rows counted) before anything is written, then inserts the row. The
    // drawn id stays in Comp2FYId even when the insert fails.
    bool Add();

    // The year; an empty, uninitialised year is created and kept on the
    // first read when none is held. An empty reference may be set.
    std::shared_ptr<boMstFY> FYId();
    void SetFYId(std::shared_ptr<boMstFY> year);
    // The company; as FYId.
    std::shared_ptr<boMstComp> CompanyId();
    void SetCompanyId(std::shared_ptr<boMstComp> company);

private:
    std::shared_ptr<boMstFY> year_;
    std::shared_ptr<boMstComp> company_;
};

}  // namespace veltrano
