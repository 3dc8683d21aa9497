/*
 * Holds a list of cable setups with one current index, and reads and writes both as one record.
 * The list owns the path of the colour code file and passes it to its cables whenever they are
 * read, added or assigned. A load reads into a clone and takes it over through operator=, which
 * keeps this list's own path. A successful read leaves at least one cable and a current index
 * inside the list.
 */
#include "app/SetupModel/CSerializableMultipleSetupCable.h"

#include <string>

namespace {

// The least a cable takes on disk: its version and its parts' versions.
constexpr std::size_t kLeastCableBytes = 12;

} // namespace

CSerializableMultipleSetupCable::CSerializableMultipleSetupCable(CString colourCodeListPath)
    : SetupRecord("File Header Multiple Setup Cable Rera", kVersion), m_colourCodeListPath(std::move(colourCodeListPath))
{
    // The parameter has been moved from, so the default cable takes the path from the member.
    ResetToDefault();
}

CSerializableMultipleSetupCable& CSerializableMultipleSetupCable::operator=(const CSerializableMultipleSetupCable& other)
{
    const CString path = m_colourCodeListPath;
    SetupRecord::operator=(other);
    m_cables = other.m_cables;
    m_currentIndex = other.m_currentIndex;
    m_colourCodeListPath = path;
    // The copied cables still carry the other list's path until this loop replaces it.
    for (auto& cable : m_cables)
        cable.GetInfo().SetColourCodeListPath(path);
    return *this;
}

void CSerializableMultipleSetupCable::VisitFields(FieldVisitor& fields)
{
    fields.int32("currentIndex", m_currentIndex, 0);
    const CString path = m_colourCodeListPath;
    fields.list("cables", m_cables, kMostCables, kLeastCableBytes,
        [&path](FieldVisitor& v, CSerializableSetupCable& cable) {
            // Every cable checks its colour code against this list's file.
            cable.GetInfo().SetColourCodeListPath(path);
            v.nested(nullptr, cable);
        });
}

bool CSerializableMultipleSetupCable::ReadFields(RecordReader& in, WORD version)
{
    // The index is the first field, so its offset is noted now for the error below, which can be
    // raised only once the number of cables is known.
    const auto indexOffset = in.offset();
    if (!SetupRecord::ReadFields(in, version))
        return false;
    // An empty list becomes one default cable with index 0, whatever index the file held.
    // Otherwise the index must fit: with 3 cables, 0 to 2 pass and 3 is refused.
    if (m_cables.empty())
        ResetToDefault();
    if (m_currentIndex < 0 || m_currentIndex >= GetCount())
        in.failAt(indexOffset, "current cable " + std::to_string(m_currentIndex) + " outside the "
            + std::to_string(GetCount()) + " cables");
    return true;
}

void CSerializableMultipleSetupCable::ResetToDefault()
{
    m_cables.assign(1, CSerializableSetupCable(m_colourCodeListPath));
    m_currentIndex = 0;
}

void CSerializableMultipleSetupCable::AddCable(const CSerializableSetupCable& cable)
{
    m_cables.push_back(cable);
    // The copy brings the path it had elsewhere and must check against this list's file instead.
    m_cables.back().GetInfo().SetColourCodeListPath(m_colourCodeListPath);
    m_currentIndex = GetCount() - 1;
}

void CSerializableMultipleSetupCable::RemoveCable(LONG index)
{
    // An index outside the list removes nothing.
    if (index >= 0 && index < GetCount())
        m_cables.erase(m_cables.begin() + index);
}

LONG CSerializableMultipleSetupCable::FindCable(const CString& cableId) const
{
    for (std::size_t i = 0; i < m_cables.size(); ++i) {
        if (m_cables[i].GetInfo().m_cableId == cableId)
            return static_cast<LONG>(i);
    }
    return -1;
}
