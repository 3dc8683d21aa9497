/*
 * Loads and saves one event of a trace, in a key tree or through the file-access library, along
 * with its sub-events, note and span mark. A tree read checks that the required keys are there and
 * returns a code, while a library read takes what the library answers. Sections are treated apart:
 * the Read overloads take only their note, and ReadSectionValues fetches their loss and
 * attenuation as a separate step. Modified state is spread over the event's own bits and those of
 * its sub-events, so questions about it visit both.
 */
#include "files/TraceTranscoder/FileModel/OTDREvent.h"

#include "files/TraceTranscoder/FileModel/FileCodes.h"
#include "files/TraceTranscoder/FileModel/LibraryTextCuts.h"
#include "files/TraceTranscoder/FileModel/Marked.h"
#include "files/TraceTranscoder/FileModel/ReflectiveDUVEEvent.h"
#include "files/TraceTranscoder/TraceFileLibrary.h"

namespace transcoder {

namespace {

constexpr std::uint32_t kNoteBit = 0x800;
// The span marks travel in the library's status word.
constexpr std::uint32_t kMarkBits = kSpanStartMark | kSpanEndMark;

// The cast is unchecked. It holds because NewSubEvent and both reads create CReflectiveDUVEEvent;
// a sub-event of another class added to this event would make it undefined behaviour.
CReflectiveDUVEEvent& fileSubEvent(CReflectiveBaseEvent& sub)
{
    return static_cast<CReflectiveDUVEEvent&>(sub);
}

} // namespace

void COTDREvent::SetNote(std::unique_ptr<CNoteRecord> note)
{
    m_ModifiedBits |= kNoteBit;
    CBaseEvent::SetNote(std::move(note));
}

std::unique_ptr<CReflectiveBaseEvent> COTDREvent::NewSubEvent() const
{
    return std::make_unique<CReflectiveDUVEEvent>();
}

// The bits are taken over last, so they replace whatever the base copy left in them. When the
// source is another kind of event it has no such bits, and this event keeps its own.
void COTDREvent::CopyFrom(const CBaseEvent& other)
{
    CBaseEvent::CopyFrom(other);
    if (const auto* file = dynamic_cast<const COTDREvent*>(&other))
        m_ModifiedBits = file->m_ModifiedBits;
}

std::unique_ptr<CBaseEvent> COTDREvent::Clone() const
{
    auto copy = std::make_unique<COTDREvent>();
    copy->CopyFrom(*this);
    return copy;
}

// A change inside a sub-event does not touch the event's own bits, so the sub-events have to be
// asked too.
bool COTDREvent::IsModified() const
{
    if (m_ModifiedBits != 0)
        return true;
    for (int i = 0; i < GetSubEventCount(); ++i)
        if (fileSubEvent(*GetSubEvent(i)).IsModified())
            return true;
    return false;
}

void COTDREvent::SetModified(bool flag)
{
    m_ModifiedBits = flag ? 15 : 0;
    for (int i = 0; i < GetSubEventCount(); ++i)
        fileSubEvent(*GetSubEvent(i)).SetModified(flag);
}

// An empty text clears the optional instead of storing "", so both Write overloads skip the note.
// The record itself stays, since it also carries the span mark.
void COTDREvent::readNoteText(std::string text)
{
    if (text.empty())
        Note().text.reset();
    else
        Note().text = std::move(text);
}

std::uint32_t COTDREvent::Read(const CTreeAccess& tree, const std::string& path)
{
    Note();
    const auto type = tree.ReadLong(path, "TYPE", 0);
    // Type 0 stands for a missing key, and the read ends before any value is stored.
    if (type == 0)
        return kFileInvalidData;
    SetType(type);
    // A section skips readEvent, so its missing cursors, status or span keys are no error.
    if (type != kSectionType) {
        if (const auto code = readEvent(tree, path))
            return code;
    }
    readNoteText(tree.ReadText(path, "NOTES"));
    return 0;
}

// Reads everything but the type and the note. On failure the loss, attenuation, reflectance, level
// and any sub-events read so far stay in the event, while status, cursors and mark are not set, so
// a failed event is only partly filled.
std::uint32_t COTDREvent::readEvent(const CTreeAccess& tree, const std::string& path)
{
    const auto status = tree.ReadLong(path, "STATUS", -1);
    const auto loss = tree.ReadDouble(path, "LOSS", kMaxDouble);
    const auto attenuation = tree.ReadDouble(path, "ATT", kMaxDouble);
    const auto reflectance = tree.ReadDouble(path, "REFL", kMaxDouble);
    const auto level = tree.ReadDouble(path, "CURVE LEVEL", kMaxDouble);
    SetLoss(loss);
    SetAttenuation(attenuation);
    // The converted value goes into the event, but the check below uses the raw one, because it
    // looks for the default that ReadDouble was given.
    SetReflectance(ReflectanceFromFile(reflectance));
    SetCurveLevel(level);
    const auto cursors = CTreeAccess::Child(path, "CURSORS");
    const LONG a = tree.ReadLong(cursors, "a", -1);
    const LONG A = tree.ReadLong(cursors, "A", -1);
    const LONG B = tree.ReadLong(cursors, "B", -1);
    const LONG b = tree.ReadLong(cursors, "b", -1);
    const auto subFaults = CTreeAccess::Child(path, "SUBFAULTS");
    // 0 is a valid count. A missing key gives -1, which skips the loop and is then caught by the
    // check below.
    const auto quantity = tree.ReadLong(subFaults, "QUANTITY", -1);
    // The keys that are there bound the loop: the first missing sub-event ends it.
    for (LONG j = 1; j <= quantity; ++j) {
        auto sub = std::make_unique<CReflectiveDUVEEvent>();
        if (sub->Read(tree, CTreeAccess::Numbered(subFaults, "SUBFAULT", j)) != 0)
            return kFileInvalidData;
        AddSubEvent(std::move(sub));
    }
    // The defaults double as marks for missing keys, so a stored -1 or largest double is refused
    // as well.
    const bool missing = status == -1 || loss == kMaxDouble || attenuation == kMaxDouble || reflectance == kMaxDouble
        || level == kMaxDouble || a == -1 || A == -1 || B == -1 || b == -1 || quantity == -1;
    if (missing)
        return kFileInvalidData;
    const auto spanStart = tree.ReadLong(path, "SPAN START", -1);
    const auto spanEnd = tree.ReadLong(path, "SPAN END", -1);
    if (spanStart == -1 || spanEnd == -1)
        return kFileInvalidData;
    SetStatus(static_cast<std::uint32_t>(status));
    SetSubCursorA(a);
    SetCursorA(A);
    SetCursorB(B);
    SetSubCursorB(b);
    // The start wins when both keys are set: SPAN START 1 with SPAN END 1 gives 0x800.
    Note().mark = spanStart != 0 ? kSpanStartMark : spanEnd != 0 ? kSpanEndMark : 0;
    return 0;
}

void COTDREvent::Write(const CTreeAccess& tree, const std::string& path) const
{
    tree.WriteLong(path, "TYPE", GetType());
    tree.WriteLong(path, "STATUS", static_cast<LONG>(GetStatus()));
    tree.WriteLong(path, "SPAN START", Mark() == kSpanStartMark ? 1 : 0);
    tree.WriteLong(path, "SPAN END", Mark() == kSpanEndMark ? 1 : 0);
    tree.WriteDouble(path, "LOSS", GetLoss());
    tree.WriteDouble(path, "ATT", GetAttenuation());
    tree.WriteDouble(path, "REFL", GetReflectance());
    tree.WriteDouble(path, "CURVE LEVEL", GetCurveLevel());
    if (GetNote() && GetNote()->text)
        tree.WriteText(path, "NOTES", *GetNote()->text);
    const auto cursors = CTreeAccess::Child(path, "CURSORS");
    tree.WriteLong(cursors, "a", GetSubCursorA());
    tree.WriteLong(cursors, "A", GetCursorA());
    tree.WriteLong(cursors, "B", GetCursorB());
    tree.WriteLong(cursors, "b", GetSubCursorB());
    const auto subFaults = CTreeAccess::Child(path, "SUBFAULTS");
    // Only a group writes its sub-events. Other types still write QUANTITY 0, because readEvent
    // refuses an event without that key.
    const int count = GetType() == kGroupType ? GetSubEventCount() : 0;
    tree.WriteLong(subFaults, "QUANTITY", count);
    for (int j = 0; j < count; ++j)
        fileSubEvent(*GetSubEvent(j)).Write(tree, CTreeAccess::Numbered(subFaults, "SUBFAULT", j + 1));
}

// Reads whichever event the library currently has selected. For a section the type and values are
// left as they were and only the note is read.
void COTDREvent::Read(const TraceFileFunctions& l)
{
    Note();
    const auto type = l.data_GetEventType();
    if (type != kSectionType) {
        SetType(type);
        const std::uint32_t status = l.data_GetEventStatus();
        Note().mark = status & kMarkBits;
        // 0xE7FF is a 16-bit word without the two mark bits, 0x1800. A status word of 0x0803
        // splits into mark 0x800 and status 0x0003, and Write joins them again.
        SetStatus(status & 0xE7FF);
        // The cursor functions differ only in the case of their last letter, so a mix-up still
        // compiles.
        SetSubCursorA(l.data_GetEventCursora());
        SetCursorA(l.data_GetEventCursorA());
        SetCursorB(l.data_GetEventCursorB());
        SetSubCursorB(l.data_GetEventCursorb());
        SetLoss(l.data_GetEventLoss());
        SetAttenuation(l.data_GetEventAttenuation());
        SetReflectance(ReflectanceFromFile(l.data_GetEventReflectance()));
        SetCurveLevel(l.data_GetEventCurveLevel());
        const int count = l.data_GetNbOfSubEvent();
        for (int i = 0; i < count; ++i) {
            // The sub-event's Read is given no index, so the library must be pointed at the right
            // one first.
            l.data_SetSubEventIndex(i);
            auto sub = std::make_unique<CReflectiveDUVEEvent>();
            sub->Read(l);
            AddSubEvent(std::move(sub));
        }
    }
    const char* notes = l.data_GetEventNotes();
    readNoteText(notes ? notes : "");
}

// Asks the library for the type, not this event, so the same library event must still be selected
// when this is called.
void COTDREvent::ReadSectionValues(const TraceFileFunctions& l)
{
    if (l.data_GetEventType() != kSectionType)
        return;
    SetAttenuation(l.data_GetEventAttenuation());
    SetLoss(l.data_GetEventLoss());
}

// A file written before sections kept their values has none: the fit over the samples stays.
void COTDREvent::ReadSectionValues(const CTreeAccess& tree, const std::string& path)
{
    // Relies on the type this event already holds, so the tree Read has to come first.
    if (GetType() != kSectionType)
        return;
    const auto loss = tree.ReadDouble(path, "LOSS", kMaxDouble);
    const auto attenuation = tree.ReadDouble(path, "ATT", kMaxDouble);
    // Both values or neither: with one missing, the held pair stays unchanged and does not mix two
    // sources.
    if (loss == kMaxDouble || attenuation == kMaxDouble)
        return;
    SetAttenuation(attenuation);
    SetLoss(loss);
}

// Fills the library's currently selected event; the caller selects it beforehand. Doubles pass
// through LibraryFloat, which clamps them to the range of a float.
void COTDREvent::Write(const TraceFileFunctions& l) const
{
    l.data_SetEventType(static_cast<std::uint16_t>(GetType()));
    l.data_SetEventStatus(static_cast<std::uint16_t>(GetStatus() | Mark()));
    l.data_SetEventCursora(static_cast<std::uint16_t>(GetSubCursorA()));
    l.data_SetEventCursorA(static_cast<std::uint16_t>(GetCursorA()));
    // The position is given the same value as cursor A.
    l.data_SetEventPosition(static_cast<std::uint16_t>(GetCursorA()));
    l.data_SetEventCursorB(static_cast<std::uint16_t>(GetCursorB()));
    l.data_SetEventCursorb(static_cast<std::uint16_t>(GetSubCursorB()));
    l.data_SetEventLength(static_cast<std::uint16_t>(GetLength()));
    l.data_SetEventLoss(LibraryFloat(GetLoss()));
    l.data_SetEventAttenuation(LibraryFloat(GetAttenuation()));
    l.data_SetEventReflectance(LibraryFloat(GetReflectance()));
    l.data_SetEventCurveLevel(LibraryFloat(GetCurveLevel()));
    if (GetNote() && GetNote()->text)
        WriteLibraryText(l.data_SetEventNotes, l.data_GetEventNotes, *GetNote()->text, "event note");
    if (GetType() != kGroupType) {
        // The count is set to 0 explicitly, and sub-events held by an event that is not a group
        // are not saved.
        l.data_SetNbOfSubEvent(0);
        return;
    }
    for (int i = 0; i < GetSubEventCount(); ++i) {
        // Index and creation come before the values, because the sub-event's Write receives only
        // the function table and cannot say which sub-event it means.
        l.data_SetSubEventIndex(i);
        l.data_CreateNewSubEvent();
        fileSubEvent(*GetSubEvent(i)).Write(l);
    }
    l.data_SetNbOfSubEvent(static_cast<std::uint16_t>(GetSubEventCount()));
}

} // namespace transcoder
