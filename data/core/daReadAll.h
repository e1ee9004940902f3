// The read side of the data-access library: readers that turn one query
// each into a keyed collection of new, filled da objects (in the query's row
// order, keyed as each reader fixes), the key and number generators, and the
// two rights lookups of the login context.
//
// A caller creates one daReadAll, hands it its connection holder through
// Initial and calls members; every query runs on the holder's connection,
// inside whatever transaction its owner has open. Nothing is cached and the
// holder is never opened, committed or closed here (except that a query
// opens a closed connection, as daCommon::GetRecordset does).
//
// Failures: every member but Initial raises Error 5555 with the inner source
// kept and its location text in front of the inner description (see
// common/Error.h: WithLocation); a reader that fails returns nothing. A
// member called before Initial fails the same way.
//
// Filter arguments: a text argument adds its condition only when it is not
// blank (or, where the reader says so, not empty); an omitted optional one is
// empty. The value compared is the argument as given, blanks included, bound
// as a parameter. Generators take table and column names only from lists in
// code; any other name is refused.
//
// The members are declared in their interface order; their definitions live
// in daReadAll_<area>.cpp.
// Read next: daRecord.h (the frame every reader uses), daCommon.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/Date.h"
#include "common/KeyedCollection.h"
#include "platform/db/Value.h"

namespace veltrano {

class daCommon;

class daComp2FY;
class daMstComp;
class daMstFY;
class daMstUser;
class daMstGroup;
class daMstProg;
class daGroup2User;
class daComp2FY2Group;
class daComp2Group2Prog;
class daPar;
class daCategory;
class daAccount;
class daTransaction;
class daJournalHeader;
class daJournalDetail;
class daAttribute;
class daExcise;
class daItem;
class daItemClass;
class daSalesTax;
class daPO;
class daPoItem;
class daPOTC;
class daSO;
class daSOItem;
class daSOTC;
class daStock;
class daStockInward;
class daStockItem;
class daStockItemValue;
class daStockOutward;
class daStockItemLot;
class daStockItemMfgDoc;
class daStockItemMfgDocLot;
class daStockOut2In;
class daStockOutItemLot;
class daStockOutItemMfgDoc;
class daParty;
class daInvoiceHeader;
class daInvoiceDetail;
class daPurchaseHeader;
class daPurchaseDetail;

class daReadAll {
public:
    using Text = std::string_view;

    /* 1 */ KeyedCollection<daComp2FY> GetComp2FY(Text varComp2FYId, Text varCompanyId = {}, Text varFYId = {});
    /* 2 */ KeyedCollection<daMstComp> GetCompany(Text varCompanyId, Text varCompanyName = {});
    /* 3 */ KeyedCollection<daCategory> GetCategories(Text Categorycode, Text Subcategorycode = {});
    /* 4 */ KeyedCollection<daAccount> GetAccounts(Text accountcode, Text AccountName = {});
    /* 5 */ KeyedCollection<daAttribute> GetAttributes(std::int32_t varAttributeNo, Text varAttributeType = {},
                                                       Text AttrValue = {});
    /* 6 */ KeyedCollection<daExcise> GetExcise(std::int32_t varExciseID, Text TariffHead = {});
    /* 7 */ KeyedCollection<daItem> GetItem(Text ItemCode, std::int32_t ICNo = 0);
    /* 8 */ KeyedCollection<daItemClass> GetItemClass(std::int32_t ICNo, Text Description = {},
                                                      const Value& ParentICNo = Value(), Text TreeID = {});
    /* 9 */ KeyedCollection<daPoItem> GetPoItem(Text POId, Text POItemId = {});
    /* 10 */ KeyedCollection<daPOTC> GetPOTC(Text POId, Text TermType = {});
    /* 11 */ KeyedCollection<daSalesTax> GetSalesTax(Text SalesTaxId, Text SalesTax = {});
    /* 12 */ std::string NewTaxCode(Text TaxGroupName);
    /* 13 */ KeyedCollection<daParty> GetParty(Text PartyCode, Text PartyName = {}, Text PartyType = {});
    /* 14 */ KeyedCollection<daPO> GetPO(Text PONo, Text POId = {});
    /* 15 */ KeyedCollection<daSO> GetSO(Text SONo, Text SOId = {});
    /* 16 */ KeyedCollection<daSOItem> GetSOItem(Text SOId, Text SOItemId = {});
    /* 17 */ KeyedCollection<daSOTC> GetSOTC(Text SOId, Text TermType = {});
    /* 18 */ KeyedCollection<daStock> GetStock(Text DocNo, Text StockID = {});
    /* 19 */ KeyedCollection<daStockInward> GetStockInward(Text StockID, Text ChallanNo = {});
    /* 20 */ KeyedCollection<daStockItem> GetStockItem(Text StockID, Text ItemCode = {}, Text StockItemId = {});
    /* 21 */ KeyedCollection<daStockItemLot> GetStockItemLot(Text StockItemId, Text LotNo = {}, Text LotId = {});
    /* 22 */ KeyedCollection<daStockItemMfgDoc> GetStockItemMfgDoc(Text StockItemId, Text StockMfgDocId = {},
                                                                   Text RGNo = {});
    /* 23 */ KeyedCollection<daStockItemMfgDocLot> GetStockItemMfgDocLot(Text StockMfgDocId, Text StockLotId = {});
    /* 24 */ KeyedCollection<daStockOut2In> GetStockOut2In(Text StockItemOutId, Text StockItemInId = {});
    /* 25 */ KeyedCollection<daStockOutItemLot> GetStockOutItemLot(Text StockItemOutId, Text StockItemInId = {},
                                                                   Text StockLotId = {});
    /* 26 */ KeyedCollection<daStockOutItemMfgDoc> GetStockOutItemMfgDoc(Text StockItemOutId, Text StockItemInId,
                                                                         Text StockMfgDocId = {});
    /* 27 */ KeyedCollection<daStockOutward> GetStockOutward(Text StockID, Text ChallanNo = {});
    /* 28 */ std::string GetMaxId(Text DocType, Text Tablename, Text Fieldname, Text DocDate);
    /* 29 */ std::string GetMaxDocNo(Text DocNoFormat, Text DocType, Text Tablename, Text Fieldname, Text DocDate);
    /* 30 */ std::string GetMaxLotID(Text StockID);
    /* 31 */ KeyedCollection<daStockItemValue> GetStockItemValue(Text StockItemId, Text InvItemID = {});
    /* 32 */ KeyedCollection<daTransaction> GetTransaction(Text varVoucherno, std::int32_t VoucherYear, Text TrnType);
    /* 33 */ KeyedCollection<daInvoiceDetail> GetInvoiceDetail(Text varInvoiceNo, std::int32_t varInvoiceYear);
    /* 34 */ KeyedCollection<daInvoiceHeader> GetInvoiceHeader(Text varInvoiceNo, std::int32_t varInvYear = 0,
                                                                Text vatInvType = {});
    /* 35 */ KeyedCollection<daPar> GetPar();
    /* 36 */ std::int32_t GetMaxNo(Text Tablename, Text Fieldname);
    /* 37 */ std::int32_t GetMaxPartyNo(Text varPartyType);
    /* 38 */ std::int32_t GetMaxAccountNo(Text varCategory, Text varSubCategory);
    /* 39 */ std::int32_t GetLastAccountNo(Text varCategory, Text varSubCategory);
    /* 40 */ KeyedCollection<daPurchaseHeader> GetPurchaseHeaders(Text varPNumber, std::int32_t varYear,
                                                                  Text varInvoiceType = {});
    /* 41 */ KeyedCollection<daPurchaseDetail> GetPurchaseDetails(Text varPNumber, std::int32_t varYear);
    // 42. Uses `objdaCommon` from now on (a second call replaces it). Catches
    // nothing and opens nothing.
    /* 42 */ void Initial(std::shared_ptr<daCommon> objdaCommon);
    /* 43 */ KeyedCollection<daMstFY> GetFY(Text varFYId, Text varFYName = {});
    /* 44 */ KeyedCollection<daMstUser> GetMstUser(Text varsUserID, Text varUserName = {});
    /* 45 */ KeyedCollection<daMstGroup> GetMstGroup(Text varGroupId, Text varGroupname = {});
    /* 46 */ KeyedCollection<daMstProg> GetMstProg(Text varProgId, Text varProgramName = {});
    /* 47 */ KeyedCollection<daGroup2User> GetGroup2User(Text varGroupId, Text varsUserID = {});
    /* 48 */ KeyedCollection<daComp2FY2Group> GetComp2FY2Group(Text varGroupId, Text varComp2FYId = {});
    /* 49 */ KeyedCollection<daComp2Group2Prog> GetComp2Group2Prog(Text varCompId, Text varGroupId, Text varProgId);
    /* 50 */ std::string GetCompanyId(Text Prefix);
    /* 51 */ std::string GetFYId(Text Prefix, const Date& fromDate, const Date& toDate);
    /* 52 */ std::string GetComp2FyId(Text Prefix);
    /* 53 */ std::string GetMaxGroupId(Text Prefix);
    /* 54 */ KeyedCollection<daComp2Group2Prog> GetUserComp2Group2Prog(Text varCompId, Text varProgId, Text varUserId);
    /* 55 */ KeyedCollection<daComp2FY2Group> GetUserComp2FY2Group(Text varCompId, Text varFYear, Text varUserId);
    /* 56 */ std::int32_t GetMaxVoucherNo(std::int32_t varMonth, std::int32_t varYear, Text varType);
    /* 57 */ KeyedCollection<daJournalHeader> GetJournalHeader(Text varVoucherno, std::int32_t varYear,
                                                               Text varType = {});
    /* 58 */ KeyedCollection<daJournalDetail> GetJournalDetail(Text varVoucherno, std::int32_t varYear,
                                                               Text varType = {});

private:
    // The holder given to Initial; raises (91, "Object variable or With block
    // variable not set") when there is none, which the member then wraps.
    daCommon& Holder() const;

    std::shared_ptr<daCommon> common_;
};

// GetMaxNo without its own location text, for a writer that raises the
// failure under its own location alone: the highest stored number of a
// listed table and column plus one (1 when none; overflow after the largest
// int32 raises).
std::int32_t NextNumberAfterMax(daCommon& holder, std::string_view Tablename, std::string_view Fieldname);

}  // namespace veltrano
