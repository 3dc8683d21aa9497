/*
 * Turns a COM error into text for the user in two steps: the error's source picks a table, and its
 * code picks a string id there. The formatting functions take the string loader as an argument, so
 * they need neither the string table nor a message box; the Show functions supply both.
 * InstrumentEventError goes the other way and packs an event's arguments into an error that the
 * rest can read. An id of 0 means "no text of our own" throughout and leads to the fallbacks.
 */
#include "app/Duve/frame/ShowComError.h"

#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Guid.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CString.h"

#include <array>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

// Both module tables hold this id, and IsLiveFiberError compares ids instead of codes. If a
// table's row gets another id, this test no longer recognises its light error.
constexpr unsigned kLiveFiberText = 61619;
constexpr unsigned kNoCardText = 61609;
constexpr unsigned kFatalModuleText = 61620;
constexpr unsigned kReturnModuleText = 61621;
constexpr HRESULT kOffsetError = static_cast<HRESULT>(0xC0042000);
constexpr HRESULT kLightDetected = static_cast<HRESULT>(0xC0042005);
// ERROR_DEVICE_NOT_CONNECTED: the bus's answer for a module that does not answer.
constexpr HRESULT kModuleNotAnswering = HRESULT_FROM_WIN32(1167);

using Row = std::pair<HRESULT, unsigned>;

// The order matters: "Rera.InstrumentOrca" uses only the first five rows, so the last is for
// "Rera.EventSolver" alone. A row put in ahead of it changes what both sources know.
constexpr std::array<Row, 6> kAnalysis{ {
    { static_cast<HRESULT>(0xC0040403), 61683 },
    { static_cast<HRESULT>(0xC004040A), 61734 },
    { static_cast<HRESULT>(0xC004040B), 61735 },
    { static_cast<HRESULT>(0xC004040C), 61736 },
    { static_cast<HRESULT>(0xC004040D), 61737 },
    { static_cast<HRESULT>(0xC0040417), 61743 },
} };

constexpr std::array<Row, 6> kOlderModule{ {
    { static_cast<HRESULT>(0xC0040406), 61609 },
    { static_cast<HRESULT>(0xC0042000), 61614 },
    { static_cast<HRESULT>(0xC0042001), 61615 },
    { static_cast<HRESULT>(0xC0042002), 61616 },
    { static_cast<HRESULT>(0xC0042005), 61619 },
    { static_cast<HRESULT>(0xC0042008), 61753 },
} };

constexpr std::array<Row, 8> kNewerModule{ {
    { static_cast<HRESULT>(0xC0047014), 61851 },
    { static_cast<HRESULT>(0xC0047015), 61852 },
    { static_cast<HRESULT>(0xC0047016), 61619 },
    { static_cast<HRESULT>(0xC004701E), 61846 },
    { static_cast<HRESULT>(0xC0047021), 61847 },
    { static_cast<HRESULT>(0xC0047023), 61848 },
    { static_cast<HRESULT>(0xC0047027), 61849 },
    { static_cast<HRESULT>(0xC0047028), 61850 },
} };

template <std::size_t N>
unsigned lookUp(const std::array<Row, N>& table, HRESULT code, std::size_t rows = N)
{
    // Rows must not exceed the table's size, and no row may carry id 0, which tells the callers
    // that the code is unknown.
    for (std::size_t i = 0; i < rows; ++i) {
        if (table[i].first == code)
            return table[i].second;
    }
    return 0;
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

std::optional<std::string> textOf(BSTR text)
{
    // A null string is kept apart from an empty one: FormatComError prints "(null)" for the first
    // and nothing for the second.
    if (!text)
        return std::nullopt;
    return toUtf8(text);
}

std::string read(IErrorInfo* info, HRESULT (IErrorInfo::*field)(BSTR*))
{
    Bstr text;
    // A missing error object, a failed call and a null string all come back as empty text, for
    // callers that need no distinction. The member pointer lets one function read the source or
    // the description.
    if (!info || FAILED((info->*field)(text.put())))
        return {};
    return textOf(text.get()).value_or(std::string());
}

std::string loadedText(unsigned id)
{
    CString loaded;
    loaded.LoadString(id);
    return std::string(loaded.GetString());
}

} // namespace

unsigned ComErrorStringId(const std::string& source, HRESULT code)
{
    // The first source that matches chooses the table, even when the code is not in it.
    if (contains(source, "Rera.EventSolver"))
        return lookUp(kAnalysis, code);
    if (contains(source, "Rera.InstrumentOrca"))
        return lookUp(kAnalysis, code, 5);
    // Must come before the "Rera.ModuleOrca" test, which is a substring of this name and would
    // send the newer module's codes to the older table.
    if (contains(source, "Rera.ModuleOrcaD"))
        return lookUp(kNewerModule, code);
    if (contains(source, "Rera.ModuleOrca"))
        return lookUp(kOlderModule, code);
    // Only this one code is known for the source, and it shares its text with the older module's
    // 0xC0042008.
    if (contains(source, "Rera.MeshSrv.HaNetworkModel") && code == static_cast<HRESULT>(0xC0049001))
        return 61753;
    return 0;
}

std::string FormatComError(const ComError& error, const StringLoader& loadString)
{
    std::optional<std::string> source;
    std::optional<std::string> description;
    if (auto* info = error.errorInfo()) {
        Bstr text;
        if (SUCCEEDED(info->GetSource(text.put())))
            source = textOf(text.get());
        Bstr about;
        if (SUCCEEDED(info->GetDescription(about.put())))
            description = textOf(about.get());
        // Without a source no table can be chosen, so even a listed code falls through to the
        // plain form.
        if (source) {
            if (const auto id = ComErrorStringId(*source, error.code()))
                return loadString(id);
        }
    }
    char code[16];
    // Eight hex digits and the null fit the 16 characters. The cast shows the signed code as its
    // bit pattern, such as "c0042000".
    std::snprintf(code, sizeof code, "%08x", static_cast<unsigned>(error.code()));
    return "Source:" + source.value_or("(null)") + "\nCode:" + code + "\n" + description.value_or("(null)");
}

int ShowComError(const ComError& error, unsigned style)
{
    // The temporary string lives until the call returns, so the pointer stays valid while the box
    // is open.
    return AfxMessageBox(FormatComError(error, loadedText).c_str(), style);
}

ComError InstrumentEventError(BSTR source, long number, BSTR description, BSTR helpFile, long helpContext,
    BSTR interfaceText)
{
    ComPtr<ICreateErrorInfo> created;
    HRESULT code = static_cast<HRESULT>(number);
    // Done before the error object is created, so that both returns carry the changed code. For an
    // older module 0xC0042000 would give text 61614; as 0xC0042005 it gives 61619 and counts as a
    // live fibre.
    if (code == kOffsetError)
        code = kLightDetected;
    if (FAILED(CreateErrorInfo(created.put())))
        return ComError(code);
    // Stays in place when the event names no interface.
    IID iid = GUID_NULL;
    if (interfaceText)
        IIDFromString(interfaceText, &iid);
    created->SetGUID(iid);
    created->SetSource(source);
    created->SetDescription(description);
    created->SetHelpFile(helpFile);
    created->SetHelpContext(static_cast<DWORD>(helpContext));
    ComPtr<IErrorInfo> info;
    // The object is filled through ICreateErrorInfo and read through IErrorInfo, so the reading
    // interface is asked for once the fields are set.
    created->QueryInterface(IErrorInfo::iid, info.putVoid());
    return ComError(code, info);
}

bool IsLiveFiberError(const ComError& error)
{
    // An error without an error object has an empty source, which matches no table, so the answer
    // is false whatever its code.
    return ComErrorStringId(read(error.errorInfo(), &IErrorInfo::GetSource), error.code()) == kLiveFiberText;
}

bool IsModuleError(const ComError& error)
{
    const std::string source = read(error.errorInfo(), &IErrorInfo::GetSource);
    // The first name also covers "Rera.ModuleOrcaD", which contains it.
    return contains(source, "Rera.ModuleOrca") || contains(source, "ModuleBus");
}

std::string FormatModuleFault(const ComError& error, const StringLoader& loadString)
{
    IErrorInfo* info = error.errorInfo();
    unsigned id = ComErrorStringId(read(info, &IErrorInfo::GetSource), error.code());
    // Only a code that its source's table does not know gets here, so a text of the module's own
    // goes first. 1167 arrives as 0x8007048F.
    if (!id && error.code() == kModuleNotAnswering)
        id = kNoCardText;
    std::string what = id ? loadString(id) : read(info, &IErrorInfo::GetDescription);
    // Reached when the description is missing or empty, or the loaded text is; the source and code
    // are then shown where no text is known, so that the middle of the message says something.
    if (what.empty())
        what = FormatComError(error, loadString);
    return loadString(kFatalModuleText) + "\n" + what + "\n\n" + loadString(kReturnModuleText);
}

int ShowModuleFault(const ComError& error)
{
    return AfxMessageBox(FormatModuleFault(error, loadedText).c_str(), 0);
}
