#pragma once
// The root of one file of the older formats' model: its fibres and its bidirectional pairs.

#include "files/TraceTranscoder/FileModel/BidirData.h"
#include "files/TraceTranscoder/FileModel/FiberData.h"

#include <memory>
#include <string>
#include <vector>

namespace transcoder {

class CCableData {
public:
    std::vector<std::unique_ptr<CFiberData>> m_Fibers;
    int m_CurrentFiber = -1;
    std::vector<std::unique_ptr<CBidirData>> m_Bidirs;
    int m_CurrentBidir = -1;
    std::uint8_t m_Modified = 0;

    // Row -1 appends a fibre; another row replaces the fibre there. The new fibre becomes current.
    CFiberData& AddFiber(int row);
    // The index of a new empty pair, which becomes current.
    int AddBidir();
    int CountSavedFibers() const;
    int CountSavedBidirs() const;
    // The position of a fibre in the cable, every slot counted; -1 when it is not there.
    int PositionOf(const CFiberData* fiber) const;
    void SetModified(bool flag);

    // The older tree layout under the root path. 0, 61463 when the tree has no fibre quantity, or
    // the code of the last fibre that failed.
    std::uint32_t Read(const std::string& directory, const std::string& name, const std::string& root,
        const CTreeAccess& tree, const std::string& softwareVersion);
    void Write(const std::string& directory, const std::string& name, const std::string& softwareVersion,
        const std::string& root, const CTreeAccess& tree);
    // The file held in the library's current slot.
    std::uint32_t Read(const TraceFileFunctions& library, const std::string& directory, const std::string& name,
        bool known);
    void Write(const TraceFileFunctions& library, const std::string& directory, const std::string& name,
        const std::string& softwareVersion);
};

} // namespace transcoder
