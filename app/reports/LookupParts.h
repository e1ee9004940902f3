// Short builders of typed lookup requests for the criteria screen's lookups
// (CriteriaLookup.cpp, RangeBound.cpp): a column, a condition, a set of
// values and an inner join, each as values that travel bound.
// Read next: controls/LookupRequest.h.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "controls/LookupRequest.h"

namespace veltrano::lookup_parts {

inline LookupColumn Col(std::string table, std::string field, std::string alias = {}) {
    LookupColumn c;
    c.table = std::move(table);
    c.field = std::move(field);
    c.alias = std::move(alias);
    return c;
}

inline LookupCondition Is(std::string table, std::string field, Value value, LookupOp op = LookupOp::Eq) {
    LookupCondition c;
    c.table = std::move(table);
    c.field = std::move(field);
    c.op = op;
    c.value = std::move(value);
    return c;
}

inline LookupCondition OneOf(std::string table, std::string field, std::vector<Value> values) {
    LookupCondition c;
    c.table = std::move(table);
    c.field = std::move(field);
    c.op = LookupOp::In;
    c.values = std::move(values);
    return c;
}

// INNER JOIN table [AS alias] ON table.field = otherTable.otherField.
inline LookupJoin Join(std::string table, std::string field, std::string otherTable, std::string otherField,
                       std::string alias = {}) {
    LookupJoin j;
    j.table = std::move(table);
    j.field = std::move(field);
    j.otherTable = std::move(otherTable);
    j.otherField = std::move(otherField);
    j.alias = std::move(alias);
    return j;
}

}  // namespace veltrano::lookup_parts
