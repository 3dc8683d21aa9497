#pragma once
// A trace's event table as the older formats keep it: its items are COTDREvent, and the list
// reads and writes itself in both forms. The last item (the section after the last event) is
// never written: the list makes it again on reading.

#include "files/TraceTranscoder/FileModel/OTDREvent.h"
#include "files/TraceTranscoder/FileModel/OTDRListMng.h"

namespace transcoder {

class COTDREventList : public COTDRListMng {
public:
    std::unique_ptr<CBaseEvent> NewItem() const override { return std::make_unique<COTDREvent>(); }

    COTDREvent* Item(int index) const { return static_cast<COTDREvent*>(GetAt(index)); }
    bool IsModified() const;
    void SetModified(bool flag);

    // Path of the trace's FAULTS key. 0, or the failing item's code with the list emptied.
    std::uint32_t Read(const CTreeAccess& tree, const std::string& path);
    void Write(const CTreeAccess& tree, const std::string& path);
    // With readSections, the sections also take their attenuation and loss from the file.
    void Read(const TraceFileFunctions& library, bool readSections);
    void Write(const TraceFileFunctions& library) const;

private:
    int writtenCount() const { return Count() > 0 ? Count() - 1 : 0; }
};

} // namespace transcoder
