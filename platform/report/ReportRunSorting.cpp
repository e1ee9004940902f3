// A run's rows put in order and grouped: the group and sort keys packed
// for quick comparison, the groups found and the group selection applied.
// Read next: ReportRunBands.cpp.
#include "platform/report/ReportRun.h"

namespace veltrano::report_run {

void Run::Sort() {
    std::vector<const ReportSortKey*> keys;
    for (const auto& g : def_.groups) keys.push_back(&g);
    for (const auto& s : def_.sorts) keys.push_back(&s);
    keyValues_.assign(rows_.size(), {});
    if (order_.empty()) return;
    // Most keys are a field, read straight from the row; its place in
    // the row is looked up once.
    constexpr size_t kFormula = std::numeric_limits<size_t>::max();
    std::vector<size_t> fieldOf(keys.size(), kFormula);
    for (size_t k = 0; k < keys.size(); ++k) {
        const FormulaNode& key = *keys[k]->parsed;
        if (key.kind != FormulaNode::Kind::Field) continue;
        try {
            fieldOf[k] = FieldAt(key.name);
        } catch (const FormulaError& e) {
            FormulaFault("sort key " + keys[k]->formula, e.what());
        }
    }
    for (size_t r : order_) {
        Context c(*this, static_cast<long>(r), 0, 0);
        keyValues_[r].reserve(keys.size());
        for (size_t k = 0; k < keys.size(); ++k) {
            try {
                keyValues_[r].push_back(fieldOf[k] != kFormula ? rows_[r][fieldOf[k]]
                                                               : EvaluateFormula(*keys[k]->parsed, c));
            } catch (const FormulaError& e) {
                Fault("sort key " + keys[k]->formula, e);
            }
        }
    }
    const size_t n = keys.size();
    // Read in the report's order, the rows need only be checked.
    if (!orderBy_.empty()) {
        bool sorted = true;
        for (size_t i = 1; sorted && i < order_.size(); ++i) sorted = !FirstDifference(order_[i - 1], order_[i]).second;
        if (sorted) {
            aggregates_.clear();
            return;
        }
    }
    std::vector<SortColumn> columns(n);
    for (size_t k = 0; k < n; ++k) columns[k] = SortColumnOf(k);
    auto compare = [&](size_t a, size_t b, size_t k) {
        return columns[k].kind == SortColumn::Kind::Values ? Compare(keyValues_[a][k], keyValues_[b][k])
                                                            : columns[k].Compare(a, b);
    };
    // The rows sort with their first keys packed beside them, so that
    // most comparisons read two integers side by side instead of
    // following each row to its key columns; only keys whose packed forms
    // are equal and may still differ, and keys past the packed ones, are
    // compared in full.
    const size_t packedKeys = std::min(n, kPackedKeys);
    struct Packed {
        std::array<std::uint64_t, kPackedKeys> key{};
        size_t row = 0;
    };
    std::vector<Packed> packed(order_.size());
    for (size_t i = 0; i < order_.size(); ++i) {
        packed[i].row = order_[i];
        for (size_t k = 0; k < packedKeys; ++k) packed[i].key[k] = columns[k].Pack(order_[i]);
    }
    std::stable_sort(packed.begin(), packed.end(), [&](const Packed& a, const Packed& b) {
        for (size_t k = 0; k < n; ++k) {
            int c = 0;
            if (k < packedKeys) {
                c = a.key[k] < b.key[k] ? -1 : (b.key[k] < a.key[k] ? 1 : 0);
                if (c == 0 && columns[k].tiesCompared) c = compare(a.row, b.row, k);
            } else {
                c = compare(a.row, b.row, k);
            }
            if (c != 0) return keys[k]->descending ? c > 0 : c < 0;
        }
        return false;
    });
    for (size_t i = 0; i < packed.size(); ++i) order_[i] = packed[i].row;
    aggregates_.clear();  // they name their rows by place in order_
}

std::pair<size_t, bool> Run::FirstDifference(size_t a, size_t b) const {
    const size_t groups = def_.groups.size(), n = groups + def_.sorts.size();
    for (size_t k = 0; k < n; ++k) {
        const int c = Compare(keyValues_[a][k], keyValues_[b][k]);
        if (c == 0) continue;
        const bool descending = k < groups ? def_.groups[k].descending : def_.sorts[k - groups].descending;
        return {k, descending ? c < 0 : c > 0};
    }
    return {n, false};
}

Run::SortColumn Run::SortColumnOf(size_t k) const {
    SortColumn column;
    bool text = true, number = true, date = true;
    for (size_t r : order_) {
        const Value& v = keyValues_[r][k];
        if (v.IsNull()) continue;
        text = text && v.GetType() == Value::Type::Text;
        number = number && (v.GetType() == Value::Type::Integer || v.GetType() == Value::Type::Double);
        date = date && v.GetType() == Value::Type::Date;
    }
    column.kind = text ? SortColumn::Kind::Text
                  : number ? SortColumn::Kind::Number
                  : date   ? SortColumn::Kind::Date
                           : SortColumn::Kind::Values;
    if (column.kind == SortColumn::Kind::Values) return column;
    const size_t rows = rows_.size();
    column.null.assign(rows, 1);
    if (column.kind == SortColumn::Kind::Text) column.text.resize(rows);
    if (column.kind == SortColumn::Kind::Number) column.number.resize(rows);
    if (column.kind == SortColumn::Kind::Date) {
        column.day.resize(rows);
        column.time.resize(rows);
        column.hasTime.resize(rows);
    }
    bool nulls = false, ties = false;
    for (size_t r : order_) {
        const Value& v = keyValues_[r][k];
        if (v.IsNull()) {
            nulls = true;
            continue;
        }
        column.null[r] = 0;
        switch (column.kind) {
            case SortColumn::Kind::Text:
                column.text[r] = ToLowerAscii(*v.TextPtr());
                ties = ties || column.text[r].size() >= 8;
                break;
            case SortColumn::Kind::Number:
                column.number[r] = v.AsDouble();
                // Not a number compares equal to every number: such a
                // column is compared in full, as it always was.
                column.packs = column.packs && !std::isnan(column.number[r]);
                break;
            case SortColumn::Kind::Date: {
                const SqlDate d = v.AsDate();
                column.day[r] = (static_cast<long long>(d.year) * 100 + d.month) * 100 + d.day;
                column.time[r] = (static_cast<long long>(d.hour) * 60 + d.minute) * 60 + d.second;
                column.hasTime[r] = d.hasTime;
                ties = ties || d.hasTime;
                column.packs = column.packs && column.day[r] >= 0;
                break;
            }
            case SortColumn::Kind::Values: break;
        }
    }
    // A null and an empty text both pack as 0; a number packs whole.
    if (column.kind == SortColumn::Kind::Text) ties = ties || nulls;
    column.tiesCompared = ties || !column.packs;
    return column;
}

int Run::Compare(const Value& a, const Value& b) {
    if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
    bool isNull = false;
    try {
        return CompareFormulaValues(a, b, &isNull);
    } catch (const FormulaError&) {
        return 0;
    }
}

bool Run::SameGroup(size_t a, size_t b, int level) const {
    for (int k = 0; k < level; ++k)
        if (Compare(keyValues_[order_[a]][static_cast<size_t>(k)], keyValues_[order_[b]][static_cast<size_t>(k)]) != 0)
            return false;
    return true;
}

size_t Run::GroupEnd(size_t begin, size_t end, int level) const {
    size_t k = begin + 1;
    while (k < end && SameGroup(begin, k, level)) ++k;
    return k;
}

void Run::SelectGroups() {
    if (!groupSelection_) return;
    const int level = static_cast<int>(def_.groups.size());
    std::vector<size_t> kept;
    for (size_t b = 0; b < order_.size();) {
        size_t e = GroupEnd(b, order_.size(), level);
        Context c(*this, static_cast<long>(order_[b]), b, e);
        bool keep;
        try {
            keep = IsSelected(EvaluateFormula(*groupSelection_, c));
        } catch (const FormulaError& err) {
            Fault("the group selection formula", err);
        }
        if (keep) kept.insert(kept.end(), order_.begin() + static_cast<long>(b), order_.begin() + static_cast<long>(e));
        b = e;
    }
    order_ = std::move(kept);
    aggregates_.clear();
}

}  // namespace veltrano::report_run
