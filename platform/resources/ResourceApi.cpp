/*
 * Answers Win32 resource and module calls from the single ModuleTable instance; no state is kept
 * here. A resource is reached in steps: FindResourceW yields a handle that is really a pointer to
 * the table's entry, LoadResource and SizeofResource check that the module owns it before reading
 * it, and LockResource passes the data pointer through. Strings take a separate path through
 * findString, which walks a string block. The Afx functions try the modules of the table's chain
 * in order and fall back to the current resource module.
 */
#include "platform/resources/ResourceApi.h"

#include "platform/com/Bstr.h"
#include "platform/resources/ModuleTable.h"
#include "platform/com/LastError.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// A null pointer becomes an empty view, because building a string_view from null is undefined.
std::u16string_view wide(LPCWSTR text)
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

// The string with that id in a module's table; absent when its block or the string is missing.
std::optional<std::u16string_view> findString(HMODULE module, UINT id)
{
    // Ids are 16-bit; a larger one would be cut by the WORD cast below and could hit another
    // string's block.
    if (id > 0xFFFF)
        return std::nullopt;
    // Blocks hold 16 strings and are numbered from 1: id 37 gives block 37 / 16 + 1 = 3 and index
    // 37 % 16 = 5 within it.
    auto block = MAKEINTRESOURCEW(static_cast<WORD>(id / 16 + 1));
    const auto* entry = ModuleTable::instance().findResource(module, block, RT_STRING);
    if (!entry)
        return std::nullopt;
    const auto* units = static_cast<const char16_t*>(entry->data);
    size_t count = entry->size / 2;
    size_t position = 0;
    // Strings have no index, so the earlier ones are skipped by their length words. A missing
    // string has length 0 and still takes one unit.
    for (UINT index = 0; index < id % 16; ++index) {
        if (position >= count)
            return std::nullopt;
        position += 1 + units[position];
    }
    // The length word must lie inside the block before it is read, and the text it announces must
    // fit too. Length 0 means absent, which lets callers move on to another module.
    if (position >= count || units[position] == 0 || position + 1 + units[position] > count)
        return std::nullopt;
    return std::u16string_view(units + position + 1, units[position]);
}

} // namespace

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    auto& table = ModuleTable::instance();
    // Only a non-null handle is checked; null goes on to the table's own lookup.
    if (module && !table.isKnown(module)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const auto* entry = table.findResource(module, name, type);
    if (!entry) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(entry));
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    const auto* entry = reinterpret_cast<const ResourceEntry*>(resource);
    // The handle is a bare pointer, so ownership is confirmed before the entry is dereferenced.
    if (!ModuleTable::instance().owns(module, entry)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    return const_cast<void*>(entry->data);
}

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    const auto* entry = reinterpret_cast<const ResourceEntry*>(resource);
    if (!ModuleTable::instance().owns(module, entry)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return 0;
    }
    return entry->size;
}

LPVOID LockResource(HGLOBAL data)
{
    return data;
}

BOOL FreeResource(HGLOBAL)
{
    return FALSE;
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax)
{
    if (!buffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto text = findString(instance, id);
    // This must come before the copying path, which would compute bufferMax - 1. The caller's
    // buffer must have room for a pointer here, and a missing string stores null.
    if (bufferMax == 0) {
        *reinterpret_cast<LPCWSTR*>(buffer) = text ? text->data() : nullptr;
        return text ? static_cast<int>(text->size()) : 0;
    }
    if (bufferMax < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (!text) {
        buffer[0] = 0;
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    // One unit is kept for the terminator: a 5-unit text with bufferMax 4 copies 3 units and
    // returns 3, with no error set.
    auto copied = std::min<size_t>(text->size(), static_cast<size_t>(bufferMax - 1));
    std::copy_n(text->data(), copied, buffer);
    buffer[copied] = 0;
    return static_cast<int>(copied);
}

HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE, DWORD)
{
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto module = ModuleTable::instance().load(utf16ToUtf8(fileName));
    if (!module)
        SetLastError(ModuleTable::lastLoadErrorCode());
    return module;
}

HMODULE LoadLibraryW(LPCWSTR fileName)
{
    return LoadLibraryExW(fileName, nullptr, 0);
}

BOOL FreeLibrary(HMODULE module)
{
    if (ModuleTable::instance().unload(module))
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

BOOL SetDllDirectoryW(LPCWSTR folder)
{
    auto text = wide(folder);
    // Null and empty both clear the folder that was set earlier.
    if (text.empty())
        ModuleTable::instance().setLibraryFolder(std::nullopt);
    else
        ModuleTable::instance().setLibraryFolder(std::filesystem::path(utf16ToUtf8(text)));
    return TRUE;
}

BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module)
{
    if (!module) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto& table = ModuleTable::instance();
    // With this flag moduleName is an address inside a module, not text, so it must not be
    // converted as a string.
    if (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)
        *module = table.findByAddress(moduleName);
    else
        *module = moduleName ? table.find(utf16ToUtf8(moduleName)) : ModuleTable::program();
    if (*module)
        return TRUE;
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD bufferChars)
{
    auto path = ModuleTable::instance().path(module);
    if (!path) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (!buffer || bufferChars == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    auto text = utf8ToUtf16(path->string());
    // Equality counts as too small because the terminator needs a unit: a 10-unit path fits in 11,
    // while a buffer of 10 receives 9 units and the result is 10.
    if (text.size() < bufferChars) {
        std::ranges::copy(text, buffer);
        buffer[text.size()] = 0;
        return static_cast<DWORD>(text.size());
    }
    // Truncated and terminated, with the buffer's size as the result, as Windows does.
    std::copy_n(text.data(), bufferChars - 1, buffer);
    buffer[bufferChars - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return bufferChars;
}

HINSTANCE AfxGetInstanceHandle()
{
    return ModuleTable::program();
}

HINSTANCE AfxGetResourceHandle()
{
    return ModuleTable::instance().resourceHandle();
}

void AfxSetResourceHandle(HINSTANCE module)
{
    ModuleTable::instance().setResourceHandle(module);
}

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type)
{
    auto& table = ModuleTable::instance();
    // The first module in the chain that has the resource wins, so the chain's order decides which
    // duplicate is used.
    for (auto module : table.chain()) {
        if (table.findResource(module, name, type))
            return module;
    }
    return table.resourceHandle();
}

HINSTANCE AfxFindStringResourceHandle(UINT id)
{
    auto& table = ModuleTable::instance();
    for (auto module : table.chain()) {
        if (findString(module, id))
            return module;
    }
    return table.resourceHandle();
}

int AfxLoadString(UINT id, LPWSTR buffer, UINT bufferMax)
{
    // Zero would make LoadStringW store a pointer instead of text, and a value above 0x7FFFFFFF
    // would not fit its int parameter.
    if (!buffer || bufferMax == 0 || bufferMax > 0x7FFFFFFF) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return LoadStringW(AfxFindStringResourceHandle(id), id, buffer, static_cast<int>(bufferMax));
}
