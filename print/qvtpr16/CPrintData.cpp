/*
 * Routes each print option to the settings record of the instrument whose code the caller passes.
 * Private selectors turn the code into a pointer to the field, or null where that instrument has
 * none, and setIf and valueOr absorb the null for the public accessors. The DUVE item list has its
 * own element type, so the list methods handle it before they ask Content. Options that only DUVE
 * has are tested for its code directly.
 */
#include "print/qvtpr16/CPrintData.h"

namespace qvtp {
namespace {

// A null field reads as T(), which is 0 for the int options, so the caller cannot tell a missing
// option from one set to 0.
template <class T>
T valueOr(const T* field) { return field ? *field : T(); }

template <class T>
void setIf(T* field, T value)
{
    if (field)
        *field = value;
}

} // namespace

void CPrintData::SetPath(const CString& folder, const CString& name)
{
    // Only the DUVE record takes the file name; the other three are given the folder alone.
    m_duve.SetFolderAndName(folder, name);
    m_osa.SetFolder(folder);
    m_multitest.SetFolder(folder);
    m_wlm.SetFolder(folder);
}

void CPrintData::LoadData()
{
    m_duve.LoadFile();
    m_osa.LoadFile();
    m_multitest.LoadFile();
    m_wlm.LoadFile();
}

void CPrintData::SaveData()
{
    m_duve.SaveFile();
    m_osa.SaveFile();
    m_multitest.SaveFile();
    m_wlm.SaveFile();
}

void CPrintData::InitWithDefault()
{
    m_duve.SetDefaults();
    m_osa.SetDefaults();
    m_multitest.SetDefaults();
    m_wlm.SetDefaults();
}

std::vector<int>* CPrintData::Content(int instrument)
{
    // Casting const away is sound because this overload runs on a non-const object; the const
    // overload holds the one switch both share.
    return const_cast<std::vector<int>*>(static_cast<const CPrintData*>(this)->Content(instrument));
}

const std::vector<int>* CPrintData::Content(int instrument) const
{
    switch (instrument) {
    case InstrumentOsa: return &m_osa.m_aContent;
    case InstrumentMultiTest: return &m_multitest.m_aContent;
    case InstrumentWlm: return &m_wlm.m_aContent;
    // DUVE ends here too, because its list holds records and not plain ints. A caller that forgets
    // to test for DUVE first would treat it as having no list.
    default: return nullptr;
    }
}

int* CPrintData::Copies(int instrument)
{
    // The code is compared whole, not as a bit mask: 3, which is DUVE 1 plus OSA 2, matches no
    // case and gives null.
    switch (instrument) {
    case InstrumentDuve: return &m_duve.m_nCopies;
    case InstrumentOsa: return &m_osa.m_nCopies;
    case InstrumentMultiTest: return &m_multitest.m_nCopies;
    case InstrumentWlm: return &m_wlm.m_nCopies;
    default: return nullptr;
    }
}

int* CPrintData::AddToTitle(int instrument)
{
    switch (instrument) {
    case InstrumentDuve: return &m_duve.m_nAddToTitle;
    case InstrumentOsa: return &m_osa.m_nAddToTitle;
    case InstrumentMultiTest: return &m_multitest.m_nAddToTitle;
    case InstrumentWlm: return &m_wlm.m_nAddToTitle;
    default: return nullptr;
    }
}

// MultiTest has no zoom option.
int* CPrintData::ZoomMarker(int instrument)
{
    switch (instrument) {
    case InstrumentDuve: return &m_duve.m_bZoomMarkers;
    case InstrumentOsa: return &m_osa.m_bZoomMarkers;
    case InstrumentWlm: return &m_wlm.m_bZoomMarkers;
    default: return nullptr;
    }
}

// The DUVE list keeps its items as version 7 stores them: identifiers, all selected.
void CPrintData::FlushList(int instrument)
{
    if (instrument == InstrumentDuve)
        m_duve.m_aContent.clear();
    else if (auto* content = Content(instrument))
        content->clear();
}

int CPrintData::GetItemCount(int instrument) const
{
    if (instrument == InstrumentDuve)
        return static_cast<int>(m_duve.m_aContent.size());
    const auto* content = Content(instrument);
    // An empty list gives 0, while -1 means the code names no instrument.
    return content ? static_cast<int>(content->size()) : -1;
}

void CPrintData::AddItemToPrint(int instrument, int item)
{
    if (instrument == InstrumentDuve)
        m_duve.m_aContent.push_back({ item, 1 });
    else if (auto* content = Content(instrument))
        content->push_back(item);
}

int CPrintData::GetItemToPrint(int instrument, int index) const
{
    // This also guards the dereference of Content below: an unknown code has a count of -1, so an
    // index of 0 or more is already refused. With three items, indexes 0 to 2 pass and 3 gives 0.
    if (index < 0 || index >= GetItemCount(instrument))
        return 0;
    if (instrument == InstrumentDuve)
        return m_duve.m_aContent[std::size_t(index)].nContentId;
    return (*Content(instrument))[std::size_t(index)];
}

void CPrintData::SetNbOfCopies(int instrument, int copies) { setIf(Copies(instrument), copies); }
// The selectors exist only in non-const form, so the const getters cast to reach them; the field
// is read and never written through the pointer.
int CPrintData::GetNbOfCopies(int instrument) const { return valueOr<int>(const_cast<CPrintData*>(this)->Copies(instrument)); }
void CPrintData::SetAddToTitle(int instrument, int code) { setIf(AddToTitle(instrument), code); }
int CPrintData::GetAddToTitle(int instrument) const { return valueOr<int>(const_cast<CPrintData*>(this)->AddToTitle(instrument)); }
void CPrintData::SetZoomMarker(int instrument, int on) { setIf(ZoomMarker(instrument), on); }
int CPrintData::GetZoomMarker(int instrument) const { return valueOr<int>(const_cast<CPrintData*>(this)->ZoomMarker(instrument)); }

void CPrintData::SetPrintABBA(int instrument, int on) { setIf(instrument == InstrumentDuve ? &m_duve.m_bPrintABBA : nullptr, on); }
int CPrintData::GetPrintABBA(int instrument) const { return instrument == InstrumentDuve ? m_duve.m_bPrintABBA : 0; }
void CPrintData::SetFiberSpan(int instrument, int on) { setIf(instrument == InstrumentDuve ? &m_duve.m_bFiberSpanOnly : nullptr, on); }
int CPrintData::GetFiberSpan(int instrument) const { return instrument == InstrumentDuve ? m_duve.m_bFiberSpanOnly : 0; }

void CPrintData::SetPrintLinearityTableErrorOnly(int instrument, int on)
{
    setIf(instrument == InstrumentDuve ? &m_duve.m_bLinearityErrorOnly : nullptr, on);
}

int CPrintData::GetPrintLinearityTableErrorOnly(int instrument) const
{
    return instrument == InstrumentDuve ? m_duve.m_bLinearityErrorOnly : 0;
}

void CPrintData::SetAddWaveLengthToTitle(int instrument, int on)
{
    setIf(instrument == InstrumentDuve ? &m_duve.m_bAddWavelengthToTitle : nullptr, on);
}

int CPrintData::GetAddWaveLengthToTitle(int instrument) const
{
    return instrument == InstrumentDuve ? m_duve.m_bAddWavelengthToTitle : 0;
}

void CPrintData::SetSignatureFile(int instrument, int use, const CString& path)
{
    if (instrument != InstrumentDuve)
        return;
    // The path is stored even when use is 0, so switching the signature off this way also replaces
    // the path.
    m_duve.m_bUseSignature = use;
    m_duve.m_strSignatureFile = path;
}

void CPrintData::GetSignatureFile(int instrument, int& use, CString& path) const
{
    // Both outputs are overwritten for every code, so a caller's earlier values do not survive the
    // call.
    use = instrument == InstrumentDuve ? m_duve.m_bUseSignature : 0;
    path = instrument == InstrumentDuve ? m_duve.m_strSignatureFile : CString();
}

} // namespace qvtp
