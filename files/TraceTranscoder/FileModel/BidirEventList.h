#pragma once
// A bidirectional pair's event table: the merged events the bidirectional analysis computes.

#include "files/TraceTranscoder/FileModel/OTDRBidirEvent.h"
#include "files/TraceTranscoder/FileModel/OTDRListMng.h"

namespace transcoder {

class CBidirEventList : public COTDRListMng {
public:
    std::unique_ptr<CBaseEvent> NewItem() const override { return std::make_unique<COTDRBidirEvent>(); }

    COTDRBidirEvent* Item(int index) const { return static_cast<COTDRBidirEvent*>(GetAt(index)); }
    bool IsModified() const;
    void SetModified(bool flag);

    // Path of the BIDIR FAULTS key; the last item is not written.
    void Write(const CTreeAccess& tree, const std::string& path) const;
};

} // namespace transcoder
