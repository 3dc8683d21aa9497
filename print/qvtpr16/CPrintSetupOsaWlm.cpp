/*
 * Implements one settings record that two instruments share, driven by a set of defaults each
 * derived class passes in. Loading and saving go through the shared helpers, which use the same
 * body order for both.
 */
#include "print/qvtpr16/CPrintSetupOsaWlm.h"

#include "print/qvtpr16/PrintSetupBody.h"

namespace qvtp {

// The file name is taken from the member, as the parameter has already been moved from; this
// relies on m_defaults being declared before m_fileName.
CPrintSetupOsaWlm::CPrintSetupOsaWlm(Defaults defaults)
    : m_defaults(std::move(defaults)), m_fileName(m_defaults.m_fileName)
{
    SetHeaderText(*this, m_defaults.m_header);
    SetDefaults();
}

void CPrintSetupOsaWlm::SetDefaults()
{
    SetMajorVersion(m_defaults.m_major);
    SetMinorVersion(0);
    m_nAddToTitle = m_defaults.m_addToTitle;
    m_bZoomMarkers = m_defaults.m_zoomMarkers;
    m_nCopies = 1;
    // Copied, not moved, so the defaults can be restored again later.
    m_aContent = m_defaults.m_content;
}

int CPrintSetupOsaWlm::LoadFile() { return LoadRecord(*this, GetPath()); }
int CPrintSetupOsaWlm::SaveFile() { return SaveRecord(*this, GetPath()); }

void CPrintSetupOsaWlm::Serialize(CArchive& archive)
{
    if (archive.IsLoading() && !ReadsBody(*this))
        return;
    SerializeContent(archive, m_aContent);
    if (archive.IsStoring())
        archive << m_nAddToTitle << m_bZoomMarkers << m_nCopies;
    else
        archive >> m_nAddToTitle >> m_bZoomMarkers >> m_nCopies;
}

// The values follow the order of Defaults: version 2, title field 0, zoom and markers off,
// sections 1, 2 and 3.
CPrintSetupOsa::CPrintSetupOsa() : CPrintSetupOsaWlm({ "RERA_PRINTSETUP_OSA", 2, "\\PRNOSA.CFG", 0, 0, { 1, 2, 3 } }) { }

// Here the version is 1, the title field 1, zoom and markers are on, and the sections are 15, 18
// and 17 in that order.
CPrintSetupWlm::CPrintSetupWlm() : CPrintSetupOsaWlm({ "RERA_PRINTSETUP_WLM", 1, "\\PRNWLM.CFG", 1, 1, { 15, 18, 17 } }) { }

} // namespace qvtp
