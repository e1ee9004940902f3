// A run's bands laid on pages: a page begun where a band will not fit or
// asks for one, the group starts noted for the viewer, and each page framed
// with its page header (below the report's header on the page that opens
// with it) and footer. Read next: ReportEngine.cpp (the course).
#include "platform/report/ReportRun.h"

namespace veltrano::report_run {

void Run::StartPages() {
    header_ = def_.Section(SectionKind::PageHeader);
    footer_ = def_.Section(SectionKind::PageFooter);
    top_ = def_.margin + (header_ ? header_->height : 0);
    bottom_ = def_.pageHeight - def_.margin - (footer_ ? footer_->height : 0);
    y_ = top_;
    doc_.pages.emplace_back();
    pageRows_.push_back(-1);
    headerAt_.push_back(def_.margin);
}

void Run::Place(bool frames) {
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
            headerAt_.push_back(def_.margin);
            y_ = top_;
            bodyOnPage_ = false;
        }
        // The report's header opens its page above the page's header (the
        // company and the title, then the column headings): it takes the
        // header's place, and the header moves down below it.
        const bool aboveHeader = header_ && band.kind == SectionKind::ReportHeader && !bodyOnPage_;
        const double bandTop = aboveHeader ? y_ - header_->height : y_;
        if (aboveHeader) headerAt_.back() += band.height;
        if (band.kind != SectionKind::ReportHeader) bodyOnPage_ = true;
        for (; mark_ < groupStarts_.size() && groupStarts_[mark_].band <= b; ++mark_) {
            const GroupStart& g = groupStarts_[mark_];
            doc_.groups.push_back({g.level, g.value, static_cast<int>(doc_.pages.size() - 1)});
        }
        if (pageRows_.back() < 0) pageRows_.back() = bandRows_[b];
        std::vector<PlacedItem>& onPage = doc_.pages.back().items;
        const auto put = [&](PlacedItem&& item) {
            item.x += def_.margin;
            item.y += bandTop;
            onPage.push_back(std::move(item));
        };
        // Most items are a line of their own: copied once, straight onto
        // the page, not through a list of their lines.
        for (const PlacedItem& placed : band.items) {
            if (!placed.wrap) {
                put(PlacedItem(placed));
                continue;
            }
            for (PlacedItem& line : LaidLines(placed)) put(std::move(line));
        }
        y_ += band.height;
    }
}

void Run::Frame(size_t p, size_t pages) {
    const size_t n = order_.size();
    for (const auto& [section, at] : {std::pair{header_, headerAt_[p]}, std::pair{footer_, bottom_}}) {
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

}  // namespace veltrano::report_run
