// The report formula language over any text: parsing either succeeds or
// raises FormulaError, evaluation over fields of every type raises nothing
// else, and a selection splits into SQL for both engines without failing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzFiles.h"
#include "platform/report/Formula.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/FormulaSql.h"

using namespace veltrano;

namespace {

// A field, parameter or formula field of a type chosen by its name, so that
// the fuzzer reaches every type by changing one name.
Value Sample(const std::string& name, int row) {
    switch (name.size() % 9) {
        case 0: return Value();
        case 1: return Value("O'Neil " + std::to_string(row));
        case 2: return Value(999999999999999LL * (row % 2 ? -1 : 1));
        case 3: return Value(1.5e300 * row);
        case 4: return Value(row % 2 == 0);
        case 5: return Value(SqlDate::Ymd(2007, 4, 1 + row));
        case 6: return Value(SqlDate::YmdHms(9999, 12, 31, 23, 59, 59));
        case 7: return Value(static_cast<long long>(row) - 1);
        default: return Value("2007-04-01");
    }
}

class Rows : public FormulaContext {
public:
    explicit Rows(int row) : row_(row) {}
    Value Field(const std::string& name) const override { return Sample(name, row_); }
    Value FormulaValue(const std::string& name) const override { return Sample(name + "@", row_); }
    Value Parameter(const std::string& name) const override { return Sample(name + "?", row_); }
    Value Special(const std::string& name) const override {
        if (name == "printdate") return Value(SqlDate::Ymd(2026, 12, 18));
        return Value(static_cast<long long>(row_ + 1));
    }
    Value Aggregate(const std::string& function, const FormulaNode& argument) const override {
        long long count = 0;
        Value last;
        for (int r = 0; r < 3; ++r) {
            Value v = EvaluateFormula(argument, Rows(r));
            if (v.IsNull()) continue;
            ++count;
            last = v;
        }
        return function == "count" ? Value(count) : last;
    }

private:
    int row_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::AsText(data, size);

    // Any text becomes a literal that reads back as the same text.
    FormulaNodePtr literal = ParseFormula(FormulaString(text));
    if (literal->kind != FormulaNode::Kind::Literal || literal->value.AsText() != text) std::abort();

    FormulaNodePtr parsed;
    try {
        parsed = ParseFormula(text);
    } catch (const FormulaError&) {
        return 0;
    }
    if (parsed->height > kMaxFormulaDepth) std::abort();
    for (int row = 0; row < 2; ++row) {
        try {
            Value v = EvaluateFormula(*parsed, Rows(row));
            IsSelected(v);
        } catch (const FormulaError&) {
        }
    }

    static const std::string kFieldSql = "\"T\".\"F\"";
    FormulaSqlNames names;
    names.field = [](const std::string& name) { return name.size() % 2 ? &kFieldSql : nullptr; };
    names.formula = [](const std::string&) { return FormulaNodePtr(); };
    names.parameter = [](const std::string& name) { return Sample(name, 0); };
    for (DbKind kind : {DbKind::File, DbKind::Server}) {
        try {
            SplitSelection(parsed, kind, names);
        } catch (const FormulaError&) {
        }
    }
    return 0;
}
