#include "platform/report/ReportEngine.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <numeric>
#include <stdexcept>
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

using Row = std::vector<Value>;

class Run {
public:
    Run(ReportRequest& request, ReportDefinition def, std::string folder, int depth)
        : request_(request), def_(std::move(def)), folder_(std::move(folder)), depth_(depth) {}

    ReportDocument Build() {
        Prepare();
        Read();
        Select();
        Sort();
        SelectGroups();
        ReportDocument doc;
        doc.title = request_.WindowTitle().empty() ? def_.title : request_.WindowTitle();
        doc.pageWidth = def_.pageWidth;
        doc.pageHeight = def_.pageHeight;
        doc.margin = def_.margin;
        Bands(doc);
        Paginate(doc);
        return doc;
    }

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
        Value FormulaValue(const std::string& name) const override {
            auto it = run_.formulas_.find(ToLowerAscii(name));
            if (it == run_.formulas_.end()) throw FormulaError("This formula name is not known: {@" + name + "}");
            if (++depth_ > 32) throw FormulaError("The formula {@" + name + "} refers to itself.");
            Value v = EvaluateFormula(*it->second, *this);
            --depth_;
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
        Value Aggregate(const std::string& f, const FormulaNode& arg) const override {
            double sum = 0;
            long long count = 0;
            Value best;
            for (size_t k = begin_; k < end_; ++k) {
                Context inner(run_, static_cast<long>(run_.order_[k]), begin_, end_);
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
                    throw FormulaError("A number is required for " + f + ".");
                sum += v.AsDouble();
            }
            if (f == "count") return Value(count);
            if (f == "minimum" || f == "maximum") return best;
            if (f == "average") return count ? Value(sum / static_cast<double>(count)) : Value();
            return Value(sum);
        }

    private:
        const Run& run_;
        long row_;
        size_t begin_, end_;
        mutable int depth_ = 0;
    };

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
        for (const auto& [slot, text] : request_.Formulas()) {
            size_t eq = text.find('=');
            if (eq == std::string::npos)
                throw Error(kErrReportFormula, "Report",
                            "Error in formula " + std::to_string(slot) + ": \"" + text + "\" is not name=value.");
            override(text.substr(0, eq), text.substr(eq + 1));
        }
        for (const auto& [name, text] : request_.FormulaFields()) override(name, text);

        for (const auto& [name, value] : def_.parameters) parameters_[ToLowerAscii(name)] = value;
        for (const auto& [name, value] : request_.ParameterFields()) {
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
        selection_ = ParseNamed(request_.SelectionFormula(), "the record selection formula");
        groupSelection_ = ParseNamed(request_.GroupSelectionFormula(), "the group selection formula");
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
        // A step binds the sub-reports its layouts must have; a layout that
        // lacks one is the wrong layout, not one to print without it.
        for (const auto& [name, binding] : request_.Subreports())
            if (!def_.Subreport(name))
                throw Error(kErrReportRun, "Report", "The report " + def_.name + " has no sub-report named " + name + ".");
        for (const auto& sub : def_.subreports)
            for (const auto& link : sub.links)
                if (!fieldIndex_.count(ToLowerAscii(link.first)))
                    FormulaFault("the link of sub-report " + sub.name, "this field name is not known: {" + link.first + "}");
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
        Connection* db = request_.BoundConnection();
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
        std::vector<std::string> where;
        if (!def_.where.empty()) where.push_back("(" + def_.where + ")");
        if (!split.pushed.sql.empty()) where.push_back(split.pushed.sql);
        for (size_t i = 0; i < where.size(); ++i) sql.append(i ? " AND " : " WHERE ").append(where[i]);
        Params params = request_.StoredProcParams();
        params.insert(params.end(), split.pushed.params.begin(), split.pushed.params.end());
        request_.NoteStatement(sql, params);

        Recordset rs = db->OpenRecordset(sql, params, RecordsetType::ForwardOnly);
        const int n = static_cast<int>(def_.fields.size());
        while (!rs.Eof()) {
            Row row;
            row.reserve(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) row.push_back(rs.Field(i));
            rows_.push_back(std::move(row));
            rs.MoveNext();
        }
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
                    FormulaFault("the record selection formula", e.what());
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
        for (size_t r : order_) {
            Context c(*this, static_cast<long>(r), 0, 0);
            for (const auto* k : keys) {
                try {
                    keyValues_[r].push_back(EvaluateFormula(*k->parsed, c));
                } catch (const FormulaError& e) {
                    FormulaFault("sort key " + k->formula, e.what());
                }
            }
        }
        std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
            for (size_t k = 0; k < keys.size(); ++k) {
                int c = Compare(keyValues_[a][k], keyValues_[b][k]);
                if (c != 0) return keys[k]->descending ? c > 0 : c < 0;
            }
            return false;
        });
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
                FormulaFault("the group selection formula", err.what());
            }
            if (keep) kept.insert(kept.end(), order_.begin() + static_cast<long>(b), order_.begin() + static_cast<long>(e));
            b = e;
        }
        order_ = std::move(kept);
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

    std::vector<PlacedItem> Items(const ReportSection& s, const Context& c) const {
        std::vector<PlacedItem> items;
        for (const auto& o : s.objects) {
            if (o.kind == ReportObject::Kind::Subreport) continue;
            const bool field = o.kind == ReportObject::Kind::Field, line = o.kind == ReportObject::Kind::Line;
            PlacedItem item{o.x,        o.y,    o.w,      o.h,  field || line ? std::string() : o.content,
                            o.fontSize, o.bold, o.italic, line, o.align, std::nullopt};
            if (field) {
                try {
                    const Value value = EvaluateFormula(*o.formula, c);
                    item.text = Format(value, o);
                    if (value.GetType() == Value::Type::Integer || value.GetType() == Value::Type::Double)
                        item.number = ShownNumber(item.text, value.AsDouble());
                } catch (const FormulaError& e) {
                    FormulaFault("field " + o.content, e.what());
                }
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
                FormulaFault("suppress " + s->suppress, e.what());
            }
        }
        bool newPage = false;
        if (s->newPageBeforeFormula) {
            try {
                newPage = IsSelected(EvaluateFormula(*s->newPageBeforeFormula, c));
            } catch (const FormulaError& e) {
                FormulaFault("newpagebefore " + s->newPageBefore, e.what());
            }
        }
        doc.bands.push_back({kind, group, s->height, Items(*s, c), newPage});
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
        inner.BindConnection(*request_.BoundConnection());
        std::string selection;
        for (const auto& [mine, theirs] : sub.links) {
            Value v = c.Field(mine);
            if (!selection.empty()) selection += " and ";
            selection += v.IsNull() ? "IsNull({" + theirs + "})" : "{" + theirs + "} = " + FormulaLiteral(v);
        }
        for (const auto& [name, binding] : request_.Subreports()) {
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

    void Emit(ReportDocument& doc, int level, size_t begin, size_t end) {
        if (level == static_cast<int>(def_.groups.size())) {
            for (size_t k = begin; k < end; ++k)
                Band(doc, SectionKind::Details, 0, static_cast<long>(order_[k]), 0, order_.size());
            return;
        }
        for (size_t b = begin; b < end;) {
            size_t e = GroupEnd(b, end, level + 1);
            const Value& key = keyValues_[order_[b]][static_cast<size_t>(level)];
            groupStarts_.push_back({level + 1, key.IsNull() ? std::string() : key.AsText(), doc.bands.size()});
            Band(doc, SectionKind::GroupHeader, level + 1, static_cast<long>(order_[b]), b, e);
            Emit(doc, level + 1, b, e);
            Band(doc, SectionKind::GroupFooter, level + 1, static_cast<long>(order_[e - 1]), b, e);
            b = e;
        }
    }

    void Bands(ReportDocument& doc) {
        const size_t n = order_.size();
        const long first = n ? static_cast<long>(order_.front()) : -1;
        const long last = n ? static_cast<long>(order_.back()) : -1;
        Band(doc, SectionKind::ReportHeader, 0, first, 0, n);
        Emit(doc, 0, 0, n);
        Band(doc, SectionKind::ReportFooter, 0, last, 0, n);
    }

    // ---- pages ----
    void Paginate(ReportDocument& doc) {
        const ReportSection* header = def_.Section(SectionKind::PageHeader);
        const ReportSection* footer = def_.Section(SectionKind::PageFooter);
        const double top = def_.margin + (header ? header->height : 0);
        const double bottom = def_.pageHeight - def_.margin - (footer ? footer->height : 0);
        std::vector<long> pageRows;
        double y = top;
        doc.pages.emplace_back();
        pageRows.push_back(-1);
        size_t mark = 0;
        for (size_t b = 0; b < doc.bands.size(); ++b) {
            const ReportBand& band = doc.bands[b];
            if ((band.newPageBefore || y + band.height > bottom + 1e-9) && y > top) {
                doc.pages.emplace_back();
                pageRows.push_back(-1);
                y = top;
            }
            for (; mark < groupStarts_.size() && groupStarts_[mark].band <= b; ++mark) {
                const GroupStart& g = groupStarts_[mark];
                doc.groups.push_back({g.level, g.value, static_cast<int>(doc.pages.size() - 1)});
            }
            if (pageRows.back() < 0) pageRows.back() = bandRows_[b];
            for (PlacedItem item : band.items) {
                item.x += def_.margin;
                item.y += y;
                doc.pages.back().items.push_back(std::move(item));
            }
            y += band.height;
        }
        for (; mark < groupStarts_.size(); ++mark)
            doc.groups.push_back({groupStarts_[mark].level, groupStarts_[mark].value, static_cast<int>(doc.pages.size() - 1)});
        const size_t n = order_.size();
        for (size_t p = 0; p < doc.pages.size(); ++p) {
            for (const auto& [section, at] : {std::pair{header, def_.margin}, std::pair{footer, bottom}}) {
                if (!section) continue;
                Context c(*this, pageRows[p], 0, n);
                c.page = static_cast<int>(p + 1);
                c.pages = static_cast<int>(doc.pages.size());
                for (PlacedItem item : Items(*section, c)) {
                    item.x += def_.margin;
                    item.y += at;
                    doc.pages[p].items.push_back(std::move(item));
                }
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
    ReportRequest& request_;
    ReportDefinition def_;
    std::string folder_;
    int depth_ = 0;
    std::unordered_map<std::string, size_t> fieldIndex_;
    mutable std::unordered_map<const std::string*, std::pair<std::string, size_t>> fieldAt_;
    std::map<std::string, FormulaNodePtr> formulas_;
    std::map<std::string, Value> parameters_;
    FormulaNodePtr selection_, groupSelection_;
    std::vector<FormulaNodePtr> residual_;
    std::vector<Row> rows_;
    std::vector<size_t> order_;
    std::vector<std::vector<Value>> keyValues_;
    std::vector<long> bandRows_;
};

}  // namespace

ReportDocument ReportEngine::Build(ReportRequest& request) { return BuildNested(request, 0); }

ReportDocument ReportEngine::BuildNested(ReportRequest& request, int depth) {
    request.ClearStatements();
    std::string path = request.ReportFileName();
    if (path.empty()) throw Error(kErrReportRun, "Report", "No report file was given.");
    if (path.find('/') == std::string::npos) {
        std::string folder = request.ReportFolder();
        if (!folder.empty() && folder.back() != '/') folder += '/';
        path = folder + path;
        // Layouts are named by their screens and stored settings in varying
        // case ("CashBankVoucher.rpt", "cashbankvoucher.rpt"): a bare name
        // finds its file in the folder regardless of case.
        std::error_code ec;
        if (!std::filesystem::exists(path, ec) && !folder.empty()) {
            for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
                if (EqualsNoCase(entry.path().filename().string(), request.ReportFileName())) {
                    path = entry.path().string();
                    break;
                }
            }
        }
    }
    Run run(request, ReportDefinition::Load(path), path.substr(0, path.find_last_of('/') + 1), depth);
    return run.Build();
}

}  // namespace veltrano
