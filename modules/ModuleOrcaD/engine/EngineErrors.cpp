/*
 * Builds COM errors with message texts and carries failures from worker threads to the event
 * queue. RunWorkerThread runs the body, completes a caught ComError through MakeComErrorInfo or
 * makes an E_UNEXPECTED one through MakeComError, and gives the result to PostError. PostError
 * reads the error object's texts and chooses the event by source and code, so an empty source has
 * to stay empty on the way there.
 */
#include "modules/ModuleOrcaD/engine/EngineErrors.h"

#include "modules/ModuleOrcaD/engine/CEventQueue.h"
#include "platform/com/Bstr.h"
#include "platform/com/Guid.h"
#include "platform/server/ComApi.h"

#include <cstdio>
#include <system_error>

namespace module_orcad {

namespace {

std::string textOf(BSTR text)
{
    return toUtf8(text);
}

// The error object's texts, read once; empty texts for a missing error object.
struct ErrorTexts {
    std::string source;
    std::string description;
    std::string helpFile;
    DWORD helpContext = 0;
    GUID interfaceId = GUID_NULL;
};

ErrorTexts textsOf(IErrorInfo* info)
{
    ErrorTexts texts;
    if (!info)
        return texts;
    Bstr value;
    // A getter that fails leaves its text empty and does not stop the others.
    if (SUCCEEDED(info->GetSource(value.put())))
        texts.source = textOf(value.get());
    if (SUCCEEDED(info->GetDescription(value.put())))
        texts.description = textOf(value.get());
    if (SUCCEEDED(info->GetHelpFile(value.put())))
        texts.helpFile = textOf(value.get());
    info->GetHelpContext(&texts.helpContext);
    info->GetGUID(&texts.interfaceId);
    return texts;
}

} // namespace

void ThrowSystemFailure(const std::string& call)
{
    // ERROR_NOT_ENOUGH_MEMORY: what the system's thread and event calls report when out of resources.
    ThrowError(HRESULT_FROM_WIN32(8), call);
}

ComError MakeComError(const std::u16string& source, REFIID iid, HRESULT code, MessageInserts inserts)
{
    const auto text = messageText(&messageTable(), code, inserts);
    // A code without a message text yields an error with no error object; source and iid are then
    // dropped.
    if (!text)
        return ComError(code);
    return ComError(code, makeErrorInfo(iid, source, utf8ToUtf16(*text)));
}

ComError MakeComErrorInfo(const ComError& caught, REFCLSID clsid, REFIID iid)
{
    ComPtr<IErrorInfo> info(caught.errorInfo());
    if (!info)
        info = makeErrorInfo(iid, {}, {});
    // Another interface of the same object as info, so what is set through it is what the returned
    // error carries.
    auto writer = comQuery<ICreateErrorInfo>(info.get());
    if (!writer)
        ThrowError(E_POINTER);
    const ErrorTexts texts = textsOf(info.get());
    if (texts.source.empty()) {
        // RunWorkerThread passes GUID_NULL, which keeps an empty source empty for PostError's
        // live-fibre test.
        if (clsid != GUID_NULL)
            writer->SetSource(Bstr(errorSourceName(clsid)));
        writer->SetGUID(iid);
    }
    if (texts.description.empty())
        writer->SetDescription(Bstr::fromUtf8(systemErrorText(caught.code())));
    return ComError(caught.code(), info);
}

void PostError(CEventQueue& queue, const std::string& name, const ComError& error)
{
    const ErrorTexts texts = textsOf(error.errorInfo());
    if (texts.source.empty() && error.code() == engine_error::kLiveFiber) {
        queue.PostLiveFiberDetected();
        return;
    }
    const std::string interfaceId = guidToString(texts.interfaceId);
    queue.PostErrorEvent(name.c_str(), texts.source.c_str(), error.code(), texts.description.c_str(),
        texts.helpFile.c_str(), static_cast<LONG>(texts.helpContext), interfaceId.c_str());
}

HRESULT RunWorkerThread(CEventQueue& queue, const std::string& name, const std::function<void()>& body)
{
    const std::string fullName = "ModuleOrcaD: " + name;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    HRESULT exitCode = S_OK;
    // The outer try is needed because an exception thrown inside a handler is not caught by the
    // handlers beside it.
    try {
        try {
            body();
        } catch (const ComError& error) {
            // Set before posting, so the exit code survives a failed post.
            exitCode = error.code();
            PostError(queue, fullName, MakeComErrorInfo(error, GUID_NULL, GUID_NULL));
        } catch (...) {
            exitCode = E_UNEXPECTED;
            PostError(queue, fullName, MakeComError({}, GUID_NULL, E_UNEXPECTED));
        }
    } catch (...) {
        // Posting itself failed (no memory for the event): the failure is lost with the event.
    }
    CoUninitialize();
    return exitCode;
}

std::string FormatG(double value)
{
    char text[64];
    // %G keeps six significant digits: 1234567.0 gives "1.23457E+06", 0.5 gives "0.5".
    std::snprintf(text, sizeof text, "%G", value);
    return text;
}

} // namespace module_orcad
