#pragma once
// What the tests of the COM classes share: a scratch folder, the thread's error object as text,
// and small builders of values.

#include "files/HiveFile/RegistryFile.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace hive_test {

// A scratch folder that also names its files as the servers take them.
class ScratchFolder : public duve::testing::ScratchFolder {
public:
    ScratchFolder() : duve::testing::ScratchFolder("hive-com") {}
    Bstr name(const std::string& file) const { return Bstr::fromUtf8(this->file(file).string()); }
};

using com_testing::ThreadError;
using com_testing::takeThreadError;

inline ComPtr<IRegistryFile> newRegistryFile()
{
    auto object = ComObject<CRegistryFile>::make();
    return ComPtr<IRegistryFile>(object.get());
}

inline DATE makeDate(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    SYSTEMTIME time { year, month, 0, day, hour, minute, second, 0 };
    DATE date = 0;
    SystemTimeToVariantTime(&time, &date);
    return date;
}

inline Variant byteArray(std::vector<std::uint8_t> bytes)
{
    return Variant(SafeArrayValue::fromSpan(std::span<const std::uint8_t>(bytes)).detach());
}

inline std::vector<std::uint8_t> readBytes(IRegistryFile* file, const char16_t* path, const char16_t* tag)
{
    SafeArrayValue array;
    file->ReadBytes(Bstr(path), Bstr(tag), array.put());
    return array.toVector<std::uint8_t>().value_or(std::vector<std::uint8_t>());
}

} // namespace hive_test
