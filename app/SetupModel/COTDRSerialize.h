#pragma once
// The base of every setup record: one small binary file, a 16-bit version and the record's fields
// in the order of its table. A load reads into a copy of the record and replaces the record only
// when the whole file was read and found sound; a failed load leaves every value as it was and
// says which record and byte offset it stopped at.

#include "app/SetupModel/FieldVisitor.h"
#include "app/SetupModel/RecordIo.h"
#include "platform/framework/CFileException.h"
#include "platform/framework/CObject.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

class COTDRSerialize : public CObject {
public:
    COTDRSerialize(const char* header, WORD version) : m_header(header), m_version(version) { }

    // 0 when the file cannot be opened or is refused (GetLoadError says why); the record is then
    // unchanged. A top-level record of another version takes the record's rule and gives 1.
    BOOL Load(LPCTSTR path, CFileException* error = nullptr);
    // The file is replaced whole or not at all.
    BOOL Save(LPCTSTR path, CFileException* error = nullptr);
    BOOL LoadFrom(LPCTSTR path) { return Load(path); }
    BOOL SaveIfPath(LPCTSTR path);
    // Load, true only when the file's fields were read: a file there that was not taken (refused,
    // or of another version) is set aside and listed (DamagedSettings.h), so that what is saved
    // in its place later does not destroy it.
    BOOL LoadOrSetAside(LPCTSTR path);
    // LoadOrSetAside, and the defaults when the file was refused or is missing.
    BOOL LoadOrDefault(LPCTSTR path);

    BOOL LoadImage(std::span<const BYTE> bytes);
    std::vector<BYTE> SaveImage();

    void SetHeader(LPCTSTR header) { m_header = header; }
    const CString& GetHeader() const { return m_header; }
    void SetVersion(WORD version) { m_version = version; }
    WORD GetVersion() const { return m_version; }
    WORD GetLoadedVersion() const { return m_loadedVersion; }
    const std::optional<RecordError>& GetLoadError() const { return m_loadError; }
    // After a load that gave 1: whether the file's fields were read (not the rule for another
    // version), and how many bytes followed the record.
    bool GetReadFields() const { return m_readFields; }
    std::size_t GetUnreadBytes() const { return m_unreadBytes; }

    virtual const char* RecordName() const = 0;
    virtual void SetDefaults();
    // The file fields after the version, in file order.
    virtual void VisitFields(FieldVisitor& fields) = 0;

    // The frame's steps for a record inside another: the version, then the fields or the rule for
    // another version. Read answers whether the fields were read.
    bool Read(RecordReader& in);
    virtual void Write(RecordWriter& out);

    // A copy of the record's own class, and taking such a copy's values: the load's temporary.
    virtual std::unique_ptr<COTDRSerialize> CloneRecord() const = 0;
    virtual void AssignRecord(const COTDRSerialize& other) = 0;

protected:
    COTDRSerialize(const COTDRSerialize&) = default;
    COTDRSerialize& operator=(const COTDRSerialize&) = default;

    virtual bool ReadFields(RecordReader& in, WORD version);
    virtual void OnOtherVersion() { SetDefaults(); }
    void WriteFields(RecordWriter& out);

private:
    BOOL refuse(RecordError error);

    CString m_header;
    WORD m_version = 0;
    WORD m_loadedVersion = 0;
    std::optional<RecordError> m_loadError;
    bool m_readFields = false;
    std::size_t m_unreadBytes = 0;
};

// Copying and assigning through the record's own class, for the load into a temporary.
template <class Derived, class Base = COTDRSerialize>
class SetupRecord : public Base {
public:
    using Base::Base;

    std::unique_ptr<COTDRSerialize> CloneRecord() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    void AssignRecord(const COTDRSerialize& other) override
    {
        static_cast<Derived&>(*this) = static_cast<const Derived&>(other);
    }
};
