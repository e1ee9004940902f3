// Delivery notes in memory: the note (clsDN) with its lines (clsDNItem),
// each line with its links to the despatch lines that took it over
// (clsDN2SI), in keyed collections that fill themselves from the company
// database. The despatch screen writes and reads the links through the same
// classes, so the link table has one writer.
//
// Saves run inside the caller's transaction; clsDN's Add, Edit and Delete
// open a level of their own. Add and Edit show a failure as "number :
// description" and answer false; Delete, the line and link operations and
// the readers pass failures on. Edit and Delete step the note's change
// counter read at display, so a second clerk's save of a note changed
// meanwhile is refused. Delete removes every line and link of the note by
// its id, whatever the objects in memory hold.
//
// Readers join the consignee and the item with outer joins: a note whose
// party or item row is gone still shows (and its line ids are never given
// again). A note holds at most 999 lines: the line id has a three-digit
// serial, and a longer id would read as a line never saved.
// Read next: data/sales/daDeliveryNote.h (the tables), DeliveryNoteRules.h
// (the screen's rules), app/stock/StockCollection.h (the collections).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/stock/StockCollection.h"
#include "app/stock/StockModel.h"

namespace veltrano {

class Connection;
class ZRGBL;

inline constexpr const char* kDNDocType = "39";
inline constexpr const char* kDNLineKind = "04";
inline constexpr int kMaxDNLines = 999;
// How DNDate is held in memory.
inline constexpr std::string_view kDNDatePattern = "dd/MM/yyyy HH:mm";

// One link of a note line to a despatch line.
class clsDN2SI {
public:
    double QtyBeforeAdjustment = 0;  // as read; 0 for a link made in memory
    std::int32_t AEDStatus = kUnchanged;
    double Quantity = 0;
    std::string DNItemID;
    std::string StockItemID;

    void Add(const StockDb& s);
    bool Edit(const StockDb& s);
    bool Delete(const StockDb& s);
};

class clsDN2SIs : public StockCollection<clsDN2SI> {
public:
    // The links of one note line (DNItemID given) or of every line of one
    // despatch document (StockItemId starting with StockID), keyed by
    // StockItemID.
    void ReadAll(Connection& db, std::string_view DNItemID, std::string_view StockID);
    // The quantities of the links not flagged for deletion.
    double TotalQuantity() const;
    // Removes the stored links of every line of despatch `StockID`.
    static void DeleteForDespatch(Connection& db, std::string_view StockID);
};

// Inside a despatch save, after its links were written: the first of
// `noteLines` (given in grid order) whose links now take more than the note
// line's Quantity, by its position from 1; nullopt when each fits. Locks
// the note lines on the server, so two saves drawing on one line queue.
std::optional<std::size_t> FirstOverdrawnNoteLine(Connection& db, const std::vector<std::string>& noteLines);

class clsDNItem {
public:
    std::string Narration;
    std::string UOM;
    std::string AddlSpecs;
    std::string BasicSpecs;
    std::string ItemName;
    double PerUnitOfMeasure = 0;
    std::int32_t AEDStatus = kUnchanged;
    double Rate = 0;
    double Quantity = 0;
    std::string ItemCode;
    std::string DNID;
    std::string DNItemID;

    veltrano::clsDN2SIs& clsDN2SIs() { return links_; }
    const veltrano::clsDN2SIs& clsDN2SIs() const { return links_; }

    bool Add(const StockDb& s);
    bool Edit(const StockDb& s);
    bool Delete(const StockDb& s);

private:
    veltrano::clsDN2SIs links_;
};

class clsDNItems : public StockCollection<clsDNItem> {
public:
    void ReadAll(Connection& db, std::string_view DNID);
    // The serial of the highest line id read; 0 before a read.
    std::int16_t LastRowNo() const { return lastRowNo_; }

private:
    std::int16_t lastRowNo_ = 0;
};

class clsDN {
public:
    explicit clsDN(ZRGBL& g) : g_(&g) {}

    std::string ConsigneeType;
    std::string ConsigneeAddress;
    std::string ConsigneeName;
    std::string ConsigneeCode;
    std::string DNDate;  // "dd/MM/yyyy HH:mm"
    std::string DNNo;
    std::string DNID;
    // The note's change counter as read.
    std::int64_t ChangeCount = 0;

    veltrano::clsDNItems& clsDNItems() { return items_; }
    const veltrano::clsDNItems& clsDNItems() const { return items_; }

    // "DN/", a four-digit serial, "/" and the year code in four digits: the
    // number the next note of the open year gets.
    std::string NewDNNo() const;
    bool Validate() const { return true; }
    // Numbers the note (number and id drawn here, whatever was set) and
    // inserts it with every line and link. Add and Edit show a failure as
    // "<number> : <description>" and return false, except a clash of a key
    // or a lock another user holds, which they pass on for the screen's OK
    // to word.
    bool Add();
    // Rewrites date and consignee and the lines flagged 1, 2 or 3.
    bool Edit();
    // Removes the note with all its lines and their links; raises.
    bool Delete();

private:
    void Save(bool adding);

    ZRGBL* g_;
    veltrano::clsDNItems items_;
};

class clsDNs : public StockCollection<clsDN> {
public:
    explicit clsDNs(ZRGBL& g) : g_(g) {}
    clsDN& Add(std::string_view sKey) { return Append(std::make_unique<clsDN>(g_), sKey); }
    // The note with that id, else with that number (both appended to what
    // the list holds), else every note by id (the list emptied first); the
    // number read.
    std::int16_t ReadAll(std::string_view DNID, std::string_view DNNo);

private:
    ZRGBL& g_;
};

}  // namespace veltrano
