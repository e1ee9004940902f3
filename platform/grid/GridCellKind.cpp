/*
 * Builds the descriptions of what a cell holds. A factory starts from a default kind, sets the
 * type and the fields that type uses, and returns it by value, so the rest keep the header's
 * defaults. Limits and dates are stored as given; GridModel::Accepts reads them when something is
 * typed.
 */
#include "platform/grid/GridCellKind.h"

namespace veltrano {

std::vector<std::string> GridSplitTabs(std::string_view s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t tab = s.find('\t', start);
        // Without a further tab the rest of the text is the last item, so n tabs give n + 1 items:
        // "a\t\tb" gives "a", "" and "b".
        out.emplace_back(s.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return out;
}

GridCellKind GridCellKind::Text(int maxLength, bool multiLine) {
    GridCellKind k;
    k.type = GridCellType::Text;
    k.maxLength = maxLength;
    k.multiLine = multiLine;
    return k;
}

GridCellKind GridCellKind::Number(int decimals, double min, double max) {
    GridCellKind k;
    k.type = GridCellType::Number;
    k.decimals = decimals;
    k.min = min;
    k.max = max;
    return k;
}

GridCellKind GridCellKind::Integer(double min, double max) {
    GridCellKind k;
    k.type = GridCellType::Integer;
    k.min = min;
    k.max = max;
    return k;
}

GridCellKind GridCellKind::Date(std::string minDate, std::string maxDate) {
    GridCellKind k;
    k.type = GridCellType::Date;
    k.minDate = std::move(minDate);
    k.maxDate = std::move(maxDate);
    return k;
}

GridCellKind GridCellKind::CheckBox() {
    GridCellKind k;
    k.type = GridCellType::CheckBox;
    return k;
}

GridCellKind GridCellKind::ComboBox(std::string_view tabSeparatedItems) {
    GridCellKind k;
    k.type = GridCellType::ComboBox;
    // Split, an empty text would become one empty item. Skipped, the list stays empty, and
    // GridModel::Accepts then takes whatever is typed.
    if (!tabSeparatedItems.empty()) k.items = GridSplitTabs(tabSeparatedItems);
    return k;
}

GridCellKind GridCellKind::Button(std::string caption) {
    GridCellKind k;
    k.type = GridCellType::Button;
    k.caption = std::move(caption);
    return k;
}

GridCellKind GridCellKind::TextButton(std::string emptyCaption) {
    GridCellKind k = Button(std::move(emptyCaption));
    k.captionFromText = true;
    return k;
}

GridCellKind GridCellKind::StaticText() {
    GridCellKind k;
    k.type = GridCellType::StaticText;
    return k;
}

}  // namespace veltrano
