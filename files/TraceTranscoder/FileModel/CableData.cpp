/*
 * Moves a cable's fibres and bidirectional pairs between memory and two stored forms: the older
 * tree, and the file in the trace library's current slot. Both readers add fibres before pairs,
 * because a pair points at fibres the cable already owns; the tree writer turns those pointers
 * back into positions through PositionOf. AddFiber and AddBidir move the current indexes as they
 * go, so the readers put the current fibre back to the first once a pair is read.
 */
#include "files/TraceTranscoder/FileModel/CableData.h"

#include "files/TraceTranscoder/FileModel/FileCodes.h"
#include "files/TraceTranscoder/TraceFileLibrary.h"

namespace transcoder {

namespace {
constexpr std::uint32_t kBidirectionalFile = 7;
}

CFiberData& CCableData::AddFiber(int row)
{
    // On a cable of 2 fibres, row -1 becomes 2 and the list grows to 3.
    if (row < 0)
        row = static_cast<int>(m_Fibers.size());
    // A row past the end leaves null slots: row 4 on 2 fibres grows the list to 5 with slots 2 and
    // 3 empty, so loops over the fibres have to allow for null.
    if (static_cast<std::size_t>(row) >= m_Fibers.size())
        m_Fibers.resize(static_cast<std::size_t>(row) + 1);
    // A fibre already in this slot is destroyed here, and pointers to it, such as a pair's
    // m_FiberAB, become invalid.
    m_Fibers[static_cast<std::size_t>(row)] = std::make_unique<CFiberData>();
    m_CurrentFiber = row;
    return *m_Fibers[static_cast<std::size_t>(row)];
}

int CCableData::AddBidir()
{
    m_Bidirs.push_back(std::make_unique<CBidirData>());
    m_CurrentBidir = static_cast<int>(m_Bidirs.size()) - 1;
    return m_CurrentBidir;
}

int CCableData::CountSavedFibers() const
{
    int count = 0;
    for (const auto& fiber : m_Fibers)
        count += fiber && fiber->m_Saved ? 1 : 0;
    return count;
}

int CCableData::CountSavedBidirs() const
{
    int count = 0;
    for (const auto& pair : m_Bidirs)
        count += pair && pair->m_Saved ? 1 : 0;
    return count;
}

int CCableData::PositionOf(const CFiberData* fiber) const
{
    for (std::size_t i = 0; i < m_Fibers.size(); ++i)
        if (m_Fibers[i].get() == fiber)
            return static_cast<int>(i);
    return -1;
}

void CCableData::SetModified(bool flag)
{
    m_Modified = flag ? 1 : 0;
    for (auto& pair : m_Bidirs)
        if (pair)
            pair->SetModified(flag);
    for (auto& fiber : m_Fibers)
        if (fiber)
            fiber->SetModified(flag);
}

std::uint32_t CCableData::Read(const std::string& directory, const std::string& name, const std::string& root,
    const CTreeAccess& tree, const std::string& softwareVersion)
{
    const auto fibers = CTreeAccess::Child(root, "FIBERS");
    // -1 stands for an absent value; a quantity of 0 is accepted and gives a cable without fibres.
    const auto quantity = tree.ReadLong(fibers, "QUANTITY", -1);
    if (quantity == -1)
        return kFileUnknownType;
    std::uint32_t result = 0;
    for (LONG n = 1; n <= quantity; ++n) {
        const auto path = CTreeAccess::Numbered(fibers, "FIBER", static_cast<int>(n));
        // The keys that are there bound the loop: a quantity beyond them is no reason to go on.
        if (tree.ReadLong(CTreeAccess::Child(path, "TRACES"), "QUANTITY", -1) == -1) {
            result = kFileInvalidData;
            break;
        }
        auto& fiber = AddFiber(-1);
        // A fibre that fails keeps its slot, without directory, name or version, so those after it
        // keep their positions.
        result = fiber.Read(tree, path);
        if (result == 0) {
            fiber.SetDirectory(directory);
            fiber.SetFileName(name);
            fiber.m_SoftwareVersion = softwareVersion;
        }
    }
    const auto bidirs = CTreeAccess::Child(root, "BIDIRS");
    const auto pairs = tree.ReadLong(bidirs, "QUANTITY", 0);
    if (pairs <= 0 || result != 0)
        return result;
    for (LONG n = 1; n <= pairs; ++n) {
        const auto path = CTreeAccess::Numbered(bidirs, "BIDIR", static_cast<int>(n));
        if (tree.ReadLong(path, "FIBER INDEX AB", -1) == -1)
            break;
        const int index = AddBidir();
        auto& pair = *m_Bidirs[static_cast<std::size_t>(index)];
        if (pair.Read(tree, path, m_Fibers) != 0) {
            // A pair that cannot be read is dropped without changing the result, and the current
            // index falls back to the last pair left, or to -1 with none.
            m_Bidirs.pop_back();
            m_CurrentBidir = static_cast<int>(m_Bidirs.size()) - 1;
            continue;
        }
        pair.m_Directory = directory;
        pair.m_FileName = name;
        pair.m_SoftwareVersion = softwareVersion;
        m_CurrentFiber = 0;
    }
    return result;
}

void CCableData::Write(const std::string& directory, const std::string& name, const std::string& softwareVersion,
    const std::string& root, const CTreeAccess& tree)
{
    if (!m_Bidirs.empty()) {
        const auto bidirs = CTreeAccess::Child(root, "BIDIRS");
        // The quantity has to match what the loop writes: of three pairs with the second not
        // saved, it is 2 and the others are numbered 1 and 2, without a gap.
        tree.WriteLong(bidirs, "QUANTITY", CountSavedBidirs());
        int number = 0;
        for (auto& pair : m_Bidirs) {
            if (!pair || !pair->m_Saved)
                continue;
            pair->m_Directory = directory;
            pair->m_FileName = name;
            pair->m_SoftwareVersion = softwareVersion;
            pair->Write(tree, CTreeAccess::Numbered(bidirs, "BIDIR", ++number), PositionOf(pair->m_FiberAB),
                PositionOf(pair->m_FiberBA));
        }
    }
    const auto fibers = CTreeAccess::Child(root, "FIBERS");
    // Written even when it is 0, because Read takes an absent quantity as an unknown type of file.
    tree.WriteLong(fibers, "QUANTITY", CountSavedFibers());
    int number = 0;
    for (auto& fiber : m_Fibers) {
        if (!fiber || !fiber->m_Saved)
            continue;
        fiber->SetDirectory(directory);
        fiber->SetFileName(name);
        fiber->m_SoftwareVersion = softwareVersion;
        fiber->Write(tree, CTreeAccess::Numbered(fibers, "FIBER", ++number));
    }
}

std::uint32_t CCableData::Read(const TraceFileFunctions& l, const std::string& directory, const std::string& name,
    bool known)
{
    if (l.data_GetFileType() != kBidirectionalFile) {
        auto& fiber = AddFiber(-1);
        fiber.SetDirectory(directory);
        fiber.SetFileName(name);
        fiber.Read(l, true, known);
        return 0;
    }
    l.data_SetBidirIndex(0);
    auto& pair = *m_Bidirs[static_cast<std::size_t>(AddBidir())];
    CFiberData* sides[2] = {};
    for (int i = 0; i < 2; ++i) {
        // The index has to be set before the fibre is read: acquisition 0 becomes side AB and 1
        // side BA. The first side's address survives adding the second, as the list moves its
        // pointers and not the fibres.
        l.data_SetAcqIndex(i);
        auto& fiber = AddFiber(-1);
        fiber.Read(l, false, known);
        sides[i] = &fiber;
    }
    pair.m_FiberAB = sides[0];
    pair.m_FiberBA = sides[1];
    pair.m_TraceIndexAB = pair.m_TraceIndexBA = 0;
    pair.Read(l);
    pair.m_Directory = directory;
    pair.m_FileName = name;
    m_CurrentFiber = 0;
    return 0;
}

void CCableData::Write(const TraceFileFunctions& l, const std::string& directory, const std::string& name,
    const std::string& softwareVersion)
{
    if (!m_Bidirs.empty() && m_Bidirs.front()) {
        m_Bidirs.front()->Write(l);
        return;
    }
    // Every fibre's traces, one acquisition each, in fibre order: the formats keep no fibres of
    // their own, and a document's later fibres are not to be lost.
    int acquisition = 0;
    for (auto& fiber : m_Fibers) {
        if (!fiber)
            continue;
        fiber->SetDirectory(directory);
        fiber->SetFileName(name);
        fiber->m_SoftwareVersion = softwareVersion;
        fiber->Write(l, acquisition);
        // Fibres with 2 and 3 traces start at acquisitions 0 and 2, and the next one at 5.
        acquisition += static_cast<int>(fiber->m_Traces.size());
    }
}

} // namespace transcoder
