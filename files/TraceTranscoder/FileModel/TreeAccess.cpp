/*
 * Wraps a tree file's COM calls in standard C++ types: paths and tags go from UTF-8 to BSTR, and a
 * failed HRESULT becomes an exception. The object only stores the tree pointer it is given, so the
 * caller must keep the tree alive while using it.
 */
#include "files/TraceTranscoder/FileModel/TreeAccess.h"

#include "files/TraceTranscoder/ComCalls.h"

namespace transcoder {

std::string CTreeAccess::Child(std::string_view parent, std::string_view name)
{
    return std::string(parent) + "\\" + std::string(name);
}

// Parent "A", name "B" and n = 3 give "A\B 3".
std::string CTreeAccess::Numbered(std::string_view parent, std::string_view name, int n)
{
    return Child(parent, name) + " " + std::to_string(n);
}

LONG CTreeAccess::ReadLong(const std::string& path, const char* tag, LONG fallback) const
{
    LONG value = 0;
    // The fallback goes to the tree file itself, so the caller can recognise a missing value only
    // by a fallback that real data cannot hold.
    throwIfFailed(m_tree->ReadLong(Bstr::fromUtf8(path), Bstr::fromUtf8(tag), fallback, &value), m_tree);
    return value;
}

double CTreeAccess::ReadDouble(const std::string& path, const char* tag, double fallback) const
{
    double value = 0.0;
    throwIfFailed(m_tree->ReadDouble(Bstr::fromUtf8(path), Bstr::fromUtf8(tag), fallback, &value), m_tree);
    return value;
}

std::string CTreeAccess::ReadText(const std::string& path, const char* tag) const
{
    Bstr value;
    throwIfFailed(m_tree->ReadBSTR(Bstr::fromUtf8(path), Bstr::fromUtf8(tag), Bstr(u""), value.put()), m_tree);
    return value.utf8();
}

std::vector<std::uint8_t> CTreeAccess::ReadBytes(const std::string& path, const char* tag) const
{
    SAFEARRAY* array = nullptr;
    const HRESULT hr = m_tree->ReadBytes(Bstr::fromUtf8(path), Bstr::fromUtf8(tag), &array);
    // Takes hold of the array before the result is checked, so an exception does not leave it
    // behind.
    SafeArrayValue held(array);
    throwIfFailed(hr, m_tree);
    // An array that cannot be converted to bytes reads as an empty vector, not as an error.
    return held.toVector<std::uint8_t>().value_or(std::vector<std::uint8_t>());
}

void CTreeAccess::WriteLong(const std::string& path, const char* tag, LONG value) const
{
    // The temporary strings live until the end of the full statement, so the raw pointers stay
    // valid during the call.
    call(m_tree, &IRegistryFile::WriteLong, Bstr::fromUtf8(path).get(), Bstr::fromUtf8(tag).get(), value);
}

void CTreeAccess::WriteDouble(const std::string& path, const char* tag, double value) const
{
    call(m_tree, &IRegistryFile::WriteDouble, Bstr::fromUtf8(path).get(), Bstr::fromUtf8(tag).get(), value);
}

void CTreeAccess::WriteText(const std::string& path, const char* tag, std::string_view value) const
{
    call(m_tree, &IRegistryFile::WriteBSTR, Bstr::fromUtf8(path).get(), Bstr::fromUtf8(tag).get(),
        Bstr::fromUtf8(value).get());
}

void CTreeAccess::WriteBytes(const std::string& path, const char* tag, const std::vector<std::uint8_t>& value) const
{
    const auto array = SafeArrayValue::fromSpan(std::span<const std::uint8_t>(value));
    call(m_tree, &IRegistryFile::WriteBytes, Bstr::fromUtf8(path).get(), Bstr::fromUtf8(tag).get(), array.get());
}

} // namespace transcoder
