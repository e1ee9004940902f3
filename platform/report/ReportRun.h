// A report's run, apart from the engine that starts it: reads the rows,
// selects, sorts and groups them, makes the bands and lays them on pages.
// ReportEngine.cpp starts a run and drives its course (Build, Start, LayOut,
// Finish); each marked section of the class below is written in a file of
// its own, named in its mark. Only the engine's own files include this.
// Read next: ReportEngine.h (what a run promises), ReportDefinition.h.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <exception>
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

#include "platform/report/ReportEngine.h"

namespace veltrano::report_run {

// A text laid over lines no longer than `width` mm (ReportEngine.cpp).
std::vector<std::string> WrappedLines(const std::string& text, double width);
std::string Trim(const std::string& s);
[[noreturn]] void FormulaFault(const std::string& which, const std::string& what);
// The number a field's text shows: its picture's rounding kept, the
// thousands separators dropped; the value itself when the text is no plain
// number (a picture of words).
double ShownNumber(const std::string& text, double value);
std::string Describe(const std::string& formulaName);
// What a run over `rows` rows may spend, in formula fields worked out and rows
// gone over by aggregates.
long long EvaluationCeiling(size_t rows);

using Row = std::vector<Value>;

class Run {
public:
    Run(ReportRequest& request, ReportDefinition def, std::string folder, int depth)
        : request_(&request), def_(std::move(def)), folder_(std::move(folder)), depth_(depth) {}

    ReportDocument Build();

    // Reads, selects and sorts the data and plans the bands; no band is made
    // yet. `asLaidOut`: where the definition names its ties and nothing on a
    // page needs rows after it, the rows are only asked for here and read in
    // the report's order as LayOut needs them (see AsLaidOut).
    void Start(bool asLaidOut = false);

    // Makes bands and places them on pages until `pages` pages are complete
    // or the report ends. With `frames`, a page gets its page header and
    // footer when it completes, counted against the pages known so far;
    // Finish draws them again against the final count.
    void LayOut(size_t pages, bool frames);

    void Finish();

    // Where every band has its section's height and nothing a formula
    // decides moves one (no suppressed instance, no page break asked, no
    // sub-report), the pages come out of the plan alone: counted before any
    // band is made, the pages are framed with the final count as they
    // complete. Only before the first band.
    bool FrameWithFinalCount();
    // Whether every page was framed with the final count as it completed.
    bool FramedFinally() const { return finished_ && foreseen_ == doc_.pages.size(); }
    double ReadSeconds() const { return readSeconds_; }
    double LayoutSeconds() const { return layoutSeconds_; }
    ReportDocument TakeDocument() { return std::move(doc_); }

    bool Finished() const { return finished_; }
    // Every band made and placed; Finish is what is left.
    bool LaidOut() const { return planned_ && next_ == steps_.size(); }
    size_t CompletePages() const { return finished_ || LaidOut() ? doc_.pages.size() : doc_.pages.size() - 1; }
    // While rows are still to come, the share of the bands known so far.
    double Progress() const {
        if (!planned_) return static_cast<double>(next_) / static_cast<double>(steps_.size() + 1);
        return steps_.empty() ? 1.0 : static_cast<double>(next_) / static_cast<double>(steps_.size());
    }
    // The rows read from the database so far.
    size_t RowsRead() const { return rows_.size(); }
    bool HasSubreports() const { return !def_.subreports.empty(); }
    const ReportDocument& Document() const { return doc_; }
    // The request the run refers to from now on (sub-reports, statements).
    void Rebind(ReportRequest& request) { request_ = &request; }

private:
    // ---- evaluation over the rows (ReportRunEvaluation.cpp) ----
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
    const Value* KnownAggregate(const FormulaNode& arg, size_t begin, size_t end) const;

    // Counts `evaluations` against the run's ceiling.
    void Spend(long long evaluations) const;

    // A formula's fault, named by `which`; a ceiling reached is the whole
    // definition's, named by the report.
    [[noreturn]] void Fault(const std::string& which, const FormulaError& e) const;

    // A book reads its fields by name for every row: the names come from
    // the parsed formulas, which live as long as the run, so each one is
    // folded and looked up once and then found by its address.
    size_t FieldAt(const std::string& name) const;

    // The same for the formula fields a formula refers to.
    const FormulaNode* FormulaAt(const std::string& name) const;

    Value Parameter(const std::string& name) const;

    // ---- preparation: formulas, checks (ReportRunPreparation.cpp) ----
    void Prepare();

    // The fault of a formula the step names that the definition lacks.
    [[noreturn]] void NotInReport(const std::string& formulaName) const;

    // An aggregate written alike in several places (a group footer's
    // Sum({@In}) in its own field and again in the balance beside it) is one
    // value for a group: each node is told the first one written so, and
    // the group's rows are gone over once for all of them.
    void ShareAggregates();

    // A formula tree written out whole, so that two trees are written alike
    // only when they are alike: every text with its length, a number by its
    // exact value.
    static void Written(const FormulaNode& n, std::string& out);

    // The aggregate argument `arg` stands for (itself, or the first one
    // written alike).
    const FormulaNode& SameAggregate(const FormulaNode& arg) const;

    FormulaNodePtr ParseNamed(const std::string& text, const std::string& which);

    // Every name a formula uses must exist.
    void Check(const FormulaNode& node, const std::string& which) const;

    // ---- reading (ReportRunReading.cpp) ----
    void Read();
    // Up to `most` more rows of `rs`, each a value a field.
    void TakeRows(Recordset& rs, size_t most);

    // The statement's ORDER BY in the report's order (groups, then sort
    // keys, the ties' stored order last), where the definition names its
    // ties and every key is a field of the data; empty otherwise.
    std::string ReportOrder(Connection& db) const;

    // Whether the rows can be read as the pages are laid out: the statement
    // reads them in the report's order, no group selection needs whole
    // groups before the first is printed, no sub-report reads the database
    // as it goes, and no page header or footer sums the report's rows. A
    // group header or the report's header that sums its rows waits for them.
    bool AsLaidOut() const;
    bool UsesAggregate(const FormulaNode& node, std::vector<const FormulaNode*>& seen) const;
    bool UsesAggregate(const ReportSection& section) const;

    // Reads the next rows and plans their bands; the plan ends with the
    // last row. Rows that come out of the report's order (an engine that
    // orders texts otherwise) make the run start again from all its rows,
    // read, sorted and laid out as Build does.
    void ReadMore();
    // Reads every row still to come, nothing else: before another statement
    // uses the connection (Recordset::FinishBeforeOtherUse).
    void ReadRest() noexcept;
    // Whether row r passes what remains of the record selection.
    bool Kept(size_t r) const;

    // The definition's SQL names formula fields as "{@Name}" (the value) or
    // "{@Name:dayafter}" (the day after a date's day, the end of that day as
    // the selections push it): each becomes a bound parameter, in text order,
    // so that the data source itself can stop at the report's own dates.
    // They take the place of a step's stored-procedure values, never both.
    std::string BindFormulaValues(const std::string& sql, Params& params) const;

    void Select();

    // The formulas the request works out from the rows the selection kept
    // (ReportRows.h), each set as the text it gives.
    void SetFormulasFromRows();

    // ---- sorting and grouping (ReportRunSorting.cpp) ----
    void Sort();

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

    SortColumn SortColumnOf(size_t k) const;

    // Nulls first; values that do not compare keep their order.
    static int Compare(const Value& a, const Value& b);

    // The first group or sort key in which row b differs from row a (their
    // count where none does), and whether b sorts before a by it.
    std::pair<size_t, bool> FirstDifference(size_t a, size_t b) const;

    bool SameGroup(size_t a, size_t b, int level) const;
    size_t GroupEnd(size_t begin, size_t end, int level) const;

    void SelectGroups();

    // ---- bands (ReportRunBands.cpp) ----
    std::string Format(const Value& v, const ReportObject& o) const;

    // An object where the definition puts it, in its font, showing `text`.
    static PlacedItem Placed(const ReportObject& o, std::string text, bool line);

    // With `grown`, how much taller the instance is than its section for the
    // further lines of its wrapped fields.
    std::vector<PlacedItem> Items(const ReportSection& s, const Context& c, double* grown = nullptr) const;

    // Section `s`'s band for a row and its scope, as it is placed; none
    // where its suppress formula holds.
    std::optional<ReportBand> Instance(const ReportSection& s, long row, size_t begin, size_t end) const;

    void Band(ReportDocument& doc, SectionKind kind, int group, long row, size_t begin, size_t end);

    // The sub-report's rows are those whose link fields equal the main row's;
    // the values travel as formula literals and from there as bound parameters.
    void Subreport(ReportDocument& doc, const ReportObject& o, const Context& c, long row);

    // The sections in print order, one step a band: the report header, each
    // group's header, details and footer, the report footer.
    struct Step {
        SectionKind kind;
        int group;
        long row;
        size_t begin, end;
        int markLevel;  // a group starts here (its level), 0 for none
    };

    void Plan(int level, size_t begin, size_t end);

    void Plan();

    // The plan made as the rows are read (ReportRunReading.cpp): Arrive
    // takes the rows read since the last call into the selection and the
    // plan, each group's header planned as its first row comes and its
    // footer as the next group's does.
    void Arrive();
    void OpenGroup(int level, size_t at);
    void CloseGroup(int level, size_t end);
    void EndPlan();
    void StartAgain();
    // Whether the step's band can be made: its rows are all read where its
    // section sums them.
    bool Ready(const Step& step) const;

    // ---- pages (ReportRunPages.cpp) ----
    void StartPages();

    // Places the bands made since the last call.
    void Place(bool frames);

    // Page p's header and footer, with `pages` as the page count.
    void Frame(size_t p, size_t pages);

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
    // The formulas SetFormulasFromRows replaced, kept for the run: the shared
    // aggregates know their nodes by address.
    std::vector<FormulaNodePtr> replaced_;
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
    // Reading as laid out: the statement still open, a fault it met while
    // read for another statement's sake, the rows taken into the plan, and
    // for each group level the group open there (its first place in order_,
    // its header's step) and whether its header sums the group.
    static constexpr size_t kOpenEnd = std::numeric_limits<size_t>::max();
    bool asLaidOut_ = false;
    bool planned_ = true;  // every step is known
    std::string orderBy_;
    Recordset rowsToCome_;
    std::exception_ptr readFault_;
    size_t arrived_ = 0;
    std::vector<size_t> groupBegin_, headerStep_;
    std::vector<char> headerSums_;
    bool sumsKnown_ = false, reportHeaderSums_ = false, detailsSum_ = false;
    // Pagination so far: the bands placed, the page's top edge and where the
    // next band goes, each page's first row (for its header and footer), the
    // group starts placed, and, for pages framed as they completed, how many
    // of their items are the body.
    const ReportSection* header_ = nullptr;
    const ReportSection* footer_ = nullptr;
    double top_ = 0, bottom_ = 0, y_ = 0;
    size_t placed_ = 0;
    bool bodyOnPage_ = false;  // a band other than the report's header stands on the page
    // Where each page's header stands: at the top margin, or below the
    // report's header on the page it opens, as paper prints them.
    std::vector<double> headerAt_;
    std::vector<long> pageRows_;
    size_t mark_ = 0;
    std::vector<size_t> bodyItems_;
    bool finished_ = false;
    // The page count, where the plan tells it before the bands are made.
    std::optional<size_t> foreseen_;
    // The bands of sections printed once a report (its header, the parts of
    // its footer) that the page count needed before the body was laid out,
    // by their step, each placed as it was made; none for one suppressed.
    std::map<size_t, std::optional<ReportBand>> madeAhead_;
    std::chrono::steady_clock::time_point started_;
    double readSeconds_ = 0, layoutSeconds_ = 0;
};

}  // namespace veltrano::report_run
