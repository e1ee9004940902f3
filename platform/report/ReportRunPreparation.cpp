// A run's formulas before any row is read: parsed from the definition and
// the request, checked for what they name, and the aggregates written alike
// shared as one. Read next: ReportRunReading.cpp, FormulaSql.h.
#include "platform/report/ReportRun.h"

namespace veltrano::report_run {

// The order of steps matters: texts are overridden before they are parsed, and the field,
// parameter and formula tables are full before Check looks names up in them. ShareAggregates comes
// last of the tree work, as it needs the finished trees.
void Run::Prepare() {
    std::map<std::string, std::pair<std::string, std::string>> texts;  // lower name -> (name, text)
    for (const auto& [name, text] : def_.formulas) texts[ToLowerAscii(name)] = {name, text};
    auto override = [&](const std::string& name, const std::string& text) {
        auto it = texts.find(ToLowerAscii(Trim(name)));
        if (it == texts.end()) NotInReport(name);
        it->second.second = text;
    };
    // The slot formulas go in first, so a formula also named among the formula fields below takes
    // its text from there.
    for (const auto& [slot, text] : request_->Formulas()) {
        // Only the first equals sign divides name from text: "Late={a}=1" sets Late to "{a}=1".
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
    // The index kept here is also the field's column in each row read and the number in its SQL
    // alias c0, c1 and so on. Of two fields whose names differ only in case, the later one wins.
    for (size_t i = 0; i < def_.fields.size(); ++i) fieldIndex_[ToLowerAscii(def_.fields[i].name)] = i;

    for (const auto& [key, nameText] : texts) {
        try {
            // A blank text, as "Late=" gives, becomes the empty-string literal, so the formula
            // still has a tree that others can refer to.
            formulas_[key] = Trim(nameText.second).empty() ? ParseFormula("''") : ParseFormula(nameText.second);
        } catch (const FormulaError& e) {
            FormulaFault(Describe(nameText.first), e.what());
        }
    }
    // A loop of its own, because a formula may name one that comes after it in the map and is not
    // parsed until the loop above ends.
    for (const auto& [key, nameText] : texts) Check(*formulas_[key], Describe(nameText.first));
    selection_ = ParseNamed(request_->SelectionFormula(), "the record selection formula");
    groupSelection_ = ParseNamed(request_->GroupSelectionFormula(), "the group selection formula");
    // With no groups, SelectGroups would compare rows on no keys, take them all as one group and
    // keep or drop the whole report.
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

void Run::NotInReport(const std::string& formulaName) const {
    throw Error(kErrReportFormula, "Report",
                "Error in formula {@" + Trim(formulaName) + "}: this formula name is not in the report " + def_.name + ".");
}

// Maps the first argument of each aggregate call, by node address, to that of the first call
// written alike. The addresses stay good only while the trees live, which is why
// SetFormulasFromRows keeps the ones it replaces.
void Run::ShareAggregates() {
    std::unordered_map<std::string, const FormulaNode*> first;
    auto share = [&](const FormulaNode& tree) {
        ForEachNode(tree, [&](const FormulaNode& n) {
            if (n.kind != FormulaNode::Kind::Call || n.kids.empty()) return;
            if (n.name != "sum" && n.name != "count" && n.name != "minimum" && n.name != "maximum" &&
                n.name != "average")
                return;
            std::string written;
            Written(n, written);
            // The first call of its kind maps to itself; a later equal one finds the text taken
            // and gets the first one's argument.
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

// Writes a tree as a key that two trees share only if they match node for node. Lengths go before
// texts, so "ab","c" gives 2:ab1:c and "a","bc" gives 1:a2:bc. Names keep their case, so calls
// differing only in that are not shared.
void Run::Written(const FormulaNode& n, std::string& out) {
    auto text = [&out](const std::string& t) {
        out += std::to_string(t.size());
        out += ':';
        out += t;
    };
    out += static_cast<char>('A' + static_cast<int>(n.kind));
    text(n.name);
    text(n.op);
    // The type letter keeps the number 1 apart from the text "1".
    out += static_cast<char>('a' + static_cast<int>(n.value.GetType()));
    switch (n.value.GetType()) {
        case Value::Type::Null: break;
        // The bits are written because to_string on a double stops at six decimals and would make
        // 0.0000001 and 0.0000002 the same.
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

// Looks up by address, so it must be given the tree's own node, not a copy. An argument
// ShareAggregates did not visit, such as one in the record selection, stands for itself.
const FormulaNode& Run::SameAggregate(const FormulaNode& arg) const {
    const auto it = sameAggregate_.find(&arg);
    return it == sameAggregate_.end() ? arg : *it->second;
}

// A blank text gives null, meaning no selection, and callers test for that.
FormulaNodePtr Run::ParseNamed(const std::string& text, const std::string& which) {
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

// Stops at the first unknown name. A reference to a formula is looked up but not followed, so
// formulas that name each other cannot make this loop.
void Run::Check(const FormulaNode& node, const std::string& which) const {
    ForEachNode(node, [&](const FormulaNode& n) {
        if (n.kind == FormulaNode::Kind::Field && !fieldIndex_.count(ToLowerAscii(n.name)))
            FormulaFault(which, "this field name is not known: {" + n.name + "}");
        if (n.kind == FormulaNode::Kind::FormulaRef && !formulas_.count(ToLowerAscii(n.name)))
            FormulaFault(which, "this formula name is not known: {@" + n.name + "}");
        if (n.kind == FormulaNode::Kind::Param && !parameters_.count(ToLowerAscii(n.name)))
            FormulaFault(which, "this parameter name is not known: {?" + n.name + "}");
    });
}

}  // namespace veltrano::report_run
