#pragma once
// The settings files of the Ruro library's format (40-byte header, versions, fields) whose fields
// are a table as the setup records' are: read in one piece after the versions, checked against
// the bytes there, and refused whole (the object keeps its values) with the field's offset.

#include "app/SetupModel/FieldVisitor.h"
#include "app/SetupModel/RecordIo.h"
#include "ruro/Ruro/CSerialize.h"

#include <optional>
#include <string>

class SettingsFile : public CSerialize {
public:
    SettingsFile(const char* header, WORD majorVersion);

    // CSerialize's, on the path mapped onto the drives.
    BOOL Load(LPCTSTR path, CFileException* error = nullptr);
    BOOL Save(LPCTSTR path, CFileException* error = nullptr);
    // Load that clears the last error first.
    BOOL LoadFile(LPCTSTR path);
    // LoadFile, true only when the file's fields were read: a file there that was not taken
    // (refused, or of a version the object drops) is set aside and listed (DamagedSettings.h), so
    // that the defaults saved later do not destroy it.
    BOOL LoadFileOrSetAside(LPCTSTR path);
    const std::optional<RecordError>& GetLoadError() const { return m_loadError; }
    // After a load that gave 1: whether the file's fields were read (not a version the object
    // drops), and how many bytes followed them.
    bool GetReadFields() const { return m_readFields; }
    std::size_t GetUnreadBytes() const { return m_unreadBytes; }

    virtual const char* RecordName() const = 0;
    virtual void VisitFields(FieldVisitor& fields) = 0;
    void Serialize(CArchive& archive) override;

protected:
    SettingsFile(const SettingsFile&) = default;
    SettingsFile& operator=(const SettingsFile&) = default;

    // The fields of a file of a major version the object reads; another version takes the
    // defaults.
    virtual bool ReadsVersion(WORD loadedMajor) const { return loadedMajor == GetMajorVersion(); }
    virtual void ReadFields(RecordReader& in);
    virtual void OnOtherVersion() { }
    // After every load, read or not.
    virtual void AfterLoad() { }

private:
    std::size_t m_fieldsOffset;
    std::optional<RecordError> m_loadError;
    bool m_readFields = false;
    std::size_t m_unreadBytes = 0;
};
