#include "files/TraceFileIO/CTraceFileIOApp.h"

#include <utility>

bool isSlotIndex(std::int32_t index)
{
    return index >= 0 && index < kSlotCount;
}

CTraceFileIOApp& CTraceFileIOApp::current()
{
    thread_local CTraceFileIOApp app;
    return app;
}

LibraryOptions& LibraryOptions::instance()
{
    static LibraryOptions options;
    return options;
}

std::int32_t CTraceFileIOApp::selectSlot(std::int32_t slot)
{
    m_currentSlot = isSlotIndex(slot) ? slot : -1;
    return m_currentSlot;
}

FileSlot* CTraceFileIOApp::slot()
{
    return slotAt(m_currentSlot);
}

FileSlot* CTraceFileIOApp::slotAt(std::int32_t index)
{
    return isSlotIndex(index) ? &m_slots[static_cast<std::size_t>(index)] : nullptr;
}

TraceAccess CTraceFileIOApp::access()
{
    auto* current = slot();
    if (!current || current->state != 1)
        return TraceAccess(nullptr, m_selection);
    return TraceAccess(current->trace.get(), m_selection, &current->modified);
}

TraceFileData* CTraceFileIOApp::createTrace(std::int32_t state)
{
    auto* current = slot();
    if (!current)
        return nullptr;
    if (current->trace)
        clearSlot(m_currentSlot);
    current->state = state;
    if (state == 1)
        current->trace = std::make_unique<TraceFileData>();
    return current->trace.get();
}

void CTraceFileIOApp::clearSlot(std::int32_t index)
{
    auto* target = slotAt(index);
    if (target)
        *target = FileSlot {};
}

void CTraceFileIOApp::swapSlots(std::int32_t a, std::int32_t b)
{
    auto* first = slotAt(a);
    auto* second = slotAt(b);
    if (first && second && first != second)
        std::swap(*first, *second);
}

std::int32_t CTraceFileIOApp::findFreeSlot() const
{
    for (std::int32_t i = 0; i < kSlotCount; ++i) {
        if (!m_slots[static_cast<std::size_t>(i)].trace)
            return i;
    }
    return -1;
}
