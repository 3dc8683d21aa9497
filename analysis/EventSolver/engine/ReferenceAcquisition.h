#pragma once
// The acquisition that stands for a trace's pulse and wavelength in the multi-trace analyses:
// the first low-gain one, else the first normal-gain one, else the first high-gain one.

namespace DuveSignalProcessing {

class CTraceRecord;
class CAcquisitionRecord;

const CAcquisitionRecord* GetReferenceAcquisition(const CTraceRecord& record);

} // namespace DuveSignalProcessing
