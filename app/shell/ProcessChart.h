// The business process chart's map without widgets: every click area of the
// chart picture and of the button band below it (control name, place and
// size in twips, the box it covers) and what a click does there - run a main
// window menu item, pop up part of a main window menu, or open the report
// criteria screen on one report of a family. The main window is reached only
// through ProcessChartHost, so the chart holds no data and writes nothing.
// Read next: frmProcessChart.h (the window).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

// What the chart asks of the main window.
class ProcessChartHost {
public:
    virtual ~ProcessChartHost() = default;
    // Runs the item's handler exactly as choosing the item does.
    virtual void RunMenu(const std::string& menuName) = 0;
    // Shows the menu as a pop-up at the mouse; returns after the choice's
    // handler ran (or the pop-up was cancelled).
    virtual void PopupMenu(const std::string& menuName) = 0;
    virtual bool IsMenuItemVisible(const std::string& itemName) const = 0;
    virtual void SetMenuItemVisible(const std::string& itemName, bool visible) = 0;
    // A new report criteria screen of the family with the report of the key
    // ("R0218") selected, shown modeless.
    virtual void OpenReport(const std::string& family, const std::string& reportKey) = 0;
};

enum class ChartAction { Menu, Report, Popup, Mis };

struct ChartArea {
    std::string control;  // "imgSales1(3)"
    int left = 0, top = 0, width = 0, height = 0;  // twips
    std::string box;      // what the area shows: "Sales Invoice"
    ChartAction action = ChartAction::Menu;
    std::string menu;     // menu item, or the menu popped up
    std::string family;   // report family ("RM013")
    int report = 0;       // report number
    std::vector<std::string> hiddenDuringPopup;
    bool hourglass = false;
};

class ProcessChart {
public:
    inline static constexpr int kWidth = 12000;
    // The window's outer heights, its caption bar and border (370 twips)
    // included: the picture alone, or the picture and the button band.
    inline static constexpr int kCollapsedHeight = 6370;
    inline static constexpr int kExpandedHeight = 7275;
    inline static constexpr int kFrameHeight = 370;
    inline static constexpr int kPictureHeight = 6000;
    // The toggle's place: left, top; size.
    inline static constexpr int kToggleLeft = 11640, kToggleTop = 5640, kToggleWidth = 375, kToggleHeight = 255;

    // Click areas over the picture, then the sixteen band buttons.
    static const std::vector<ChartArea>& Areas();
    static const ChartArea* Find(std::string_view control);
    // "R" and the number in four digits: 218 gives "R0218".
    static std::string ReportKey(int report);
    // Does what a click on `area` does. Items hidden for a pop-up come back
    // afterwards, also when the chosen handler fails; an item that was already
    // hidden before (a feature switch of the company) stays hidden.
    static void Click(const ChartArea& area, ProcessChartHost& host);
};

}  // namespace veltrano
