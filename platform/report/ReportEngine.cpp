#include "platform/report/ReportEngine.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "platform/db/Dialect.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/FormulaSql.h"

namespace veltrano {
namespace {

// A text laid over lines no longer than `width` mm, at 2 mm a character as
// the text exports count them: broken at blanks, a word longer than a line
// broken where the line ends; at least one line. Characters are counted, not
// bytes, so a rupee sign or an accented name is one.
std::vector<std::string> WrappedLines(const std::string& text, double width) {
    const size_t room = std::max<size_t>(1, static_cast<size_t>(std::lround(std::max(0.0, width) / kReportMmPerChar)));
    const auto starts = [&](size_t i) { return (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80; };
    std::vector<std::string> lines;
    size_t begin = 0;
    while (true) {
        // Skip the blanks a break leaves at the start of a further line.
        if (!lines.empty())
            while (begin < text.size() && text[begin] == ' ') ++begin;
        size_t end = begin, count = 0, lastBlank = std::string::npos;
        while (end < text.size() && count < room) {
            if (text[end] == ' ') lastBlank = end;
            ++end;
            while (end < text.size() && !starts(end)) ++end;
            ++count;
        }
        if (end >= text.size()) {
            lines.push_back(text.substr(begin));
            return lines;
        }
        // The line is full: break at its last blank, or at the next
        // character when that is one.
        if (text[end] == ' ') lastBlank = end;
        const size_t cut = lastBlank != std::string::npos && lastBlank > begin ? lastBlank : end;
        std::string line = text.substr(begin, cut - begin);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(std::move(line));
        begin = cut;
    }
}

}  // namespace

std::vector<PlacedItem> LaidLines(const PlacedItem& item) {
    if (!item.wrap) return {item};
    std::vector<std::string> lines = WrappedLines(item.text, item.w);
    std::vector<PlacedItem> out;
    out.reserve(lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        PlacedItem line = item;
        line.wrap = false;
        line.text = std::move(lines[k]);
        line.y += static_cast<double>(k) * item.h;
        out.push_back(std::move(line));
    }
    return out;
}

namespace {

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

[[noreturn]] void FormulaFault(const std::string& which, const std::string& what) {
    throw Error(kErrReportFormula, "Report", "Error in " + which + ": " + what);
}

// The number a field's text shows: its picture's rounding kept, the
// thousands separators dropped; the value itself when the text is no plain
// number (a picture of words).
double ShownNumber(const std::string& text, double value) {
    std::string digits;
    for (char ch : text)
        if (ch != ',') digits += ch;
    return PlainNumber(digits).value_or(value);
}

std::string Describe(const std::string& formulaName) { return "formula {@" + formulaName + "}"; }

std::atomic<long long> testEvaluationCeiling{0};

// What a run over `rows` rows may spend, in formula fields worked out and rows
// gone over by aggregates.
long long EvaluationCeiling(size_t rows) {
    if (const long long ceiling = testEvaluationCeiling.load(); ceiling > 0) return ceiling;
    const long long most = std::numeric_limits<long long>::max();
    const long long perRow = ReportEngine::kEvaluationsPerRow;
    const long long rowCount = static_cast<long long>(std::min<size_t>(rows, static_cast<size_t>(most / perRow)));
    return rowCount > (most - ReportEngine::kEvaluationFloor) / perRow ? most
                                                                       : ReportEngine::kEvaluationFloor + rowCount * perRow;
}

using Row = std::vector<Value>;

class Run {
public:
    Run(ReportRequest& request, ReportDefinition def, std::string folder, int depth)
        : request_(&request), def_(std::move(def)), folder_(std::move(folder)), depth_(depth) {}

    ReportDocument Build() {
        const auto started = std::chrono::steady_clock::now();
        Start();
        LayOut(std::numeric_limits<size_t>::max(), false);
        Finish();
        const double all = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        request_->NoteTimes(readSeconds_, all - readSeconds_);
        return std::move(doc_);
    }

    // Reads, selects and sorts the data and plans the bands; no band is made yet.
    void Start() {
        started_ = std::chrono::steady_clock::now();
        Prepare();
        Read();
        evaluationCeiling_ = EvaluationCeiling(rows_.size());
        Select();
        Sort();
        SelectGroups();
        doc_.title = request_->WindowTitle().empty() ? def_.title : request_->WindowTitle();
        doc_.pageWidth = def_.pageWidth;
        doc_.pageHeight = def_.pageHeight;
        doc_.margin = def_.margin;
        if (const ReportSection* header = def_.Section(SectionKind::PageHeader)) {
            for (const ReportObject& o : header->objects) {
                if (o.kind == ReportObject::Kind::Text) doc_.headings.push_back(Placed(o, o.content, false));
            }
        }
        Plan();
        StartPages();
    }

    // Makes bands and places them on pages until `pages` pages are complete
    // or the report ends. With `frames`, a page gets its page header and
    // footer when it completes, counted against the pages known so far;
    // Finish draws them again against the final count.
    void LayOut(size_t pages, bool frames) {
        while (next_ < steps_.size() && CompletePages() < pages) {
            const Step& step = steps_[next_++];
            if (step.markLevel > 0) {
                const Value& key = keyValues_[static_cast<size_t>(step.row)][static_cast<size_t>(step.markLevel - 1)];
                groupStarts_.push_back({step.markLevel, key.IsNull() ? std::string() : key.AsText(), doc_.bands.size()});
            }
            Band(doc_, step.kind, step.group, step.row, step.begin, step.end);
            Place(frames);
        }
    }

    void Finish() {
        for (; mark_ < groupStarts_.size(); ++mark_)
            doc_.groups.push_back({groupStarts_[mark_].level, groupStarts_[mark_].value,
                                   static_cast<int>(doc_.pages.size() - 1)});
        for (size_t p = 0; p < doc_.pages.size(); ++p) {
            // A page framed as it completed against the count that came
            // out keeps its frame.
            if (p < bodyItems_.size() && foreseen_ == doc_.pages.size()) continue;
            if (p < bodyItems_.size()) doc_.pages[p].items.resize(bodyItems_[p]);
            Frame(p, doc_.pages.size());
        }
        finished_ = true;
        layoutSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count() - readSeconds_;
    }

    // Where every band has its section's height and nothing a formula
    // decides moves one (no suppressed instance, no page break asked, no
    // sub-report), the pages come out of the plan alone: counted before any
    // band is made, the pages are framed with the final count as they
    // complete. Only before the first band.
    bool FrameWithFinalCount() {
        if (next_ > 0 || finished_ || HasSubreports()) return false;
        double y = top_;
        size_t pages = 1;
        for (const Step& step : steps_) {
            const ReportSection* s = def_.Section(step.kind, step.group);
            if (!s) continue;
            if (s->suppressFormula || s->newPageBeforeFormula || s->Grows()) return false;
            if (y + s->height > bottom_ + 1e-9 && y > top_) {
                ++pages;
                y = top_;
            }
            y += s->height;
        }
        foreseen_ = pages;
        return true;
    }
    // Whether every page was framed with the final count as it completed.
    bool FramedFinally() const { return finished_ && foreseen_ == doc_.pages.size(); }
    double ReadSeconds() const { return readSeconds_; }
    double LayoutSeconds() const { return layoutSeconds_; }
    ReportDocument TakeDocument() { return std::move(doc_); }

    bool Finished() const { return finished_; }
    size_t CompletePages() const { return finished_ || next_ == steps_.size() ? doc_.pages.size() : doc_.pages.size() - 1; }
    double Progress() const { return steps_.empty() ? 1.0 : static_cast<double>(next_) / static_cast<double>(steps_.size()); }
    bool HasSubreports() const { return !def_.subreports.empty(); }
    const ReportDocument& Document() const { return doc_; }
    // The request the run refers to from now on (sub-reports, statements).
    void Rebind(ReportRequest& request) { request_ = &request; }

private:
    // ---- evaluation over the rows ----
    class Context : public FormulaContext {
    public:
        Context(const Run& run, long row, size_t begin, size_t end) : run_(run), row_(row), begin_(begin), end_(end) {}
        int page = 0, pages = 0;

        Value Field(const std::string& name) const override {
            if (row_ < 0) return Value();
            return run_.rows_[static_cast<size_t>(row_)][run_.FieldAt(name)];
        }
        // A formula field is worked out once for the row and scope of this
        // context, however many others refer to it: a chain of formulas that
        // each use the one before twice would otherwise double its work with
        // every link.
        Value FormulaValue(const std::string& name) const override {
            const FormulaNode* formula = run_.FormulaAt(name);
            for (const auto& [known, value] : values_)
                if (known == formula) return value;
            if (++depth_ > 32) throw FormulaError("The formula {@" + name + "} refers to itself.");
            run_.Spend(1);
            Value v = EvaluateFormula(*formula, *this);
            --depth_;
            values_.emplace_back(formula, v);
            return v;
        }
        Value Parameter(const std::string& name) const override { return run_.Parameter(name); }
        Value Special(const std::string& name) const override {
            if (name == "printdate") {
                const Date today = Date::Today();
                return Value(SqlDate::Ymd(today.Year(), today.Month(), today.Day()));
            }
            return Value(static_cast<long long>(name == "pagenumber" ? page : pages));
        }
        // An aggregate depends on its group alone (the rows it sums are
        // evaluated in contexts of their own, without page numbers), so each
        // is worked out once a group and kept for the run: a chain of sums
        // of sums would otherwise go over the group once for every row of
        // the sum above it.
        Value Aggregate(const std::string& f, const FormulaNode& arg) const override {
            const FormulaNode& same = run_.SameAggregate(arg);
            if (const Value* known = run_.KnownAggregate(same, begin_, end_)) return *known;
            Value result = Aggregated(f, arg);
            // Kept only now: working it out may have kept others.
            run_.aggregates_[begin_].push_back({&same, end_, result});
            return result;
        }

    private:
        Value Aggregated(const std::string& name, const FormulaNode& arg) const {
            // Asked of every row: a view compares with the literals inline.
            const std::string_view f = name;
            run_.Spend(static_cast<long long>(end_ - begin_));
            DecimalSum sum;  // amounts add to the paisa however many rows
            long long count = 0;
            Value best;
            // One context serves every row in turn, its known values
            // forgotten between rows: a long book sums millions of rows.
            Context inner(run_, -1, begin_, end_);
            for (size_t k = begin_; k < end_; ++k) {
                inner.row_ = static_cast<long>(run_.order_[k]);
                inner.values_.clear();
                // The rows are summed inside the formula that asked, so its
                // formula fields count on: {@A} = Sum({@A}) stops at the limit.
                inner.depth_ = depth_;
                Value v = EvaluateFormula(arg, inner);
                if (v.IsNull()) continue;
                ++count;
                if (f == "count") continue;
                if (f == "minimum" || f == "maximum") {
                    bool isNull = false;
                    int c = best.IsNull() ? 0 : CompareFormulaValues(v, best, &isNull);
                    if (best.IsNull() || (f == "minimum" ? c < 0 : c > 0)) best = v;
                    continue;
                }
                if (v.GetType() != Value::Type::Integer && v.GetType() != Value::Type::Double)
                    throw FormulaError("A number is required for " + name + ".");
                sum.Add(v.AsDouble());
            }
            if (f == "count") return Value(count);
            if (f == "minimum" || f == "maximum") return best;
            if (f == "average") return count ? Value(sum.Total() / static_cast<double>(count)) : Value();
            return Value(sum.Total());
        }

        const Run& run_;
        long row_;
        size_t begin_, end_;
        mutable int depth_ = 0;
        // The formula fields worked out so far: a handful, so a list.
        mutable std::vector<std::pair<const FormulaNode*, Value>> values_;
    };

    // An aggregate worked out over the rows of order_ from the place it is
    // kept at to `end`. The argument is the aggregate's own node, so it names
    // the function too.
    struct KeptAggregate {
        const FormulaNode* arg;
        size_t end;
        Value value;
    };
    // A book keeps a few aggregates for each of its hundreds of thousands of
    // groups: they are kept by the group's first row, where the few of one
    // group sit together, instead of in one table that every look-up and the
    // clearing after the group selection would go all over.
    const Value* KnownAggregate(const FormulaNode& arg, size_t begin, size_t end) const {
        if (begin >= aggregates_.size()) {
            aggregates_.resize(std::max(begin + 1, order_.size() + 1));
            return nullptr;
        }
        for (const KeptAggregate& kept : aggregates_[begin])
            if (kept.arg == &arg && kept.end == end) return &kept.value;
        return nullptr;
    }

    // Counts `evaluations` against the run's ceiling.
    void Spend(long long evaluations) const {
        evaluations_ += evaluations;
        if (evaluations_ > evaluationCeiling_)
            throw FormulaLimitError("its formulas were worked out more than " + std::to_string(evaluationCeiling_) +
                                    " times");
    }

    // A formula's fault, named by `which`; a ceiling reached is the whole
    // definition's, named by the report.
    [[noreturn]] void Fault(const std::string& which, const FormulaError& e) const {
        if (dynamic_cast<const FormulaLimitError*>(&e))
            throw Error(kErrReportRun, "Report",
                        "The report " + def_.name + " was stopped: " + e.what() +
                            ". Left to run, it would take minutes: simplify the formulas that refer to each other.");
        FormulaFault(which, e.what());
    }

    // A book reads its fields by name for every row: the names come from
    // the parsed formulas, which live as long as the run, so each one is
    // folded and looked up once and then found by its address.
    size_t FieldAt(const std::string& name) const {
        if (auto seen = fieldAt_.find(&name); seen != fieldAt_.end() && seen->second.first == name)
            return seen->second.second;
        auto it = fieldIndex_.find(ToLowerAscii(name));
        if (it == fieldIndex_.end()) throw FormulaError("This field name is not known: {" + name + "}");
        fieldAt_[&name] = {name, it->second};
        return it->second;
    }

    // The same for the formula fields a formula refers to.
    const FormulaNode* FormulaAt(const std::string& name) const {
        if (auto seen = formulaAt_.find(&name); seen != formulaAt_.end() && seen->second.first == name)
            return seen->second.second;
        auto it = formulas_.find(ToLowerAscii(name));
        if (it == formulas_.end()) throw FormulaError("This formula name is not known: {@" + name + "}");
        formulaAt_[&name] = {name, it->second.get()};
        return it->second.get();
    }

    Value Parameter(const std::string& name) const {
        auto it = parameters_.find(ToLowerAscii(name));
        if (it == parameters_.end()) throw FormulaError("This parameter name is not known: {?" + name + "}");
        return it->second;
    }

    // ---- preparation: formulas, checks ----
    void Prepare() {
        std::map<std::string, std::pair<std::string, std::string>> texts;  // lower name -> (name, text)
        for (const auto& [name, text] : def_.formulas) texts[ToLowerAscii(name)] = {name, text};
        auto override = [&](const std::string& name, const std::string& text) {
            auto it = texts.find(ToLowerAscii(Trim(name)));
            if (it == texts.end())
                throw Error(kErrReportFormula, "Report",
                            "Error in formula {@" + Trim(name) + "}: this formula name is not in the report " + def_.name + ".");
            it->second.second = text;
        };
        for (const auto& [slot, text] : request_->Formulas()) {
            size_t eq = text.find('=');
            if (eq == std::string::npos)
                throw Error(kErrReportFormula, "Report",
                            "Error in formula " + std::to_string(slot) + ": \"" + text + "\" is not name=value.");
            override(text.substr(0, eq), text.substr(eq + 1));
        }
        for (const auto& [name, text] : request_->FormulaFields()) override(name, text);

        for (const auto& [name, value] : def_.parameters) parameters_[ToLowerAscii(name)] = value;
        for (const auto& [name, value] : request_->ParameterFields()) {
            if (!parameters_.count(ToLowerAscii(name)))
                throw Error(kErrReportFormula, "Report", "The parameter field {?" + name + "} is not in the report " + def_.name + ".");
            parameters_[ToLowerAscii(name)] = value;
        }
        for (size_t i = 0; i < def_.fields.size(); ++i) fieldIndex_[ToLowerAscii(def_.fields[i].name)] = i;

        for (const auto& [key, nameText] : texts) {
            try {
                formulas_[key] = Trim(nameText.second).empty() ? ParseFormula("''") : ParseFormula(nameText.second);
            } catch (const FormulaError& e) {
                FormulaFault(Describe(nameText.first), e.what());
            }
        }
        for (const auto& [key, nameText] : texts) Check(*formulas_[key], Describe(nameText.first));
        selection_ = ParseNamed(request_->SelectionFormula(), "the record selection formula");
        groupSelection_ = ParseNamed(request_->GroupSelectionFormula(), "the group selection formula");
        if (groupSelection_ && def_.groups.empty())
            FormulaFault("the group selection formula", "the report has no groups.");
        for (const auto& g : def_.groups) Check(*g.parsed, "group " + g.formula);
        for (const auto& s : def_.sorts) Check(*s.parsed, "sort key " + s.formula);
        for (const auto& section : def_.sections) {
            for (const auto& o : section.objects)
                if (o.formula) Check(*o.formula, "field " + o.content);
            if (section.newPageBeforeFormula) Check(*section.newPageBeforeFormula, "newpagebefore " + section.newPageBefore);
            if (section.suppressFormula) Check(*section.suppressFormula, "suppress " + section.suppress);
        }
        ShareAggregates();
        // A step binds the sub-reports its layouts must have; a layout that
        // lacks one is the wrong layout, not one to print without it.
        for (const auto& [name, binding] : request_->Subreports())
            if (!def_.Subreport(name))
                throw Error(kErrReportRun, "Report", "The report " + def_.name + " has no sub-report named " + name + ".");
        for (const auto& sub : def_.subreports)
            for (const auto& link : sub.links)
                if (!fieldIndex_.count(ToLowerAscii(link.first)))
                    FormulaFault("the link of sub-report " + sub.name, "this field name is not known: {" + link.first + "}");
    }

    // An aggregate written alike in several places (a group footer's
    // Sum({@In}) in its own field and again in the balance beside it) is one
    // value for a group: each node is told the first one written so, and
    // the group's rows are gone over once for all of them.
    void ShareAggregates() {
        std::unordered_map<std::string, const FormulaNode*> first;
        auto share = [&](const FormulaNode& tree) {
            ForEachNode(tree, [&](const FormulaNode& n) {
                if (n.kind != FormulaNode::Kind::Call || n.kids.empty()) return;
                if (n.name != "sum" && n.name != "count" && n.name != "minimum" && n.name != "maximum" &&
                    n.name != "average")
                    return;
                std::string written;
                Written(n, written);
                sameAggregate_[n.kids[0].get()] = first.try_emplace(std::move(written), n.kids[0].get()).first->second;
            });
        };
        for (const auto& [key, formula] : formulas_) share(*formula);
        for (const auto& section : def_.sections) {
            for (const auto& o : section.objects)
                if (o.formula) share(*o.formula);
            if (section.newPageBeforeFormula) share(*section.newPageBeforeFormula);
            if (section.suppressFormula) share(*section.suppressFormula);
        }
        if (groupSelection_) share(*groupSelection_);
    }

    // A formula tree written out whole, so that two trees are written alike
    // only when they are alike: every text with its length, a number by its
    // exact value.
    static void Written(const FormulaNode& n, std::string& out) {
        auto text = [&out](const std::string& t) {
            out += std::to_string(t.size());
            out += ':';
            out += t;
        };
        out += static_cast<char>('A' + static_cast<int>(n.kind));
        text(n.name);
        text(n.op);
        out += static_cast<char>('a' + static_cast<int>(n.value.GetType()));
        switch (n.value.GetType()) {
            case Value::Type::Null: break;
            case Value::Type::Double: out += std::to_string(std::bit_cast<std::uint64_t>(n.value.AsDouble())); break;
            case Value::Type::Date: out += n.value.AsDate().Iso(); break;
            case Value::Type::Text: text(*n.value.TextPtr()); break;
            default: text(n.value.AsText()); break;
        }
        out += '(';
        for (const auto& kid : n.kids) {
            Written(*kid, out);
            out += ',';
        }
        out += ')';
    }

    // The aggregate argument `arg` stands for (itself, or the first one
    // written alike).
    const FormulaNode& SameAggregate(const FormulaNode& arg) const {
        const auto it = sameAggregate_.find(&arg);
        return it == sameAggregate_.end() ? arg : *it->second;
    }

    FormulaNodePtr ParseNamed(const std::string& text, const std::string& which) {
        if (Trim(text).empty()) return nullptr;
        FormulaNodePtr node;
        try {
            node = ParseFormula(text);
        } catch (const FormulaError& e) {
            FormulaFault(which, e.what());
        }
        Check(*node, which);
        return node;
    }

    // Every name a formula uses must exist.
    void Check(const FormulaNode& node, const std::string& which) const {
        ForEachNode(node, [&](const FormulaNode& n) {
            if (n.kind == FormulaNode::Kind::Field && !fieldIndex_.count(ToLowerAscii(n.name)))
                FormulaFault(which, "this field name is not known: {" + n.name + "}");
            if (n.kind == FormulaNode::Kind::FormulaRef && !formulas_.count(ToLowerAscii(n.name)))
                FormulaFault(which, "this formula name is not known: {@" + n.name + "}");
            if (n.kind == FormulaNode::Kind::Param && !parameters_.count(ToLowerAscii(n.name)))
                FormulaFault(which, "this parameter name is not known: {?" + n.name + "}");
        });
    }

    // ---- reading ----
    void Read() {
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

    // The definition's SQL names formula fields as "{@Name}" (the value) or
    // "{@Name:dayafter}" (the day after a date's day, the end of that day as
    // the selections push it): each becomes a bound parameter, in text order,
    // so that the data source itself can stop at the report's own dates.
    // They take the place of a step's stored-procedure values, never both.
    std::string BindFormulaValues(const std::string& sql, Params& params) const {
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

    void Select() {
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

    // ---- sorting and grouping ----
    void Sort() {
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

    static constexpr size_t kPackedKeys = 4;

    // A sort key whose values are all texts, all numbers or all dates (nulls
    // aside) orders its rows by a form made once a row (texts folded, dates as
    // day and time), in the order Compare gives them: a long report's sort
    // compares its keys millions of times.
    struct SortColumn {
        enum class Kind { Values, Text, Number, Date } kind = Kind::Values;
        std::vector<char> null;
        std::vector<std::string> text;
        std::vector<double> number;
        std::vector<long long> day, time;
        std::vector<char> hasTime;
        // Whether two rows whose packed forms are equal must still be
        // compared in full.
        bool tiesCompared = true;
        bool packs = true;

        // A form of row r's key in one integer, in Compare's order: where two
        // rows' forms differ, Compare orders them the same way; null is 0,
        // below every value. A text packs its first seven bytes and its
        // length up to 8 (so texts of up to seven bytes pack whole), a number
        // its bits turned to sort as unsigned (nought of either sign alike),
        // a date its day.
        std::uint64_t Pack(size_t r) const {
            if (kind == Kind::Values || !packs || null[r]) return 0;
            switch (kind) {
                case Kind::Text: {
                    const std::string& t = text[r];
                    std::uint64_t p = 0;
                    for (size_t i = 0; i < 7; ++i)
                        p = p << 8 | (i < t.size() ? static_cast<unsigned char>(t[i]) : 0u);
                    return p << 8 | std::min<std::uint64_t>(t.size(), 8);
                }
                case Kind::Number: {
                    const double d = number[r] == 0 ? 0.0 : number[r];
                    const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
                    return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
                }
                case Kind::Date: return static_cast<std::uint64_t>(day[r]) + 1;
                case Kind::Values: break;
            }
            return 0;
        }

        int Compare(size_t a, size_t b) const {
            if (null[a] || null[b]) return null[a] == null[b] ? 0 : (null[a] ? -1 : 1);
            auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
            switch (kind) {
                case Kind::Text: {
                    const int c = text[a].compare(text[b]);
                    return c < 0 ? -1 : (c > 0 ? 1 : 0);
                }
                case Kind::Number: return sign(number[a], number[b]);
                case Kind::Date: {
                    // A date without a time of day compares by its day alone.
                    if (const int c = sign(day[a], day[b]); c != 0 || !hasTime[a] || !hasTime[b]) return c;
                    return sign(time[a], time[b]);
                }
                case Kind::Values: break;
            }
            return 0;
        }
    };

    SortColumn SortColumnOf(size_t k) const {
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

    // Nulls first; values that do not compare keep their order.
    static int Compare(const Value& a, const Value& b) {
        if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
        bool isNull = false;
        try {
            return CompareFormulaValues(a, b, &isNull);
        } catch (const FormulaError&) {
            return 0;
        }
    }

    bool SameGroup(size_t a, size_t b, int level) const {
        for (int k = 0; k < level; ++k)
            if (Compare(keyValues_[order_[a]][static_cast<size_t>(k)], keyValues_[order_[b]][static_cast<size_t>(k)]) != 0)
                return false;
        return true;
    }
    size_t GroupEnd(size_t begin, size_t end, int level) const {
        size_t k = begin + 1;
        while (k < end && SameGroup(begin, k, level)) ++k;
        return k;
    }

    void SelectGroups() {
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

    // ---- bands ----
    std::string Format(const Value& v, const ReportObject& o) const {
        switch (v.GetType()) {
            case Value::Type::Null: return "";
            case Value::Type::Text:
                // The file engine hands dates back as ISO text; a date format shows them as dates.
                if (o.format.find("yy") != std::string::npos && SqlDate::ParseIso(*v.TextPtr()))
                    return Format(Value(*SqlDate::ParseIso(*v.TextPtr())), o);
                return *v.TextPtr();
            case Value::Type::Boolean: return v.AsBool() ? "True" : "False";
            case Value::Type::Integer:
                if (o.format.empty()) return std::to_string(v.AsInt());
                [[fallthrough]];
            case Value::Type::Double:
                try {
                    return FormatNumber(v.AsDouble(), o.format.empty() ? "#0.00" : o.format);
                } catch (const std::invalid_argument&) {
                    FormulaFault("field " + o.content, "the format \"" + o.format + "\" is not a number format.");
                }
            case Value::Type::Date: {
                SqlDate d = v.AsDate();
                auto date = Date::FromParts(d.year, d.month, d.day, d.hour, d.minute, d.second);
                if (!date) return d.Iso();
                return FormatDate(*date, o.format.empty() ? kDatePattern : std::string_view(o.format));
            }
        }
        return "";
    }

    // An object where the definition puts it, in its font, showing `text`.
    static PlacedItem Placed(const ReportObject& o, std::string text, bool line) {
        return PlacedItem{o.x,        o.y,    o.w,      o.h,  std::move(text),
                          o.fontSize, o.bold, o.italic, line, o.align,
                          std::nullopt, std::nullopt, std::string(), false};
    }

    // With `grown`, how much taller the instance is than its section for the
    // further lines of its wrapped fields.
    std::vector<PlacedItem> Items(const ReportSection& s, const Context& c, double* grown = nullptr) const {
        std::vector<PlacedItem> items;
        items.reserve(s.objects.size());
        for (const auto& o : s.objects) {
            if (o.kind == ReportObject::Kind::Subreport) continue;
            const bool field = o.kind == ReportObject::Kind::Field, line = o.kind == ReportObject::Kind::Line;
            PlacedItem item = Placed(o, field || line ? std::string() : o.content, line);
            if (field) {
                try {
                    const Value value = EvaluateFormula(*o.formula, c);
                    item.text = Format(value, o);
                    item.picture = o.format;
                    if (value.GetType() == Value::Type::Integer || value.GetType() == Value::Type::Double) {
                        item.number = ShownNumber(item.text, value.AsDouble());
                        if (item.picture.empty() && value.GetType() == Value::Type::Double) item.picture = "#0.00";
                    } else if (value.GetType() == Value::Type::Date) {
                        item.date = value.AsDate();
                    } else if (value.GetType() == Value::Type::Text && o.format.find("yy") != std::string::npos) {
                        item.date = SqlDate::ParseIso(*value.TextPtr());
                    }
                    // The headings print the company name letter spaced; the
                    // name itself is what a file written from the report holds.
                    const bool heading = s.kind == SectionKind::ReportHeader || s.kind == SectionKind::PageHeader;
                    if (heading && value.GetType() == Value::Type::Text) {
                        if (auto plain = WithoutLetterSpacing(item.text)) {
                            item.text = std::move(*plain);
                            item.letterSpaced = true;
                        }
                    }
                } catch (const FormulaError& e) {
                    Fault("field " + o.content, e);
                }
            }
            // A wrapped field stays one item (the exports that keep a field
            // whole read it so); its lines are laid where it is placed.
            if (o.wrap && field) {
                item.wrap = true;
                const size_t lines = WrappedLines(item.text, o.w).size();
                if (grown && lines > 1) *grown = std::max(*grown, static_cast<double>(lines - 1) * o.h);
            }
            items.push_back(std::move(item));
        }
        return items;
    }

    void Band(ReportDocument& doc, SectionKind kind, int group, long row, size_t begin, size_t end) {
        const ReportSection* s = def_.Section(kind, group);
        if (!s) return;
        Context c(*this, row, begin, end);
        if (s->suppressFormula) {
            try {
                if (IsSelected(EvaluateFormula(*s->suppressFormula, c))) return;
            } catch (const FormulaError& e) {
                Fault("suppress " + s->suppress, e);
            }
        }
        bool newPage = false;
        if (s->newPageBeforeFormula) {
            try {
                newPage = IsSelected(EvaluateFormula(*s->newPageBeforeFormula, c));
            } catch (const FormulaError& e) {
                Fault("newpagebefore " + s->newPageBefore, e);
            }
        }
        double grown = 0;
        std::vector<PlacedItem> items = Items(*s, c, &grown);
        doc.bands.push_back({kind, group, s->height + grown, std::move(items), newPage});
        bandRows_.push_back(row);
        for (const auto& o : s->objects)
            if (o.kind == ReportObject::Kind::Subreport) Subreport(doc, o, c, row);
    }

    // The sub-report's rows are those whose link fields equal the main row's;
    // the values travel as formula literals and from there as bound parameters.
    void Subreport(ReportDocument& doc, const ReportObject& o, const Context& c, long row) {
        if (depth_ + 1 > ReportEngine::kMaxSubreportDepth)
            throw Error(kErrReportRun, "Report", "Sub-reports of " + def_.name + " nest too deep.");
        const ReportSubreport& sub = *def_.Subreport(o.content);
        ReportRequest inner;
        inner.SetReportFolder(folder_);
        inner.SetReportFileName(sub.file);
        inner.BindConnection(*request_->BoundConnection());
        std::string selection;
        for (const auto& [mine, theirs] : sub.links) {
            Value v = c.Field(mine);
            if (!selection.empty()) selection += " and ";
            selection += v.IsNull() ? "IsNull({" + theirs + "})" : "{" + theirs + "} = " + FormulaLiteral(v);
        }
        for (const auto& [name, binding] : request_->Subreports()) {
            if (!EqualsNoCase(name, sub.name)) continue;
            if (!Trim(binding.selectionFormula).empty())
                selection = (selection.empty() ? "" : selection + " and ") + "(" + binding.selectionFormula + ")";
            for (const auto& [formula, text] : binding.formulaFields) inner.SetFormulaField(formula, text);
        }
        inner.SetSelectionFormula(selection);
        ReportDocument part = ReportEngine::BuildNested(inner, depth_ + 1);
        for (auto& band : part.bands) {
            for (auto& item : band.items) item.x += o.x;
            doc.bands.push_back(std::move(band));
            bandRows_.push_back(row);
        }
    }

    // The sections in print order, one step a band: the report header, each
    // group's header, details and footer, the report footer.
    struct Step {
        SectionKind kind;
        int group;
        long row;
        size_t begin, end;
        int markLevel;  // a group starts here (its level), 0 for none
    };

    void Plan(int level, size_t begin, size_t end) {
        if (level == static_cast<int>(def_.groups.size())) {
            for (size_t k = begin; k < end; ++k)
                steps_.push_back({SectionKind::Details, 0, static_cast<long>(order_[k]), 0, order_.size(), 0});
            return;
        }
        for (size_t b = begin; b < end;) {
            size_t e = GroupEnd(b, end, level + 1);
            steps_.push_back({SectionKind::GroupHeader, level + 1, static_cast<long>(order_[b]), b, e, level + 1});
            Plan(level + 1, b, e);
            steps_.push_back({SectionKind::GroupFooter, level + 1, static_cast<long>(order_[e - 1]), b, e, 0});
            b = e;
        }
    }

    void Plan() {
        const size_t n = order_.size();
        const long first = n ? static_cast<long>(order_.front()) : -1;
        const long last = n ? static_cast<long>(order_.back()) : -1;
        steps_.reserve(n + 2);
        steps_.push_back({SectionKind::ReportHeader, 0, first, 0, n, 0});
        Plan(0, 0, n);
        for (int part = 0; part <= ReportDefinition::kMaxFooterParts; ++part)
            if (def_.Section(SectionKind::ReportFooter, part))
                steps_.push_back({SectionKind::ReportFooter, part, last, 0, n, 0});
    }

    // ---- pages ----
    void StartPages() {
        header_ = def_.Section(SectionKind::PageHeader);
        footer_ = def_.Section(SectionKind::PageFooter);
        top_ = def_.margin + (header_ ? header_->height : 0);
        bottom_ = def_.pageHeight - def_.margin - (footer_ ? footer_->height : 0);
        y_ = top_;
        doc_.pages.emplace_back();
        pageRows_.push_back(-1);
    }

    // Places the bands made since the last call.
    void Place(bool frames) {
        for (; placed_ < doc_.bands.size(); ++placed_) {
            const size_t b = placed_;
            const ReportBand& band = doc_.bands[b];
            // A new page before a band begins one only after the body has
            // begun on this page: the first group of a ledger printed with
            // each account on a page of its own left page 1 with the title
            // alone.
            if (((band.newPageBefore && bodyOnPage_) || y_ + band.height > bottom_ + 1e-9) && y_ > top_) {
                if (frames) {
                    bodyItems_.push_back(doc_.pages.back().items.size());
                    Frame(doc_.pages.size() - 1, foreseen_.value_or(doc_.pages.size() + 1));
                }
                // A page holds about as many items as the one before: made
                // that large at once, its items are not moved again and
                // again as it fills, nor left with room to spare.
                const size_t before = doc_.pages.back().items.size();
                doc_.pages.emplace_back();
                doc_.pages.back().items.reserve(before);
                pageRows_.push_back(-1);
                y_ = top_;
                bodyOnPage_ = false;
            }
            if (band.kind != SectionKind::ReportHeader) bodyOnPage_ = true;
            for (; mark_ < groupStarts_.size() && groupStarts_[mark_].band <= b; ++mark_) {
                const GroupStart& g = groupStarts_[mark_];
                doc_.groups.push_back({g.level, g.value, static_cast<int>(doc_.pages.size() - 1)});
            }
            if (pageRows_.back() < 0) pageRows_.back() = bandRows_[b];
            for (const PlacedItem& placed : band.items)
                for (PlacedItem item : LaidLines(placed)) {
                    item.x += def_.margin;
                    item.y += y_;
                    doc_.pages.back().items.push_back(std::move(item));
                }
            y_ += band.height;
        }
    }

    // Page p's header and footer, with `pages` as the page count.
    void Frame(size_t p, size_t pages) {
        const size_t n = order_.size();
        for (const auto& [section, at] : {std::pair{header_, def_.margin}, std::pair{footer_, bottom_}}) {
            if (!section) continue;
            Context c(*this, pageRows_[p], 0, n);
            c.page = static_cast<int>(p + 1);
            c.pages = static_cast<int>(pages);
            for (PlacedItem item : Items(*section, c)) {
                item.x += def_.margin;
                item.y += at;
                doc_.pages[p].items.push_back(std::move(item));
            }
        }
    }

    // Where each group starts among the bands, for the viewer's group tree.
    struct GroupStart {
        int level;
        std::string value;
        size_t band;
    };
    std::vector<GroupStart> groupStarts_;
    ReportRequest* request_;
    ReportDefinition def_;
    std::string folder_;
    int depth_ = 0;
    std::unordered_map<std::string, size_t> fieldIndex_;
    mutable std::unordered_map<const std::string*, std::pair<std::string, size_t>> fieldAt_;
    mutable std::unordered_map<const std::string*, std::pair<std::string, const FormulaNode*>> formulaAt_;
    std::unordered_map<const FormulaNode*, const FormulaNode*> sameAggregate_;
    std::map<std::string, FormulaNodePtr> formulas_;
    std::map<std::string, Value> parameters_;
    FormulaNodePtr selection_, groupSelection_;
    std::vector<FormulaNodePtr> residual_;
    std::vector<Row> rows_;
    std::vector<size_t> order_;
    std::vector<std::vector<Value>> keyValues_;
    mutable std::vector<std::vector<KeptAggregate>> aggregates_;  // by the first row of their rows
    mutable long long evaluations_ = 0;
    long long evaluationCeiling_ = std::numeric_limits<long long>::max();
    std::vector<long> bandRows_;
    ReportDocument doc_;
    std::vector<Step> steps_;
    size_t next_ = 0;  // the next step to lay out
    // Pagination so far: the bands placed, the page's top edge and where the
    // next band goes, each page's first row (for its header and footer), the
    // group starts placed, and, for pages framed as they completed, how many
    // of their items are the body.
    const ReportSection* header_ = nullptr;
    const ReportSection* footer_ = nullptr;
    double top_ = 0, bottom_ = 0, y_ = 0;
    size_t placed_ = 0;
    bool bodyOnPage_ = false;  // a band other than the report's header stands on the page
    std::vector<long> pageRows_;
    size_t mark_ = 0;
    std::vector<size_t> bodyItems_;
    bool finished_ = false;
    // The page count, where the plan tells it before the bands are made.
    std::optional<size_t> foreseen_;
    std::chrono::steady_clock::time_point started_;
    double readSeconds_ = 0, layoutSeconds_ = 0;
};

// A report file runs the SQL written in it, and its name reaches here from
// typed boxes and stored stationery as well as from the program: only a bare
// name, which can only be a file of the report folder, is taken.
bool IsBareReportName(std::string_view name) {
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

std::unique_ptr<Run> NewRun(ReportRequest& request, int depth) {
    request.ClearStatements();
    const std::string& name = request.ReportFileName();
    if (name.empty()) throw Error(kErrReportRun, "Report", "No report file was given.");
    if (!IsBareReportName(name)) throw Error(kErrReportRun, "Report", UnknownReportFileMessage(name));
    std::string folder = request.ReportFolder();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    std::string path = folder + name;
    // Layouts are named by their screens and stored settings in varying
    // case ("CashBankVoucher.rpt", "cashbankvoucher.rpt"): a bare name
    // finds its file in the folder regardless of case.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !folder.empty()) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            if (EqualsNoCase(entry.path().filename().string(), name)) {
                path = entry.path().string();
                break;
            }
        }
    }
    return std::make_unique<Run>(request, ReportDefinition::Load(path), path.substr(0, path.find_last_of('/') + 1),
                                 depth);
}

}  // namespace

void ReportEngine::SetEvaluationCeilingForTests(long long ceiling) { testEvaluationCeiling = ceiling; }

std::string UnknownReportFileMessage(std::string_view name) {
    return "The report file name \"" + std::string(name) + "\" is not one of this program's report files.";
}

ReportDocument ReportEngine::Build(ReportRequest& request) { return BuildNested(request, 0); }

ReportDocument ReportEngine::BuildNested(ReportRequest& request, int depth) { return NewRun(request, depth)->Build(); }

struct ReportLayout::State {
    ReportRequest request;  // the run's own copy: the caller's may be gone before the last page
    std::unique_ptr<Run> run;
};

std::unique_ptr<ReportLayout> ReportLayout::Start(ReportRequest& request, int pages) {
    std::unique_ptr<ReportLayout> layout(new ReportLayout);
    layout->state_ = std::make_unique<State>();
    Run& run = *(layout->state_->run = NewRun(request, 0));
    run.Start();
    // A sub-report reads the database as its band is made; those are laid
    // out here, while the caller knows the connection is open.
    layout->LayOutPages(run.HasSubreports() ? std::numeric_limits<int>::max() : pages);
    layout->state_->request = request;
    run.Rebind(layout->state_->request);
    return layout;
}

ReportLayout::~ReportLayout() = default;

bool ReportLayout::LayOutPages(int pages) {
    Run& run = *state_->run;
    if (run.Finished()) return true;
    run.LayOut(static_cast<size_t>(std::max(0, pages)), true);
    if (run.Progress() >= 1.0) run.Finish();
    return run.Finished();
}

bool ReportLayout::Finished() const { return state_->run->Finished(); }
int ReportLayout::PagesReady() const { return static_cast<int>(state_->run->CompletePages()); }
double ReportLayout::Progress() const { return state_->run->Progress(); }
const ReportDocument& ReportLayout::Document() const { return state_->run->Document(); }
bool ReportLayout::FrameWithFinalCount() { return state_->run->FrameWithFinalCount(); }
bool ReportLayout::FramedFinally() const { return state_->run->FramedFinally(); }
double ReportLayout::ReadSeconds() const { return state_->run->ReadSeconds(); }
double ReportLayout::LayoutSeconds() const { return state_->run->LayoutSeconds(); }
ReportDocument ReportLayout::TakeDocument() { return state_->run->TakeDocument(); }

}  // namespace veltrano
