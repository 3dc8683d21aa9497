/*
 * Keeps a fibre's table as a run of sections broken by events and measures the sections on stored
 * samples. Init lays one section over everything; AddEvent then splits a section and Remove joins
 * two, with UpdateSection measuring what a split or join changed. A fit begins at cursor B of the
 * event in front, past that event's own samples, while the section's own limits run from cursor A.
 * The vector owns items through pointers, so an item's address survives insertions.
 */
#include "files/TraceTranscoder/FileModel/OTDRListMng.h"

#include "files/TraceTranscoder/FileModel/FileCodes.h"
#include "files/TraceTranscoder/FileModel/SampleFit.h"

namespace transcoder {

void COTDRListMng::Init(std::int32_t count)
{
    Clear();
    auto section = NewItem();
    section->SetType(kSectionType);
    section->SetCursorA(0);
    section->SetCursorB(count - 1);
    section->SetLoss(0.0);
    section->SetAttenuation(0.0);
    m_Items.push_back(std::move(section));
}

CBaseEvent* COTDRListMng::GetAt(int index) const
{
    // Null outside the list lets callers ask for index - 1 or index + 1 at either end.
    if (index < 0 || index >= Count())
        return nullptr;
    return m_Items[static_cast<std::size_t>(index)].get();
}

int COTDRListMng::IndexOf(const CBaseEvent* item) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetAt(i) == item)
            return i;
    return -1;
}

CBaseEvent* COTDRListMng::FindAt(std::int32_t cursorA) const
{
    for (const auto& item : m_Items)
        if (item->GetCursorA() == cursorA)
            return item.get();
    return nullptr;
}

CBaseEvent* COTDRListMng::FindFiberEnd() const
{
    for (const auto& item : m_Items)
        if ((item->GetStatus() & kStatusEndOfFiber) || item->GetType() == 6 || item->GetType() == 9)
            return item.get();
    return nullptr;
}

void COTDRListMng::UpdateSection(CBaseEvent* section, std::int64_t first, std::int64_t last) const
{
    if (!section || !section->IsSection() || m_Samples.empty())
        return;
    const auto fit = FitSamples(m_Samples, first, last);
    // dB per sample, positive for a loss: the samples fall along the fibre.
    const double attenuation = fit.valid ? -fit.slope : 0.0;
    // A slope of -0.0002 with a length of 5000 gives an attenuation of 0.0002 and a loss of 1.0
    // dB; a range too short for a line gives 0 for both.
    section->SetAttenuation(attenuation);
    section->SetLoss(attenuation * section->GetLength());
}

std::uint32_t COTDRListMng::AddEvent(std::unique_ptr<CBaseEvent>& item)
{
    if (item->IsSection())
        return kFileSectionRefused;
    const auto at = item->GetCursorA();
    int sectionIndex = -1;
    for (int i = 0; i < Count(); ++i) {
        const CBaseEvent* x = GetAt(i);
        if (!x->IsSection()) {
            if (x->GetCursorA() == at)
                return kFileEventOverlaps;
            continue;
        }
        const bool last = i == Count() - 1;
        // A section takes positions from its cursor A up to, but not including, cursor B, so
        // neighbours do not claim the same one. The last section also takes its end, as none
        // follows it.
        if (x->GetCursorA() <= at && (at < x->GetCursorB() || (last && at <= x->GetCursorB()))) {
            sectionIndex = i;
            break;
        }
    }
    if (sectionIndex < 0)
        return kFileEventOverlaps;
    CBaseEvent* section = GetAt(sectionIndex);
    CBaseEvent* event = item.get();
    // An event at a section's start goes in front of it, which avoids an empty section: after
    // Init(1000), an event at 0 gives the event and then 0 .. 999.
    if (section->GetCursorA() == at) {
        m_Items.insert(m_Items.begin() + sectionIndex, std::move(item));
        UpdateSection(section, event->GetCursorB(), section->GetCursorB());
        return 0;
    }
    // After Init(1000), an event with cursors 300 and 320 leaves sections 0 .. 300 and 300 .. 999,
    // fitted over 0 .. 300 and 320 .. 999.
    auto rest = NewItem();
    rest->SetType(kSectionType);
    rest->SetCursorA(at);
    rest->SetCursorB(section->GetCursorB());
    CBaseEvent* after = rest.get();
    section->SetCursorB(at);
    m_Items.insert(m_Items.begin() + sectionIndex + 1, std::move(item));
    m_Items.insert(m_Items.begin() + sectionIndex + 2, std::move(rest));
    const CBaseEvent* before = GetAt(sectionIndex - 1);
    UpdateSection(section, before ? before->GetCursorB() : section->GetCursorA(), at);
    UpdateSection(after, event->GetCursorB(), after->GetCursorB());
    return 0;
}

std::uint32_t COTDRListMng::Remove(CBaseEvent* item)
{
    const int index = IndexOf(item);
    // The index is tested first, so an item the list does not hold is not dereferenced.
    if (index < 0 || item->IsSection())
        return kFileNotRemovable;
    CBaseEvent* before = GetAt(index - 1);
    CBaseEvent* after = GetAt(index + 1);
    if (before && before->IsSection() && after && after->IsSection()) {
        // The section in front grows over the one behind, then the event and that second section
        // are erased together: 0 .. 300 and 300 .. 999 become 0 .. 999.
        before->SetCursorB(after->GetCursorB());
        m_Items.erase(m_Items.begin() + index, m_Items.begin() + index + 2);
        const CBaseEvent* previous = GetAt(index - 2);
        UpdateSection(before, previous ? previous->GetCursorB() : before->GetCursorA(), before->GetCursorB());
        return 0;
    }
    if (after && after->IsSection())
        after->SetCursorA(before ? before->GetCursorA() : 0);
    m_Items.erase(m_Items.begin() + index);
    return 0;
}

void COTDRListMng::CopyFrom(const COTDRListMng& other)
{
    // The other list must not be this one, which is emptied before copying. Attached samples are
    // not taken over.
    Clear();
    for (const auto& item : other.m_Items) {
        auto copy = NewItem();
        copy->CopyFrom(*item);
        m_Items.push_back(std::move(copy));
    }
}

} // namespace transcoder
