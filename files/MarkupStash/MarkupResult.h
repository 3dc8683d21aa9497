#pragma once

#include <string>

enum class EMarkupResult : int {
    Success = 0,
    BadName,     // a property name that is no XML name
    Missing,     // no element for the property
    BadValue,    // an element whose "vt" or text cannot be read as its type
    SecondRoot,  // a document holds one document element only
    CannotRead,  // the file cannot be read or is no well-formed XML
    CannotWrite, // the file cannot be written
};

struct MarkupResult {
    EMarkupResult code = EMarkupResult::Success;
    std::string detail;

    bool ok() const { return code == EMarkupResult::Success; }
    static MarkupResult failure(EMarkupResult code, std::string detail) { return { code, std::move(detail) }; }
};
