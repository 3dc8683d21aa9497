/*
 * Supplies the fixtures and shortcuts the XLinguist tests are built on. Before the first test
 * runs, a global environment registers the built server, which lets createTranslator go through
 * CoCreateInstance as a client would. The text builders and TestFolder produce the language and
 * dictionary files, whose column orders must agree with each other. The initialize and translate
 * helpers convert plain C++ values to COM types and back, and TestFont stands in for a real font,
 * recording changes and returning the failures a test sets.
 */
#include "XLinguistTestSupport.h"

#include "platform/com/ComObject.h"
#include "platform/com/VariantValue.h"
#include "platform/testing/BuiltServers.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace xlinguist_test {
namespace {

class RegisteredServer : public ::testing::Environment {
public:
    void SetUp() override { duve::testing::registerBuiltServers({"XLinguist"}); }
};

// Runs during static initialisation, so the environment is known before the test runner starts.
// GoogleTest takes ownership of the object and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new RegisteredServer);

Bstr text(const std::u16string& value)
{
    return Bstr(std::u16string_view(value));
}

HRESULT initializeWith(ITranslator* translator, const std::u16string& dictionary, const std::u16string& languageFile,
    Variant language, const char16_t* fontName, double fontSize)
{
    // A null name stays a null BSTR instead of becoming an empty one, so tests can tell the two
    // apart.
    Bstr font = fontName ? Bstr(fontName) : Bstr();
    return translator->Initialize(text(dictionary), text(languageFile), language.get(), font, fontSize);
}

} // namespace

std::string languageLine(const std::string& englishName, const std::string& nativeName)
{
    // Seven fields separated by tabs: the two names and five fillers.
    return englishName + "\t" + nativeName + "\t2\t3\t4\t5\t6";
}

std::string lines(std::initializer_list<std::string> all)
{
    std::string text;
    for (const auto& line : all)
        text += line + "\n";
    return text;
}

TestFolder::TestFolder()
{
    // The process id keeps parallel test runs apart, and the counter keeps folders within one
    // process apart.
    static std::atomic<int> counter{0};
    m_folder = std::filesystem::temp_directory_path()
        / ("xlinguist-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(m_folder);
}

TestFolder::~TestFolder()
{
    // The overload with an error code does not throw when a file cannot be removed, which matters
    // inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
}

std::u16string TestFolder::write(const std::string& name, const std::string& bytes) const
{
    // Binary mode writes the bytes unchanged. The stream is a temporary, so the file is flushed
    // and closed by the end of this statement, before the caller gets the path.
    std::ofstream(m_folder / name, std::ios::binary) << bytes;
    return path(name);
}

std::u16string TestFolder::path(const std::string& name) const
{
    return utf8ToUtf16((m_folder / name).string());
}

std::string standardLanguageFile()
{
    return lines({languageLine("native"), languageLine("English", "English"), languageLine("French", "Français"),
        languageLine("German", "Deutsch"), languageLine("Chinese, Simplified", "简体中文"),
        languageLine("Russian", "Русский"), languageLine("Bulgarian", "Български")});
}

std::string row(const std::string& term, const std::string& form, const std::string& component,
    const std::string& english, const std::string& french, const std::string& german, const std::string& chinese,
    const std::string& russian, const std::string& bulgarian)
{
    return term + "\t" + form + "\t" + component + "\t" + english + "\t" + french + "\t" + german + "\t" + chinese + "\t"
        + russian + "\t" + bulgarian;
}

ComPtr<ITranslator> createTranslator()
{
    ComPtr<ITranslator> translator;
    // A failure is reported but does not end the test, and the pointer returned is then null.
    EXPECT_EQ(CoCreateInstance(CLSID_Translator, nullptr, CLSCTX_INPROC_SERVER, IID_ITranslator, translator.putVoid()),
        S_OK);
    return translator;
}

HRESULT initialize(ITranslator* translator, const std::u16string& dictionary, const std::u16string& languageFile,
    LONG languageId, const char16_t* fontName, double fontSize)
{
    // The cast selects the Variant constructor for 32-bit integers, whatever type LONG is on the
    // platform.
    return initializeWith(translator, dictionary, languageFile, Variant(static_cast<std::int32_t>(languageId)), fontName,
        fontSize);
}

HRESULT initialize(ITranslator* translator, const std::u16string& dictionary, const std::u16string& languageFile,
    const char16_t* languageName, const char16_t* fontName, double fontSize)
{
    return initializeWith(translator, dictionary, languageFile, Variant(languageName), fontName, fontSize);
}

std::u16string translate(ITranslator* translator, const char16_t* term, IDispatch* font, const char16_t* form,
    const char16_t* component)
{
    Bstr result;
    HRESULT hr = translator->Translate(Bstr(term), font, form ? Bstr(form) : Bstr(), component ? Bstr(component) : Bstr(),
        result.put());
    if (FAILED(hr))
        return u"failed " + utf8ToUtf16(std::to_string(static_cast<std::uint32_t>(hr)));
    return std::u16string(result.view());
}

// detach hands the string to the caller, who must free it. With nullName set the answer is null,
// whatever name holds.
HRESULT TestFont::get_Name(BSTR* out)
{
    *out = nullName ? nullptr : Bstr(std::u16string_view(name)).detach();
    return S_OK;
}

HRESULT TestFont::put_Name(BSTR value)
{
    // The injected failure is tested first, so a refused call changes neither the value nor the
    // count. The other two setters work the same way.
    if (FAILED(nameFailure))
        return nameFailure;
    // The length comes from the BSTR itself, so embedded null characters survive. A null value is
    // stored as an empty name.
    name = value ? std::u16string(value, SysStringLen(value)) : std::u16string();
    nullName = false;
    ++changes;
    return S_OK;
}

HRESULT TestFont::get_Size(CY* out)
{
    out->int64 = size;
    return S_OK;
}

HRESULT TestFont::put_Size(CY value)
{
    if (FAILED(sizeFailure))
        return sizeFailure;
    size = value.int64;
    ++changes;
    return S_OK;
}

HRESULT TestFont::get_Charset(SHORT* out)
{
    *out = charset;
    return S_OK;
}

HRESULT TestFont::put_Charset(SHORT value)
{
    if (FAILED(charsetFailure))
        return charsetFailure;
    charset = value;
    ++changes;
    return S_OK;
}

} // namespace xlinguist_test
