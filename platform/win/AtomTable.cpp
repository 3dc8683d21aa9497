/*
 * Gives each distinct name a number, counting up from kFirstRegisteredMessage in order of arrival.
 * A map from the folded name finds the number, and a vector indexed by the number's offset gives
 * the name back. Both change together under one mutex, and entries are not removed, so a number
 * stays valid.
 */
#include "platform/win/AtomTable.h"

#include "platform/win/WinConstants.h"

#include <QString>

namespace {
constexpr unsigned kLastAtom = 0xFFFF;
}

AtomTable& AtomTable::instance()
{
    static AtomTable table;
    return table;
}

// Names compare without regard to case, over all of Unicode as Windows does.
std::u16string AtomTable::fold(std::u16string_view name)
{
    auto folded = QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())).toCaseFolded();
    return {reinterpret_cast<const char16_t*>(folded.utf16()), static_cast<std::size_t>(folded.size())};
}

ATOM AtomTable::add(std::u16string_view name)
{
    if (name.empty())
        return 0;
    auto key = fold(name);
    std::lock_guard lock(m_mutex);
    if (auto it = m_byName.find(key); it != m_byName.end())
        return it->second;
    auto next = kFirstRegisteredMessage + m_names.size();
    // Tested before the cast, which could otherwise wrap round to a low number already in use.
    if (next > kLastAtom)
        return 0;
    auto atom = static_cast<ATOM>(next);
    m_byName.emplace(std::move(key), atom);
    // Keeps the spelling first added; a later add in another case returns the same number and
    // leaves this text alone.
    m_names.emplace_back(name);
    return atom;
}

ATOM AtomTable::find(std::u16string_view name) const
{
    auto key = fold(name);
    std::lock_guard lock(m_mutex);
    auto it = m_byName.find(key);
    return it == m_byName.end() ? 0 : it->second;
}

std::u16string AtomTable::name(ATOM atom) const
{
    std::lock_guard lock(m_mutex);
    // The first test keeps the index from going below zero.
    if (atom < kFirstRegisteredMessage || atom - kFirstRegisteredMessage >= m_names.size())
        return {};
    return m_names[atom - kFirstRegisteredMessage];
}
