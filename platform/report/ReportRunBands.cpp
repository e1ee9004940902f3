// A run's bands: a section's objects formatted and placed for a row and its
// scope, wrapped text grown, sub-reports run inside their band, and the plan
// of which band comes after which. Read next: ReportRunPages.cpp.
#include "platform/report/ReportRun.h"

namespace veltrano::report_run {

// Value to printed text. Null gives an empty string, and text passes through unless its format
// holds "yy" and it parses as an ISO date: then Format calls itself with the parsed date, so
// stored text and real dates print through the same Date case.
std::string Run::Format(const Value& v, const ReportObject& o) const {
    switch (v.GetType()) {
        case Value::Type::Null: return "";
        case Value::Type::Text:
            // The file engine hands dates back as ISO text; a date format shows them as dates.
            if (o.format.find("yy") != std::string::npos && SqlDate::ParseIso(*v.TextPtr()))
                return Format(Value(*SqlDate::ParseIso(*v.TextPtr())), o);
            return *v.TextPtr();
        case Value::Type::Boolean: return v.AsBool() ? "True" : "False";
        // Without a format an integer keeps its plain digits, so 5 prints as "5". With one it goes
        // on into the Double case and is formatted as a number there.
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
            // Parts that make no valid Date still print, as ISO text, instead of stopping the run.
            if (!date) return d.Iso();
            return FormatDate(*date, o.format.empty() ? kDatePattern : std::string_view(o.format));
        }
    }
    return "";
}

PlacedItem Run::Placed(const ReportObject& o, std::string text, bool line) {
    return PlacedItem{o.x,        o.y,    o.w,      o.h,  std::move(text),
                      o.fontSize, o.bold, o.italic, line, o.align,
                      std::nullopt, std::nullopt, std::string(), false};
}

// Objects become items in their order, still placed relative to the band; Place and Frame add the
// margin and the band's top later. Sub-reports are left out because Band runs them after this
// band. Frame passes no grown, so wrapped text in a page header or footer adds no height.
std::vector<PlacedItem> Run::Items(const ReportSection& s, const Context& c, double* grown) const {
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
                    // Format falls back on "#0.00" for a Double, so the picture records the same.
                    // An integer without a format keeps an empty picture, having printed as plain
                    // digits.
                    if (item.picture.empty() && value.GetType() == Value::Type::Double) item.picture = "#0.00";
                } else if (value.GetType() == Value::Type::Date) {
                    item.date = value.AsDate();
                } else if (value.GetType() == Value::Type::Text && o.format.find("yy") != std::string::npos) {
                    // Text that is no ISO date leaves the item's date empty; its text was printed
                    // unchanged.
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
            // The tallest growth counts, not the sum, and the first line is already in the
            // section's height. With h 12, a field of three lines asks for 24 and one of two lines
            // for 12: the band grows by 24.
            if (grown && lines > 1) *grown = std::max(*grown, static_cast<double>(lines - 1) * o.h);
        }
        items.push_back(std::move(item));
    }
    return items;
}

// The suppress formula comes first: when it selects, nothing is returned and neither the page
// formula nor the fields are evaluated for this row.
std::optional<ReportBand> Run::Instance(const ReportSection& s, long row, size_t begin, size_t end) const {
    Context c(*this, row, begin, end);
    if (s.suppressFormula) {
        try {
            if (IsSelected(EvaluateFormula(*s.suppressFormula, c))) return std::nullopt;
        } catch (const FormulaError& e) {
            Fault("suppress " + s.suppress, e);
        }
    }
    bool newPage = false;
    if (s.newPageBeforeFormula) {
        try {
            newPage = IsSelected(EvaluateFormula(*s.newPageBeforeFormula, c));
        } catch (const FormulaError& e) {
            Fault("newpagebefore " + s.newPageBefore, e);
        }
    }
    double grown = 0;
    std::vector<PlacedItem> items = Items(s, c, &grown);
    return ReportBand{s.kind, s.group, s.height + grown, std::move(items), newPage};
}

// An undefined or suppressed section adds nothing, and a suppressed one does not run its
// sub-reports either.
void Run::Band(ReportDocument& doc, SectionKind kind, int group, long row, size_t begin, size_t end) {
    const ReportSection* s = def_.Section(kind, group);
    if (!s) return;
    std::optional<ReportBand> band = Instance(*s, row, begin, end);
    if (!band) return;
    doc.bands.push_back(std::move(*band));
    // Kept in step with doc.bands: Place looks up a band's row by the band's own index.
    bandRows_.push_back(row);
    for (const auto& o : s->objects)
        if (o.kind == ReportObject::Kind::Subreport) Subreport(doc, o, Context(*this, row, begin, end), row);
}

// Builds the sub-report as a nested run and appends its bands after those already in doc, moved
// right by the object's x. Its selection joins the links, filled from the current row, with what
// the request binds under the sub-report's name.
void Run::Subreport(ReportDocument& doc, const ReportObject& o, const Context& c, long row) {
    // Checked before anything is built, so a report that contains itself ends in an error instead
    // of endless recursion.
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
        // A null link value is matched with IsNull, not with an equals sign. Links A (null) and B
        // give "IsNull({A}) and {B} = " followed by B's literal.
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
        // The outer row, not one of the sub-report's: if such a band opens a page, Frame evaluates
        // this report's page header and footer on it.
        bandRows_.push_back(row);
    }
}

// Walks positions begin to end of order_, one group level per call, and adds detail steps below
// the last level. With one group and rows A, A, B the steps are header, two details, footer, then
// header, detail, footer.
void Run::Plan(int level, size_t begin, size_t end) {
    if (level == static_cast<int>(def_.groups.size())) {
        for (size_t k = begin; k < end; ++k)
            steps_.push_back({SectionKind::Details, 0, static_cast<long>(order_[k]), 0, order_.size(), 0});
        return;
    }
    for (size_t b = begin; b < end;) {
        // The end has to lie past b, or the loop would not advance.
        size_t e = GroupEnd(b, end, level + 1);
        steps_.push_back({SectionKind::GroupHeader, level + 1, static_cast<long>(order_[b]), b, e, level + 1});
        Plan(level + 1, b, e);
        // The footer stands on the group's last row, the header on its first; both carry the same
        // scope b to e.
        steps_.push_back({SectionKind::GroupFooter, level + 1, static_cast<long>(order_[e - 1]), b, e, 0});
        b = e;
    }
}

void Run::Plan() {
    const size_t n = order_.size();
    // Without rows the report header and footers are still planned, with row -1.
    const long first = n ? static_cast<long>(order_.front()) : -1;
    const long last = n ? static_cast<long>(order_.back()) : -1;
    steps_.reserve(n + 2);
    steps_.push_back({SectionKind::ReportHeader, 0, first, 0, n, 0});
    Plan(0, 0, n);
    // The bound is inclusive, and the part number travels in the step's group place.
    for (int part = 0; part <= ReportDefinition::kMaxFooterParts; ++part)
        if (def_.Section(SectionKind::ReportFooter, part))
            steps_.push_back({SectionKind::ReportFooter, part, last, 0, n, 0});
}

}  // namespace veltrano::report_run
