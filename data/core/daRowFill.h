// Filling a da object from a row the caller read itself: one statement over
// many rows (a walk over a whole table), or another table's row presented
// under the object's column names. ReadRecord (daWriter.h) reads one row by
// its key; this reads whatever row the recordset stands on.
// Read next: daRecord.h (the column table), daWriter.h.
#pragma once

#include "data/core/daRecord.h"
#include "platform/db/Recordset.h"

namespace veltrano {

// Fills the properties of `object` whose columns the current row of `rs`
// holds (matched by name without case); a Null, or a column the row lacks,
// leaves its property as it was.
template <typename T>
void FillFromRow(const Recordset& rs, T& object) {
    for (const auto& c : T::Columns()) {
        if (!rs.HasField(c.name)) continue;
        const Value& v = rs.Field(c.name);
        if (!v.IsNull()) Assign(object, c.property, c.type, v);
    }
}

}  // namespace veltrano
