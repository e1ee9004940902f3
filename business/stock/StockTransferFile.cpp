/*
 * Writes stock documents as transfer XML and reads such a file back as receipts. Writing appends
 * everything to one string, with the head, items and tail supplied by StockTransferBlocks. Reading
 * has two stages. First ReadStock and ReadLine turn the XML into File structs, and bad content
 * throws through Refuse and ends the whole file. Then LookUp finds the named parties and checks
 * the item codes, where a miss warns and drops that one document. The structs hold names still to
 * be looked up beside the business objects, which they share by pointer, so what LookUp sets
 * appears in the returned receipts.
 */
#include "business/stock/StockTransferFile.h"

#include <optional>
#include <utility>

#include "business/accounts/boAccount.h"
#include "business/core/boObject.h"
#include "business/items/boItem.h"
#include "business/items/boItems.h"
#include "business/lots/boStockItemMfgDoc.h"
#include "business/lots/boStockItemMfgDocLot.h"
#include "business/lots/boStockItemMfgDocs.h"
#include "business/parties/boParties.h"
#include "business/parties/boParty.h"
#include "business/sales/DocumentLookups.h"
#include "business/stock/StockTransferBlocks.h"
#include "business/stock/boStock.h"
#include "business/stock/boStockInward.h"
#include "business/stock/boStockItem.h"
#include "business/stock/boStockItemLot.h"
#include "business/stock/boStockItems.h"
#include "business/stock/boStockOutward.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlEscape.h"

namespace veltrano {

namespace {

constexpr std::string_view kEol = "\r\n";

std::string E(std::string_view text) { return XmlEscape(text); }

bool IsRegisterType(std::string_view type) { return type == "32" || type == "42"; }

// ---- reading: the file's values, checked before any lookup ----------------

[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    // The text is built from the place and the complaint with nothing between them, so `where`
    // must bring its own closing ", " or ": ".
    throw Error(kErrStockTransferFile, kBusinessSource,
                "Business Object: GRNFs. Method: ExecuteXml\r\n" + where + what);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// One element being read: names the document and the element in every refusal.
class In {
public:
    In(const XmlNode& node, std::string where) : node_(node), where_(std::move(where)) {}

    std::string Attribute(std::string_view name) const {
        auto value = node_.Attribute(name);
        if (!value) Refuse(where_, "attribute " + Quoted(name) + " is missing.");
        return *value;
    }
    // The first of `names` the element has (a later name for files written
    // by another writer of the layout).
    std::string AttributeOf(std::initializer_list<std::string_view> names) const {
        for (std::string_view name : names) {
            if (auto value = node_.Attribute(name)) return *value;
        }
        // When none of the names is there, the refusal names the first, which is the preferred
        // one.
        Refuse(where_, "attribute " + Quoted(*names.begin()) + " is missing.");
    }
    // `name` serves the message alone. A bad ReceivedQty is thus reported as "Qty", because
    // ReadLine passes that name for either attribute.
    double Number(const std::string& text, std::string_view name) const {
        auto value = PlainNumber(text);
        if (!value) Refuse(where_, "attribute " + Quoted(name) + ": " + Quoted(text) + " is not a number.");
        return *value;
    }
    // The element's child of that name.
    XmlNode Child(std::string_view name) const {
        XmlNode found = node_.SelectSingleNode(name);
        if (!found) Refuse(where_, "element " + Quoted(name) + " is missing.");
        return found;
    }
    // The text of the first element of that name below the element.
    std::string TextOf(std::string_view name) const {
        // The search goes to any depth, so callers first narrow it with Child. An element that is
        // there but empty passes and returns the empty text; a missing one refuses.
        XmlNode found = node_.ElementsByTagName(name).Item(0);
        if (!found) Refuse(where_, "element " + Quoted(name) + " is missing.");
        return found.Text();
    }
    // A date as "dd/MM/yyyy" (with the time when `pattern` has one); the
    // empty text stays empty.
    std::string Date(const std::string& text, std::string_view name, std::string_view pattern) const {
        if (TrimBlanks(text).empty()) return {};
        // Patterns with a time are tried before those without, and the first that parses wins. The
        // result is rewritten in the caller's `pattern`, so stored dates look alike whichever form
        // the file used.
        for (std::string_view read : {std::string_view("dd/MM/yyyy HH:mm:ss"), std::string_view("dd/MM/yyyy HH:mm"),
                                      kDatePattern, kShortDatePattern}) {
            if (auto date = ParseDate(text, read)) return FormatDate(*date, pattern);
        }
        Refuse(where_, "element " + Quoted(name) + ": " + Quoted(text) + " is not a date (dd/MM/yyyy).");
    }
    const std::string& Where() const { return where_; }
    In Inside(const XmlNode& node, const std::string& what) const { return In(node, where_ + what); }

private:
    XmlNode node_;
    std::string where_;
};

// A document with what it cannot hold itself: the maker's name until LookUp finds the party, and
// whether the invoice quantity was blank. The number alone could not tell a blank from "0": the
// blank draws a warning in LookUp, the "0" does not.
struct FileDoc {
    std::shared_ptr<boStockItemMfgDoc> doc;
    std::string makerName;
    bool exInvQtyBlank = false;
};

// `docs` holds the same documents as the line's StockItemMfgDocs, and stays empty for a line read
// without the register flag.
struct FileLine {
    std::shared_ptr<boStockItem> line;
    std::vector<FileDoc> docs;
};

// The names and types stay as the file gives them until LookUp turns them into parties of `doc`.
struct FileStock {
    std::shared_ptr<boStock> doc;
    std::string consigneeName, consigneeType, consignorName, consignorType, transporterName;
    std::vector<FileLine> lines;
};

// Decides by LotType alone. Under "FIFO" any Lot elements present are ignored, and a missing
// LotType refuses the file.
bool ListsLots(const In& in, const XmlNode& lots) {
    const std::string type = in.Inside(lots, "").Attribute("LotType");
    return type == "One" || type == "Many";
}

// `registerFlag` picks one of two sources for the lots. Without it they come from the line's own
// Lots and excise documents are not read; with it they come from the Lots under each ExciseDoc and
// the line's own Lots are not read.
FileLine ReadLine(const In& stock, const XmlNode& node, int position, bool registerFlag) {
    const In in = stock.Inside(node, "line " + std::to_string(position) + ", ");
    FileLine read;
    auto line = std::make_shared<boStockItem>();
    read.line = line;
    boItem& item = *line->itemcode();
    item.itemcode = in.Attribute("Code");
    item.ItemDesc = in.Attribute("Name");
    line->Narration = in.Attribute("Narration");
    item.BasicSpecs = in.Attribute("BasicSpecs");
    item.AddlSpecs = in.Attribute("AddlSpecs");
    line->Quantity = in.Number(in.AttributeOf({"Qty", "ReceivedQty"}), "Qty");
    item.UOM = in.Attribute("Unit");
    if (!registerFlag) {
        const XmlNode lots = in.Child("Lots");
        if (!ListsLots(in, lots)) return read;
        for (const XmlNode& node : lots.ChildNodes()) {
            const In lotIn = in.Inside(node, "");
            auto lot = std::make_shared<boStockItemLot>();
            lot->LotNo = lotIn.Attribute("LotNo");
            // The lot number has to be read before it can appear in the place text, hence a second
            // reader on the same node.
            const In named = in.Inside(node, "lot " + Quoted(lot->LotNo) + ": ");
            // LotSaleQty goes first because it is the quantity that moved. Lots written for a
            // receipt's line carry LotQty alone, so that is the fallback. The lot holds its
            // quantity as text, hence NumberText.
            lot->Quantity = NumberText(named.Number(named.AttributeOf({"LotSaleQty", "LotQty"}), "LotSaleQty"));
            lot->AEDStatus = aedAdd;
            // LotNo is the key of the collection, so a second lot of that number is refused before
            // Add, while the message can still name line and lot.
            if (line->StockItemLots()->Contains(lot->LotNo)) Refuse(named.Where(), "the lot stands twice on the line.");
            line->StockItemLots()->Add(lot, lot->LotNo);
        }
        return read;
    }
    // Counts from 1 within the line and serves twice: in the refusals and as the document's key in
    // StockItemMfgDocs.
    int number = 0;
    for (const XmlNode& node : in.Child("ExciseDocs").ChildNodes()) {
        const In d = in.Inside(node, "excise document " + std::to_string(++number) + ", ");
        FileDoc file;
        auto doc = std::make_shared<boStockItemMfgDoc>();
        file.doc = doc;
        doc->SuppRG23DNo = d.Attribute("SuppRgNo");
        file.makerName = d.Attribute("ManufacturerName");
        doc->MfgrExInvNo = d.Attribute("ManufacturerDocNo");
        doc->MfgrExInvDate = d.Date(d.Attribute("ManufacturerDocDt"), "ManufacturerDocDt", kDatePattern);
        const std::string exInvQty = d.Attribute("ManufacturerExInvQty");
        // A blank quantity is noted rather than refused, so it costs one document with a warning
        // instead of the whole file.
        file.exInvQtyBlank = TrimBlanks(exInvQty).empty();
        if (!file.exInvQtyBlank) doc->MfgrExInvQty = d.Number(exInvQty, "ManufacturerExInvQty");
        doc->SuppQty = d.Number(d.Attribute("SuppQty"), "SuppQty");
        doc->UnitAssVal = d.Number(d.Attribute("UnitAssVal"), "UnitAssVal");
        doc->ExDutyPercent = d.Number(d.Attribute("ExciseDutyPer"), "ExciseDutyPer");
        const std::string cess = d.Attribute("EduCessPer");
        // An empty cess counts as 0. The other rates and values above must be numbers, or the file
        // is refused.
        doc->ExDutyEduCess = cess.empty() ? 0 : d.Number(cess, "EduCessPer");
        doc->RG23DNo = "MAB00001";
        doc->AEDStatus = aedAdd;
        const XmlNode lots = d.Child("Lots");
        if (ListsLots(d, lots)) {
            for (const XmlNode& lotNode : lots.ChildNodes()) {
                auto lot = std::make_shared<boStockItemMfgDocLot>();
                lot->StockLotNo = d.Inside(lotNode, "").Attribute("LotNo");
                const In named = d.Inside(lotNode, "lot " + Quoted(lot->StockLotNo) + ": ");
                // Here the quantity stays a number, unlike the text in a line's own lot.
                lot->Quantity = named.Number(named.AttributeOf({"LotSaleQty", "LotQty"}), "LotSaleQty");
                lot->AEDStatus = aedAdd;
                if (doc->StockItemMfgDocLots()->Contains(lot->StockLotNo)) {
                    Refuse(named.Where(), "the lot stands twice under the document.");
                }
                doc->StockItemMfgDocLots()->Add(lot, lot->StockLotNo);
            }
        }
        // The collection and `file` share one document, so the maker LookUp sets through `file` is
        // seen on the line as well.
        line->StockItemMfgDocs()->Add(doc, std::to_string(number));
        read.docs.push_back(std::move(file));
    }
    return read;
}

// `taken` holds upper-cased numbers and gains this document's. It is shared by all documents of
// one file, so a repeat inside the file is caught like a number held before.
FileStock ReadStock(const XmlNode& node, std::set<std::string>& taken) {
    const In top(node, "");
    FileStock read;
    auto doc = std::make_shared<boStock>();
    read.doc = doc;
    // Whatever direction the sender wrote, the document is read as a receipt, which is why its
    // challan and LR details go to StockInward.
    doc->InOut = "I";
    doc->DocNo = top.Attribute("DocNo");
    // DocNo is read through `top`, which has no place text yet. From here on every refusal can
    // name the document.
    const In in(node, "document " + Quoted(doc->DocNo) + ", ");
    // Case is ignored: with "ab/7" held, a file with "AB/7" is refused.
    if (!taken.insert(ToUpperAscii(doc->DocNo)).second) Refuse(in.Where(), "the document number is held already.");
    const std::string date = in.Attribute("DocDate");
    doc->DocDate = in.Date(date, "DocDate", "dd/MM/yyyy HH:mm:ss");
    // Date() lets a blank through as empty, which suits the challan and LR dates. The document
    // date is required, so it is tested separately.
    if (doc->DocDate.empty()) Refuse(in.Where(), "attribute \"DocDate\" is empty.");

    const In consignee = in.Inside(in.Child("ConsigneeDet"), "");
    read.consigneeName = consignee.TextOf("ConsigneeName");
    read.consigneeType = consignee.TextOf("ConsigneeType");
    // Anything but exactly "Yes", including "yes" or an empty text, means no register entry.
    const bool registerFlag = in.TextOf("EnterInRGRegister") == "Yes";
    const In consignor = in.Inside(in.Child("ConsignorDet"), "");
    read.consignorName = consignor.TextOf("ConsignorName");
    read.consignorType = consignor.TextOf("ConsignorType");
    boStockInward& inward = *doc->StockInward();
    inward.ChallanNo = consignor.TextOf("ChallanNo");
    inward.ChallanDate = consignor.Date(consignor.TextOf("ChallanDate"), "ChallanDate", kDatePattern);

    int position = 0;
    for (const XmlNode& itemNode : in.Child("Items").ChildNodes()) {
        FileLine line = ReadLine(in, itemNode, ++position, registerFlag);
        line.line->AEDStatus = aedAdd;
        // Lines are keyed by their place in the file, so the same item code may stand on several
        // lines.
        doc->StockItems()->Add(line.line, std::to_string(position));
        read.lines.push_back(std::move(line));
    }

    const In transport = in.Inside(in.Child("TranspoterDet"), "");
    read.transporterName = transport.TextOf("Transpoter");
    inward.LRno = transport.TextOf("LRNo");
    inward.LRDate = transport.Date(transport.TextOf("LRDate"), "LRDate", kDatePattern);
    return read;
}

// ---- reading: the lookups, each miss a warning ----------------------------

void Warn(const std::string& text) {
    // The message has an OK button and its answer is not used. Leaving out the document is up to
    // the code that called.
    MessageRequest request;
    request.text = text;
    request.title = "Veltrano Warning";
    request.icon = Icon::None;
    request.buttons = Buttons::Ok;
    CurrentPrompt().Message(request);
}

// Stops the reading of one document after its warning.
struct LeftOut {};

std::string MissingParty(const std::string& heading, const std::string& name, const std::string& type) {
    return heading + "\r\nParty Name: " + name + "\r\nParty Type: " + type;
}

// The one party of exactly this name and type. None, or a blank name or
// type, warns with `missing`; two warn naming both, as either could be the
// one meant.
std::shared_ptr<boParty> FindParty(const std::shared_ptr<daCommon>& holder, const std::string& name,
                                   const std::string& type, const std::string& missing, bool stop = true) {
    std::vector<std::shared_ptr<boParty>> found;
    if (!TrimBlanks(name).empty() && !TrimBlanks(type).empty()) {
        boParties parties;
        parties.Initial(holder);
        // The read narrows the candidates; the exact comparison below decides. It is
        // case-sensitive, so a party stored as "ABC Ltd" does not match "ABC LTD".
        parties.ReadAll({}, name, type);
        for (const auto& party : parties) {
            if (party->PartyName == name && party->PartyType == type) found.push_back(party);
        }
    }
    if (found.size() == 1) return found.front();
    if (found.empty()) {
        Warn(missing);
    } else {
        Warn("Two parties are named " + Quoted(name) + " with type " + Quoted(type) + ": " + found[0]->PartyCode +
             " and " + found[1]->PartyCode + ". Please Keep One Name per Party then Import.");
    }
    // With `stop` false the warning is still shown but the caller gets null and must test for it.
    if (stop) throw LeftOut{};
    return nullptr;
}

const char* kPartyMissing = "Party Code Does Not Exist. Please Create it First then Import.";

// Fills the parties of one document and checks its items and excise values. The first miss warns
// and throws LeftOut, so a document draws at most one warning from these checks. Parts may already
// be filled when it throws, so the caller must drop the document then.
void LookUp(FileStock& stock, const std::shared_ptr<daCommon>& holder) {
    boStock& doc = *stock.doc;
    doc.SetConsignee(FindParty(holder, stock.consigneeName, stock.consigneeType,
                               MissingParty(kPartyMissing, stock.consigneeName, stock.consigneeType)));
    doc.SetConsignor(FindParty(holder, stock.consignorName, stock.consignorType,
                               MissingParty(kPartyMissing, stock.consignorName, stock.consignorType)));
    for (FileLine& line : stock.lines) {
        boItem& item = *line.line->itemcode();
        bool known = false;
        // A blank code is unknown without a read. For the rest the stored code must equal the
        // file's exactly, in case as well.
        if (!TrimBlanks(item.itemcode).empty()) {
            boItems items;
            items.Initial(holder);
            items.ReadAll(item.itemcode);
            for (const auto& stored : items) known = known || stored->itemcode == item.itemcode;
        }
        if (!known) {
            Warn("Item Code Does Not Exist. Please Create it First then Import.\r\nItemCode: " + item.itemcode +
                 "\r\nItem Description: " + item.ItemDesc);
            throw LeftOut{};
        }
        for (FileDoc& file : line.docs) {
            boStockItemMfgDoc& d = *file.doc;
            d.SetMfgrCode(FindParty(holder, file.makerName, "MF", MissingParty(kPartyMissing, file.makerName, "MF")));
            // The first failing test gives the message. The value tests are written as !(x > 0),
            // so zero and negative numbers fail, and so does a NaN.
            const char* missing = TrimBlanks(d.MfgrExInvNo).empty()     ? "Please Give the Manufacturing DocNo ."
                                  : TrimBlanks(d.MfgrExInvDate).empty() ? "Please Give the Manufacturing Invoice Date ."
                                  : file.exInvQtyBlank ? "Please Give the Manufacturing Excise Quantity ."
                                  : !(d.UnitAssVal > 0) ? "Please Give the Unit Assesable Value ."
                                  : !(d.ExDutyPercent > 0) ? "Please Give the Manufacturing Excise Duty Percent  ."
                                                           : nullptr;
            if (missing) {
                Warn(missing);
                throw LeftOut{};
            }
        }
    }
    // The transporter comes last and may be missing: `stop` is false, so after the warning the
    // receipt is kept without one. A blank name warns too.
    auto transporter = FindParty(holder, stock.transporterName, "TR",
                                 MissingParty("Transporter Party Code Does Not Exist. Please Create it First then Import.",
                                              stock.transporterName, "TR"),
                                 false);
    if (transporter) doc.StockInward()->SetTransporter(transporter);
}

}  // namespace

// Builds the whole file in memory and returns it. `holder` is needed for the names of makers and
// transporters that the documents do not carry.
std::string StockTransferXml(const std::vector<std::shared_ptr<boStock>>& docs,
                             const std::shared_ptr<daCommon>& holder, const Date& today) {
    std::string x;
    auto line = [&](const std::string& text) {
        x += text;
        x += kEol;
    };
    AppendTransferHead(x, "", "", today, docs.size());
    for (const auto& document : docs) {
        boStock& doc = *document;
        const std::string_view type = TrimBlanks(doc.DocType());
        // The direction follows from the type's first character: "11" gives "I", while "32" or an
        // empty type gives "O". It is written back, so the caller's documents have InOut changed
        // afterwards.
        doc.InOut = !type.empty() && type.front() == '1' ? "I" : "O";
        const bool inward = doc.InOut == "I";
        boParty& consignee = *doc.Consignee();
        boParty& consignor = *doc.Consignor();
        const boStockOutward& out = *doc.StockOutward();
        boStockInward& in = *doc.StockInward();
        line("<Stock DocNo='" + E(doc.DocNo) + "' DocDate='" + E(doc.DocDate) + "'>");
        line("<ConsigneeDet>");
        line("<ConsigneeType>" + E(consignee.PartyType) + "</ConsigneeType>");
        line("<ConsigneeCode>" + E(consignee.PartyCode) + "</ConsigneeCode>");
        line("<ConsigneeName>" + E(consignee.PartyName) + "</ConsigneeName>");
        line("<ConsigneeAccountCode>" + E(consignee.accountcode()->Account) + "</ConsigneeAccountCode>");
        line("<ConsigneeAccount>" + E(consignee.accountcode()->Accounttitle) + "</ConsigneeAccount>");
        line("</ConsigneeDet>");
        // Must agree with the `exciseDocs` value passed for the items below, because "Yes" sends
        // ReadLine to ExciseDocs for its lots. Types "32" and "42" do not begin with "1", so a
        // receipt writes "No".
        line(std::string("<EnterInRGRegister>") + (IsRegisterType(doc.DocType()) ? "Yes" : "No") +
             "</EnterInRGRegister>");
        line("<ConsignorDet>");
        line("<ConsignorType>" + E(consignor.PartyType) + "</ConsignorType>");
        line("<ConsignorCode>" + E(consignor.PartyCode) + "</ConsignorCode>");
        line("<ConsignorName>" + E(consignor.PartyName) + "</ConsignorName>");
        line("<ChallanNo>" + E(inward ? in.ChallanNo : out.DONo) + "</ChallanNo>");
        // A receipt holds its dates as text already; a despatch's dates go through DateTextOf
        // first. LRDate below follows the same split.
        line("<ChallanDate>" + E(inward ? in.ChallanDate : DateTextOf(out.DODate)) + "</ChallanDate>");
        line("</ConsignorDet>");
        line("<Items>");
        int serial = 0;
        for (const auto& stockLine : *doc.StockItems()) {
            AppendTransferItem(x, holder, *stockLine,
                               {++serial, "Qty", "", "", !inward && IsRegisterType(doc.DocType()), inward});
        }
        line("</Items>");
        const std::string transporter =
            inward ? in.Transporter()->PartyCode : doc.StockOutward()->Transporter()->PartyCode;
        line("<TranspoterDet>");
        // Without a code the name is written empty and no party is looked up.
        line("<Transpoter>" + E(transporter.empty() ? std::string() : PartyOf(holder, transporter)->PartyName) +
             "</Transpoter>");
        line("<LRNo>" + E(inward ? in.LRno : out.LRno) + "</LRNo>");
        line("<LRDate>" + E(inward ? in.LRDate : DateTextOf(out.LRDate)) + "</LRDate>");
        line("</TranspoterDet>");
        // The charges and general details are part of the layout but have no values for a stock
        // document, so they are written empty. ReadStock does not read them.
        line("<Charges>");
        line("<SubTotal></SubTotal>");
        line("<Discount1 Percent='' Amt='' ></Discount1>");
        line("<Discount2 Percent='' Amt=''></Discount2>");
        line("<Discount3 Percent='' Amt=''></Discount3>");
        line("<Charge1 Description='' Amt=''></Charge1>");
        line("<Charge2 Description='' Amt=''></Charge2>");
        line("<Octroi Percent='' Amt=''></Octroi>");
        line("<SalesTax Desc='' SalesTaxRate='' SAlesTaxAmt =''></SalesTax>");
        line("<STSurcharges Percent='' Amt=''></STSurcharges>");
        line("<TurnoverTax Percent='' Amt=''></TurnoverTax>");
        line("<Charge4 Description='' Amt=''></Charge4>");
        line("<RoundOff></RoundOff>");
        line("<TotalAmt></TotalAmt>");
        line("</Charges>");
        line("<GeneralDet>");
        line("<BrokerName></BrokerName>");
        line("<SalesManName></SalesManName>");
        line("<Remarks></Remarks>");
        line("</GeneralDet>");
        line("</Stock>");
    }
    AppendTransferTail(x);
    return x;
}

// Returns the documents whose lookups succeeded, in file order, and an empty list when none did. A
// Refuse, or any other error but LeftOut, passes through to the caller, and no receipts are
// returned.
std::vector<std::shared_ptr<boStock>> ReadStockTransferFile(const std::filesystem::path& path,
                                                            const std::shared_ptr<daCommon>& holder,
                                                            const std::set<std::string>& held) {
    XmlDocument xml{XmlLimits{}};
    if (!xml.Load(path)) {
        Refuse("", xml.ParseError().Text());
    }
    const XmlNodeList top = xml.DocumentElement().ChildNodes();
    XmlNode list = top.Item(0);
    // FileInfo may be absent; the list is then the first child. Its own name is not tested, so
    // whatever element stands in that place is read as the list of documents.
    if (list && list.Name() == "FileInfo") list = top.Item(1);
    if (!list) Refuse("", "element \"Stocks\" is missing.");
    std::set<std::string> taken;
    for (const auto& number : held) taken.insert(ToUpperAscii(number));
    std::vector<FileStock> stocks;
    // Every document is read before the first lookup, so a fault in the last one refuses the file
    // before any warning is shown.
    for (const XmlNode& node : list.ChildNodes()) stocks.push_back(ReadStock(node, taken));

    std::vector<std::shared_ptr<boStock>> receipts;
    for (FileStock& stock : stocks) {
        try {
            LookUp(stock, holder);
        } catch (const LeftOut&) {
            continue;
        }
        receipts.push_back(stock.doc);
    }
    return receipts;
}

}  // namespace veltrano
