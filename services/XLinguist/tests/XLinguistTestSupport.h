#pragma once
// What the XLinguist tests share: the server registered in the test registry, language and
// dictionary files written into a folder of the test's own, the translator created as clients
// create it, the thread's error object, and an OLE font that records what is done to it.

#include "platform/com/ObjectRoot.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/server/ComApi.h"
#include "services/XLinguist/OleFont.h"
#include "services/XLinguist/XLinguist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

namespace xlinguist_test {

using namespace xlinguist;

// One language line: English name, native name and the five fields nobody interprets.
std::string languageLine(const std::string& englishName, const std::string& nativeName = "n");
// Lines joined with a line feed each.
std::string lines(std::initializer_list<std::string> all);

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // Writes the bytes and returns the file's path as a BSTR-ready text.
    std::u16string write(const std::string& name, const std::string& bytes) const;
    std::u16string path(const std::string& name) const;

private:
    std::filesystem::path m_folder;
};

// The language file most tests use: native first, then English, French, German, Chinese
// (simplified), Russian and Bulgarian, so that the dictionary fields are term, form, component,
// en, fr, de, zh, ru, bg.
std::string standardLanguageFile();
// A dictionary row in that layout.
std::string row(const std::string& term, const std::string& form, const std::string& component,
    const std::string& english, const std::string& french, const std::string& german = "de",
    const std::string& chinese = "zh", const std::string& russian = "ru", const std::string& bulgarian = "bg");

ComPtr<ITranslator> createTranslator();

// Initialize with a language given as an identifier or a name.
HRESULT initialize(ITranslator* translator, const std::u16string& dictionary, const std::u16string& languageFile,
    LONG languageId, const char16_t* fontName = nullptr, double fontSize = 0);
HRESULT initialize(ITranslator* translator, const std::u16string& dictionary, const std::u16string& languageFile,
    const char16_t* languageName, const char16_t* fontName = nullptr, double fontSize = 0);

// Translate's answer, or the failure's code as text.
std::u16string translate(ITranslator* translator, const char16_t* term, IDispatch* font = nullptr,
    const char16_t* form = nullptr, const char16_t* component = nullptr);

using ErrorRecord = com_testing::ThreadError;
inline ErrorRecord takeError()
{
    return com_testing::takeThreadError();
}

// An OLE font: name, size in ten-thousandths of a point and character set, with failures to
// inject and a count of the changes made to it.
class TestFont : public ObjectRoot, public IFont, public IDispatch {
public:
    using Interfaces = InterfaceList<IDispatch, IFont>;

    std::u16string name = u"Arial";
    bool nullName = false;
    LONGLONG size = 10 * 10000;
    SHORT charset = 0;
    HRESULT nameFailure = S_OK;
    HRESULT sizeFailure = S_OK;
    HRESULT charsetFailure = S_OK;
    int changes = 0;

    HRESULT get_Name(BSTR* out) override;
    HRESULT put_Name(BSTR value) override;
    HRESULT get_Size(CY* out) override;
    HRESULT put_Size(CY value) override;
    HRESULT get_Charset(SHORT* out) override;
    HRESULT put_Charset(SHORT value) override;

    HRESULT get_Bold(BOOL*) override { return E_NOTIMPL; }
    HRESULT put_Bold(BOOL) override { return E_NOTIMPL; }
    HRESULT get_Italic(BOOL*) override { return E_NOTIMPL; }
    HRESULT put_Italic(BOOL) override { return E_NOTIMPL; }
    HRESULT get_Underline(BOOL*) override { return E_NOTIMPL; }
    HRESULT put_Underline(BOOL) override { return E_NOTIMPL; }
    HRESULT get_Strikethrough(BOOL*) override { return E_NOTIMPL; }
    HRESULT put_Strikethrough(BOOL) override { return E_NOTIMPL; }
    HRESULT get_Weight(SHORT*) override { return E_NOTIMPL; }
    HRESULT put_Weight(SHORT) override { return E_NOTIMPL; }
    HRESULT get_hFont(HFONT__**) override { return E_NOTIMPL; }
    HRESULT Clone(IFont**) override { return E_NOTIMPL; }
    HRESULT IsEqual(IFont*) override { return E_NOTIMPL; }
    HRESULT SetRatio(LONG, LONG) override { return E_NOTIMPL; }
    HRESULT QueryTextMetrics(TEXTMETRICW*) override { return E_NOTIMPL; }
    HRESULT AddRefHfont(HFONT__*) override { return E_NOTIMPL; }
    HRESULT ReleaseHfont(HFONT__*) override { return E_NOTIMPL; }
    HRESULT SetHdc(HDC__*) override { return E_NOTIMPL; }

    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
};

} // namespace xlinguist_test
