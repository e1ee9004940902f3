// Pushing a selection formula into SQL. The formula's top-level "and" terms
// that translate become one WHERE condition whose values are all bound
// parameters; the terms that do not translate are left to be evaluated on
// the rows the query returns. Translated: comparisons, in [..], like,
// startswith, IsNull, not/and/or of translatable terms, over fields (their
// SQL comes from the report definition), literals, parameter fields and
// formula fields whose own formula translates. Anything else (arithmetic,
// functions, page values) stays on the rows. The SQL and the row evaluation
// agree on Null (three-valued logic) and on text without case.
// Read next: ReportEngine.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/report/Formula.h"

namespace veltrano {

struct SqlCondition {
    std::string sql;  // empty: nothing pushed
    Params params;
};

struct SelectionSplit {
    SqlCondition pushed;
    // The terms left for the rows; all must be True for a row to be selected.
    std::vector<FormulaNodePtr> residual;
};

struct FormulaSqlNames {
    // SQL expression of a field (from the definition), or nullptr when unknown.
    std::function<const std::string*(const std::string&)> field;
    // Parsed formula of a formula field, or nullptr.
    std::function<FormulaNodePtr(const std::string&)> formula;
    // Value of a parameter field (the engine checks they exist).
    std::function<Value(const std::string&)> parameter;
};

SelectionSplit SplitSelection(const FormulaNodePtr& selection, DbKind kind, const FormulaSqlNames& names);

}  // namespace veltrano
