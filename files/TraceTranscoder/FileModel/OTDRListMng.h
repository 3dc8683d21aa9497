#pragma once
// An internal event table: fibre sections and events in position order, covering the samples
// from the first to the last. A section runs from the cursor A of the event before it (0 for the
// first) to the cursor A of the event after it (the last sample for the last). Adding an event
// splits the section it falls in; removing one joins the sections round it. With samples
// attached, the sections touched are measured anew from a line over their samples.

#include "files/TraceTranscoder/FileModel/BaseEvent.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace transcoder {

class COTDRListMng {
public:
    COTDRListMng() = default;
    COTDRListMng(const COTDRListMng&) = delete;
    COTDRListMng& operator=(const COTDRListMng&) = delete;
    virtual ~COTDRListMng() = default;

    // Empties the list and puts in one section over samples 0 .. count - 1.
    virtual void Init(std::int32_t count);
    virtual std::unique_ptr<CBaseEvent> NewItem() const { return std::make_unique<CBaseEvent>(); }
    virtual void Clear() { m_Items.clear(); }
    // 0 and the list owns the item, or a file-access code with the list unchanged and the item
    // left with the caller: 61441 for a section, 61442 for an event that lies in no section or
    // where another event starts.
    virtual std::uint32_t AddEvent(std::unique_ptr<CBaseEvent>& item);
    // 0 when the event was taken out (and deleted), 61443 for a section or an item not held.
    virtual std::uint32_t Remove(CBaseEvent* item);
    // Appends an item as it is (copies of lists that are already ordered).
    void AddTail(std::unique_ptr<CBaseEvent> item) { m_Items.push_back(std::move(item)); }

    int Count() const { return static_cast<int>(m_Items.size()); }
    bool IsEmpty() const { return m_Items.empty(); }
    CBaseEvent* GetAt(int index) const;
    int IndexOf(const CBaseEvent* item) const;
    // The first item whose cursor A is the index.
    CBaseEvent* FindAt(std::int32_t cursorA) const;
    // The first item that ends the fibre: end-of-fibre status, or type 6 or 9.
    CBaseEvent* FindFiberEnd() const;

    // Copies of every item of another list, made by this list.
    void CopyFrom(const COTDRListMng& other);

    // The samples the sections are measured on; none leaves their values as they are.
    void AttachSamples(std::span<const std::uint16_t> samples) { m_Samples = samples; }
    // The section's attenuation from a line over first .. last and its loss over its length.
    void UpdateSection(CBaseEvent* section, std::int64_t first, std::int64_t last) const;

private:
    std::vector<std::unique_ptr<CBaseEvent>> m_Items;
    std::span<const std::uint16_t> m_Samples;
};

} // namespace transcoder
