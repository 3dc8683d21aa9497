#include "app/Duve/frame/ShowComError.h"

#include "platform/com/Bstr.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CString.h"

#include <array>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

using Row = std::pair<HRESULT, unsigned>;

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
    if (!text)
        return std::nullopt;
    return toUtf8(text);
}

} // namespace

unsigned ComErrorStringId(const std::string& source, HRESULT code)
{
    // The first source that matches chooses the table, even when the code is not in it.
    if (contains(source, "Rera.EventSolver"))
        return lookUp(kAnalysis, code);
    if (contains(source, "Rera.InstrumentOrca"))
        return lookUp(kAnalysis, code, 5);
    if (contains(source, "Rera.ModuleOrcaD"))
        return lookUp(kNewerModule, code);
    if (contains(source, "Rera.ModuleOrca"))
        return lookUp(kOlderModule, code);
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
        if (source) {
            if (const auto id = ComErrorStringId(*source, error.code()))
                return loadString(id);
        }
    }
    char code[16];
    std::snprintf(code, sizeof code, "%08x", static_cast<unsigned>(error.code()));
    return "Source:" + source.value_or("(null)") + "\nCode:" + code + "\n" + description.value_or("(null)");
}

int ShowComError(const ComError& error, unsigned style)
{
    const auto text = FormatComError(error, [](unsigned id) {
        CString loaded;
        loaded.LoadString(id);
        return std::string(loaded.GetString());
    });
    return AfxMessageBox(text.c_str(), style);
}
