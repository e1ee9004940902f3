/*
 * Writes the class tree with its products as XML text and reads such a file back into the
 * database. Export loads the tables into maps and walks down from the root classes. Import runs in
 * two stages: FileReader checks the whole file and builds objects in memory, then AddItemClass
 * matches the file's roots to stored ones and AddItem goes down level by level, updating what it
 * finds and adding the rest. Parents are written before their children, because a child needs its
 * parent's number and path. ClassImportRun carries numbers already looked up through the whole
 * run.
 */
#include "business/items/boItemClassImportExport.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "business/items/boAttribute.h"
#include "business/items/boExcise.h"
#include "business/items/boItem.h"
#include "business/items/boItemClass.h"
#include "business/items/boItemClasses.h"
#include "business/items/boItems.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/core/daReadAll.h"
#include "data/items/daAttribute.h"
#include "data/items/daExcise.h"
#include "data/items/daItem.h"
#include "data/items/daItemClass.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlEscape.h"

namespace veltrano {

// What one AddItemClass run has already found or made, so a unit, category,
// make or tariff named by many products is looked up once.
struct ClassImportRun {
    // Keyed by kind and value together, so a unit and a make with the same text keep separate
    // numbers.
    std::map<std::pair<std::string, std::string>, std::int32_t> attributes;
    // Tariff heading, exactly as the file spells it, to ExciseID.
    std::map<std::string, std::int32_t> tariffs;
};

namespace {

constexpr const char* kExportText = "Business Object:boClassImportExport  Method: GenerateExportClassXml";
constexpr const char* kSubClassText = "Business Object:boClassImportExport  Method: SubClassExport ";
constexpr const char* kImportText = "Business Object:boClassImportExport  Method: ImportClassXML";
constexpr const char* kReadText = "Business Object:boClassImportExport  Method: Read";
constexpr const char* kAddClassText = "Business Object:boClassImportExport  Method: AddItemClass";
constexpr const char* kAddItemText = "Business Object:boClassImportExport  Method: AddItem";

constexpr std::string_view kEol = "\r\n";
// A class path grows by two characters a level and the column holds 40.
constexpr std::size_t kTreeIdWidth = 40;
// 40 / 2 = 20 levels, the limit for both reading and writing a file.
constexpr std::size_t kMaxLevels = kTreeIdWidth / 2;

// `where` brings its own closing ": " or is empty, since the two texts are joined with nothing
// between them.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw Error(kErrItemClassFile, kBusinessSource, "Item-class file: " + where + what);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Characters, not bytes: the columns' widths count characters.
std::size_t CharacterCount(std::string_view text) {
    // Counts the bytes that do not continue a UTF-8 character: "é" is the bytes C3 A9, the second
    // is skipped, and the count is 1.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// One element being read: names itself in every refusal.
class ElementReader {
public:
    ElementReader(const XmlNode& node, std::string where) : node_(node), where_(std::move(where)) {}

    // The attribute's text, checked against its column: `width` 0 is a memo,
    // whose line breaks and tabs are kept.
    std::string Text(std::string_view name, std::size_t width) const {
        // Missing and empty differ: a missing attribute is refused even where an empty one has a
        // default.
        auto value = node_.Attribute(name);
        if (!value) Refuse(where_, "attribute " + Quoted(name) + " is missing.");
        for (char c : *value) {
            const auto u = static_cast<unsigned char>(c);
            const bool memoBreak = width == 0 && (c == '\r' || c == '\n' || c == '\t');
            // Bytes from 0x80 up pass, so UTF-8 letters are not taken for control characters.
            if ((u < 0x20 || u == 0x7F) && !memoBreak) {
                Refuse(where_, "attribute " + Quoted(name) + " holds a control character.");
            }
        }
        if (width != 0 && CharacterCount(*value) > width) {
            Refuse(where_, "attribute " + Quoted(name) + " is longer than " + std::to_string(width) + " characters.");
        }
        return *value;
    }

    std::string NotBlank(std::string_view name, std::size_t width) const {
        std::string value = Text(name, width);
        // The trimmed text is used for the test alone; the value goes back with its outer blanks.
        if (TrimBlanks(value).empty()) Refuse(where_, "attribute " + Quoted(name) + " is blank.");
        return value;
    }

    double Number(std::string_view name, std::optional<double> whenEmpty) const {
        // Width 0 lifts the length limit, leaving PlainNumber to judge the text.
        const std::string text = Text(name, 0);
        // Without a fallback, an empty text goes on to PlainNumber like any other.
        if (text.empty() && whenEmpty) return *whenEmpty;
        auto value = PlainNumber(text);
        if (!value) Refuse(where_, "attribute " + Quoted(name) + ": " + Quoted(text) + " is not a number.");
        return *value;
    }

    const std::string& Where() const { return where_; }

private:
    XmlNode node_;
    std::string where_;
};

std::string OrDefault(std::string text, const char* whenEmpty) { return text.empty() ? whenEmpty : text; }

// The file's tree, read into classes and products; every refusal names the
// element by its path of class names.
class FileReader {
public:
    void Classes(const XmlNode& parent, boItemClasses& into, const std::string& path, std::size_t level) {
        // Made anew for each parent, so the same class name may stand in different branches.
        std::set<std::string> classNames;
        for (const XmlNode& node : parent.ChildNodes()) {
            if (node.Type() != XmlNodeType::Element) {
                Refuse(path.empty() ? std::string() : path + ": ", "text stands between the elements.");
            }
            const std::string name = node.Name();
            if (name == "item") {
                // At level 0 the parent is the document element, and no class could own the item.
                if (level == 0) Refuse("", "an item stands outside any Classification.");
                continue;  // read by the class that holds it
            }
            // Elements of other names are passed over together with all they contain.
            if (name != "Classification") continue;
            // The name is read leniently here, as "" when missing, so that the refusal from
            // NotBlank below can already say where it happened.
            ElementReader in(node, (path.empty() ? std::string() : path + " > ") + "Classification " +
                                       Quoted(node.Attribute("value").value_or("")) + ": ");
            // Children of the document element come in at level 0. The 20th nested class has level
            // 19 and passes; the 21st has 20 and is refused, which also bounds the recursion.
            if (level + 1 > kMaxLevels) Refuse(in.Where(), "the tree is deeper than a class path holds.");
            auto c = std::make_shared<boItemClass>();
            c->Description = in.NotBlank("value", 100);
            // Just the heading is known from the file; AddItem finds or makes the tariff's number
            // later.
            c->Excise()->ExTariffHeading = in.Text("Excise", 50);
            c->LotwiseStkMgmt = OrDefault(in.Text("Lot", 1), "N");
            // ASCII case is ignored: "Valves" and "VALVES" under one parent clash.
            if (!classNames.insert(ToUpperAscii(c->Description)).second) {
                Refuse(in.Where(), "a class of this name stands twice under the same parent.");
            }
            // Cuts the closing ": " so the path can be extended: Classification "Valves" becomes
            // the start of Classification "Valves" > Classification "Gate".
            const std::string inner = in.Where().substr(0, in.Where().size() - 2);
            // Items and Classes go over the same child nodes, each taking its own kind of element.
            Items(node, *c, inner);
            Classes(node, *c->ItemClasses(), inner, level + 1);
            into.Add(c, c->Description + "0");
        }
    }

private:
    void Items(const XmlNode& classNode, boItemClass& owner, const std::string& path) {
        for (const XmlNode& node : classNode.ChildNodes()) {
            if (node.Type() != XmlNodeType::Element || node.Name() != "item") continue;
            ElementReader in(node, path + " > item " + Quoted(node.Attribute("code").value_or("")) + ": ");
            auto item = std::make_shared<boItem>();
            item->itemcode = in.NotBlank("code", 35);
            item->ItemDesc = in.Text("Description", 255);
            item->AttributeNo()->AttributeValue = OrDefault(in.Text("Category", 100), "Misc");
            item->AttributeNo()->AttributeType = "PC";
            item->BasicSpecs = in.Text("BasicSpecs", 0);
            item->UOM = OrDefault(in.Text("UOM", 100), "Nos");
            // Must be read before the other two prices, which fall back on it: Price "12.5" with
            // an empty ListPrice gives a list price of 12.5.
            item->Price = in.Number("Price", std::nullopt);
            item->PurchasePrice = in.Number("PurchasePrice", item->Price);
            item->Make = in.Text("Make", 100);
            item->ListPrice = in.Number("ListPrice", item->Price);
            item->PerUOM = item->PurchasePricePerUOM = item->ListPricePerUOM = 1;
            // The set lasts for the whole file, so a code may not come back even in another class.
            // ASCII case is ignored here too.
            if (!codes_.insert(ToUpperAscii(item->itemcode)).second) {
                Refuse(in.Where(), "the item code stands twice in the file.");
            }
            owner.itemcode()->Add(item, item->itemcode);
        }
    }

    // Belongs to the reader, so a new file needs a new FileReader; Read makes one per call.
    std::set<std::string> codes_;
};

// Counts the class itself: one without sub-classes gives 1, and A holding B holding C gives 3.
std::size_t Levels(boItemClass& c) {
    std::size_t deepest = 0;
    for (const auto& sub : *c.ItemClasses()) deepest = std::max(deepest, Levels(*sub));
    return deepest + 1;
}

// The class of `description` stored under `parent` (0: a root class),
// compared exactly; nothing when there is none, a failure when two are.
std::optional<daItemClass> StoredClass(const std::shared_ptr<daCommon>& holder, const std::string& description,
                                       std::int32_t parent) {
    daReadAll reader;
    reader.Initial(holder);
    std::optional<daItemClass> found;
    for (const auto& stored : reader.GetItemClass(0, description, Value(parent))) {
        // Rows are compared again here, so one that differs in case or has another parent does not
        // count as the class.
        if (stored.Description != description || stored.ParentICNo != parent) continue;
        // With two equal names there is no telling which one the file means, so the search fails
        // and does not pick one.
        if (found) {
            throw Error(kErrItemClassFile, kBusinessSource,
                        "Two stored classes are named " + Quoted(description) + " under the same parent.");
        }
        found = stored;
    }
    return found;
}

}  // namespace

// ---- export ---------------------------------------------------------------

bool boItemClassImportExport::GenerateExportClassXml([[maybe_unused]] std::int32_t ICNo) {
    // Emptied first, and filled again at the end if all went well; a failed export leaves no old
    // or half-written text behind.
    GetXml.clear();
    std::string x;
    const bool done = Guarded(kExportText, [&] {
        // One read per table, not one per product: the file of a large
        // catalogue is written in one pass over memory.
        daReadAll reader;
        reader.Initial(Holder());
        auto classes = reader.GetItemClass(0);
        // With no classes the export succeeds with an empty text, without even the outer element.
        if (classes.Count() == 0) return true;
        std::map<std::int32_t, std::string> categories;
        for (const auto& a : reader.GetAttributes(0)) categories[a.AttributeNo] = a.AttributeValue;
        std::map<std::int32_t, std::string> headings;
        for (const auto& e : reader.GetExcise(0)) headings[e.ExciseID] = e.ExTariffHeading;
        std::map<std::int32_t, std::vector<daItem>> itemsOf;
        for (const auto& item : reader.GetItem({})) itemsOf[item.ICNo].push_back(item);
        for (auto& [number, items] : itemsOf) {
            // Sorting by code makes the order within a class independent of the order in which the
            // rows were read.
            std::sort(items.begin(), items.end(),
                      [](const daItem& a, const daItem& b) { return a.ItemCode < b.ItemCode; });
        }
        // Holds pointers into `classes`, which must therefore stay unchanged until the writing is
        // done.
        std::map<std::int32_t, std::vector<const daItemClass*>> childrenOf;
        for (const auto& c : classes) childrenOf[c.ParentICNo].push_back(&c);

        auto line = [&](const std::string& text) {
            x += text;
            x += kEol;
        };
        auto openClass = [&](const daItemClass& c) {
            // A tariff number without a row is written as Excise='', which the import turns into
            // tariff number 0.
            auto heading = headings.find(c.ExciseID);
            line("<Classification value='" + XmlEscape(c.Description) + "' Excise='" +
                 XmlEscape(heading == headings.end() ? std::string() : heading->second) + "' Lot='" +
                 XmlEscape(c.LotwiseStkMgmt) + "'>");
        };
        std::unordered_set<std::int32_t> written;
        // Items first, then the sub-classes, depth first; a parent number that
        // leads back into the path being written ends the export instead of
        // writing for ever.
        auto content = [&](auto& self, const daItemClass& c, std::size_t level) -> void {
            auto items = itemsOf.find(c.ICNo);
            if (items != itemsOf.end()) {
                for (const daItem& i : items->second) {
                    auto category = categories.find(i.AttributeNo);
                    line("<item code='" + XmlEscape(i.ItemCode) + "' Description ='" + XmlEscape(i.ItemDesc) + "'");
                    // A category number without a row is written empty, and the import reads an
                    // empty category as "Misc".
                    line(" Category='" + XmlEscape(category == categories.end() ? std::string() : category->second) +
                         "' BasicSpecs = '" + XmlEscape(i.BasicSpecs) + "' UOM='" + XmlEscape(i.UOM) + "'");
                    line(" Price='" + NumberText(i.Price) + "' PurchasePrice='" + NumberText(i.PurchasePrice) +
                         "' Make='" + XmlEscape(i.Make) + "' ListPrice='" + NumberText(i.ListPrice) + "'></item>");
                }
            }
            auto children = childrenOf.find(c.ICNo);
            if (children == childrenOf.end()) return;
            for (const daItemClass* sub : children->second) {
                // Matters when a class is numbered 0: the roots have parent number 0 and would
                // otherwise be listed as its children as well.
                if (sub->TreeID.size() == 2 && sub->ParentICNo == 0) continue;  // a root of its own
                // The number is recorded by the same call that tests it. Each class is thus
                // written at most once, and a 21st level ends the export too.
                if (!written.insert(sub->ICNo).second || level + 1 > kMaxLevels) {
                    ShowFailure(Error(kErrItemClassFile, kBusinessSource,
                                      "The class tree loops back through class " + std::to_string(sub->ICNo) + " (" +
                                          Quoted(sub->Description) + ")."),
                                kSubClassText);
                    // The failure has been shown under the sub-class text; this exception carries
                    // the stop out through all open levels to the export's Guarded.
                    throw ChildFailure{};
                }
                openClass(*sub);
                // The lambda gets itself as an argument because its type is still being deduced
                // and its own name cannot be used inside it.
                self(self, *sub, level + 1);
                line("</Classification>");
            }
        };
        line("<Classifications>");
        for (const auto& c : classes) {
            // A path of two characters marks a root; deeper classes are written by way of their
            // parents.
            if (c.TreeID.size() != 2) continue;
            // Recorded before its content is written, so a descendant that names this root as its
            // child is caught as a loop.
            written.insert(c.ICNo);
            openClass(c);
            // The root is itself level 1, so its children are checked as level 2.
            content(content, c, 1);
            line("</Classification>");
        }
        line("</Classifications>");
        return true;
    });
    if (done) GetXml = std::move(x);
    return done;
}

// ---- import ---------------------------------------------------------------

bool boItemClassImportExport::ImportClassXML() {
    return Guarded(kImportText, [&] {
        XmlDocument doc{XmlLimits{}};
        if (!doc.Load(FilePath)) {
            Refuse("", doc.ParseError().Text());
        }
        const XmlNode root = doc.DocumentElement();
        if (root.Name() != "Classifications") {
            Refuse("", "the document element is " + Quoted(root.Name()) + ", not \"Classifications\".");
        }
        auto classes = std::make_shared<boItemClasses>();
        // Read reports under its own text and returns false; the exception passes that failure on
        // to this method's Guarded.
        if (!Read(root, *classes)) throw ChildFailure{};
        // Replaced after a complete read, so a refused file leaves the tree of the previous import
        // in place.
        readXml_ = std::move(classes);
        return true;
    });
}

bool boItemClassImportExport::Read(const XmlNode& root, boItemClasses& into) {
    // The callback returns nothing: a refusal leaves it as an exception. `into` may then hold some
    // of the classes, and ImportClassXML drops it.
    return Guarded(kReadText, [&] {
        FileReader reader;
        reader.Classes(root, into, {}, 0);
    });
}

bool boItemClassImportExport::AddItemClass() {
    // Asks for the holder before the file is opened, so a failure to get it comes first.
    if (!Guarded(kAddClassText, [&] { (void)Holder(); })) return false;
    // The file is read by an object of its own, so what this object shows
    // in ReadXml stays what its own ImportClassXML read.
    boItemClassImportExport reading;
    // The path is all this object needs, as reading the file uses no connection.
    reading.FilePath = FilePath;
    if (!reading.ImportClassXML()) return false;
    const std::shared_ptr<boItemClasses> fileClasses = reading.ReadXml();
    std::vector<std::pair<std::shared_ptr<boItemClass>, daItemClass>> roots;
    // Every root is found before anything is written, so a file naming a
    // root this company lacks leaves the database as it was.
    const bool found = Guarded(kAddClassText, [&] {
        for (const auto& fileClass : *fileClasses) {
            auto stored = StoredClass(Holder(), fileClass->Description, 0);
            const std::string where = "Classification " + Quoted(fileClass->Description) + ": ";
            if (!stored) Refuse(where, "no stored root class has this name.");
            // Each level below the root adds two characters to the stored path: a path of 2 and a
            // file class 3 levels deep need 2 + 2 * 2 = 6.
            if (stored->TreeID.size() + 2 * (Levels(*fileClass) - 1) > kTreeIdWidth) {
                Refuse(where, "the tree is deeper than a class path holds.");
            }
            roots.emplace_back(fileClass, *stored);
        }
    });
    if (!found) return false;
    return Guarded(kAddClassText, [&] {
        ClassImportRun run;
        // The root's row is not written: `stored` serves AddItem as the parent, which takes its
        // number and path from it.
        for (auto& [fileClass, row] : roots) {
            boItemClass stored;
            stored.ICNo = row.ICNo;
            stored.ParentIcno = row.ParentICNo;
            stored.Description = row.Description;
            stored.Prefix = row.Prefix;
            stored.TreeID = row.TreeID;
            stored.Excise()->ExciseID = row.ExciseID;
            stored.LotwiseStkMgmt = row.LotwiseStkMgmt;
            // All roots share one `run`, so a tariff or unit met under the first is not looked up
            // again under the next.
            RequireChild(AddItem(*fileClass, stored, run));
        }
    });
}

// Works on the classes below `fileClass`, whose stored counterpart is `stored`, and calls itself
// for each that has sub-classes.
bool boItemClassImportExport::AddItem(boItemClass& fileClass, const boItemClass& stored, ClassImportRun& run) {
    return Guarded(kAddItemText, [&] {
        const auto& holder = Holder();
        for (const auto& sub : *fileClass.ItemClasses()) {
            // Looked up by name under the parent's stored number; whether there is a match decides
            // between Edit and Add further down.
            auto match = StoredClass(holder, sub->Description, stored.ICNo);

            boExcise& tariff = *sub->Excise();
            tariff.Initial(holder);
            const std::string heading = tariff.ExTariffHeading;
            // A blank heading means no tariff: the class gets number 0 and no tariff is added.
            if (TrimBlanks(heading).empty()) {
                tariff.ExciseID = 0;
            } else if (auto known = run.tariffs.find(heading); known != run.tariffs.end()) {
                tariff.ExciseID = known->second;
            } else {
                daReadAll reader;
                reader.Initial(holder);
                std::optional<std::int32_t> id;
                for (const auto& e : reader.GetExcise(0, heading)) {
                    // Requires the exact heading; if several rows have it, the last one read
                    // counts.
                    if (e.ExTariffHeading == heading) id = e.ExciseID;
                }
                if (id) {
                    tariff.ExciseID = *id;
                } else {
                    // The file gives a heading and nothing more, so the new tariff has that
                    // heading as its description and 0 for all percentages.
                    RequireChild(tariff.Add());
                }
                // Kept for found and added tariffs alike, so a heading used by many classes is
                // added once.
                run.tariffs[heading] = tariff.ExciseID;
            }

            // Add builds the new path from the parent's number and path, so both must be set
            // before it.
            sub->ParentIcno = stored.ICNo;
            sub->TreeID = stored.TreeID;
            sub->Initial(holder);
            if (match) {
                // Edit writes the whole row, so the stored number, path and parent must be put
                // back first or the class would take its parent's path.
                sub->ICNo = match->ICNo;
                sub->TreeID = match->TreeID;
                sub->ParentIcno = match->ParentICNo;
                sub->Prefix = match->Prefix;  // the file carries no prefix; class-prefix codes need it kept
                RequireChild(sub->Edit());
            } else {
                RequireChild(sub->Add());
            }

            for (const auto& item : *sub->itemcode()) {
                // Set after the class is written, because a new class has its number only from Add
                // on.
                item->Classification()->ICNo = sub->ICNo;
                // Units and makes of blanks name nothing; a category of
                // blanks is matched as it is, as the file asks.
                auto attribute = [&](const std::string& kind, const std::string& value) -> std::int32_t {
                    const auto key = std::make_pair(kind, value);
                    if (auto known = run.attributes.find(key); known != run.attributes.end()) return known->second;
                    daReadAll reader;
                    reader.Initial(holder);
                    std::int32_t number = 0;
                    for (const auto& a : reader.GetAttributes(0, kind, value)) {
                        // The number stays 0 unless both kind and value agree exactly, and 0 leads
                        // to a new attribute below.
                        if (a.AttributeType == kind && a.AttributeValue == value) number = a.AttributeNo;
                    }
                    if (number == 0) {
                        boAttribute made;
                        made.Initial(holder);
                        made.AttributeType = kind;
                        made.AttributeValue = value;
                        RequireChild(made.Add());
                        number = made.AttributeNo;
                    }
                    run.attributes[key] = number;
                    return number;
                };
                // The returned number is not used: the product stores its unit as text, and the
                // call makes sure the unit is listed among the attributes. The make below is
                // handled alike.
                if (!TrimBlanks(item->UOM).empty()) attribute("UM", item->UOM);
                boAttribute& category = *item->AttributeNo();
                category.AttributeType = "PC";
                // Here the number counts, since it is what the product's row stores for its
                // category.
                category.AttributeNo = attribute("PC", category.AttributeValue);
                if (!TrimBlanks(item->Make).empty()) attribute("MK", item->Make);

                daReadAll reader;
                reader.Initial(holder);
                // Searched by code alone, so a product held under another class is found too and
                // gets this class's number on Edit.
                auto held = reader.GetItem(item->itemcode);
                item->Initial(holder);
                if (held.Contains(item->itemcode)) {
                    const daItem& row = held.Item(item->itemcode);
                    // The file does not carry these five values, and Edit rewrites them from the
                    // object. Without the copies a stored reorder level of 50 would become 0.
                    item->AddlSpecs = row.AddlSpecs;
                    item->Discount = row.Discount;
                    item->UnitAssVal = row.UnitAssVal;
                    item->ReorderLevel = row.ReorderLevel;
                    item->MinOrdQty = row.MinOrdQty;
                    // The file's prices are quoted per one unit, so the
                    // quoted-per quantities stay 1 as read.
                    RequireChild(item->Edit());
                } else {
                    RequireChild(item->Add());
                }
            }
            // `sub` is passed twice: its file children come next, and it now holds the stored
            // number and path, so it can also serve as their parent.
            if (sub->ItemClasses()->Count() > 0) RequireChild(AddItem(*sub, *sub, run));
        }
    });
}

}  // namespace veltrano
