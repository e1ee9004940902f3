// The item-class file: the product tree of a company (each class with its
// tariff heading and lot flag, each product with category, product features,
// unit, three prices and make) as XML text, and its reading back under
// classes that are already stored. The wizard imports the class files of its
// templates through it, inside the transaction it holds on the holder given
// to Initial.
//
// The text has no declaration, attribute values stand in apostrophes and every
// line ends with CR LF:
//   <Classifications>
//   <Classification value='Fans' Excise='8414' Lot='N'>
//   <item code='F1' Description ='Table fan'
//    Category='Misc' BasicSpecs = '' UOM='Nos'
//    Price='12.5' PurchasePrice='10' Make='Acme' ListPrice='12.5'></item>
//   <Classification value='Coolers' ...>...</Classification>
//   </Classification>
//   </Classifications>
// Every text goes through XmlEscape and every number through NumberText, so
// the file reads back the same under any locale.
//
// Reading checks the whole file before anything is kept or written: a file
// that cannot be loaded (too large, nested too deep, a DOCTYPE), a wrong
// document element, a missing attribute, a price that is not wholly a number,
// a blank item code or class name, a text wider than its column or holding
// control characters, a tree deeper than a class path holds, a top-level class
// without its stored root class, or a class or item code given twice: one
// message naming the element and the reason, false, nothing written.
//
// Saving matches by exact text (a blank matches only a blank). A matched class
// is rewritten from the file but keeps its prefix; a matched product keeps
// what the file does not carry (additional product features, discount,
// assessable value, reorder level, minimum order); its prices are quoted per
// one unit, as for a new product. A save that fails gives false; the caller
// rolls its transaction back.
// Read next: boItemClasses.h, platform/xml/XmlDocument.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boItemClass;
class boItemClasses;
class XmlNode;
struct ClassImportRun;

// An item-class file that cannot be taken in.
inline constexpr long kErrItemClassFile = 322;

class boItemClassImportExport : public boObject {
public:
    // The file ImportClassXML and AddItemClass read.
    std::string FilePath;

    // The classes the last successful ImportClassXML read (top-level classes
    // in file order, each with its sub-classes and items); nothing before.
    const std::shared_ptr<boItemClasses>& ReadXml() const { return readXml_; }
    void SetReadXml(std::shared_ptr<boItemClasses> value) { readXml_ = std::move(value); }

    // The text of the last export; empty after a failed one.
    std::string GetXml;

    // Writes the whole class tree of the holder's company into GetXml
    // (`ICNo` is not used: the file always holds every class). An empty
    // company gives the empty text and true.
    bool GenerateExportClassXml(std::int32_t ICNo = 0);
    // Reads and checks the file at FilePath into ReadXml; writes nothing.
    bool ImportClassXML();
    // Reads the file and saves its classes and products below the stored
    // root classes of the same names; ReadXml is left as it was.
    bool AddItemClass();

private:
    bool Read(const XmlNode& root, boItemClasses& into);
    bool AddItem(boItemClass& fileClass, const boItemClass& stored, ClassImportRun& run);

    std::shared_ptr<boItemClasses> readXml_;
};

}  // namespace veltrano
