/*
 * Moves an event table between memory and two file forms, a key tree and the file-access library.
 * Reading feeds each event to AddEvent, which splits a section already held, so the list must have
 * its first section beforehand. A section in the file makes no new item: it lends its values to
 * the one a split produced. listIndex follows the list position that the next file entry matches.
 */
#include "files/TraceTranscoder/FileModel/OTDREventList.h"

#include "files/TraceTranscoder/TraceFileLibrary.h"

namespace transcoder {

bool COTDREventList::IsModified() const
{
    for (int i = 0; i < Count(); ++i)
        if (Item(i)->IsModified())
            return true;
    return false;
}

void COTDREventList::SetModified(bool flag)
{
    for (int i = 0; i < Count(); ++i)
        Item(i)->SetModified(flag);
}

std::uint32_t COTDREventList::Read(const CTreeAccess& tree, const std::string& path)
{
    // A missing quantity reads as -1, so neither loop runs and the list stays as it was.
    const auto quantity = tree.ReadLong(path, "QUANTITY", -1);
    int listIndex = 0;
    bool refused = false;
    for (LONG k = 1; k <= quantity; ++k) {
        auto item = std::make_unique<COTDREvent>();
        if (const auto code = item->Read(tree, CTreeAccess::Numbered(path, "FAULT", k))) {
            Clear();
            return code;
        }
        // For a file with a section, an event at 300 and a section, the first note goes to item 0,
        // the event splits that item, and the last note goes to item 2.
        if (item->IsSection()) {
            if (auto* section = Item(listIndex))
                section->SetNote(item->GetNote() ? std::make_unique<CNoteRecord>(*item->GetNote()) : nullptr);
            ++listIndex;
            continue;
        }
        std::unique_ptr<CBaseEvent> event = std::move(item);
        if (AddEvent(event) != 0) {
            refused = true;
            ++k; // the section that follows the refused event in the file
        } else {
            ++listIndex;
        }
    }
    // The sections keep the values the file gives them once every event has split them; each
    // event added measured them anew on the samples.
    for (int j = 0; !refused && j < Count() && j < quantity; ++j)
        Item(j)->ReadSectionValues(tree, CTreeAccess::Numbered(path, "FAULT", j + 1));
    return 0;
}

void COTDREventList::Write(const CTreeAccess& tree, const std::string& path)
{
    const int count = writtenCount();
    tree.WriteLong(path, "QUANTITY", count);
    for (int i = 0; i < count; ++i) {
        auto* item = Item(i);
        // The flag is dropped from the held item too, which marks its status as changed if the
        // flag was set.
        item->SetStatus(item->GetStatus() & ~kStatusNewWhileTemplating);
        item->Write(tree, CTreeAccess::Numbered(path, "FAULT", i + 1));
    }
}

void COTDREventList::Read(const TraceFileFunctions& l, bool readSections)
{
    const int count = l.data_GetNbOfEvent();
    int listIndex = 0;
    bool refused = false;
    for (int j = 0; j < count; ++j) {
        // The library getters act on the event chosen here, so the index is set before anything is
        // read.
        l.data_SetEventIndex(j);
        if (l.data_GetEventType() == kSectionType) {
            if (auto* section = Item(listIndex); section && section->IsSection())
                section->Read(l);
            ++listIndex;
            continue;
        }
        auto item = std::make_unique<COTDREvent>();
        item->Read(l);
        std::unique_ptr<CBaseEvent> event = std::move(item);
        if (AddEvent(event) != 0) {
            refused = true;
            ++j;
        } else {
            ++listIndex;
        }
    }
    // After a refused event, file positions no longer match list positions, so values read by
    // index would land on other items.
    if (!readSections || refused)
        return;
    for (int j = 0; j < count && j < Count(); ++j) {
        l.data_SetEventIndex(j);
        Item(j)->ReadSectionValues(l);
    }
}

void COTDREventList::Write(const TraceFileFunctions& l) const
{
    l.data_ClearEventTable();
    const int count = writtenCount();
    l.data_SetNbOfEvent(static_cast<std::uint16_t>(count));
    for (int i = 0; i < count; ++i) {
        l.data_SetEventIndex(i);
        l.data_CreateNewEvent();
        Item(i)->Write(l);
    }
}

} // namespace transcoder
