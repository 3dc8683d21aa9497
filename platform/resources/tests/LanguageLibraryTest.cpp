// Language libraries: loaded by file name from the installation folder, consulted first, with the
// program's own table behind them; a missing one is a clear failure that changes nothing.

#include "platform/resources/DialogTemplate.h"
#include "platform/resources/ModuleTable.h"
#include "platform/resources/ResourceApi.h"
#include "platform/resources/tests/SampleResource.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Exercises string, dialog and module lookup while a separately loaded language library is, or is
// not, part of the resource chain. The fixture loads the library by file name and keeps its
// handle; a test then puts it at the head of the chain with AfxSetResourceHandle. From there
// chainString reads through the whole chain, while LoadStringW with an explicit handle asks that
// one module. The resource handle and the DLL folder outlive a test, so TearDown resets both.
std::u16string chainString(UINT id)
{
    char16_t buffer[128] = {};
    AfxLoadString(id, buffer, 128);
    return buffer;
}

class LanguageLibraryTest : public testing::Test {
protected:
    // Runs even when an ASSERT ends the test early, so cleanup that the next test depends on
    // belongs here and not at the end of a test body.
    void TearDown() override
    {
        // The chain goes back to the program before the library is freed, so the resource handle
        // does not name an unloaded module in between.
        AfxSetResourceHandle(AfxGetInstanceHandle());
        if (m_french)
            FreeLibrary(m_french);
        // Null restores the default search, undoing the temporary folder that some tests set.
        SetDllDirectoryW(nullptr);
    }

    // Keeps the handle in m_french so that TearDown releases this one load. Calling it twice in a
    // test would count two loads against a single free. The result is null on failure, which
    // callers have to check.
    HMODULE loadFrench()
    {
        m_french = LoadLibraryExW(u"SampleProgramFr.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        return m_french;
    }

    // Owned by the fixture. A test that frees the library itself must set this back to null, or
    // TearDown would free it a second time.
    HMODULE m_french = nullptr;
};

// One id, the text the chain must give for it, and the reason printed when the comparison fails.
struct ChainCase {
    UINT id;
    const char16_t* expected;
    const char* reason;
};

// String tables are stored in blocks of sixteen ids, so 600 and 601 share the block 592 to 607.
// The language library holds 601 but not 600, which means the fallback has to be decided for each
// string and not for a whole block.
const ChainCase kFrenchChain[] = {
    { IDS_CANCEL, u"Annuler", "translated: the language library answers first" },
    { IDS_FORMAT, u"Valeur incorrecte. Le format est %1.", "translated, in another block" },
    { IDS_OK, u"OK", "not translated: the program's own table answers" },
    { IDS_ONLY_ENGLISH, u"Only in English", "the language library has the block but not the string" },
    { IDS_LIBRARY_TEXT, u"Texte de la biblioth\u00E8que", "the language library comes before the libraries" },
};

TEST_F(LanguageLibraryTest, StringsResolveThroughTheLanguageLibraryAndFallBackToTheProgram)
{
    auto french = loadFrench();
    ASSERT_NE(french, nullptr) << ModuleTable::lastLoadError();
    AfxSetResourceHandle(french);
    for (const auto& c : kFrenchChain)
        EXPECT_EQ(chainString(c.id), c.expected) << c.reason;
}

TEST_F(LanguageLibraryTest, ExplicitModuleLookupDoesNotFallBack)
{
    auto french = loadFrench();
    ASSERT_NE(french, nullptr) << ModuleTable::lastLoadError();
    char16_t buffer[32] = u"x";
    // The program does have a string 600, so a result of 0 shows that only the given module was
    // asked. The 7 below is the length of "Annuler" without its NUL.
    EXPECT_EQ(LoadStringW(french, IDS_OK, buffer, 32), 0);
    EXPECT_EQ(LoadStringW(french, IDS_CANCEL, buffer, 32), 7);
    EXPECT_EQ(std::u16string(buffer), u"Annuler");
}

TEST_F(LanguageLibraryTest, DialogsComeFromTheLanguageLibraryAndOtherResourcesFromTheProgram)
{
    auto french = loadFrench();
    ASSERT_NE(french, nullptr) << ModuleTable::lastLoadError();
    AfxSetResourceHandle(french);
    // Finds out which module in the chain holds the dialog. The find, load and size calls below
    // must then be given that same module.
    auto dialogModule = AfxFindResourceHandle(MAKEINTRESOURCEW(IDD_SAMPLE), RT_DIALOG);
    ASSERT_EQ(dialogModule, french);
    auto resource = FindResourceW(dialogModule, MAKEINTRESOURCEW(IDD_SAMPLE), RT_DIALOG);
    // The span borrows the resource's memory inside the library and copies nothing, so the library
    // has to stay loaded while the template is parsed.
    std::span<const BYTE> bytes(static_cast<const BYTE*>(LockResource(LoadResource(dialogModule, resource))),
                                SizeofResource(dialogModule, resource));
    auto dialog = DialogTemplate::parse(bytes);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title, u"Exemple");
    // The language library is still installed here, yet the menu is found in the program: the
    // holder is chosen for each resource, not once for the chain.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(IDR_MAIN), RT_MENU), AfxGetInstanceHandle());
}

TEST_F(LanguageLibraryTest, WithoutALanguageLibraryTheProgramsStringsAreUsed)
{
    EXPECT_EQ(chainString(IDS_CANCEL), u"Cancel");
    EXPECT_EQ(chainString(IDS_LIBRARY_TEXT), u"Library text");
}

TEST_F(LanguageLibraryTest, MissingLanguageLibraryIsAClearFailureAndTheProgramsStringsStay)
{
    // Cleared first so that the code read below comes from this load and not from an earlier call.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryExW(u"SampleProgramDe.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    const auto& message = ModuleTable::lastLoadError();
    // The load asked for a .dll name, but the message names the .so file that was looked for.
    EXPECT_NE(message.find("SampleProgramDe.so"), std::string::npos) << message;
    EXPECT_NE(message.find("missing"), std::string::npos) << message;
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    EXPECT_EQ(chainString(IDS_CANCEL), u"Cancel");
}

TEST_F(LanguageLibraryTest, LibraryIsLookedForOnlyInTheInstallationFolder)
{
    // The process id keeps test programs running at the same time out of each other's folders.
    auto folder = std::filesystem::temp_directory_path() / ("rsrc-empty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    SetDllDirectoryW(folder.u16string().c_str());
    SetLastError(0);
    // The folder is empty while the library itself exists, as other tests load it. Going through
    // loadFrench means that an unexpected success would still be freed by TearDown.
    EXPECT_EQ(loadFrench(), nullptr) << "the program's folder is not searched once another is given";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    std::filesystem::remove_all(folder);
}

TEST_F(LanguageLibraryTest, FileThatIsNotALibraryFailsToLoad)
{
    auto folder = std::filesystem::temp_directory_path() / ("rsrc-bad-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream is destroyed at the end of this statement, so the text is written out
    // and the file closed before the load below opens it.
    std::ofstream(folder / "SampleProgramIt.so") << "not a shared object";
    SetDllDirectoryW(folder.u16string().c_str());
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(u"SampleProgramIt.dll"), nullptr);
    // The file is found this time, so the error is about its format and differs from that of a
    // missing library.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
    EXPECT_NE(ModuleTable::lastLoadError().find("SampleProgramIt.so"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST_F(LanguageLibraryTest, FreedLibraryHandleIsRefusedAndTheChainSkipsIt)
{
    auto french = loadFrench();
    ASSERT_NE(french, nullptr) << ModuleTable::lastLoadError();
    AfxSetResourceHandle(french);
    // Freed on purpose while it is still the resource handle, to leave a stale handle at the head
    // of the chain.
    ASSERT_TRUE(FreeLibrary(french));
    // Stops TearDown from freeing the same handle again.
    m_french = nullptr;
    char16_t buffer[32] = u"x";
    EXPECT_EQ(LoadStringW(french, IDS_CANCEL, buffer, 32), 0);
    EXPECT_EQ(FindResourceW(french, MAKEINTRESOURCEW(IDD_SAMPLE), RT_DIALOG), nullptr);
    EXPECT_EQ(chainString(IDS_CANCEL), u"Cancel");
    EXPECT_FALSE(FreeLibrary(french));
}

TEST_F(LanguageLibraryTest, LoadingTwiceCountsAndNeedsTwoFrees)
{
    auto first = loadFrench();
    ASSERT_NE(first, nullptr) << ModuleTable::lastLoadError();
    // The .so name reaches the module already loaded under its .dll name, so the same handle comes
    // back and the count rises to two. The free below lowers it to one, and TearDown drops the
    // last.
    auto second = LoadLibraryW(u"SampleProgramFr.so");
    EXPECT_EQ(second, first);
    ASSERT_TRUE(FreeLibrary(second));
    char16_t buffer[32] = {};
    EXPECT_EQ(LoadStringW(first, IDS_CANCEL, buffer, 32), 7) << "still loaded after one of two frees";
}

TEST_F(LanguageLibraryTest, LanguageLibraryIsKnownByItsFileName)
{
    auto french = loadFrench();
    ASSERT_NE(french, nullptr) << ModuleTable::lastLoadError();
    HMODULE found = nullptr;
    EXPECT_TRUE(GetModuleHandleExW(0, u"SampleProgramFr.dll", &found));
    EXPECT_EQ(found, french);
}

TEST_F(LanguageLibraryTest, LibraryGivenItsOwnLanguageLibraryTakesItsStringsFromThere)
{
    // A library that switches its resources to a language library of its own, as extension
    // libraries do at load; the program's resource module stays the program.
    auto french = loadFrench();
    ASSERT_NE(french, nullptr) << ModuleTable::lastLoadError();
    HMODULE library = nullptr;
    ASSERT_TRUE(GetModuleHandleExW(0, u"SampleLibrary", &library));
    // Only the linked library's entry is redirected; AfxSetResourceHandle is not called. Id 30000
    // therefore turns French while 601 is still answered by the program.
    ASSERT_TRUE(ModuleTable::instance().setLibraryResources(library, french));
    EXPECT_EQ(chainString(IDS_LIBRARY_TEXT), u"Texte de la biblioth\u00E8que");
    EXPECT_EQ(chainString(IDS_CANCEL), u"Cancel") << "the program's own table comes before the libraries";
    // The redirection is kept in the shared ModuleTable, so it has to be removed before TearDown
    // frees the language library it points to.
    ModuleTable::instance().setLibraryResources(library, nullptr);
    EXPECT_EQ(chainString(IDS_LIBRARY_TEXT), u"Library text");
}

} // namespace
