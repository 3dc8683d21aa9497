/*
 * Fills the MultiTest print settings with their defaults and carries them to and from their file,
 * with the content list first, then the title field and the number of copies.
 */
#include "print/qvtpr16/CPrintSetupMultitest.h"

#include "print/qvtpr16/PrintSetupBody.h"

namespace qvtp {

CPrintSetupMultitest::CPrintSetupMultitest()
{
    SetHeaderText(*this, "RERA_PRINTSETUP_MULTITST");
    SetDefaults();
}

void CPrintSetupMultitest::SetDefaults()
{
    // Sets the version, options and content list but not the folder, so a reset record still saves
    // to the same place.
    SetMajorVersion(2);
    SetMinorVersion(0);
    m_nAddToTitle = 0;
    m_nCopies = 1;
    m_aContent = { 1, 2, 10 };
}

int CPrintSetupMultitest::LoadFile() { return LoadRecord(*this, GetPath()); }
int CPrintSetupMultitest::SaveFile() { return SaveRecord(*this, GetPath()); }

void CPrintSetupMultitest::Serialize(CArchive& archive)
{
    // When the body is not to be read, the record keeps the values it had before loading.
    if (archive.IsLoading() && !ReadsBody(*this))
        return;
    SerializeContent(archive, m_aContent);
    if (archive.IsStoring())
        archive << m_nAddToTitle << m_nCopies;
    else
        archive >> m_nAddToTitle >> m_nCopies;
}

} // namespace qvtp
