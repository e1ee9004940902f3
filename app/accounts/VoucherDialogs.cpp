#include "app/accounts/VoucherDialogs.h"

#include <QLineEdit>
#include <QPushButton>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/ProgramInfo.h"
#include "app/shell/frmExtLookup.h"
#include "app/shell/zrlookup.h"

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

}  // namespace veltrano::voucher
