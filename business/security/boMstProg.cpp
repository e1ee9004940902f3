/*
 * Maps a program's fields onto a daMstProg row for WriteRecord to insert, update or delete.
 */
#include "business/security/boMstProg.h"

#include "data/system/daMstProg.h"

namespace veltrano {

namespace {

void CopyInto(const boMstProg& program, daMstProg& table) {
    table.ProgId = program.ProgId;
    table.ProgramName = program.ProgramName;
    table.Status = program.Status;
}

}  // namespace

bool boMstProg::Delete() {
    // The id alone is filled in, as it is all that picks the row.
    return WriteRecord<daMstProg>(RecordWrite::Delete, "Business Object: boMstProg. Method: Delete",
                                  [&](daMstProg& table) { table.ProgId = ProgId; });
}

bool boMstProg::Edit() {
    return WriteRecord<daMstProg>(RecordWrite::Update, "Business Object: boMstProg. Method: EDIT",
                                  [&](daMstProg& table) { CopyInto(*this, table); });
}

bool boMstProg::Add() {
    // No id is drawn here, unlike for groups and companies: the caller must set ProgId beforehand.
    return WriteRecord<daMstProg>(RecordWrite::Insert, "Business Object: boMstProg. Method: ADD",
                                  [&](daMstProg& table) { CopyInto(*this, table); });
}

}  // namespace veltrano
