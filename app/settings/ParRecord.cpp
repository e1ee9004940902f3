/*
 * One table of column names and kinds drives the read, the write, the name lookup and the empty
 * values here. ReadParRow converts each field of the row to its kind and puts it in through the
 * setters; WriteParRow takes the values back out with Bound and passes them to the server as
 * parameters. Both walk the table in its own order. The getters and setters pass a name through
 * Column before the map is used, so a misspelt column raises instead of reading as empty.
 */
#include "app/settings/ParRecord.h"

#include "common/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

using K = ParKind;

// An entry added here is at once read by ReadParRow and written by WriteParRow, so the column must
// already exist in Par. Its kind must fit what the column stores, because ReadAs converts by it.
constexpr ParColumn kColumns[] = {
    // Particulars and registrations.
    {"name", K::Text}, {"address1", K::Text}, {"address2", K::Text}, {"telephone", K::Text},
    {"telex", K::Text}, {"Fax", K::Text}, {"email", K::Text}, {"City", K::Text}, {"State", K::Text},
    {"CentExciseReg", K::Text}, {"EccNo", K::Text}, {"SalesTaxReg", K::Text}, {"CSalesTaxreg", K::Text},
    {"SalesTaxAuthNo", K::Text}, {"pan", K::Text}, {"Gir", K::Text}, {"TaxDeductionAcc", K::Text},
    {"VATTIN", K::Text}, {"CSTTIN", K::Text}, {"ServiceTaxRegNo", K::Text}, {"ServiceTaxAssCdNo", K::Text},
    {"Range", K::Text}, {"PostalAddrRange1", K::Text}, {"PostalAddrRange2", K::Text}, {"Division", K::Text},
    {"PostalAddrDivision1", K::Text}, {"PostalAddrDivision2", K::Text}, {"Collectorate", K::Text},
    {"PostalAddrCollectorate1", K::Text}, {"PostalAddrCollectorate2", K::Text},
    // Series texts.
    {"IMNumberStyle", K::Text}, {"IMNumberFormat", K::Text}, {"PMNumberStyle", K::Text},
    {"PMNumberFormat", K::Text}, {"PONumberStyle", K::Text}, {"PONumberFormat", K::Text},
    {"POFileName", K::Text}, {"QUNumberFormat", K::Text}, {"QUFileName", K::Text}, {"QUNumberStyle", K::Text},
    {"SONumberFormat", K::Text}, {"SOFileName", K::Text}, {"SONumberStyle", K::Text},
    {"RG23DEntryNoFormat", K::Text}, {"PCNumberFormat", K::Text}, {"PCNumberStyle", K::Text},
    {"PCFileName", K::Text}, {"SRNumberStyle", K::Text}, {"SRNumberFormat", K::Text}, {"SRFileName", K::Text},
    {"IGNumberStyle", K::Text}, {"IGNumberFormat", K::Text}, {"IGFileName", K::Text},
    {"SCNumberStyle", K::Text}, {"SCNumberFormat", K::Text}, {"SCFileName", K::Text},
    {"PRNumberStyle", K::Text}, {"PRNumberFormat", K::Text}, {"PRFileName", K::Text},
    {"MONumberStyle", K::Text}, {"MONumberFormat", K::Text}, {"MOFileName", K::Text},
    {"ECNumberStyle", K::Text}, {"ECNumberFormat", K::Text}, {"ECFileName", K::Text},
    {"CMNumberStyle", K::Text}, {"CMNumberFormat", K::Text}, {"CMFileName", K::Text}, {"MemoCaption", K::Text},
    {"INNumberStyle", K::Text}, {"INNumberFormat", K::Text}, {"INFileName", K::Text},
    {"DMNumberStyle", K::Text}, {"DMNumberFormat", K::Text}, {"DMFileName", K::Text},
    // Rates and the year.
    {"interestonloan", K::Number}, {"tds", K::Number}, {"tdsamount", K::Number},
    {"financialyearfrom", K::Date}, {"financialyearto", K::Date},
    {"CreditLockOption", K::Whole}, {"GraceCreditDays", K::Whole},
    // Switches.
    {"IMAutoNumbering", K::Boolean}, {"PMAutoNumbering", K::Boolean}, {"DOReqd", K::Boolean},
    {"AllowSalesWithoutPurchase", K::Boolean}, {"ServicesInvoice", K::Boolean}, {"FreeDescInvoice", K::Boolean},
    {"DefaultItemDataSales", K::Boolean}, {"PServicesInvoice", K::Boolean}, {"PFreeDescInvoice", K::Boolean},
    {"POAutoNumbering", K::Boolean}, {"POUsePOStationery", K::Boolean}, {"POLevelSalesTax", K::Boolean},
    {"POLevelED", K::Boolean}, {"POCommission", K::Boolean}, {"POLineLevelDisc", K::Boolean},
    {"POLineLevelSalesTax", K::Boolean}, {"POAgreedRate", K::Boolean}, {"QUAutoNumbering", K::Boolean},
    {"QUUseQUStationery", K::Boolean}, {"QULineLevelDisc", K::Boolean}, {"QULineLevelSurcharge", K::Boolean},
    {"SOAutoNumbering", K::Boolean}, {"SOUseSOStationery", K::Boolean}, {"SOLineLevelDisc", K::Boolean},
    {"SOLineLevelSalesTax", K::Boolean}, {"SOAgreedRate", K::Boolean}, {"PCAutoNumbering", K::Boolean},
    {"PCUsePCStationery", K::Boolean}, {"SRAutoNumbering", K::Boolean}, {"SRUseSRStationery", K::Boolean},
    {"IGAutoNumbering", K::Boolean}, {"IGUseIGStationery", K::Boolean}, {"SCAutoNumbering", K::Boolean},
    {"SCUseSCStationery", K::Boolean}, {"PRAutoNumbering", K::Boolean}, {"PRUsePRStationery", K::Boolean},
    {"MOAutoNumbering", K::Boolean}, {"MOUseMOStationery", K::Boolean}, {"ECAutoNumbering", K::Boolean},
    {"ECUseECStationery", K::Boolean}, {"ECNumberUserOverride", K::Boolean}, {"ECUseNewFormat", K::Boolean},
    {"IsComInvNoDiff4ExInv", K::Boolean}, {"CMAutoNumbering", K::Boolean}, {"CMUseCMStationery", K::Boolean},
    {"INAutoNumbering", K::Boolean}, {"INUseINStationery", K::Boolean}, {"DMAutoNumbering", K::Boolean},
    {"DMUseDMStationery", K::Boolean},
};

// Only Date gives Null, because no calendar day can stand for "unset"; the other kinds have a
// plain value that can be bound and compared.
Value EmptyOf(ParKind kind) {
    switch (kind) {
        case K::Text: return Value(std::string());
        case K::Number: return Value(0.0);
        case K::Date: return Value();
        // The suffix makes the zero a long long, the type that ReadAs and SetWhole store for this
        // kind.
        case K::Whole: return Value(0LL);
        case K::Boolean: return Value(false);
    }
    // Reached only by a kind without a case above. A new ParKind needs its case here, in ReadAs
    // and in ReadParRow.
    return Value();
}

// A stored value read as the column's kind; Null reads as the empty value.
Value ReadAs(const Value& stored, ParKind kind) {
    // Tested before the switch, so no conversion below meets a Null: a Null GraceCreditDays reads
    // as 0, a Null telex as "".
    if (stored.IsNull()) return EmptyOf(kind);
    switch (kind) {
        case K::Text: return Value(stored.AsText());
        case K::Number: return Value(stored.AsDouble());
        case K::Date: {
            // Only the day is taken over. A stored 1 April 2024 13:30 becomes 1 April 2024, so two
            // values of the same day do not differ by their time.
            const SqlDate d = stored.AsDate();
            return Value(SqlDate::Ymd(d.year, d.month, d.day));
        }
        case K::Whole: return Value(static_cast<long long>(stored.AsInt()));
        case K::Boolean: return Value(stored.AsBool());
    }
    return Value();
}

}  // namespace

// The span points at the constant table itself and stays valid for the whole run.
std::span<const ParColumn> ParColumns() { return kColumns; }

const ParColumn* FindParColumn(std::string_view name) {
    // The first match wins, so two names that differ only in case must not both stand in the
    // table.
    for (const ParColumn& c : kColumns) {
        if (EqualsNoCase(c.name, name)) return &c;
    }
    return nullptr;
}

// Returns the table's own entry, which gives the setters the table's spelling of the name and
// Bound the kind it needs for a column never set.
const ParColumn& ParValues::Column(std::string_view name) {
    const ParColumn* c = FindParColumn(name);
    if (!c) throw Error(kErrProgramFault, kUnexpectedSource, "Par has no column " + std::string(name) + " here");
    return *c;
}

// A column without a value is answered from EmptyOf and not added to the map, so reading does not
// change what operator== compares.
Value ParValues::Bound(const ParColumn& column) const {
    auto it = values_.find(column.name);
    return it == values_.end() ? EmptyOf(column.kind) : it->second;
}

// The getter must suit the column's kind: the kind picks the empty value only, and turning a
// stored value into the type asked for is left to Value.
std::string ParValues::Text(std::string_view column) const { return Bound(Column(column)).AsText(); }
double ParValues::Number(std::string_view column) const { return Bound(Column(column)).AsDouble(); }
long long ParValues::Whole(std::string_view column) const { return Bound(Column(column)).AsInt(); }
bool ParValues::Flag(std::string_view column) const { return Bound(Column(column)).AsBool(); }

std::optional<Date> ParValues::DateOf(std::string_view column) const {
    const Value v = Bound(Column(column));
    // Null is the unset date and has no day to take apart, so it is answered before AsDate.
    if (v.IsNull()) return std::nullopt;
    const SqlDate d = v.AsDate();
    return Date::FromParts(d.year, d.month, d.day);
}

// Values are stored under the table's spelling: SetText("PAN", ...) fills the key "pan". The map
// finds names in any case, but the defaulted operator== compares the key texts exactly, so one
// column must not get two spellings.
void ParValues::SetText(std::string_view column, std::string text) {
    values_[std::string(Column(column).name)] = Value(std::move(text));
}
void ParValues::SetNumber(std::string_view column, double value) {
    values_[std::string(Column(column).name)] = Value(value);
}
void ParValues::SetWhole(std::string_view column, long long value) {
    values_[std::string(Column(column).name)] = Value(value);
}
void ParValues::SetFlag(std::string_view column, bool value) {
    values_[std::string(Column(column).name)] = Value(value);
}
// An unset date is stored as a Null entry, not removed. Both read as nullopt, but operator== tells
// a Null entry from a missing one.
void ParValues::SetDate(std::string_view column, std::optional<Date> date) {
    values_[std::string(Column(column).name)] =
        date ? Value(SqlDate::Ymd(date->Year(), date->Month(), date->Day())) : Value();
}

std::optional<ParValues> ReadParRow(Connection& db) {
    Recordset rs = db.OpenRecordset("SELECT * FROM \"Par\"", {}, RecordsetType::Snapshot);
    if (rs.Eof()) return std::nullopt;
    ParValues values;
    // Every column gets an entry, even an empty one, so two results of this function compare value
    // by value.
    for (const ParColumn& c : kColumns) {
        const Value v = ReadAs(rs.Field(c.name), c.kind);
        switch (c.kind) {
            case K::Text: values.SetText(c.name, v.AsText()); break;
            case K::Number: values.SetNumber(c.name, v.AsDouble()); break;
            case K::Whole: values.SetWhole(c.name, v.AsInt()); break;
            case K::Boolean: values.SetFlag(c.name, v.AsBool()); break;
            case K::Date: {
                // After ReadAs only a date can still be Null, so this is the one case that tests
                // for it.
                if (v.IsNull()) {
                    values.SetDate(c.name, std::nullopt);
                } else {
                    const SqlDate d = v.AsDate();
                    values.SetDate(c.name, Date::FromParts(d.year, d.month, d.day));
                }
                break;
            }
        }
    }
    return values;
}

// The column texts, the marks and the parameters grow in the same pass, which keeps the nth "?" on
// the nth value. After two columns the UPDATE part reads name = ?, address1 = ? and params holds
// those two values in that order.
void WriteParRow(Connection& db, const ParValues& values) {
    Params params;
    std::string set, columns, marks;
    for (const ParColumn& c : kColumns) {
        const std::string name = Dialect::QuoteIdentifier(c.name);
        // The value is pushed at the end of each pass, so params is empty only for the first
        // column and no comma leads the lists.
        if (!params.empty()) {
            set += ", ";
            columns += ", ";
            marks += ", ";
        }
        set += name + " = ?";
        columns += name;
        marks += "?";
        params.push_back(values.Bound(c));
    }
    TransactionGuard unit(db);
    // Counted inside the unit, so the choice between INSERT and UPDATE and the write itself belong
    // together. Both statements take the same params, since neither has any other mark.
    const bool empty = db.Scalar("SELECT COUNT(*) FROM \"Par\"").AsInt() == 0;
    if (empty) {
        db.Execute("INSERT INTO \"Par\" (" + columns + ") VALUES (" + marks + ")", params);
    } else {
        // The row is the table's only one; a second row makes this touch two
        // and be undone.
        ExecuteOneRow(db, "UPDATE \"Par\" SET " + set, params);
    }
    // Reached only when the statement raised nothing; an exception leaves before it, and the unit
    // ends without a commit.
    unit.Commit();
}

}  // namespace veltrano
