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

#include "platform/report/ReportRun.h"

namespace veltrano {
namespace report_run {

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

}  // namespace report_run

std::vector<PlacedItem> LaidLines(const PlacedItem& item) {
    if (!item.wrap) return {item};
    std::vector<std::string> lines = report_run::WrappedLines(item.text, item.w);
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

namespace report_run {

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

[[noreturn]] void FormulaFault(const std::string& which, const std::string& what) {
    throw Error(kErrReportFormula, "Report", "Error in " + which + ": " + what);
}

double ShownNumber(const std::string& text, double value) {
    std::string digits;
    for (char ch : text)
        if (ch != ',') digits += ch;
    return PlainNumber(digits).value_or(value);
}

std::string Describe(const std::string& formulaName) { return "formula {@" + formulaName + "}"; }

}  // namespace report_run

namespace {

std::atomic<long long> testEvaluationCeiling{0};

using Row = std::vector<Value>;

}  // namespace

namespace report_run {

long long EvaluationCeiling(size_t rows) {
    if (const long long ceiling = testEvaluationCeiling.load(); ceiling > 0) return ceiling;
    const long long most = std::numeric_limits<long long>::max();
    const long long perRow = ReportEngine::kEvaluationsPerRow;
    const long long rowCount = static_cast<long long>(std::min<size_t>(rows, static_cast<size_t>(most / perRow)));
    return rowCount > (most - ReportEngine::kEvaluationFloor) / perRow ? most
                                                                       : ReportEngine::kEvaluationFloor + rowCount * perRow;
}

ReportDocument Run::Build() {
    const auto started = std::chrono::steady_clock::now();
    Start();
    LayOut(std::numeric_limits<size_t>::max(), false);
    Finish();
    const double all = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    request_->NoteTimes(readSeconds_, all - readSeconds_);
    return std::move(doc_);
}

void Run::Start(bool asLaidOut) {
    started_ = std::chrono::steady_clock::now();
    Prepare();
    asLaidOut_ = asLaidOut && AsLaidOut();
    Read();
    if (!asLaidOut_) {
        evaluationCeiling_ = EvaluationCeiling(rows_.size());
        Select();
        SetFormulasFromRows();
        Sort();
        SelectGroups();
    }
    doc_.title = request_->WindowTitle().empty() ? def_.title : request_->WindowTitle();
    doc_.pageWidth = def_.pageWidth;
    doc_.pageHeight = def_.pageHeight;
    doc_.margin = def_.margin;
    if (const ReportSection* header = def_.Section(SectionKind::PageHeader)) {
        for (const ReportObject& o : header->objects) {
            if (o.kind == ReportObject::Kind::Text) doc_.headings.push_back(Placed(o, o.content, false));
        }
    }
    if (!asLaidOut_) Plan();
    StartPages();
}

void Run::LayOut(size_t pages, bool frames) {
    while (CompletePages() < pages) {
        if (next_ == steps_.size() || !Ready(steps_[next_])) {
            if (planned_) break;
            ReadMore();
            continue;
        }
        const size_t at = next_++;
        const Step& step = steps_[at];
        if (step.markLevel > 0) {
            const Value& key = keyValues_[static_cast<size_t>(step.row)][static_cast<size_t>(step.markLevel - 1)];
            groupStarts_.push_back({step.markLevel, key.IsNull() ? std::string() : key.AsText(), doc_.bands.size()});
        }
        if (const auto ahead = madeAhead_.find(at); ahead != madeAhead_.end()) {
            if (ahead->second) {
                doc_.bands.push_back(std::move(*ahead->second));
                bandRows_.push_back(step.row);
            }
            madeAhead_.erase(ahead);
        } else {
            Band(doc_, step.kind, step.group, step.row, step.begin, step.end);
        }
        Place(frames);
    }
}

void Run::Finish() {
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

bool Run::FrameWithFinalCount() {
    if (next_ > 0 || finished_ || HasSubreports()) return false;
    // The count needs every step.
    while (!planned_) ReadMore();
    // A band a formula suppresses, moves to a new page or grows is known
    // only once made: the body's bands are too many to make twice, but a
    // section printed once a report (the notes below a total, wrapped and
    // left out while empty) is made now, as it will be placed.
    const auto once = [](const Step& step) {
        return step.kind == SectionKind::ReportHeader || step.kind == SectionKind::ReportFooter;
    };
    for (const Step& step : steps_) {
        const ReportSection* s = def_.Section(step.kind, step.group);
        if (s && (s->suppressFormula || s->newPageBeforeFormula || s->Grows()) && !once(step)) return false;
    }
    // Counted as Place lays the bands on pages.
    double y = top_;
    size_t pages = 1;
    bool body = false;
    for (size_t at = 0; at < steps_.size(); ++at) {
        const Step& step = steps_[at];
        const ReportSection* s = def_.Section(step.kind, step.group);
        if (!s) continue;
        double height = s->height;
        bool newPage = false;
        if (s->suppressFormula || s->newPageBeforeFormula || s->Grows()) {
            const std::optional<ReportBand>& made =
                madeAhead_[at] = Instance(*s, step.row, step.begin, step.end);
            if (!made) continue;
            height = made->height;
            newPage = made->newPageBefore;
        }
        if (((newPage && body) || y + height > bottom_ + 1e-9) && y > top_) {
            ++pages;
            y = top_;
            body = false;
        }
        if (step.kind != SectionKind::ReportHeader) body = true;
        y += height;
    }
    foreseen_ = pages;
    return true;
}

}  // namespace report_run

using report_run::Run;

namespace {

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

std::unique_ptr<ReportLayout> ReportLayout::Start(ReportRequest& request, int pages, bool asRead) {
    std::unique_ptr<ReportLayout> layout(new ReportLayout);
    layout->state_ = std::make_unique<State>();
    Run& run = *(layout->state_->run = NewRun(request, 0));
    run.Start(asRead);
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
    if (run.LaidOut()) run.Finish();
    return run.Finished();
}

bool ReportLayout::Finished() const { return state_->run->Finished(); }
int ReportLayout::PagesReady() const { return static_cast<int>(state_->run->CompletePages()); }
double ReportLayout::Progress() const { return state_->run->Progress(); }
size_t ReportLayout::RowsRead() const { return state_->run->RowsRead(); }
const ReportDocument& ReportLayout::Document() const { return state_->run->Document(); }
bool ReportLayout::FrameWithFinalCount() { return state_->run->FrameWithFinalCount(); }
bool ReportLayout::FramedFinally() const { return state_->run->FramedFinally(); }
double ReportLayout::ReadSeconds() const { return state_->run->ReadSeconds(); }
double ReportLayout::LayoutSeconds() const { return state_->run->LayoutSeconds(); }
ReportDocument ReportLayout::TakeDocument() { return state_->run->TakeDocument(); }

}  // namespace veltrano
