#include "app/accounts/VoucherDialogs.h"

#include <QLineEdit>
#include <QPushButton>

#include "app/accounts/VoucherGrid.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/ProgramInfo.h"
#include "app/shell/frmExtLookup.h"
#include "app/shell/zrlookup.h"
#include "data/system/SystemDatabase.h"

namespace veltrano::voucher {

QLineEdit* Field(QWidget* parent, const char* name, int maxLength, bool right, bool locked) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    if (right) e->setAlignment(Qt::AlignRight);
    if (locked) {
        e->setReadOnly(true);
        e->setStyleSheet("background-color: #c0c0c0");
    }
    return e;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}


QDate ToQDate(const std::optional<Date>& d) { return d ? QDate(d->Year(), d->Month(), d->Day()) : QDate(); }

std::optional<Date> FromQDate(const QDate& d) {
    if (!d.isValid()) return std::nullopt;
    return Date::FromParts(d.year(), d.month(), d.day());
}

std::string PickFromList(ZRGBL& g, ExtLookupRequest request, QWidget* parent) {
    g.gExtLookupResult = {};
    g.gExtLookupFindIndex = 0;
    {
        frmExtLookup lookup(g, std::move(request), CompanyDbOf(g), parent);
        lookup.exec();
    }
    std::string chosen = g.gExtLookupResult[0];
    g.gExtLookupFields = {};
    g.gExtLookupResult = {};
    g.gExtLookupDistinct = false;
    g.gExtLookupFrom.clear();
    g.gExtLookupWhere.clear();
    g.gExtLookupGroupBy.clear();
    g.gExtLookupHaving.clear();
    g.gExtLookupOrderBy.clear();
    return chosen;
}

bool PickCode(ZRGBL& g, CodeNameRequest request, QWidget* parent, std::string& code, std::string& name) {
    g.gLookupCode.clear();
    g.gLookupName.clear();
    {
        zrlookup lookup(g, std::move(request), SystemDatabasePassword(), parent);
        lookup.exec();
    }
    code = g.gLookupCode;
    name = g.gLookupName;
    g.gLookupTable.clear();
    g.gLookupCodeField.clear();
    g.gLookupNameField.clear();
    g.gLookupCode.clear();
    g.gLookupName.clear();
    return !code.empty();
}

void ToggleNarration(VoucherGrid& grid) {
    GridModel& m = grid.Model();
    if (m.IsColumnHidden(vcol::kNarration)) {
        m.SetColumnHidden(vcol::kNarration, false);
        m.SetColumnWidth(vcol::kNarration, kNarrationWidth);
    } else {
        m.SetColumnHidden(vcol::kNarration, true);
    }
}

void GridKeyDown(ZRGBL& g, VoucherGrid& grid, int& keyCode, int shift, QWidget* parent, bool& lookupOpen,
                 const std::function<CodeNameRequest()>& rowAccounts, GridLookupCaptions captions) {
    GridModel& m = grid.Model();
    const int col = m.ActiveCol();
    const int row = m.ActiveRow();
    if (keyCode == kGridKeyInsert && shift == 0) {
        lookupOpen = true;
        if (col == vcol::kAccount) {
            std::string code, name;
            if (PickCode(g, rowAccounts(), parent, code, name)) {
                grid.Write(vcol::kAccount, row, code);
                grid.Write(vcol::kName, row, name);
                m.SetActiveCell(vcol::kKind, row);
            }
            grid.EntryRowChanged(m.ActiveRow());
        } else if (col == vcol::kNarration || col == vcol::kBank) {
            const std::string chosen =
                PickFromList(g,
                             col == vcol::kNarration ? AttributeLookup("CB", captions.narration)
                                                     : AttributeLookup("BK", captions.bank),
                             parent);
            if (!chosen.empty()) grid.Write(col, row, chosen);
        }
        lookupOpen = false;
        keyCode = 0;
        return;
    }
    if (keyCode == 'N' && shift == kGridCtrlMask && (col == vcol::kAccount || col == vcol::kNarration)) {
        ToggleNarration(grid);
        keyCode = 0;
    }
}

}  // namespace veltrano::voucher
