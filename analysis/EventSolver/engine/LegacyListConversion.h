#pragma once
// The legacy engine's event list to the engine event list and back.

namespace DuveLegacyAnalysis {
class COTDRListMng;
}

namespace DuveSignalProcessing {

class CEventListMng;

// Empties the engine list and fills it from the legacy list; the markers of values that do not
// exist become NaN.
void ConvertLegacyList(const DuveLegacyAnalysis::COTDRListMng& legacy, CEventListMng& list);
// Empties the legacy list and fills it from the engine list; NaN becomes the markers.
void ConvertListToLegacy(const CEventListMng& list, DuveLegacyAnalysis::COTDRListMng& legacy);

} // namespace DuveSignalProcessing
