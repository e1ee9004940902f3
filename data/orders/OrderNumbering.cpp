/*
 * Reads one series' order settings and turns them into the next order number. ReadOrderSettings
 * supplies the style and format texts, OrderNumberStyle resolves them into prefix, serial width
 * and suffix, and NextOrderNumber passes that shape to the search of stored numbers.
 * NextScreenOrderNumber takes the same path after dropping styles outside its own list.
 */
#include "data/orders/OrderNumbering.h"

#include <algorithm>
#include <iterator>

#include "common/NumberStyles.h"
#include "data/core/StoredSerials.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace veltrano {

OrderSettings ReadOrderSettings(Connection& db, std::string_view series) {
    OrderSettings s;
    Recordset par = db.Query("SELECT * FROM \"Par\"");
    // Has to precede the column reads, which need a current row.
    if (par.Eof()) return s;
    // Column names are built from the series, so "PO" reads POAutoNumbering and "SO" reads
    // SOAutoNumbering.
    const std::string p(series);
    auto on = [&](const std::string& column) { return par[column].BoolOr(false); };
    s.autoNumbering = on(p + "AutoNumbering");
    s.numberStyle = par[p + "NumberStyle"].TextOr("");
    s.numberFormat = par[p + "NumberFormat"].TextOr("");
    s.lineLevelDisc = on(p + "LineLevelDisc");
    s.lineLevelSalesTax = on(p + "LineLevelSalesTax");
    s.agreedRate = on(p + "AgreedRate");
    // For any other series these three columns are not read and the switches stay false.
    if (p == "PO") {
        s.orderLevelSalesTax = on("POLevelSalesTax");
        s.orderLevelED = on("POLevelED");
        s.commission = on("POCommission");
    }
    return s;
}

NumberStyle OrderNumberStyle(const OrderSettings& settings, int yearCode, const Date& date,
                             std::string_view partyAbbr) {
    const StyledParts parts = PartsOfStyle(settings.numberStyle, yearCode, date.Month(), partyAbbr);
    return {parts.prefix, SerialWidthOf(settings.numberFormat), parts.suffix};
}

std::string NextOrderNumber(Connection& db, std::string_view table, std::string_view column,
                            const OrderSettings& settings, int yearCode, const Date& date,
                            std::string_view partyAbbr) {
    return NextStoredCode(db, table, column, OrderNumberStyle(settings, yearCode, date, partyAbbr));
}

std::string NextScreenOrderNumber(Connection& db, std::string_view table, std::string_view column,
                                  const OrderSettings& settings, int yearCode, const Date& date,
                                  std::string_view partyAbbr) {
    // The table name doubles as the series prefix of the known styles.
    const std::string series(table);
    // Styles are compared as exact text. The empty one is listed too, though clearing it would
    // give the same result.
    const std::string known[] = {"",
                                 "O/",
                                 "O/FY/",
                                 "O/FYMM/",
                                 series + "/",
                                 series + "/FY/",
                                 series + "/FYMM/",
                                 series + "/Party/",
                                 series + "/Party/FY/",
                                 series + "/SrNo/F-Y"};
    // A copy, so the caller's settings keep their style. Only the style is cleared: with table
    // "PO", "PO/FY/" is kept while "SO/FY/" becomes empty, and numberFormat still sets the serial
    // width.
    OrderSettings shaped = settings;
    if (std::find(std::begin(known), std::end(known), settings.numberStyle) == std::end(known))
        shaped.numberStyle.clear();
    return NextOrderNumber(db, table, column, shaped, yearCode, date, partyAbbr);
}

}  // namespace veltrano
