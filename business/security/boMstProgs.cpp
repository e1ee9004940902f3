/*
 * Reads program rows into boMstProg objects by handing ReadAllFrom the query, the row conversion
 * and the key.
 */
#include "business/security/boMstProgs.h"

#include <memory>

#include "data/system/daMstProg.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boMstProgs. Function: Add",
                               "Business Object: boMstProgs. Property: Get Item",
                               "Business Object: boMstProgs. Property: Get Count",
                               "Business Object: boMstProgs. Sub: Remove",
                               "Business Object: boMstProgs. Property: Get NewEnum ",
                               "Business Object: boMstProgs. Sub: Initial",
                               "Business Object: boMstProg . Method: ReadAll"};

}  // namespace

boMstProgs::boMstProgs() : boCollection<boMstProg>(kTexts) {}

bool boMstProgs::ReadAll(std::string_view varProg) {
    // Items from earlier calls stay in the list, so reading one program and then all of them meets
    // the first one's key again.
    return ReadAllFrom(
        [&](daReadAll& reader) { return reader.GetMstProg(varProg, ""); },
        [](const daMstProg& row) {
            // Each row gets an object of its own, because the collection shares its items with
            // callers by pointer; reusing one object would make every entry show the last row.
            auto program = std::make_shared<boMstProg>();
            program->ProgId = row.ProgId;
            program->ProgramName = row.ProgramName;
            program->Status = row.Status;
            return program;
        },
        [](const boMstProg& program) { return program.ProgId; });
}

}  // namespace veltrano
