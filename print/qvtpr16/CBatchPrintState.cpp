/*
 * Reads the saved state of a batch print from an archive file and answers questions about it. Load
 * first sets the defaults and then replaces them field by field in the order of the file, so a
 * missing or damaged file ends in the defaults and not in a half-read state.
 */
#include "print/qvtpr16/CBatchPrintState.h"

#include "print/qvtpr16/Build.h"

#include "platform/drives/DriveTable.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CException.h"
#include "platform/framework/CFile.h"

#include <QString>

#include <string>

namespace qvtp {

// Build 14 keeps it in the settings folder itself.
CString CBatchPrintState::PathIn(const CString& settingsFolder)
{
    return settingsFolder + (kBuild14 ? "\\MegaFileState2.tmp" : "\\Davaride\\MegaFileState2.tmp");
}

void CBatchPrintState::SetDefaults()
{
    m_scale = 1.0f;
    m_options[0] = 1;
    m_options[1] = 0;
    m_options[2] = 0;
    m_options[3] = 1;
    m_nameCount = 0;
    m_valueCount = 0;
    m_text = CString();
    m_names.clear();
    m_values.clear();
}

void CBatchPrintState::Load(const CString& path)
{
    // The path is kept even when loading fails, since SetDefaults does not touch it.
    m_path = path;
    SetDefaults();
    const auto native = drives::NativePath(QString::fromUtf8(path.GetString()).toStdU16String());
    CFile file;
    if (!native || !file.Open(native->c_str(), CFile::modeRead))
        return;
    const auto size = file.GetLength();
    try {
        CArchive archive(&file, CArchive::load);
        archive >> m_scale >> m_options[0] >> m_options[1] >> m_options[2] >> m_options[3] >> m_nameCount >> m_valueCount;
        // A name takes at least its length byte, a value four bytes.
        if (m_nameCount < 0 || m_valueCount < 0 || ULONGLONG(m_nameCount) + 4ULL * ULONGLONG(m_valueCount) > size) {
            SetDefaults();
            return;
        }
        archive >> m_text;
        for (int i = 0; i < m_nameCount; ++i) {
            CString name;
            archive >> name;
            m_names.push_back(name);
        }
        for (int i = 0; i < m_valueCount; ++i) {
            int value = 0;
            archive >> value;
            m_values.push_back(value);
        }
    } catch (const CException&) {
        // The size test is only a lower bound, so reading may still run out; names and values read
        // so far are dropped.
        SetDefaults();
    }
}

CString CBatchPrintState::GetLightTitle() const
{
    if (m_names.empty())
        return CString();
    const std::string first = m_names.front().GetString();
    // "Line A(3)" gives "Line A", and a name that starts with the bracket gives an empty title.
    const auto bracket = first.find('(');
    return CString(bracket == std::string::npos ? "" : first.substr(0, bracket).c_str());
}

int CBatchPrintState::GetFileValue(int i) const
{
    return i >= 0 && i < static_cast<int>(m_values.size()) ? m_values[std::size_t(i)] : 0;
}

} // namespace qvtp
