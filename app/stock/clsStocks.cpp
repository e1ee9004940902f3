#include <string>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/stock/clsStock.h"
#include "common/Error.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

// The four parts of an address joined by ", ", a missing part empty.
std::string AddressOf(const Recordset& rs, const char* party) {
    const std::string p(party);
    return ReadTextOr(rs[p + "Address1"], "") + ", " + ReadTextOr(rs[p + "Address2"], "") + ", " +
           ReadTextOr(rs[p + "CityAttr"], "") + ", " + ReadTextOr(rs[p + "StateAttr"], "");
}

std::string TaxTypeOf(const Value& v) {
    if (v.IsNull()) return "";
    switch (ReadLong(v)) {
        case 0: return "CST";
        case 1: return "LST";
        case 2: return "VAT";
        default: return "";
    }
}

// The header, party, details and linked-document columns of the documents
// of one direction; one text for both engines.
std::string HeaderQuery(bool receipt) {
    std::string sql = "SELECT " + Dialect::QuoteIdentifier("Stock") + ".*, " +
                      Dialect::QuoteColumn("CNE", "PartyName") + " AS " + Dialect::QuoteIdentifier("ConsigneeName") +
                      ", " + Dialect::QuoteColumn("CNE", "PartyType") + " AS " +
                      Dialect::QuoteIdentifier("ConsigneeType") + ", ";
    for (const char* party : {"CNE", "CNR"}) {
        const std::string p(party);
        sql += Dialect::QuoteColumn(p, "Address1") + " AS " + Dialect::QuoteIdentifier(p + "Address1") + ", " +
               Dialect::QuoteColumn(p, "Address2") + " AS " + Dialect::QuoteIdentifier(p + "Address2") + ", " +
               Dialect::QuoteColumn(p + "City", "AttributeValue") + " AS " + Dialect::QuoteIdentifier(p + "CityAttr") +
               ", " + Dialect::QuoteColumn(p + "State", "AttributeValue") + " AS " +
               Dialect::QuoteIdentifier(p + "StateAttr") + ", ";
    }
    sql += Dialect::QuoteColumn("CNE", "ECCNo") + ", " + Dialect::QuoteColumn("CNE", "TaxTypeId") + ", " +
           Dialect::QuoteColumn("CNR", "PartyName") + " AS " + Dialect::QuoteIdentifier("ConsignorName") + ", " +
           Dialect::QuoteColumn("CNR", "PartyType") + " AS " + Dialect::QuoteIdentifier("ConsignorType") + ", ";
    const char* details = receipt ? "SI" : "SD";
    if (receipt)
        sql += Dialect::QuoteColumn("SI", "ChallanNo") + ", " + Dialect::QuoteColumn("SI", "ChallanDate") + ", ";
    sql += Dialect::QuoteColumn(details, "Transporter") + ", " + Dialect::QuoteColumn("TR", "PartyName") + " AS " +
           Dialect::QuoteIdentifier("TransporterName") + ", " + Dialect::QuoteColumn(details, "LRNo") + ", " +
           Dialect::QuoteColumn(details, "LRDate") + ", " + Dialect::QuoteColumn(details, "Freight") + ", ";
    if (receipt) {
        sql += Dialect::QuoteColumn("OW", "StockID") + " AS " + Dialect::QuoteIdentifier("OWStockID") + ", " +
               Dialect::QuoteColumn("OW", "DocNo") + " AS " + Dialect::QuoteIdentifier("OWDocNo") + ", " +
               Dialect::QuoteColumn("OW", "DocDate") + " AS " + Dialect::QuoteIdentifier("OWDocDate");
    } else {
        sql += Dialect::QuoteColumn("SD", "InwardStockID") + ", " + Dialect::QuoteColumn("SD", "DONo") + ", " +
               Dialect::QuoteColumn("SD", "DODate") + ", " + Dialect::QuoteColumn("SD", "HasComDtls") + ", " +
               Dialect::QuoteColumn("SD", "Delivery") + ", " + Dialect::QuoteColumn("SD", "NoOfPkgs") + ", " +
               Dialect::QuoteColumn("IW", "DocNo") + " AS " + Dialect::QuoteIdentifier("IWDocNo") + ", " +
               Dialect::QuoteColumn("IW", "DocDate") + " AS " + Dialect::QuoteIdentifier("IWDocDate");
    }
    sql += " FROM (((((((((" + Dialect::QuoteIdentifier("Stock") + " INNER JOIN " +
           Dialect::QuoteIdentifier("PartyMaster") + " AS " + Dialect::QuoteIdentifier("CNE") + " ON " +
           Dialect::QuoteColumn("Stock", "Consignee") + " = " + Dialect::QuoteColumn("CNE", "PartyCode") +
           ") INNER JOIN " + Dialect::QuoteIdentifier("PartyMaster") + " AS " + Dialect::QuoteIdentifier("CNR") +
           " ON " + Dialect::QuoteColumn("Stock", "Consignor") + " = " + Dialect::QuoteColumn("CNR", "PartyCode") + ")";
    for (const char* party : {"CNE", "CNR"}) {
        for (const char* part : {"City", "State"}) {
            const std::string alias = std::string(party) + part;
            sql += " LEFT JOIN " + Dialect::QuoteIdentifier("AttributeDtls") + " AS " +
                   Dialect::QuoteIdentifier(alias) + " ON " + Dialect::QuoteColumn(party, part) + " = " +
                   Dialect::QuoteColumn(alias, "AttributeNo") + ")";
        }
    }
    if (receipt) {
        sql += " LEFT JOIN " + Dialect::QuoteIdentifier("StockInward") + " AS " + Dialect::QuoteIdentifier("SI") +
               " ON " + Dialect::QuoteColumn("Stock", "StockID") + " = " + Dialect::QuoteColumn("SI", "StockID") +
               ") LEFT JOIN " + Dialect::QuoteIdentifier("PartyMaster") + " AS " + Dialect::QuoteIdentifier("TR") +
               " ON " + Dialect::QuoteColumn("SI", "Transporter") + " = " + Dialect::QuoteColumn("TR", "PartyCode") +
               ") LEFT JOIN " + Dialect::QuoteIdentifier("Stock") + " AS " + Dialect::QuoteIdentifier("OW") + " ON " +
               Dialect::QuoteColumn("SI", "OutwardStockID") + " = " + Dialect::QuoteColumn("OW", "StockID") + ")";
    } else {
        sql += " LEFT JOIN " + Dialect::QuoteIdentifier("StockOutward") + " AS " + Dialect::QuoteIdentifier("SD") +
               " ON " + Dialect::QuoteColumn("Stock", "StockID") + " = " + Dialect::QuoteColumn("SD", "StockID") +
               ") LEFT JOIN " + Dialect::QuoteIdentifier("PartyMaster") + " AS " + Dialect::QuoteIdentifier("TR") +
               " ON " + Dialect::QuoteColumn("SD", "Transporter") + " = " + Dialect::QuoteColumn("TR", "PartyCode") +
               ") LEFT JOIN " + Dialect::QuoteIdentifier("Stock") + " AS " + Dialect::QuoteIdentifier("IW") + " ON " +
               Dialect::QuoteColumn("SD", "InwardStockID") + " = " + Dialect::QuoteColumn("IW", "StockID") + ")";
    }
    // Only documents of the asked direction: the detail columns are that
    // direction's.
    sql +=
        " WHERE " + Dialect::QuoteColumn("Stock", "DocType") +
        (receipt ? " IN ('11', '12', '13', '14', '15', '16')" : " IN ('31', '32', '33', '34', '35', '36', '37', '38')");
    return sql;
}

}  // namespace

std::int32_t clsStocks::ReadAll(const std::string& InOut, const std::string& StockID, const std::string& DocNo) {
    if (InOut != "I" && InOut != "O") throw Error(kErrInvalidArgument, kUnexpectedSource, "Invalid procedure call or argument");
    const bool receipt = InOut == "I";
    std::string sql = HeaderQuery(receipt);
    const std::string& filter = !StockID.empty() ? StockID : DocNo;
    const Params params = filter.empty() ? Params{} : Params{Value(filter)};
    if (!StockID.empty()) {
        sql += " AND " + Dialect::QuoteColumn("Stock", "StockID") + " = ?";
    } else if (!DocNo.empty()) {
        sql += " AND " + Dialect::QuoteColumn("Stock", "DocNo") + " = ?";
    } else {
        Clear();
        sql += " ORDER BY " + Dialect::QuoteColumn("Stock", "StockID");
    }
    Connection& db = CompanyDbOf(g_);
    const StockDb s{CompanyHolder(g_), db};
    std::int32_t read = 0;
    for (Recordset rs = db.OpenRecordset(sql, params, RecordsetType::Snapshot); !rs.Eof(); rs.MoveNext()) {
        auto h = std::make_unique<clsStock>(g_);
        h->SetStockID(ReadText(rs["StockID"]));
        h->DocNo = ReadText(rs["DocNo"]);
        h->DocDate = ReadText(rs["DocDate"]);
        h->SetDocType(ReadText(rs["DocType"]));
        h->Consignor = ReadText(rs["Consignor"]);
        h->ConsignorName = rs["ConsignorName"];
        h->ConsignorType = ReadText(rs["ConsignorType"]);
        h->ConsignorAddress = AddressOf(rs, "CNR");
        h->Consignee = ReadText(rs["Consignee"]);
        h->ConsigneeName = ReadText(rs["ConsigneeName"]);
        h->ConsigneeType = ReadText(rs["ConsigneeType"]);
        h->ConsigneeAddress = AddressOf(rs, "CNE");
        h->ConsigneeECCNo = ReadTextOr(rs["ECCNo"], "");
        h->ConsigneeTaxType = TaxTypeOf(rs["TaxTypeId"]);
        h->ChangeCount = rs["ChangeCount"].AsInt();
        if (receipt) {
            auto& in = h->clsStockInward();
            in.ChallanNo = ReadTextOr(rs["ChallanNo"], "");
            in.ChallanDate = ReadTextOr(rs["ChallanDate"], "");
            in.Transporter = ReadTextOr(rs["Transporter"], "");
            in.TransporterName = ReadTextOr(rs["TransporterName"], "");
            in.LRNo = ReadTextOr(rs["LRNo"], "");
            in.LRDate = ReadTextOr(rs["LRDate"], "");
            in.Freight = rs["Freight"].DoubleOr(0);
            in.OutwardStockID = ReadTextOr(rs["OWStockID"], "");
            in.OutwardDocNo = ReadTextOr(rs["OWDocNo"], "");
            in.OutwardDocDate = ReadTextOr(rs["OWDocDate"], "");
        } else {
            auto& out = h->clsStockOutward();
            out.Transporter = ReadTextOr(rs["Transporter"], "");
            out.TransporterName = ReadTextOr(rs["TransporterName"], "");
            out.LRNo = ReadTextOr(rs["LRNo"], "");
            out.LRDate = ReadTextOr(rs["LRDate"], "");
            out.Freight = rs["Freight"].DoubleOr(0);
            out.InwardStockID = ReadTextOr(rs["InwardStockID"], "");
            out.InwardDocNo = ReadTextOr(rs["IWDocNo"], "");
            out.InwardDocDate = ReadTextOr(rs["IWDocDate"], "");
            out.DONo = ReadTextOr(rs["DONo"], "");
            out.DODate = ReadTextOr(rs["DODate"], "");
            out.HasComDtls = ReadBool(rs["HasComDtls"]);
            out.Delivery = ReadTextOr(rs["Delivery"], "");
            out.NoOfPkgs = ReadLong(rs["NoOfPkgs"]);
        }
        h->clsStockItems().ReadAll(s, h->StockID());
        const std::string key = h->StockID();
        Append(std::move(h), key);
        ++read;
    }
    return read;
}

}  // namespace veltrano
