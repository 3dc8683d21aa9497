/*
 * Moves a fibre's eight documentation texts to and from a tree file or the trace library, and
 * merges texts when several acquisitions describe the same fibre. Reading goes through the
 * setters, seven of which pass SetMarkedText a bit of their own for m_ModifiedBits. A tree read
 * replaces what is held, while a library read adds to it through MergedText, so reading one
 * acquisition after another gathers their texts.
 */
#include "files/TraceTranscoder/FileModel/FiberInfo.h"

#include "files/TraceTranscoder/FileModel/LibraryTextCuts.h"
#include "files/TraceTranscoder/FileModel/Marked.h"
#include "files/TraceTranscoder/TraceFileLibrary.h"

namespace transcoder {

// The test is a plain substring search. "A" and "B" give "A - B", and merging "B" again changes
// nothing; a held "Fibre 12" also counts as containing a new "Fibre 1".
std::string MergedText(const std::string& held, const std::string& added)
{
    if (added.empty() || held.find(added) != std::string::npos)
        return held;
    if (held.empty())
        return added;
    return held + " - " + added;
}

// Each of these texts has a bit of its own, 0x01 to 0x40, and two must not share one. The cable
// manufacturer has no bit, so ModifiedBits() does not tell of a change to it. SetModified sets
// twelve bits, more than these seven.
void CFiberInfo::SetFiberType(std::string value) { SetMarkedText(m_FiberType, std::move(value), m_ModifiedBits, 0x01); }
void CFiberInfo::SetColorId(std::string value) { SetMarkedText(m_ColorId, std::move(value), m_ModifiedBits, 0x02); }
void CFiberInfo::SetFiberId(std::string value) { SetMarkedText(m_FiberId, std::move(value), m_ModifiedBits, 0x04); }
void CFiberInfo::SetLocationA(std::string value) { SetMarkedText(m_LocationA, std::move(value), m_ModifiedBits, 0x08); }
void CFiberInfo::SetLocationB(std::string value) { SetMarkedText(m_LocationB, std::move(value), m_ModifiedBits, 0x10); }
void CFiberInfo::SetRibbonId(std::string value) { SetMarkedText(m_RibbonId, std::move(value), m_ModifiedBits, 0x20); }
void CFiberInfo::SetCableId(std::string value) { SetMarkedText(m_CableId, std::move(value), m_ModifiedBits, 0x40); }

// The key names must match those in the tree writer below, or a text written there is not found
// again.
void CFiberInfo::Read(const CTreeAccess& tree, const std::string& path)
{
    SetCableId(tree.ReadText(path, "CABLE ID"));
    SetColorId(tree.ReadText(path, "COLOR ID"));
    SetFiberId(tree.ReadText(path, "FIBER ID"));
    SetFiberType(tree.ReadText(path, "FIBER TYPE"));
    SetLocationA(tree.ReadText(path, "LOCATION A"));
    SetLocationB(tree.ReadText(path, "LOCATION B"));
    SetRibbonId(tree.ReadText(path, "RIBBON ID"));
    SetCableManufacturer(tree.ReadText(path, "CABLE MFG"));
}

void CFiberInfo::Write(const CTreeAccess& tree, const std::string& path) const
{
    tree.WriteText(path, "CABLE ID", m_CableId);
    tree.WriteText(path, "COLOR ID", m_ColorId);
    tree.WriteText(path, "FIBER ID", m_FiberId);
    tree.WriteText(path, "FIBER TYPE", m_FiberType);
    tree.WriteText(path, "LOCATION A", m_LocationA);
    tree.WriteText(path, "LOCATION B", m_LocationB);
    tree.WriteText(path, "RIBBON ID", m_RibbonId);
    tree.WriteText(path, "CABLE MFG", m_CableManufacturer);
}

void CFiberInfo::Read(const TraceFileFunctions& l)
{
    SetCableId(MergedText(m_CableId, LibraryText(l.data_GetCableId())));
    SetColorId(MergedText(m_ColorId, LibraryText(l.data_GetColorId())));
    SetFiberId(MergedText(m_FiberId, LibraryText(l.data_GetFiberId())));
    SetFiberType(MergedText(m_FiberType, LibraryText(l.data_GetFiberType())));
    SetLocationA(MergedText(m_LocationA, LibraryText(l.data_GetLocationA())));
    SetLocationB(MergedText(m_LocationB, LibraryText(l.data_GetLocationB())));
    SetRibbonId(MergedText(m_RibbonId, LibraryText(l.data_GetRibbonId())));
    SetCableManufacturer(MergedText(m_CableManufacturer, LibraryText(l.data_GetCableManufacturer())));
}

// The setter and the getter on a line must belong to the same library field; the last argument is
// a readable name for that field.
void CFiberInfo::Write(const TraceFileFunctions& l) const
{
    WriteLibraryText(l.data_SetCableId, l.data_GetCableId, m_CableId, "cable identifier");
    WriteLibraryText(l.data_SetColorId, l.data_GetColorId, m_ColorId, "colour identifier");
    WriteLibraryText(l.data_SetFiberId, l.data_GetFiberId, m_FiberId, "fibre identifier");
    WriteLibraryText(l.data_SetFiberType, l.data_GetFiberType, m_FiberType, "fibre type");
    WriteLibraryText(l.data_SetLocationA, l.data_GetLocationA, m_LocationA, "location A");
    WriteLibraryText(l.data_SetLocationB, l.data_GetLocationB, m_LocationB, "location B");
    WriteLibraryText(l.data_SetRibbonId, l.data_GetRibbonId, m_RibbonId, "ribbon identifier");
    WriteLibraryText(l.data_SetCableManufacturer, l.data_GetCableManufacturer, m_CableManufacturer, "cable manufacturer");
}

} // namespace transcoder
