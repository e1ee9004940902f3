// One settlement detail of a receivable or payable bill. Details live in
// memory only: there is no table for them and nothing stores them.
// Read next: clsARAPDtls.h.
#pragma once

#include <string>

namespace veltrano {

class clsARAPDtl {
public:
    // The detail's own key, independent of the collection's keys.
    std::string Key;
    std::string RecoARAPDtlID;
    double RecoAmount = 0;
    std::string CrDr;
    std::string ARAPID;
    std::string ARAPDtlID;

    // Stores nothing: details have no table.
    void Add() {}
};

}  // namespace veltrano
