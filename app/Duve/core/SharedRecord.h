#pragma once
// The records of the data manager (a trace, a bidirectional pair and its traces) are owned by shared
// pointers: by the document that lists them, and by each page, view or dialog that shows one, which
// so keeps it until it is given the next, whatever closed, saved or split its document meanwhile.

#include <memory>

// The shared owner of a record the data manager made; null for null.
template <class Record>
std::shared_ptr<Record> SharedRecord(Record* record)
{
    return record ? record->shared_from_this() : nullptr;
}
