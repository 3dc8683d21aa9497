#pragma once
// A record's table of fields, walked in file order: each record lists its fields once (name,
// width on disk, default) and the frame reads, writes, resets and prints them from that list.

#include "platform/framework/CString.h"

#include <vector>

class COTDRSerialize;

// The names of the seven flags the cable records carry.
inline constexpr const char* kSevenFlagNames[] = {"flag1", "flag2", "flag3", "flag4", "flag5", "flag6", "flag7"};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void int8(const char* name, BYTE& value, BYTE byDefault) = 0;
    virtual void int16(const char* name, SHORT& value, SHORT byDefault) = 0;
    virtual void int32(const char* name, LONG& value, LONG byDefault) = 0;
    // A 32-bit value in memory stored in 16 bits; values above `last` (or negative) travel as 0.
    virtual void choice16(const char* name, LONG& value, LONG byDefault, LONG last) = 0;
    // A flag held in a byte and stored as a 32-bit 0 or 1; any non-zero value reads as 1.
    virtual void flag32(const char* name, BYTE& value, BYTE byDefault) = 0;
    virtual void real(const char* name, double& value, double byDefault) = 0;
    virtual void text(const char* name, CString& value, const char* byDefault) = 0;
    // A part with its own version, written in place.
    virtual void nested(const char* name, COTDRSerialize& part) = 0;

    // Lists: a 32-bit count, then the entries. `most` bounds the count a file may give, and
    // `entryBytes` is the least an entry takes on disk.
    template <class T, class Each>
    void list(const char* name, std::vector<T>& entries, LONG most, std::size_t entryBytes, Each each)
    {
        const LONG size = beginList(name, static_cast<LONG>(entries.size()), most, entryBytes);
        if (size != static_cast<LONG>(entries.size()))
            entries.resize(static_cast<std::size_t>(size));
        for (auto& entry : entries) {
            beginEntry();
            each(*this, entry);
            endEntry();
        }
        endList();
    }
    // A count written apart from its entries (other fields come between): bounded as a list's.
    virtual void count(const char* name, LONG& value, LONG most, std::size_t entryBytes) = 0;
    template <class T, class Each>
    void entries(const char* name, std::vector<T>& list, LONG count, Each each)
    {
        list.resize(static_cast<std::size_t>(count));
        beginList(name, count, count, 0);
        for (auto& entry : list) {
            beginEntry();
            each(*this, entry);
            endEntry();
        }
        endList();
    }
    void textList(const char* name, std::vector<CString>& entries, LONG most)
    {
        list(name, entries, most, 1, [](FieldVisitor& v, CString& entry) { v.text(nullptr, entry, ""); });
    }
    void realList(const char* name, std::vector<double>& entries, LONG most)
    {
        list(name, entries, most, 8, [](FieldVisitor& v, double& entry) { v.real(nullptr, entry, 0.0); });
    }

protected:
    // The count the entries take: the writer's is the list's size, the reader's the file's, the
    // defaults' 0. An `entryBytes` of 0 marks entries whose count was read before them.
    virtual LONG beginList(const char* name, LONG size, LONG most, std::size_t entryBytes) = 0;
    virtual void beginEntry() { }
    virtual void endEntry() { }
    virtual void endList() { }
};
