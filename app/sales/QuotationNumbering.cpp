/*
 * Reads the quotation settings from the Par row, turns the chosen style into a prefix, serial
 * width and suffix, and looks up the next stored number of that shape. The caller reads the
 * settings once and hands them to NextQuotationNumber, which does not look at autoNumbering
 * itself.
 */
#include "app/sales/QuotationNumbering.h"

#include "common/NumberStyles.h"
#include "common/Numbers.h"
#include "data/core/StoredSerials.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace veltrano {

QuotationSettings ReadQuotationSettings(Connection& db) {
    QuotationSettings s;
    Recordset par = db.Query("SELECT * FROM \"Par\"");
    if (par.Eof()) return s;
    // Both readers supply a fallback, so a Null column gives empty text or off.
    auto text = [&](const char* column) { return par[column].TextOr(""); };
    auto on = [&](const char* column) { return par[column].BoolOr(false); };
    s.autoNumbering = on("QUAutoNumbering");
    s.numberStyle = text("QUNumberStyle");
    s.numberFormat = text("QUNumberFormat");
    s.salesTaxReg = text("SalesTaxReg");
    s.cSalesTaxReg = text("CSalesTaxReg");
    s.salesTaxAuthNo = text("SalesTaxAuthNo");
    s.companyName = text("Name");
    // The joining blank and the labels below stay even when the columns are empty.
    s.companyAddress = text("Address1") + " " + text("Address2");
    s.companyPhones = "Tel: " + text("Telephone") + " Fax: " + text("Fax");
    s.perUOMReqd = on("PerUOMReqd");
    s.lineLevelDisc = on("QULineLevelDisc");
    s.lineLevelSurcharge = on("QULineLevelSurcharge");
    return s;
}

NumberStyle QuotationNumberStyle(std::string_view style, std::string_view format, int yearCode, const Date& date,
                                 std::string_view partyAbbr) {
    const int width = SerialWidthOf(format);
    // The party styles carry the abbreviation of the customer on the screen.
    if (style == "Q/Party/") return {"Q/" + std::string(partyAbbr) + "/", width, ""};
    // Year code 708 is padded to four digits, so abbreviation ABC gives the prefix "Q/ABC/0708/".
    if (style == "Q/Party/FY/")
        return {"Q/" + std::string(partyAbbr) + "/" + FormatNumber(yearCode, "0000") + "/", width, ""};
    // Any other text (one an older settings screen wrote) is the serial alone.
    if (style != "Q/" && style != "Q/FY/" && style != "Q/FYMM/" && style != "Q/SrNo/F-Y") return {"", width, ""};
    // Only the four styles named above get here; the date matters to them through its month alone.
    const StyledParts parts = PartsOfStyle(style, yearCode, date.Month());
    return {parts.prefix, width, parts.suffix};
}

std::string NextQuotationNumber(Connection& db, const QuotationSettings& settings, int yearCode, const Date& date,
                                std::string_view partyAbbr) {
    const NumberStyle style =
        QuotationNumberStyle(settings.numberStyle, settings.numberFormat, yearCode, date, partyAbbr);
    // The table and column named here must be where quotations are stored, since the next serial
    // follows from the numbers found there.
    return NextStoredCode(db, "Quotation", "QuotationNo", style);
}

}  // namespace veltrano
