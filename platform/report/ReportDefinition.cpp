/*
 * Turns the text of a report definition into a ReportDefinition, or throws an Error naming the
 * file and line. Feed goes through the lines once, keeps the open section in members and fills the
 * definition as it goes; Include calls Feed again for a shared file. Finish then settles what
 * needs the whole text, such as orientation, full widths and references to sub-reports. Formulas
 * of fields, sort keys, groups, links and section conditions are parsed while reading, so a
 * mistake is reported at its own line. The lookups at the end serve the reader's checks as well as
 * users of the definition.
 */
#include "platform/report/ReportDefinition.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "platform/db/Dialect.h"

namespace veltrano {
namespace {

std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && IsAsciiSpace(s[a])) ++a;
    while (b > a && IsAsciiSpace(s[b - 1])) --b;
    return std::string(s.substr(a, b - a));
}

// Holds the state of one parse. Read resets neither the line count nor the orientation, so each
// text needs a Reader of its own.
class Reader {
public:
    Reader(const std::string& name, const std::string& folder) : name_(name), folder_(folder) {}

    // Uses the current name_ and line_, so both must be kept right while a shared file is read.
    // Being noreturn, it lets callers go on as if the checked condition holds.
    [[noreturn]] void Fail(const std::string& message) const {
        throw Error(kErrReportDefinition, "Report",
                    "Report definition " + name_ + ", line " + std::to_string(line_) + ": " + message);
    }

    // Takes digits, dots and minus signs only: an empty value, a plus sign, an inner space or a
    // unit as in "10mm" is refused before Val reads it.
    double Number(const std::string& text) const {
        if (text.empty() || text.find_first_not_of("0123456789.-") != std::string::npos) Fail("not a number: " + text);
        return Val(text);
    }

    ReportObject Object(const std::string& kind, const std::string& rest) {
        ReportObject o;
        if (kind == "text") o.kind = ReportObject::Kind::Text;
        else if (kind == "field") o.kind = ReportObject::Kind::Field;
        else if (kind == "line") o.kind = ReportObject::Kind::Line;
        else if (kind == "subreport") o.kind = ReportObject::Kind::Subreport;
        else Fail("unknown entry: " + kind);
        std::string options = rest;
        // The first " : " ends the options and later ones belong to the content: "x=0 w=40 : Total
        // : net" gives the options "x=0 w=40" and the content "Total : net". Only a line may do
        // without it.
        size_t colon = rest.find(" : ");
        if (colon != std::string::npos) {
            options = rest.substr(0, colon);
            o.content = rest.substr(colon + 3);
        } else if (o.kind != ReportObject::Kind::Line) {
            Fail("a " + kind + " needs ' : ' before its content");
        }
        std::istringstream in(options);
        std::string opt;
        // A line is flat unless told otherwise. This comes before the options are read, so that an
        // h= among them still counts.
        if (o.kind == ReportObject::Kind::Line) o.h = 0;
        // Options are split at white space, so no value can hold a space.
        while (in >> opt) {
            size_t eq = opt.find('=');
            std::string key = ToLowerAscii(opt.substr(0, eq));
            std::string value = eq == std::string::npos ? std::string() : opt.substr(eq + 1);
            if (key == "x") o.x = Number(value);
            else if (key == "y") o.y = Number(value);
            else if (key == "w" && ToLowerAscii(value) == "full") o.fullWidth = true;
            else if (key == "w") o.w = Number(value);
            else if (key == "h") o.h = Number(value);
            else if (key == "size") o.fontSize = Number(value);
            else if (key == "bold") o.bold = true;
            else if (key == "italic") o.italic = true;
            else if (key == "wrap") o.wrap = true;
            else if (key == "format") o.format = value;
            else if (key == "align") {
                value = ToLowerAscii(value);
                if (value == "left") o.align = TextAlign::Left;
                else if (value == "center") o.align = TextAlign::Center;
                else if (value == "right") o.align = TextAlign::Right;
                else Fail("align is left, center or right");
            } else {
                Fail("unknown option: " + opt);
            }
        }
        if (o.kind == ReportObject::Kind::Field) {
            try {
                o.formula = ParseFormula(o.content);
            } catch (const FormulaError& e) {
                Fail("field " + o.content + ": " + e.what());
            }
        } else if (o.wrap) {
            Fail("only a field wraps");
        }
        return o;
    }

    // The order matters: Finish checks and completes what Feed has gathered. An error raised in
    // Finish carries the number of the last line read, as no single line is to blame.
    ReportDefinition Read(std::string_view text) {
        ReportDefinition d;
        d.name = name_;
        Feed(d, text, false);
        Finish(d);
        return d;
    }

private:
    // A shared file of the report folder, read in place: its lines are
    // reported under its own name, and what follows it starts afresh.
    void Include(ReportDefinition& d, const std::string& file, bool included) {
        if (included) Fail("a shared file includes no other");
        // The name is added directly to folder_, which therefore has to end with its slash, as
        // Load passes it. Separators and ".." are refused, so the name cannot spell a path to
        // another folder.
        if (file.empty() || file.find_first_of("/\\") != std::string::npos || file.find("..") != std::string::npos)
            Fail("an include names a file of the report folder");
        if (folder_.empty()) Fail("no report folder to include " + file + " from");
        std::ifstream in(folder_ + file, std::ios::binary);
        if (!in) Fail("the shared file cannot be opened: " + file);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string outerName = name_;
        const int outerLine = line_;
        name_ = outerName + " (" + file + ")";
        line_ = 0;
        Feed(d, text.str(), true);
        name_ = outerName;
        line_ = outerLine;
        // The outer Feed works on these same members through references, so clearing them closes
        // its section too. The shared file may have added sections or sub-reports and so moved the
        // vectors' elements, and the old pointers must not be used again. A setting right after an
        // include is refused until a new section opens.
        section_.clear();
        current_ = nullptr;
        subreport_ = nullptr;
    }

    void Feed(ReportDefinition& d, std::string_view text, bool included) {
        std::string& section = section_;
        ReportSection*& current = current_;
        ReportSubreport*& subreport = subreport_;
        std::string& orientation = orientation_;
        // Starts with no section open, so the first lines of a shared file cannot fall into the
        // section its includer was in.
        section.clear();
        current = nullptr;
        subreport = nullptr;
        std::istringstream in{std::string(text)};
        std::string raw;
        while (std::getline(in, raw)) {
            ++line_;
            std::string lineText = Trim(raw);
            if (lineText.empty() || lineText[0] == '#' || lineText[0] == ';') continue;
            if (lineText.front() == '[') {
                if (lineText.back() != ']') Fail("a section name ends with ]");
                section = Trim(lineText.substr(1, lineText.size() - 2));
                current = nullptr;
                subreport = nullptr;
                // The lower-case copy is for comparing only; names are cut from section, which
                // keeps the spelling of files and sub-reports. The offsets 8, 10 and 6 below are
                // the lengths of the prefixes with their space.
                std::string lower = ToLowerAscii(section);
                if (lower.rfind("include ", 0) == 0) {
                    Include(d, Trim(section.substr(8)), included);
                    continue;
                }
                // The pointer leads into d.sections and holds only until the next section is
                // added. That is enough, since each new heading sets it anew.
                if (lower.rfind("section ", 0) == 0) current = &NewSection(d, Trim(section.substr(8)));
                else if (lower.rfind("subreport ", 0) == 0) {
                    d.subreports.push_back({Trim(section.substr(10)), {}, {}});
                    subreport = &d.subreports.back();
                } else if (lower.rfind("group ", 0) == 0) {
                    const double n = Number(Trim(section.substr(6)));
                    // The number must be one more than the groups so far, so a repeated, skipped
                    // or fractional number is refused, and d.groups.back() is the group whose
                    // section is open.
                    if (n != static_cast<double>(d.groups.size() + 1)) Fail("groups are numbered 1, 2, ... in order");
                    if (n > ReportDefinition::kMaxGroups)
                        Fail("a report has at most " + std::to_string(ReportDefinition::kMaxGroups) + " groups");
                    // An empty place that the "by" line fills; Finish refuses a group whose
                    // formula is still missing.
                    d.groups.push_back({});
                } else if (lower != "report" && lower != "data" && lower != "formulas" && lower != "parameters" &&
                           lower != "sort") {
                    Fail("unknown section [" + section + "]");
                }
                continue;
            }
            std::string lower = ToLowerAscii(section);
            if (current) {
                // The key ends at a space, tab or equals sign, so "height=7" and "height = 7" both
                // give "height". Any other key is taken as the kind of an object, and Object
                // refuses the unknown ones.
                size_t sp = lineText.find_first_of(" \t=");
                std::string key = ToLowerAscii(lineText.substr(0, sp));
                if (key == "height") {
                    size_t eq = lineText.find('=');
                    if (eq == std::string::npos) Fail("height = <mm>");
                    current->height = Number(Trim(lineText.substr(eq + 1)));
                } else if (key == "newpagebefore") {
                    size_t eq = lineText.find('=');
                    if (eq == std::string::npos) Fail("newpagebefore = <formula>");
                    current->newPageBefore = Trim(lineText.substr(eq + 1));
                    try {
                        current->newPageBeforeFormula = ParseFormula(current->newPageBefore);
                    } catch (const FormulaError& e) {
                        Fail(std::string("newpagebefore: ") + e.what());
                    }
                } else if (key == "suppress") {
                    size_t eq = lineText.find('=');
                    if (eq == std::string::npos) Fail("suppress = <formula>");
                    current->suppress = Trim(lineText.substr(eq + 1));
                    try {
                        current->suppressFormula = ParseFormula(current->suppress);
                    } catch (const FormulaError& e) {
                        Fail(std::string("suppress: ") + e.what());
                    }
                } else {
                    current->objects.push_back(Object(key, sp == std::string::npos ? "" : Trim(lineText.substr(sp))));
                }
                continue;
            }
            size_t eq = lineText.find('=');
            // Split at the first equals sign only, so "link = {A.X} = {B.X}" has the key "link"
            // and the value "{A.X} = {B.X}", and SQL conditions keep their own signs.
            if (eq == std::string::npos) Fail("expected name = value");
            std::string key = Trim(lineText.substr(0, eq));
            std::string value = Trim(lineText.substr(eq + 1));
            std::string lkey = ToLowerAscii(key);
            if (lower == "report") {
                if (lkey == "title") d.title = value;
                else if (lkey == "paper") Paper(d, ToLowerAscii(value));
                else if (lkey == "orientation") orientation = ToLowerAscii(value);
                else if (lkey == "margin") d.margin = Number(value);
                else Fail("unknown setting: " + key);
            } else if (lower == "data") {
                if (lkey == "from") d.from = value;
                else if (lkey == "where") d.where = value;
                else if (lkey == "ties") d.ties = value;
                else if (lkey == "field") d.fields.push_back(Field(value));
                else Fail("unknown setting: " + key);
            } else if (subreport) {
                if (lkey == "file") subreport->file = value;
                else if (lkey == "link") subreport->links.push_back(Link(value));
                else Fail("unknown setting: " + key);
            } else if (lower == "formulas") {
                // Kept as text and not parsed here, unlike sort keys and field objects, so a
                // mistake in it does not stop the reading.
                d.formulas.emplace_back(key, value);
            } else if (lower == "parameters") {
                d.parameters.emplace_back(key, ParameterValue(value));
            } else if (lower == "sort" || lower.rfind("group ", 0) == 0) {
                if (lkey != (lower == "sort" ? "key" : "by")) Fail("unknown setting: " + key);
                ReportSortKey k;
                std::string f = value;
                // The word with its space is 11 characters long, and the size test asks for
                // something before it: "{T.Name} descending" leaves "{T.Name}". Without either
                // word the order is ascending.
                if (ToLowerAscii(f).size() > 11 && ToLowerAscii(f).ends_with(" descending")) {
                    k.descending = true;
                    f = Trim(f.substr(0, f.size() - 11));
                } else if (ToLowerAscii(f).ends_with(" ascending")) {
                    f = Trim(f.substr(0, f.size() - 10));
                }
                k.formula = f;
                try {
                    k.parsed = ParseFormula(f);
                } catch (const FormulaError& e) {
                    Fail(key + " " + f + ": " + e.what());
                }
                // Each key line adds a further sort key after the earlier ones, while a second
                // "by" in a group replaces the first.
                if (lower == "sort") d.sorts.push_back(k);
                else d.groups.back() = k;
            } else {
                Fail("a setting outside any section");
            }
        }
    }

    void Finish(ReportDefinition& d) {
        const std::string& orientation = orientation_;
        // Done after reading, since paper and orientation may come in either order. Landscape
        // turns A4 from 210 by 297 into 297 by 210, but leaves a paper that is already wider than
        // high as it is.
        if (orientation == "landscape" && d.pageWidth < d.pageHeight) std::swap(d.pageWidth, d.pageHeight);
        else if (orientation != "landscape" && orientation != "portrait") Fail("orientation is portrait or landscape");
        for (auto& section : d.sections)
            for (auto& o : section.objects)
                if (o.fullWidth) o.w = std::max(1.0, d.pageWidth - 2 * d.margin - o.x);
        if (d.from.empty() || d.fields.empty()) Fail("the [data] section needs from and at least one field");
        for (const auto& sub : d.subreports)
            if (sub.file.empty()) Fail("subreport " + sub.name + " has no file");
        // Checked only now, so a band may name a sub-report whose section comes later in the text.
        for (const auto& section : d.sections)
            for (const auto& o : section.objects)
                if (o.kind == ReportObject::Kind::Subreport && !d.Subreport(o.content))
                    Fail("no [subreport " + o.content + "] section");
        for (size_t g = 0; g < d.groups.size(); ++g)
            if (!d.groups[g].parsed) Fail("group " + std::to_string(g + 1) + " has no 'by'");
    }

    // Reads a heading such as "GroupFooter 1", adds the section and returns a reference to it,
    // which is good until d.sections grows again. A group's header or footer has to come after the
    // group itself.
    ReportSection& NewSection(ReportDefinition& d, const std::string& spec) {
        ReportSection s;
        std::istringstream in(spec);
        std::string kind;
        in >> kind;
        kind = ToLowerAscii(kind);
        static const std::pair<const char*, SectionKind> kKinds[] = {
            {"reportheader", SectionKind::ReportHeader}, {"pageheader", SectionKind::PageHeader},
            {"groupheader", SectionKind::GroupHeader},   {"details", SectionKind::Details},
            {"groupfooter", SectionKind::GroupFooter},   {"pagefooter", SectionKind::PageFooter},
            {"reportfooter", SectionKind::ReportFooter}};
        bool found = false;
        for (const auto& [text, k] : kKinds)
            if (kind == text) {
                s.kind = k;
                found = true;
            }
        if (!found) Fail("unknown section kind: " + kind);
        if (s.kind == SectionKind::GroupHeader || s.kind == SectionKind::GroupFooter) {
            std::string n;
            in >> n;
            const double group = Number(n);
            if (!(group >= 1 && group <= static_cast<double>(d.groups.size()))) Fail("no group " + n + " defined before it");
            s.group = static_cast<int>(group);
        } else if (s.kind == SectionKind::ReportFooter) {
            // "ReportFooter 2": a further part of the footer, printed after
            // the plain one and the lower numbers, each a band of its own.
            std::string n;
            in >> n;
            // Without a number the group stays 0, which marks the plain footer; "ReportFooter 2"
            // gets group 2.
            if (!n.empty()) {
                const double part = Number(n);
                if (!(part >= 1 && part <= ReportDefinition::kMaxFooterParts && part == static_cast<int>(part)))
                    Fail("report footer parts are numbered 1 to " + std::to_string(ReportDefinition::kMaxFooterParts));
                s.group = static_cast<int>(part);
            }
        }
        // Kind and group together identify a section: GroupHeader 1 and GroupHeader 2 may both
        // exist, but a second Details is refused.
        if (d.Section(s.kind, s.group)) Fail("section defined twice: " + spec);
        d.sections.push_back(std::move(s));
        return d.sections.back();
    }

    ReportField Field(const std::string& value) {
        ReportField f;
        size_t def = value.find(":=");
        f.name = Trim(value.substr(0, def));
        // The name is split at its first dot and needs text on both sides. Without ":=" each side
        // is quoted by itself, so CategoryMaster.Categorycode becomes
        // "CategoryMaster"."Categorycode"; with it, the SQL is taken as written.
        size_t dot = f.name.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == f.name.size()) Fail("a field is named Table.Field");
        if (def != std::string::npos) f.sql = Trim(value.substr(def + 2));
        else f.sql = Dialect::QuoteIdentifier(f.name.substr(0, dot)) + "." + Dialect::QuoteIdentifier(f.name.substr(dot + 1));
        return f;
    }

    // "{Main.Field} = {Sub.Field}"
    std::pair<std::string, std::string> Link(const std::string& value) {
        FormulaNodePtr n;
        try {
            // The formula parser reads the link, and only an equation between two plain fields is
            // let through. The kind is tested first, as the two kids are looked at only for a
            // binary node.
            n = ParseFormula(value);
        } catch (const FormulaError& e) {
            Fail("link " + value + ": " + e.what());
        }
        if (n->kind != FormulaNode::Kind::Binary || n->op != "=" || n->kids[0]->kind != FormulaNode::Kind::Field ||
            n->kids[1]->kind != FormulaNode::Kind::Field)
            Fail("a link is written {Table.Field} = {SubTable.Field}");
        return {n->kids[0]->name, n->kids[1]->name};
    }

    Value ParameterValue(const std::string& value) {
        // Dates are tried first, because 2007-04-01 consists of digits and minus signs and would
        // otherwise pass as a number. Quotes force text: '42' becomes the text 42, and '' an empty
        // one. Whatever fits no form is text as it stands.
        if (auto d = SqlDate::ParseIso(value)) return Value(*d);
        if (!value.empty() && value.find_first_not_of("0123456789.-") == std::string::npos) return Value(Val(value));
        if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') return Value(value.substr(1, value.size() - 2));
        return Value(value);
    }

    void Paper(ReportDefinition& d, const std::string& value) {
        if (value == "a4") d.pageWidth = 210, d.pageHeight = 297;
        else if (value == "letter") d.pageWidth = 215.9, d.pageHeight = 279.4;
        else if (value == "legal") d.pageWidth = 215.9, d.pageHeight = 355.6;
        else {
            // Feed has lowered the case, so "200X100" works too and gives 200 by 100 mm. Spaces
            // around the x are refused by Number.
            size_t x = value.find('x');
            if (x == std::string::npos) Fail("paper is A4, Letter, Legal or <width>x<height>");
            d.pageWidth = Number(value.substr(0, x));
            d.pageHeight = Number(value.substr(x + 1));
        }
    }

    std::string name_;
    std::string folder_;
    int line_ = 0;
    std::string section_;
    ReportSection* current_ = nullptr;
    ReportSubreport* subreport_ = nullptr;
    std::string orientation_ = "portrait";
};

}  // namespace

ReportDefinition ReportDefinition::Parse(std::string_view text, const std::string& name, const std::string& folder) {
    return Reader(name, folder).Read(text);
}

ReportDefinition ReportDefinition::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(kErrReportDefinition, "Report", "The report file cannot be opened: " + path);
    std::ostringstream text;
    text << in.rdbuf();
    const size_t slash = path.find_last_of('/');
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name, with "./" as the
    // folder. "reports/category.rpt" gives "category.rpt" and "reports/", the slash kept for
    // Include.
    std::string name = path.substr(slash + 1);
    return Parse(text.str(), name, slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1));
}

bool ReportSection::Grows() const {
    for (const auto& o : objects)
        if (o.wrap) return true;
    return false;
}

// The group must match exactly, so a search for a report footer with the default 0 finds the plain
// one and not its further parts. The pointer leads into this definition and ends with it.
const ReportSection* ReportDefinition::Section(SectionKind kind, int group) const {
    for (const auto& s : sections)
        if (s.kind == kind && s.group == group) return &s;
    return nullptr;
}

const ReportSubreport* ReportDefinition::Subreport(std::string_view name) const {
    for (const auto& s : subreports)
        if (EqualsNoCase(s.name, name)) return &s;
    return nullptr;
}

// Compares names as the whole "Table.Field" without regard to case; if a name occurs twice, the
// first one counts.
int ReportDefinition::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (EqualsNoCase(fields[i].name, name)) return static_cast<int>(i);
    return -1;
}

}  // namespace veltrano
