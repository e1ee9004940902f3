// A run's formulas worked out over its rows: the aggregates kept by the
// first row of their group, the ceiling on what a run may spend, the faults
// named by the formula that made them, the fields and formula fields found
// by name once. Read next: ReportRun.h (the run's Context), Formula.h.
#include "platform/report/ReportRun.h"

namespace veltrano::report_run {

const Value* Run::KnownAggregate(const FormulaNode& arg, size_t begin, size_t end) const {
    if (begin >= aggregates_.size()) {
        aggregates_.resize(std::max(begin + 1, order_.size() + 1));
        return nullptr;
    }
    for (const KeptAggregate& kept : aggregates_[begin])
        if (kept.arg == &arg && kept.end == end) return &kept.value;
    return nullptr;
}

void Run::Spend(long long evaluations) const {
    evaluations_ += evaluations;
    if (evaluations_ > evaluationCeiling_)
        throw FormulaLimitError("its formulas were worked out more than " + std::to_string(evaluationCeiling_) +
                                " times");
}

void Run::Fault(const std::string& which, const FormulaError& e) const {
    if (dynamic_cast<const FormulaLimitError*>(&e))
        throw Error(kErrReportRun, "Report",
                    "The report " + def_.name + " was stopped: " + e.what() +
                        ". Left to run, it would take minutes: simplify the formulas that refer to each other.");
    FormulaFault(which, e.what());
}

size_t Run::FieldAt(const std::string& name) const {
    if (auto seen = fieldAt_.find(&name); seen != fieldAt_.end() && seen->second.first == name)
        return seen->second.second;
    auto it = fieldIndex_.find(ToLowerAscii(name));
    if (it == fieldIndex_.end()) throw FormulaError("This field name is not known: {" + name + "}");
    fieldAt_[&name] = {name, it->second};
    return it->second;
}

const FormulaNode* Run::FormulaAt(const std::string& name) const {
    if (auto seen = formulaAt_.find(&name); seen != formulaAt_.end() && seen->second.first == name)
        return seen->second.second;
    auto it = formulas_.find(ToLowerAscii(name));
    if (it == formulas_.end()) throw FormulaError("This formula name is not known: {@" + name + "}");
    formulaAt_[&name] = {name, it->second.get()};
    return it->second.get();
}

Value Run::Parameter(const std::string& name) const {
    auto it = parameters_.find(ToLowerAscii(name));
    if (it == parameters_.end()) throw FormulaError("This parameter name is not known: {?" + name + "}");
    return it->second;
}

}  // namespace veltrano::report_run
