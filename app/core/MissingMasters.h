// The masters a first document or product cannot do without, and where each
// is made. A new company has none of some of them until the user makes them
// on their own screens; the screen that needs one says which and where as the
// user starts, instead of an empty list or a refusal at OK. Reads only: a
// count of the master's rows in the open company (AttributeDtls, ItemMasterClass,
// ItemMaster, PartyMaster, SalesTaxMaster).
// Read next: platform/ui/ScreenFrame.h (lists read again when a screen comes
// to the front, so the master made meanwhile is there).
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

namespace veltrano {

class Connection;

enum class Master { Unit, Category, ItemClass, Product, Godown, TaxHead };

// The first of `needed`, in their order, of which the company holds no row;
// nothing when it holds every one. A failed read propagates.
std::optional<Master> FirstMissingMaster(Connection& company, std::initializer_list<Master> needed);

// What the screen says of a missing master: its name and the menu path
// where it is made.
std::string MissingMasterText(Master master);

// Says MissingMasterText of the first of `needed` the company lacks (an
// information box); true when it said one. Without an open company, nothing.
bool TellFirstMissingMaster(Connection* company, std::initializer_list<Master> needed);

}  // namespace veltrano
