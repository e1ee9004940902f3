// The stationery choice of a document's Print command: the report layouts
// registered for the document type (DocHdr/DocDtl), active and valid on the
// document's date, listed by priority for the person to pick one. The pick
// itself is the screen's dialog, handed in as a chooser; the result names the
// layout file in the report folder and how many data tables it reads, which
// the report binding then points at the open company.
// Read next: ZRGBL_ReportBinding.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Date.h"

namespace veltrano {

class ZRGBL;
class ReportRequest;

namespace DocNoScheme {

struct StationeryLayout {
    std::string docName;
    std::string paperType;
    std::string fileName;
    std::string dbFileNumber;  // as stored, read as a number on choice
};

// The four columns of the pick, in the order shown and handed back.
inline constexpr const char* kStationeryColumns[] = {"DocName", "PaperType", "FileName", "DBFileNumber"};

// "Look in" and "Find What" of the pick: the column (0 to 3) and the text.
// A text column keeps the layouts whose value begins with the text, the
// number of data files those equal to the number read from it; a text of
// blanks keeps every layout. The text is always a bound value.
struct StationeryFilter {
    int lookIn = 0;
    std::string findWhat;
};

// The layouts of `docType` active on `docDate` (EffFrom and EffTo inclusive,
// document kind active), lowest Priority first; narrowed by `filter` when
// one is given.
std::vector<StationeryLayout> StationeryLayouts(const ZRGBL& g, std::string_view docType, const Date& docDate,
                                                const StationeryFilter* filter = nullptr);

// What the pick is shown: the layouts, and how to list them again narrowed
// by a filter (empty when the list came from elsewhere and cannot be).
struct StationeryList : std::vector<StationeryLayout> {
    StationeryList(std::vector<StationeryLayout> rows = {}) : std::vector<StationeryLayout>(std::move(rows)) {}
    std::function<std::vector<StationeryLayout>(const StationeryFilter&)> refilter;
};

// Shows the list (also an empty one) and returns the index picked in it, or
// nothing when the person cancelled.
using StationeryChooser = std::function<std::optional<std::size_t>(const StationeryList&)>;

// The file name of the chosen layout, or empty when none was chosen;
// `dbFileNumber` is then the layout's table count, else 0. A stored count that
// is not a number raises Type mismatch (13).
std::string ChoosePrintFormat(const ZRGBL& g, std::string_view docType, const Date& docDate, int& dbFileNumber,
                              const StationeryChooser& chooser);

// The first layout of `docType` by DocID, whatever its kind's status and
// validity dates: the layout a reprint of a whole range starts on. Empty when
// the type has none (`dbFileNumber` is then left as it was); otherwise
// `dbFileNumber` becomes its table count.
std::string FirstStationeryLayout(const ZRGBL& g, std::string_view docType, int& dbFileNumber);

// Whether `fileName` is a layout registered for `docType`, whatever its
// kind's status and validity dates, in any case: a layout file typed in a box
// is taken only when the stationery table lists it.
bool IsStationeryLayout(const ZRGBL& g, std::string_view docType, std::string_view fileName);

// The whole print step up to running: chooses the layout and, when one was
// chosen, sets the report file (report folder and file name) and binds its
// tables to the open company. False when nothing was chosen (print nothing).
bool PrepareStationeryReport(const ZRGBL& g, std::string_view docType, const Date& docDate,
                             const StationeryChooser& chooser, ReportRequest& report);

}  // namespace DocNoScheme
}  // namespace veltrano
