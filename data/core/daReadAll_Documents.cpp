// Document id and number generators of a company database: the next header
// id of a document type and month (GetMaxId), the next lot id of a stock
// document (GetMaxLotID), the last stored document number of a numbering
// style (GetMaxDocNo) and the next whole-number key of a master table
// (GetMaxNo).
//
// Table and column names arrive as arguments but are only ever taken from the
// lists below: a name outside them is refused before any query is built.
// Header ids follow the one document-id rule the screens use too
// (DocumentIds.h, common/Numbering.h: "999" -> "99A0001", so a month never
// runs out); lot ids follow the key rule ("999" -> "A01", "A99" -> "B01");
// document numbers count only values of exactly the style's shape, by their
// numeric serial.
#include "data/core/daReadAll.h"

#include <limits>
#include <optional>
#include <vector>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbering.h"
#include "common/Numbers.h"
#include "data/core/DocumentIds.h"
#include "data/core/SeriesLock.h"
#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

struct Series {
    std::string_view table;
    std::string_view column;
};

// Header ids drawn by GetMaxId.
constexpr Series kIdSeries[] = {
    {"PO", "POId"},
    {"SO", "SOId"},
    {"InvoiceHeader", "SInvID"},
    {"PurchaseHeader", "PInvID"},
    {"Stock", "StockID"},
};

// Document numbers looked up by GetMaxDocNo (Stock always by DocNo).
constexpr Series kDocNoSeries[] = {
    {"PO", "PONo"},
    {"SO", "SONo"},
    {"Stock", "DocNo"},
};

// Whole-number keys drawn by GetMaxNo.
constexpr Series kNumberSeries[] = {
    {"ExciseMaster", "ExciseId"},
    {"AttributeDtls", "AttributeNo"},
    {"ItemMasterClass", "ICNo"},
};

// The listed series for the caller's names (compared without case, as the
// databases compare names), or an error naming what was refused.
template <std::size_t N>
const Series& Listed(const Series (&list)[N], std::string_view table, std::string_view column,
                     bool anyColumnOfStock = false) {
    for (const auto& s : list) {
        if (EqualsNoCase(s.table, table) && (EqualsNoCase(s.column, column) || (anyColumnOfStock && s.table == "Stock"))) {
            return s;
        }
    }
    throw Error(kErrInvalidArgument, kUnexpectedSource,
                "Invalid procedure call or argument: no series is kept in table \"" + std::string(table) +
                    "\", column \"" + std::string(column) + "\".");
}

// SELECT <column> FROM <table> WHERE <column> LIKE ?, narrowed to one
// document type when `docType` is given.
daQuery ValuesLike(daCommon& holder, const Series& s, std::string pattern,
                   std::optional<std::string_view> docType) {
    daQuery query("SELECT " + daQuery::Quote(s.column) + " FROM " + daQuery::Quote(s.table));
    query.Where(LikeCondition(holder, s.column), {std::move(pattern)});
    if (docType) query.Equals("DocType", TrimBlanks(*docType));
    return query;
}

// A caller's pattern "prefix%suffix" (one '%', no '_') as a number style;
// nullopt for any other pattern.
std::optional<NumberStyle> StyleOfPattern(std::string_view pattern) {
    const auto at = pattern.find('%');
    if (at == std::string_view::npos || pattern.find('%', at + 1) != std::string_view::npos ||
        pattern.find('_') != std::string_view::npos) {
        return std::nullopt;
    }
    return NumberStyle{std::string(pattern.substr(0, at)), 0, std::string(pattern.substr(at + 1))};
}

}  // namespace

std::string daReadAll::GetMaxId(Text DocType, Text Tablename, Text Fieldname, Text DocDate) {
    return WithLocation("Data Acces:daReadAll . Function: GetMaxId.", [&] {
        const Series& s = Listed(kIdSeries, Tablename, Fieldname);
        const std::string prefix(TrimBlanks(std::string(DocType) + std::string(DocDate)));
        // Like every reader, it opens a holder nobody has opened yet.
        daCommon& holder = Holder();
        holder.OpenConnection();
        return NextDocumentId(*holder.Connection(), prefix, s.table, s.column);
    });
}

std::string daReadAll::GetMaxDocNo(Text DocNoFormat, Text DocType, Text Tablename, Text Fieldname, Text) {
    return WithLocation("Data Acces:daReadAll . Function: GetMaxDocNo.", [&] {
        // Only the name spelt exactly "Stock" matches on DocNo within the
        // document type; any other spelling is a plain table and column.
        const bool stock = Tablename == "Stock";
        const Series& s = Listed(kDocNoSeries, Tablename, Fieldname, stock);
        const auto docType = stock ? std::optional<std::string_view>(DocType) : std::nullopt;
        daCommon& holder = Holder();
        auto style = StyleOfPattern(DocNoFormat);
        if (!style) {
            // Not a prefix-serial-suffix pattern: the serial cannot be told
            // apart, so the largest matching text stands.
            daQuery query("SELECT MAX(" + daQuery::Quote(s.column) + ") FROM " + daQuery::Quote(s.table));
            query.Where(LikeCondition(holder, s.column), {DocNoFormat});
            if (docType) query.Equals("DocType", TrimBlanks(*docType));
            auto found = ReadTexts(holder, query);
            return found.empty() ? std::string() : found.front();
        }
        std::string best;
        std::int64_t bestSerial = -1;
        for (const auto& value : ReadTexts(holder, ValuesLike(holder, s, LikePattern(*style), docType))) {
            auto serial = SerialOf(*style, value);
            if (serial && *serial > bestSerial) {
                bestSerial = *serial;
                best = value;
            }
        }
        return best;
    });
}

std::string daReadAll::GetMaxLotID(Text StockID) {
    return WithLocation("Data Acces:daReadAll . Function: GetMaxLotID.", [&] {
        daCommon& holder = Holder();
        const std::string prefix = std::string(StockID) + "-02";
        const Series lots{"StockItemLot", "StockLotId"};
        auto ids = ReadTexts(holder, ValuesLike(holder, lots, Dialect::LikeStartsWith(TrimBlanks(prefix)), std::nullopt));
        return NextIdAmong(SerialRule::Key, prefix, ids);
    });
}

std::int32_t NextNumberAfterMax(daCommon& holder, std::string_view Tablename, std::string_view Fieldname) {
    const Series& s = Listed(kNumberSeries, Tablename, Fieldname);
    // Inside a save the number is drawn under the column's series lock, so two
    // saves at once never both take the largest plus one.
    holder.OpenConnection();
    LockSeries(*holder.Connection(), s.table, s.column, "max");
    daQuery query("SELECT MAX(" + daQuery::Quote(s.column) + ") FROM " + daQuery::Quote(s.table));
    Recordset rs = OpenQuery(holder, query);
    const Value top = rs.Eof() ? Value() : rs.Field(0);
    rs.Close();
    if (top.IsNull()) return std::int32_t{1};
    const std::int32_t largest = ReadLong(top);
    if (largest == std::numeric_limits<std::int32_t>::max()) {
        throw Error(kErrOverflow, kUnexpectedSource, kOverflowDescription);
    }
    return largest + 1;
}

std::int32_t daReadAll::GetMaxNo(Text Tablename, Text Fieldname) {
    return WithLocation("Data Acces:daReadall . Function: GetMaxNO.",
                        [&] { return NextNumberAfterMax(Holder(), Tablename, Fieldname); });
}

}  // namespace veltrano
