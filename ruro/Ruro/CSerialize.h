#pragma once
// The base of every binary settings file: an optional 40-byte identification header, the version
// triple when there is a header and a non-zero version, then the derived object's own fields.

#include "platform/framework/CArchive.h"
#include "platform/framework/CFileException.h"
#include "platform/framework/CObject.h"

#include <array>
#include <tuple>
#include <vector>

class CSerialize : public CObject {
    DECLARE_SERIAL(CSerialize)

public:
    static constexpr UINT kHeaderSize = 40;

    CSerialize() = default;

    void SetHeader(const BYTE* bytes, UINT length);
    void SetMajorVersion(WORD version) { m_majorVersion = version; }
    WORD GetMajorVersion() const { return m_majorVersion; }
    void SetMinorVersion(WORD version) { m_minorVersion = version; }
    WORD GetMinorVersion() const { return m_minorVersion; }
    void SetRevision(char revision) { m_revision = revision; }
    char GetRevision() const { return m_revision; }
    WORD GetLoadedMajorVersion() const { return m_loadedMajorVersion; }
    WORD GetLoadedMinorVersion() const { return m_loadedMinorVersion; }
    char GetLoadedRevision() const { return m_loadedRevision; }

    // The file is written beside the target and replaces it only once complete.
    BOOL Save(LPCSTR path, CFileException* error = nullptr);
    // 0 also for a truncated or corrupt file; the object is then as it was before the call.
    BOOL Load(LPCSTR path, CFileException* error = nullptr);

    void Serialize(CArchive& archive) override;
    void SerializeMajMinRev(CArchive& archive);

protected:
    BOOL CheckHeader(CArchive& archive);

private:
    bool hasHeader() const { return m_header[0] != 0; }
    bool hasVersion() const { return m_majorVersion != 0 || m_minorVersion != 0; }
    void writeTo(CArchive& archive);
    bool readFrom(CArchive& archive);
    std::vector<BYTE> snapshot();
    using LoadedVersion = std::tuple<WORD, WORD, char>;
    void restore(const std::vector<BYTE>& image, const LoadedVersion& loaded);

    std::array<BYTE, kHeaderSize> m_header{};
    WORD m_majorVersion = 0;
    WORD m_minorVersion = 0;
    char m_revision = 0;
    WORD m_loadedMajorVersion = 0;
    WORD m_loadedMinorVersion = 0;
    char m_loadedRevision = 0;
};
