#include "app/SheetPress/CPrintData.h"

#include "platform/drives/DriveTable.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <string>

namespace shp {
namespace {

// The path as the instrument writes it (drive letter, "\"), on the file system.
std::optional<std::string> nativePath(const CString& path)
{
    return drives::NativePath(QString::fromUtf8(path.GetString()).toStdU16String());
}

} // namespace

void CPrintData::SetPath(const CString& folder, const CString& fileName)
{
    m_setup.m_strFolder = folder;
    m_setup.m_strFileName = fileName;
}

void CPrintData::LoadData()
{
    if (const auto path = nativePath(m_setup.GetPath()))
        m_setup.Load(path->c_str());
}

void CPrintData::SaveData()
{
    if (const auto path = nativePath(m_setup.GetPath()))
        m_setup.Save(path->c_str());
}

void CPrintData::FlushList(int flush)
{
    if (flush == 1)
        m_setup.m_aContent.clear();
}

defStructPrintContent CPrintData::GetPrintContentItem(int index) const
{
    if (index < 0 || index >= GetPrintContentCount())
        return {};
    return m_setup.m_aContent[std::size_t(index)];
}

int CPrintData::GetSelectPrintContentQty() const
{
    return static_cast<int>(std::count_if(m_setup.m_aContent.begin(), m_setup.m_aContent.end(),
        [](const defStructPrintContent& item) { return item.nSelected == 1; }));
}

CPrintModeBatch::CPrintModeBatch(const CPrintSetupDuve& setup) : CPrintSetupDuve(setup)
{
    m_reportStyle = setup.m_nReportStyle >= 0 && setup.m_nReportStyle <= 2 ? setup.m_nReportStyle : 0;
    const int perSheet = setup.m_nTracesPerSheet;
    m_tracesPerSheet = perSheet == 4 || perSheet == 6 || perSheet == 8 ? perSheet : 4;
    m_multiTraceContent = setup.m_nMultiTraceContent;
}

} // namespace shp
