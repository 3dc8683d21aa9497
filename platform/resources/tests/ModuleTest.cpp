// Module handles: the program, a linked library, by name, by address, and their file names.

#include "platform/resources/ModuleTable.h"
#include "platform/resources/ResourceApi.h"
#include "platform/resources/tests/SampleLibrary.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks that module handles can be had from a name, from null or from an address, and turned back
// into file paths. Most tests go through moduleNamed, which asks for the handle without changing
// the reference count, so nothing has to be freed afterwards. A null name stands for the program,
// and the local handle starts as null for lookups that fail. The last test ties handles to strings
// by reading the library's table directly and then through the chain.
HMODULE moduleNamed(LPCWSTR name)
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, name, &module);
    return module;
}

TEST(ModuleTest, ProgramHandleIsTheOneTheWindowLayerGives)
{
    EXPECT_EQ(moduleNamed(nullptr), GetModuleHandleW(nullptr));
    EXPECT_EQ(AfxGetInstanceHandle(), GetModuleHandleW(nullptr));
}

// The library flag picks the expected handle: true for the one of SampleLibrary, false for the
// program's.
struct NameCase {
    const char16_t* name;
    bool library;
    const char* reason;
};

TEST(ModuleTest, ModulesAreFoundByModuleNameOrFileName)
{
    auto library = moduleNamed(u"SampleLibrary");
    // Without this check a failed lookup would make the library cases below compare null with null
    // and pass.
    ASSERT_NE(library, nullptr);
    const NameCase cases[] = {
        { u"SampleProgram", false, "the program by its module name" },
        { u"sampleprogram.exe", false, "without case, with the Windows extension" },
        { u"platform_resources_tests", false, "the program by its file name" },
        { u"SampleLibrary.dll", true, "a library with the Windows extension" },
        { u"libSampleLibrary.so", true, "a library by its file name" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(moduleNamed(c.name), c.library ? library : moduleNamed(nullptr)) << c.reason;
}

TEST(ModuleTest, UnknownModuleNameFails)
{
    // Starts as a non-null value, so the null seen below proves that the failing call writes its
    // output.
    HMODULE module = reinterpret_cast<HMODULE>(1);
    SetLastError(0);
    EXPECT_FALSE(GetModuleHandleExW(0, u"NoSuchModule", &module));
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    // A null name alone would mean the program; it is the missing output pointer that makes this
    // call fail.
    EXPECT_FALSE(GetModuleHandleExW(0, nullptr, nullptr));
}

TEST(ModuleTest, LibraryIsFoundFromAnAddressInsideIt)
{
    HMODULE module = nullptr;
    // With the FROM_ADDRESS flag the name parameter carries an address instead of text, hence the
    // cast.
    auto address = reinterpret_cast<LPCWSTR>(&sampleLibraryAnchor);
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, address, &module));
    EXPECT_EQ(module, moduleNamed(u"SampleLibrary"));
    EXPECT_EQ(sampleLibraryAnchor(), 1);
}

TEST(ModuleTest, FileNameIsTheFullPathAndTruncatesAsWindowsDoes)
{
    char16_t path[4096] = {};
    auto length = GetModuleFileNameW(nullptr, path, 4096);
    std::u16string text(path);
    // The returned length leaves out the NUL, so it equals the size of the string built from the
    // buffer.
    ASSERT_EQ(length, text.size());
    EXPECT_TRUE(text.starts_with(u"/"));
    EXPECT_TRUE(text.ends_with(u"/platform_resources_tests"));

    // Filled with marks so that the terminator has to come from the call. Room for five characters
    // holds the first four of the path and a NUL, and the result is then the buffer size 5, not
    // the 4 copied.
    char16_t small[5] = { u'#', u'#', u'#', u'#', u'#' };
    SetLastError(0);
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
    EXPECT_EQ(std::u16string(small), text.substr(0, 4));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(ModuleTest, FileNameOfAnUnknownModuleFails)
{
    char16_t path[16] = {};
    SetLastError(0);
    EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(0x7FFF0000), path, 16), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST(ModuleTest, LibraryStringsAreReachedThroughTheChainAfterTheProgram)
{
    char16_t buffer[64] = {};
    // The library's own table holds both; the program's "OK" comes first in the chain.
    EXPECT_GT(LoadStringW(moduleNamed(u"SampleLibrary"), 30000, buffer, 64), 0);
    EXPECT_EQ(std::u16string(buffer), u"Library text");
    // The literals 30000 and 600 are the numbers of IDS_LIBRARY_TEXT and IDS_OK in
    // SampleResource.h, which is not included here.
    EXPECT_GT(AfxLoadString(30000, buffer, 64), 0);
    EXPECT_EQ(std::u16string(buffer), u"Library text");
    EXPECT_GT(AfxLoadString(600, buffer, 64), 0);
    EXPECT_EQ(std::u16string(buffer), u"OK");
}

} // namespace
