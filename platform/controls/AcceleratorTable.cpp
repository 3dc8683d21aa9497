/*
 * Keeps accelerator tables behind handles and turns matching key messages into WM_COMMAND. A table
 * comes from a resource or from an array, and both ways end in add, which enters it in a set of
 * live tables guarded by one mutex. Copying and translating first look the handle up in that set
 * and return 0 when it is not there. Translation then lets match pick the first fitting entry and
 * sends its command to the window.
 */
#include "platform/controls/AcceleratorTable.h"

#include "platform/controls/ControlsApi.h"
#include "platform/resources/ResourceApi.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>

namespace {

// Guards the set of live tables, which is read and changed only with this lock held.
std::mutex g_acceleratorMutex;
// A static inside the function is built on first use, so the set exists even if a table is added
// during static initialization.
std::set<const AcceleratorTable*>& liveTables()
{
    static std::set<const AcceleratorTable*> tables;
    return tables;
}

constexpr WORD kLastEntry = 0x80;
constexpr BYTE kModifiers = FSHIFT | FCONTROL | FALT;

bool isDown(int key)
{
    // The high bit of the key state means pressed; the low bit is the toggle state and must not
    // count.
    return GetKeyState(key) & 0x8000;
}

} // namespace

// The handle is the table's address. The table lives until destroy removes it from the set.
HACCEL AcceleratorTable::add(std::vector<ACCEL> entries)
{
    auto* table = new AcceleratorTable(std::move(entries));
    std::lock_guard lock(g_acceleratorMutex);
    liveTables().insert(table);
    return reinterpret_cast<HACCEL>(table);
}

AcceleratorTable* AcceleratorTable::from(HACCEL handle)
{
    auto* table = reinterpret_cast<AcceleratorTable*>(handle);
    std::lock_guard lock(g_acceleratorMutex);
    // Only the pointer value is compared, so a handle that is not in the set is never
    // dereferenced.
    return liveTables().count(table) ? table : nullptr;
}

bool AcceleratorTable::destroy(HACCEL handle)
{
    // Declared outside the locked block, so the table is deleted after the mutex is released.
    std::unique_ptr<AcceleratorTable> table;
    {
        std::lock_guard lock(g_acceleratorMutex);
        auto* found = reinterpret_cast<AcceleratorTable*>(handle);
        if (!liveTables().erase(found))
            return false;
        table.reset(found);
    }
    return true;
}

// Virtual keys match on WM_KEYDOWN and WM_SYSKEYDOWN with exactly their modifiers; character
// entries match the character, with Alt for WM_SYSCHAR.
std::optional<WORD> AcceleratorTable::match(const MSG& msg) const
{
    bool keyMessage = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    bool charMessage = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    if (!keyMessage && !charMessage)
        return std::nullopt;
    // The system messages imply Alt by themselves; for the other two the key state is asked.
    bool alt = msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSCHAR || isDown(VK_MENU);
    BYTE held = static_cast<BYTE>((isDown(VK_SHIFT) ? FSHIFT : 0) | (isDown(VK_CONTROL) ? FCONTROL : 0) |
                                  (alt ? FALT : 0));
    for (const auto& entry : m_entries) {
        bool virtualKey = entry.fVirt & FVIRTKEY;
        if (virtualKey != keyMessage || entry.key != msg.wParam)
            continue;
        // The modifiers must be equal, not merely included: an entry for Ctrl+S does not fire on
        // Ctrl+Shift+S.
        if (virtualKey && (entry.fVirt & kModifiers) != held)
            continue;
        // Shift and Ctrl are not compared for characters, since the character already reflects
        // them: Shift+a arrives as A.
        if (!virtualKey && ((entry.fVirt & FALT) != 0) != alt)
            continue;
        return entry.cmd;
    }
    return std::nullopt;
}

HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name)
{
    auto resource = FindResourceW(instance, name, RT_ACCELERATOR);
    if (!resource)
        return nullptr;
    auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(instance, resource)));
    auto size = SizeofResource(instance, resource);
    if (!bytes)
        return nullptr;
    std::vector<ACCEL> entries;
    // Ends at the entry flagged as last, or when fewer bytes remain than a whole entry needs.
    for (DWORD offset = 0; offset + sizeof(ACCELTABLEENTRY) <= size; offset += sizeof(ACCELTABLEENTRY)) {
        ACCELTABLEENTRY raw;
        std::memcpy(&raw, bytes + offset, sizeof raw);
        entries.push_back({static_cast<BYTE>(raw.fFlags & ~kLastEntry), raw.wAnsi, raw.wId});
        if (raw.fFlags & kLastEntry)
            break;
    }
    return AcceleratorTable::add(std::move(entries));
}

HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count)
{
    if (!entries || count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AcceleratorTable::add(std::vector<ACCEL>(entries, entries + count));
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    return AcceleratorTable::destroy(table) ? TRUE : FALSE;
}

int CopyAcceleratorTableW(HACCEL handle, ACCEL* entries, int count)
{
    auto* table = AcceleratorTable::from(handle);
    if (!table)
        return 0;
    const auto& all = table->entries();
    // A null buffer asks for the number of entries, so that the caller can size one.
    if (!entries)
        return static_cast<int>(all.size());
    // A negative count is taken as 0 and copies nothing.
    auto copied = std::min<std::size_t>(all.size(), static_cast<std::size_t>(std::max(0, count)));
    std::copy_n(all.begin(), copied, entries);
    return static_cast<int>(copied);
}

int TranslateAcceleratorW(HWND hwnd, HACCEL handle, const MSG* msg)
{
    auto* table = AcceleratorTable::from(handle);
    if (!table || !msg || !IsWindow(hwnd))
        return 0;
    auto command = table->match(*msg);
    if (!command)
        return 0;
    // The 1 in the high word tells the window that the command came from an accelerator. The
    // window has handled it by the time the call returns.
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(*command, 1), 0);
    return 1;
}
