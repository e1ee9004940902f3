// The grid's formulas over any text: a parse either gives a formula or a
// reason, evaluation never fails and reads no cell outside the grid, and the
// number readers and writers of the grid take any text and any result.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzFiles.h"
#include "platform/grid/GridFormula.h"

using namespace veltrano;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::AsText(data, size);

    double leading = GridLeadingNumber(text);
    GridFormatGeneral(leading);
    GridFormatFixed(leading, 2);
    GridColumnName(GridColumnNumber(text.substr(0, 8)));

    std::string error;
    auto formula = GridFormula::Parse(text, &error);
    if (!formula) {
        if (error.empty()) std::abort();
        return 0;
    }
    const GridExtent extent{40, 12};
    long long reads = 0;
    for (int row : {0, 1, 7, 40, 41}) {
        double result = formula->Evaluate(row, extent, [&](int col, int r) {
            if (col < 1 || col > extent.cols || r < 1 || r > extent.rows) std::abort();
            ++reads;
            // Cells of every kind a screen holds: whole amounts, fractions,
            // zeros, huge and negative values.
            switch ((col * 7 + r) % 6) {
                case 0: return 0.0;
                case 1: return 1.005;
                case 2: return -12345678.25;
                case 3: return 1e300;
                case 4: return 1.0 / 3;
                default: return static_cast<double>(r);
            }
        });
        if (std::isfinite(result)) {
            GridFormatGeneral(result);
            GridFormatFixed(result, 4);
        }
        GridRound(result, row % 31 - 15);
    }
    // However wide the ranges written, only the grid's cells are read.
    if (reads > 5LL * extent.rows * extent.cols * static_cast<long long>(formula->Text().size() + 1)) std::abort();
    return 0;
}
