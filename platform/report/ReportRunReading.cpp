// A run's rows read from the database: the selection pushed into the query
// where it can be written in SQL, the formula values bound, the rest of the
// selection applied to the rows read. A viewer's run of a definition that
// names its ties reads them in the report's order a few pages at a time,
// planning each row's bands as it comes. Read next: ReportRunSorting.cpp.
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
    // Read in the report's order, the rows come as the sort would put them,
    // whether they are read at once or as the pages need them.
    orderBy_ = ReportOrder(*db);
    sql += orderBy_;
    request_->NoteStatement(sql, params);

    const auto started = std::chrono::steady_clock::now();
    // Read in its order, a statement is read as a cursor of the server's:
    // planned for its first rows, it follows the index that holds them in
    // that order rather than sorting the whole result, whether it is read
    // at once or as the pages need it.
    Recordset rs = orderBy_.empty() ? db->OpenRecordset(sql, params, RecordsetType::ForwardOnly)
                                    : db->OpenStreamedRead(sql, params);
    if (asLaidOut_) {
        planned_ = false;
        rowsToCome_ = std::move(rs);
        readSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return;
    }
    TakeRows(rs, std::numeric_limits<size_t>::max());
    readSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void Run::TakeRows(Recordset& rs, size_t most) {
    const int n = static_cast<int>(def_.fields.size());
    for (size_t k = 0; k < most && !rs.Eof(); ++k) {
        Row row;
        row.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row.push_back(rs.Field(i));
        rows_.push_back(std::move(row));
        rs.MoveNext();
    }
}

std::string Run::ReportOrder(Connection& db) const {
    if (def_.ties.empty()) return "";
    // The server finds the rows in this order through an index only with
    // nulls where its index keeps them, after the others; the sort puts
    // them first, so a key that is null somewhere makes the run read all
    // and sort (its sort of folded texts costs more than the report's own).
    const bool file = db.Kind() == DbKind::File;
    std::string order;
    const auto by = [&](const ReportSortKey& key) {
        if (key.parsed->kind != FormulaNode::Kind::Field) return false;
        const auto it = fieldIndex_.find(ToLowerAscii(key.parsed->name));
        if (it == fieldIndex_.end()) return false;
        // Nulls first, as the sort puts them, on both engines.
        order.append(order.empty() ? " ORDER BY " : ", ")
            .append("c")
            .append(std::to_string(it->second))
            .append(key.descending ? (file ? " DESC NULLS LAST" : " DESC") : (file ? " ASC NULLS FIRST" : " ASC"));
        return true;
    };
    for (const auto& g : def_.groups)
        if (!by(g)) return "";
    for (const auto& s : def_.sorts)
        if (!by(s)) return "";
    return order.append(order.empty() ? " ORDER BY " : ", ").append(Dialect(db).StoredOrder(def_.ties));
}

bool Run::UsesAggregate(const FormulaNode& node, std::vector<const FormulaNode*>& seen) const {
    if (std::find(seen.begin(), seen.end(), &node) != seen.end()) return false;
    seen.push_back(&node);
    if (node.kind == FormulaNode::Kind::Call &&
        (node.name == "sum" || node.name == "count" || node.name == "minimum" || node.name == "maximum" ||
         node.name == "average"))
        return true;
    if (node.kind == FormulaNode::Kind::FormulaRef) {
        const auto it = formulas_.find(ToLowerAscii(node.name));
        if (it != formulas_.end() && UsesAggregate(*it->second, seen)) return true;
    }
    for (const auto& kid : node.kids)
        if (UsesAggregate(*kid, seen)) return true;
    return false;
}

bool Run::UsesAggregate(const ReportSection& section) const {
    std::vector<const FormulaNode*> seen;
    for (const auto& o : section.objects)
        if (o.formula && UsesAggregate(*o.formula, seen)) return true;
    for (const auto* f : {&section.suppressFormula, &section.newPageBeforeFormula})
        if (*f && UsesAggregate(**f, seen)) return true;
    return false;
}

bool Run::AsLaidOut() const {
    // Formulas worked out from the rows need every row before the first page.
    if (groupSelection_ || HasSubreports() || request_->FormulasFromRows()) return false;
    if (Connection* db = request_->BoundConnection(); !db || ReportOrder(*db).empty()) return false;
    for (const SectionKind kind : {SectionKind::PageHeader, SectionKind::PageFooter})
        if (const ReportSection* s = def_.Section(kind); s && UsesAggregate(*s)) return false;
    return true;
}

void Run::ReadRest() noexcept {
    try {
        const auto started = std::chrono::steady_clock::now();
        if (rowsToCome_.IsOpen()) TakeRows(rowsToCome_, std::numeric_limits<size_t>::max());
        readSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    } catch (...) {
        readFault_ = std::current_exception();
    }
    rowsToCome_.Close();
}

void Run::ReadMore() {
    if (readFault_) std::rethrow_exception(readFault_);
    // A page of a book holds some fifty lines: a few pages' worth a read.
    constexpr size_t kRowsAtOnce = 256;
    if (rowsToCome_.IsOpen()) {
        const auto started = std::chrono::steady_clock::now();
        TakeRows(rowsToCome_, kRowsAtOnce);
        readSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (rowsToCome_.Eof()) {
            rowsToCome_.Close();
        } else {
            // The rows still to come are read before any other statement
            // could change them or wait for this one.
            rowsToCome_.FinishBeforeOtherUse([this] { ReadRest(); });
        }
    }
    evaluationCeiling_ = EvaluationCeiling(rows_.size());
    Arrive();
    if (!planned_ && !rowsToCome_.IsOpen() && arrived_ == rows_.size()) EndPlan();
}

bool Run::Kept(size_t r) const {
    if (residual_.empty()) return true;
    Context c(*this, static_cast<long>(r), 0, 0);
    try {
        for (const auto& term : residual_)
            if (!IsSelected(EvaluateFormula(*term, c))) return false;
    } catch (const FormulaError& e) {
        Fault("the record selection formula", e);
    }
    return true;
}

void Run::Arrive() {
    const size_t levels = def_.groups.size();
    if (!sumsKnown_) {
        sumsKnown_ = true;
        groupBegin_.assign(levels, 0);
        headerStep_.assign(levels, 0);
        headerSums_.assign(levels, 0);
        for (size_t l = 0; l < levels; ++l)
            if (const ReportSection* s = def_.Section(SectionKind::GroupHeader, static_cast<int>(l + 1)))
                headerSums_[l] = UsesAggregate(*s);
        if (const ReportSection* s = def_.Section(SectionKind::ReportHeader)) reportHeaderSums_ = UsesAggregate(*s);
        if (const ReportSection* s = def_.Section(SectionKind::Details)) detailsSum_ = UsesAggregate(*s);
    }
    std::vector<const ReportSortKey*> keys;
    for (const auto& g : def_.groups) keys.push_back(&g);
    for (const auto& s : def_.sorts) keys.push_back(&s);
    std::vector<size_t> fieldOf;
    for (const auto* key : keys) fieldOf.push_back(FieldAt(key->parsed->name));
    keyValues_.resize(rows_.size());
    for (; arrived_ < rows_.size(); ++arrived_) {
        const size_t r = arrived_;
        if (!Kept(r)) continue;
        keyValues_[r].clear();
        for (const size_t f : fieldOf) keyValues_[r].push_back(rows_[r][f]);
        const size_t at = order_.size();
        // The first key that differs from the row before decides both the
        // order and the groups that end here.
        size_t differs = keys.size();
        if (at > 0) {
            const auto [k, before] = FirstDifference(order_.back(), r);
            if (before) {
                StartAgain();
                return;
            }
            differs = k;
        }
        order_.push_back(r);
        if (at == 0) {
            steps_.push_back({SectionKind::ReportHeader, 0, static_cast<long>(r), 0, kOpenEnd, 0});
            for (size_t l = 0; l < levels; ++l) OpenGroup(static_cast<int>(l + 1), 0);
        } else if (differs < levels) {
            for (size_t l = levels; l > differs; --l) CloseGroup(static_cast<int>(l), at);
            for (size_t l = differs; l < levels; ++l) OpenGroup(static_cast<int>(l + 1), at);
        }
        steps_.push_back({SectionKind::Details, 0, static_cast<long>(r), 0, kOpenEnd, 0});
    }
}

void Run::OpenGroup(int level, size_t at) {
    groupBegin_[static_cast<size_t>(level - 1)] = at;
    headerStep_[static_cast<size_t>(level - 1)] = steps_.size();
    steps_.push_back({SectionKind::GroupHeader, level, static_cast<long>(order_[at]), at, kOpenEnd, level});
}

void Run::CloseGroup(int level, size_t end) {
    const size_t begin = groupBegin_[static_cast<size_t>(level - 1)];
    steps_[headerStep_[static_cast<size_t>(level - 1)]].end = end;
    steps_.push_back({SectionKind::GroupFooter, level, static_cast<long>(order_[end - 1]), begin, end, 0});
}

void Run::EndPlan() {
    const size_t n = order_.size();
    if (n == 0) {
        steps_.push_back({SectionKind::ReportHeader, 0, -1, 0, 0, 0});
    } else {
        for (size_t l = def_.groups.size(); l > 0; --l) CloseGroup(static_cast<int>(l), n);
        // The report's own header and the details are scoped to every row,
        // as the plan of a report read at once has them.
        for (size_t k = next_; k < steps_.size(); ++k)
            if (steps_[k].end == kOpenEnd) steps_[k].end = n;
    }
    const long last = n ? static_cast<long>(order_.back()) : -1;
    for (int part = 0; part <= ReportDefinition::kMaxFooterParts; ++part)
        if (def_.Section(SectionKind::ReportFooter, part))
            steps_.push_back({SectionKind::ReportFooter, part, last, 0, n, 0});
    planned_ = true;
}

bool Run::Ready(const Step& step) const {
    if (step.end != kOpenEnd) return true;
    switch (step.kind) {
        case SectionKind::ReportHeader: return !reportHeaderSums_;
        case SectionKind::GroupHeader: return !headerSums_[static_cast<size_t>(step.group - 1)];
        case SectionKind::Details: return !detailsSum_;
        default: return true;
    }
}

void Run::StartAgain() {
    // Every row first, then all of it as a report read at once.
    ReadRest();
    if (readFault_) std::rethrow_exception(readFault_);
    asLaidOut_ = false;
    planned_ = true;
    evaluations_ = 0;
    evaluationCeiling_ = EvaluationCeiling(rows_.size());
    Select();
    Sort();
    SelectGroups();
    steps_.clear();
    next_ = 0;
    doc_.bands.clear();
    doc_.pages.clear();
    doc_.groups.clear();
    groupStarts_.clear();
    bandRows_.clear();
    pageRows_.clear();
    headerAt_.clear();
    bodyItems_.clear();
    madeAhead_.clear();
    aggregates_.clear();
    placed_ = 0;
    mark_ = 0;
    bodyOnPage_ = false;
    Plan();
    StartPages();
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
    for (size_t r = 0; r < rows_.size(); ++r)
        if (Kept(r)) order_.push_back(r);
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
