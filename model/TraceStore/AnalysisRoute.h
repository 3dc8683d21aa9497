#pragma once
// Which analysis a trace gets, by the module model it records and its number of samples: the
// legacy analysis server for the oldest models, the legacy engine for the middle ones, the
// signal-processing engine for the newer ones, for traces without a model and for traces longer
// than the legacy server holds (other makers' instruments write 64k to 256k samples). The file
// formats need it too, to tell when a converted trace will be analysed otherwise.

namespace trace_store {

inline constexpr long kLastLegacyServerModel = 108;
inline constexpr unsigned kFirstSignalProcessingModel = 155;
// The legacy server's working copy of the samples.
inline constexpr long kLegacyServerSampleLimit = 32000;

enum class AnalysisRoute { LegacyServer, LegacyEngine, SignalProcessing };

// Signed comparison for the server, so that every negative model (other makers' files) goes
// there; only the low 16 bits count for the engines.
constexpr AnalysisRoute ChooseAnalysisRoute(bool hasModel, long model, long samples)
{
    if (!hasModel)
        return AnalysisRoute::SignalProcessing;
    if (model <= kLastLegacyServerModel && samples > kLegacyServerSampleLimit)
        return AnalysisRoute::SignalProcessing;
    if (model <= kLastLegacyServerModel)
        return AnalysisRoute::LegacyServer;
    return (static_cast<unsigned long>(model) & 0xFFFFu) < kFirstSignalProcessingModel
        ? AnalysisRoute::LegacyEngine
        : AnalysisRoute::SignalProcessing;
}

// The bridge's choice between its two engines: models up to 108 that the server does not take
// come to it, and keep the engine their low 16 bits select unless they are too long for the server.
constexpr bool UsesLegacyEngine(long model, long samples)
{
    if (model <= kLastLegacyServerModel && samples > kLegacyServerSampleLimit)
        return false;
    return (static_cast<unsigned long>(model) & 0xFFFFu) < kFirstSignalProcessingModel;
}

constexpr const char* AnalysisRouteName(AnalysisRoute route)
{
    switch (route) {
    case AnalysisRoute::LegacyServer:
        return "legacy analysis server";
    case AnalysisRoute::LegacyEngine:
        return "legacy engine";
    case AnalysisRoute::SignalProcessing:
        return "signal-processing engine";
    }
    return "";
}

} // namespace trace_store
