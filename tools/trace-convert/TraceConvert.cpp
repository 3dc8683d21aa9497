// trace-convert IN OUT [--format NAME]
//
// NAME: trc (also bdr, native), sor (also sor200, bellcore), sor100, qvt250, qvt270, qvt290 (the older
// tree layout). Without --format the extension of OUT decides. IN is any file the converter reads;
// IN "-" reads the standard input, OUT "-" writes the standard output (with --format). The
// converter and the servers it uses must be registered.

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/BoundedRead.h"
#include "tools/common/FileArguments.h"
#include "tools/common/ToolMain.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

using namespace transcoder;

namespace {

constexpr const char* kUsage = "usage: trace-convert IN OUT [--format trc|sor|sor100|qvt250|qvt270|qvt290]\n"
                               "       IN \"-\": the standard input; OUT \"-\": the standard output\n";

ESaveFormat formatNamed(std::string name)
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
    throw tool::UsageError("unknown format '" + name + "'; one of trc, sor, sor100, qvt250, qvt270, qvt290");
}

ESaveFormat outputFormat(const std::optional<std::string>& named, const std::string& output)
{
    if (named)
        return formatNamed(*named);
    const auto extension = std::filesystem::path(output).extension().string();
    if (extension.empty())
        throw tool::UsageError("cannot tell the output format of '" + tool::shownName(output) + "'; name it with --format");
    return formatNamed(extension.substr(1));
}

// A load or save that did not keep everything answers S_FALSE with an error object saying what.
void warnIfIncomplete(HRESULT hr, const std::string& shown)
{
    if (hr != S_FALSE)
        return;
    ComPtr<IErrorInfo> info;
    GetErrorInfo(0, info.put());
    std::fprintf(stderr, "trace-convert: warning: %s\n",
        tool::shownMessage(shown + ": " + tool::problemText(ComError(hr, std::move(info)))).c_str());
}

int convert(const std::vector<std::string>& arguments)
{
    std::vector<std::string> files;
    std::optional<std::string> format;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--format")
            format = tool::optionValue(arguments, i);
        else if (arguments[i].starts_with("-") && arguments[i] != "-")
            throw tool::UsageError("unknown option " + arguments[i]);
        else
            files.push_back(arguments[i]);
    }
    if (files.size() != 2)
        throw tool::UsageError("name an input and an output file");
    const ESaveFormat saveFormat = outputFormat(format, files[1]);
    const tool::InputFile input(files[0], tool::Names::Utf8Only, kLargestTraceFile);
    tool::OutputFile output(files[1]);
    auto converter = Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    ComPtr<ITraceStore> document;
    try {
        warnIfIncomplete(
            call(converter.get(), &ITraceTranscoder::LoadFromFile, Bstr::fromUtf8(input.path()), document.put()),
            input.shown());
    } catch (const ComError& error) {
        throw tool::Failure(input.shown() + ": " + tool::problemText(error));
    }
    try {
        warnIfIncomplete(call(converter.get(), &ITraceTranscoder::SaveToFile, document.get(),
                             Bstr::fromUtf8(output.path()), saveFormat, LONG { 1 }),
            output.shown());
    } catch (const ComError& error) {
        throw tool::Failure(output.shown() + ": " + tool::problemText(error));
    }
    output.commit();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return tool::runTool("trace-convert", kUsage, argc, argv, convert);
}
