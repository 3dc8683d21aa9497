// trace-convert IN OUT [--format NAME]
//
// NAME: trc (also bdr, native), sor (also sor200, bellcore), sor100, qvt250, qvt270, qvt290 (the older
// tree layout). Without
// --format the extension of OUT decides. IN is any file the converter reads. The converter and
// the servers it uses must be registered.

#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/ErrorInfo.h"
#include "platform/server/ComApi.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {

std::optional<ESaveFormat> formatNamed(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == "trc" || name == "bdr" || name == "native")
        return TraceStoreFormat;
    if (name == "sor" || name == "sor200" || name == "bellcore")
        return Bellcore;
    if (name == "sor100")
        return Bellcore100;
    if (name == "qvt250")
        return Qvt250;
    if (name == "qvt270")
        return Qvt270;
    if (name == "qvt290")
        return Qvt290;
    return std::nullopt;
}

std::string errorDescription()
{
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.put()) != S_OK)
        return {};
    Bstr text;
    info->GetDescription(text.put());
    return text.utf8();
}

int fail(const char* what, HRESULT hr)
{
    const std::string description = errorDescription();
    std::fprintf(stderr, "trace-convert: %s: %s (0x%08x)\n", what, description.empty() ? "failed" : description.c_str(),
        static_cast<unsigned>(hr));
    return 1;
}

int usage()
{
    std::fprintf(stderr, "usage: trace-convert IN OUT [--format trc|sor|sor100|qvt250|qvt270|qvt290]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--format"))
        return usage();
    const std::string input = argv[1];
    const std::string output = argv[2];
    const auto format = formatNamed(argc == 5 ? argv[4] : std::filesystem::path(output).extension().string().substr(
                                                             std::min<size_t>(1, std::filesystem::path(output).extension().string().size())));
    if (!format) {
        std::fprintf(stderr, "trace-convert: cannot tell the output format; name it with --format\n");
        return 2;
    }
    ComPtr<ITraceTranscoder> converter;
    HRESULT hr = CoCreateInstance(CLSID_TraceTranscoder, nullptr, CLSCTX_INPROC_SERVER, IID_ITraceTranscoder,
        converter.putVoid());
    if (FAILED(hr))
        return fail("the file converter is not registered", hr);
    ComPtr<ITraceStore> document;
    hr = converter->LoadFromFile(Bstr::fromUtf8(input), document.put());
    if (FAILED(hr))
        return fail(input.c_str(), hr);
    if (hr == S_FALSE)
        std::fprintf(stderr, "trace-convert: warning: %s\n", errorDescription().c_str());
    hr = converter->SaveToFile(document.get(), Bstr::fromUtf8(output), *format, TRUE);
    if (FAILED(hr))
        return fail(output.c_str(), hr);
    // Written, but without what the format cannot hold: the user is told what.
    if (hr == S_FALSE)
        std::fprintf(stderr, "trace-convert: warning: %s\n", errorDescription().c_str());
    return 0;
}
