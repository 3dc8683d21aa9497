/*
 * Forwards file access to the wrapped settings object, guards reads of its content list, and
 * builds the library's working copy with the report style and the traces per sheet forced into
 * supported values.
 */
#include "app/SheetPress/CPrintData.h"

#include <algorithm>

namespace shp {

void CPrintData::SetPath(const CString& folder, const CString& fileName) { m_setup.SetFolderAndName(folder, fileName); }

void CPrintData::LoadData() { m_setup.LoadFile(); }

void CPrintData::SaveData() { m_setup.SaveFile(); }

void CPrintData::FlushList(int flush)
{
    // A value other than exactly 1 leaves the list untouched.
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
    m_reportStyle = setup.m_nPrintMode >= 0 && setup.m_nPrintMode <= 2 ? setup.m_nPrintMode : 0;
    const int perSheet = setup.m_nTracesPerSheet;
    // A count of 5, or the default 0, becomes 4, while 6 stays 6.
    m_tracesPerSheet = perSheet == 4 || perSheet == 6 || perSheet == 8 ? perSheet : 4;
    m_multiTraceContent = setup.m_nMultiTraceContent;
}

} // namespace shp
