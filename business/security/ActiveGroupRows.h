// The rights rows a user's groups hold count only while the group itself is
// active: the readers already test the user, the membership, the rights row
// and the company-year, and this filter adds the group. Both rights
// collections apply it on their road by user, before any row becomes an
// item, so a suspended group neither grants letters nor collides with
// another suspended group's row under one key.
// Read next: boComp2Group2Progs.h, boComp2FY2Groups.h.
#pragma once

#include <cstddef>
#include <utility>

#include "common/KeyedCollection.h"
#include "data/core/daReadAll.h"
#include "data/system/daMstGroup.h"

namespace veltrano {

// The rows of `rows` (each with a GroupID) whose group is active, under
// their keys and in their order. One read of the active groups.
template <typename Row>
KeyedCollection<Row> RowsOfActiveGroups(daReadAll& reader, KeyedCollection<Row> rows) {
    if (rows.Count() == 0) return rows;
    const KeyedCollection<daMstGroup> active = reader.GetMstGroup("");
    KeyedCollection<Row> kept;
    for (std::size_t i = 1; i <= rows.Count(); ++i) {
        Row& row = rows.Item(i);
        if (active.Contains(row.GroupID)) kept.Add(std::move(row), rows.KeyAt(i));
    }
    return kept;
}

}  // namespace veltrano
