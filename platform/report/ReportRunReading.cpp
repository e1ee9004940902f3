// A run's rows read from the database: the selection pushed into the query
// where it can be written in SQL, the formula values bound, the rest of the
// selection applied to the rows read. Read next: ReportRunSorting.cpp.
#include "platform/report/ReportRun.h"

namespace veltrano::report_run {

void Run::Read() {
    Connection* db = request_->BoundConnection();
    if (!db) throw Error(kErrReportRun, "Report", "The report " + def_.name + " is not bound to a company database.");
    FormulaSqlNames names;
    names.field = [this](const std::string& name) -> const std::string* {
        auto it = fieldIndex_.find(ToLowerAscii(name));
        return it == fieldIndex_.end() ? nullptr : &def_.fields[it->second].sql;
    };
    names.formula = [this](const std::string& name) -> FormulaNodePtr {
        auto it = formulas_.find(ToLowerAscii(name));
        return it == formulas_.end() ? nullptr : it->second;
    };
    names.parameter = [this](const std::string& name) { return Parameter(name); };
    SelectionSplit split = SplitSelection(selection_, db->Kind(), names);
    residual_ = split.residual;

    // One definition serves both engines, whose posting tables differ in name.
    const std::string postings = Dialect::QuoteIdentifier(Dialect(*db).PostingTable());
    const auto named = [&postings](std::string text) {
        for (size_t at; (at = text.find("{postings}")) != std::string::npos;) text.replace(at, 10, postings);
        return text;
    };
    std::string sql = "SELECT ";
    for (size_t i = 0; i < def_.fields.size(); ++i)
        sql.append(i ? ", " : "").append(named(def_.fields[i].sql)).append(" AS c").append(std::to_string(i));
    sql += " FROM " + named(def_.from);
    if (!def_.where.empty()) sql += " WHERE (" + def_.where + ")";
    Params params = request_->StoredProcParams();
    sql = BindFormulaValues(sql, params);
    if (!split.pushed.sql.empty()) sql.append(def_.where.empty() ? " WHERE " : " AND ").append(split.pushed.sql);
    params.insert(params.end(), split.pushed.params.begin(), split.pushed.params.end());
    request_->NoteStatement(sql, params);

    const auto started = std::chrono::steady_clock::now();
    Recordset rs = db->OpenRecordset(sql, params, RecordsetType::ForwardOnly);
    const int n = static_cast<int>(def_.fields.size());
    while (!rs.Eof()) {
        Row row;
        row.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row.push_back(rs.Field(i));
        rows_.push_back(std::move(row));
        rs.MoveNext();
    }
    readSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

std::string Run::BindFormulaValues(const std::string& sql, Params& params) const {
    std::string out;
    bool bound = false;
    size_t from = 0;
    for (size_t at; (at = sql.find("{@", from)) != std::string::npos;) {
        const size_t close = sql.find('}', at);
        if (close == std::string::npos) break;
        std::string name = sql.substr(at + 2, close - at - 2);
        const size_t colon = name.find(':');
        const std::string how = colon == std::string::npos ? "" : ToLowerAscii(name.substr(colon + 1));
        if (colon != std::string::npos) name.resize(colon);
        const std::string which = "the data source's {@" + name + (how.empty() ? "" : ":" + how) + "}";
        auto it = formulas_.find(ToLowerAscii(name));
        if (it == formulas_.end()) FormulaFault(which, "this formula name is not known: {@" + name + "}");
        if (!how.empty() && how != "dayafter") FormulaFault(which, "\"" + how + "\" is not dayafter.");
        Value value;
        try {
            Context c(*this, -1, 0, 0);
            value = EvaluateFormula(*it->second, c);
        } catch (const FormulaError& e) {
            Fault(which, e);
        }
        if (how == "dayafter") {
            const auto day = value.GetType() == Value::Type::Date
                                 ? Date::FromParts(value.AsDate().year, value.AsDate().month, value.AsDate().day)
                                 : std::nullopt;
            if (!day) FormulaFault(which, "the formula is not a date.");
            const Date next = day->AddDays(1);
            value = Value(SqlDate::Ymd(next.Year(), next.Month(), next.Day()));
        }
        if (!bound && !params.empty())
            throw Error(kErrReportDefinition, "Report",
                        "The report " + def_.name + " takes stored-procedure values and formula values in its data source.");
        bound = true;
        params.push_back(value);
        out.append(sql, from, at - from).append("?");
        from = close + 1;
    }
    out.append(sql, from, std::string::npos);
    return out;
}

void Run::Select() {
    order_.clear();
    for (size_t r = 0; r < rows_.size(); ++r) {
        bool keep = true;
        if (!residual_.empty()) {
            Context c(*this, static_cast<long>(r), 0, 0);
            try {
                for (const auto& term : residual_)
                    if (!IsSelected(EvaluateFormula(*term, c))) {
                        keep = false;
                        break;
                    }
            } catch (const FormulaError& e) {
                Fault("the record selection formula", e);
            }
        }
        if (keep) order_.push_back(r);
    }
}

void Run::SetFormulasFromRows() {
    const RowsFormulas& from = request_->FormulasFromRows();
    if (!from) return;
    class Kept final : public ReportRows {
    public:
        explicit Kept(const Run& run) : run_(run) {}
        std::size_t Count() const override { return run_.order_.size(); }
        int Column(std::string_view name) const override {
            const auto it = run_.fieldIndex_.find(ToLowerAscii(std::string(name)));
            return it == run_.fieldIndex_.end() ? -1 : static_cast<int>(it->second);
        }
        const Value& At(std::size_t row, int column) const override {
            return run_.rows_[run_.order_[row]][static_cast<std::size_t>(column)];
        }

    private:
        const Run& run_;
    };
    for (const auto& [name, text] : from(Kept(*this))) {
        const auto it = formulas_.find(ToLowerAscii(Trim(name)));
        if (it == formulas_.end()) NotInReport(name);
        replaced_.push_back(std::move(it->second));
        it->second = ParseFormula(FormulaString(text));
    }
    // Formula look-ups made so far may name the nodes replaced.
    formulaAt_.clear();
}

}  // namespace veltrano::report_run
