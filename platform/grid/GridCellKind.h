// What a grid cell holds and how it looks: its type (text with a length,
// number with decimals and range, integer, date, check box, combo list,
// button, static text) and the style a cell, row or column may set. Unset
// style fields fall through to the next level (see GridModel.h).
// Read next: GridModel.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

enum class GridCellType { Text, Number, Integer, Date, CheckBox, ComboBox, Button, StaticText };

// What a cell holds and what typing into it accepts.
struct GridCellKind {
    GridCellType type = GridCellType::Text;
    int maxLength = 0;  // Text: characters, 0 for no limit
    bool multiLine = false;
    bool alignRight = false;  // Text: shown against the right edge, as numbers are
    int decimals = 0;  // Number
    double min = -1e15;  // Number, Integer
    double max = 1e15;
    // Number, Integer: a typed text the cell refuses (no number, or out of
    // its range) stays in the cell as typed, shown as it stands, rather than
    // the cell being left empty or as it was; the screen's save then
    // refuses it in words and the clerk corrects what he typed.
    bool keepsRefusedText = false;
    std::string minDate;  // Date, "dd/MM/yyyy"; empty leaves that side open
    std::string maxDate;
    std::vector<std::string> items;  // ComboBox
    std::string caption;  // Button
    // Button: the cell's text is its caption, for buttons whose caption a
    // screen changes line by line (and messages name); `caption` shows while
    // the text is empty.
    bool captionFromText = false;

    static GridCellKind Text(int maxLength, bool multiLine = false);
    static GridCellKind Number(int decimals, double min, double max);
    static GridCellKind Integer(double min, double max);
    static GridCellKind Date(std::string minDate = {}, std::string maxDate = {});
    static GridCellKind CheckBox();
    static GridCellKind ComboBox(std::string_view tabSeparatedItems);
    static GridCellKind Button(std::string caption);
    static GridCellKind TextButton(std::string emptyCaption);
    static GridCellKind StaticText();
};

// Colours are 0xRRGGBB.
struct GridCellStyle {
    std::optional<GridCellKind> kind;
    std::optional<bool> locked;
    std::optional<std::uint32_t> foreColor;
    std::optional<std::uint32_t> backColor;
    std::optional<bool> bold;
};

// Splits "a\tb\tc" into its items; "" gives one empty item.
std::vector<std::string> GridSplitTabs(std::string_view text);

}  // namespace veltrano
