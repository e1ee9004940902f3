#include "wizard/EntryRows.h"

#include <algorithm>
#include <utility>

#include "common/Prompt.h"
#include "wizard/CompanyCreation.h"

namespace veltrano::wizard {

void AttachEntryRows(GridModel& grid, int nameCol, std::string emptyNameMessage) {
    grid.Events().change = [&grid, nameCol, message = std::move(emptyNameMessage)](int col, int row) {
        if (col != nameCol || row != grid.MaxRows()) return;
        if (!message.empty() && grid.Text(nameCol, grid.ActiveRow()).empty()) {
            ShowMessage(message, Icon::Information, kWizardTitle);
            return;
        }
        grid.SetMaxRows(grid.MaxRows() + 1);
    };
}

void AddEntryRow(GridModel& grid) {
    const int row = grid.ActiveRow();
    grid.SetMaxRows(grid.MaxRows() + 1);
    grid.InsertRows(row, 1);
    std::string block = "N";
    for (int col = 2; col <= 7 && col <= grid.MaxCols(); ++col) block += col == 7 ? "\t0" : "\t";
    grid.LoadTabText(1, grid.MaxRows(), block);
}

void DeleteEntryRow(GridModel& grid, int nameCol) {
    const int row = grid.ActiveRow();
    if (row >= 1 && row < grid.MaxRows()) {
        grid.DeleteRows(row, 1);
        grid.SetMaxRows(grid.MaxRows() - 1);
    }
    grid.SetActiveCell(nameCol, std::min(row, grid.MaxRows()));
}

std::vector<std::string> DataTexts(const GridModel& grid, int col) {
    std::vector<std::string> texts;
    for (int row = 1; row < grid.MaxRows(); ++row) texts.push_back(grid.Text(col, row));
    return texts;
}

}  // namespace veltrano::wizard
