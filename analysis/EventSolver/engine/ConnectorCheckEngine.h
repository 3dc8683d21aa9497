#pragma once
// Verifies a launch cable on a trace of it alone, then checks the connection at its far end on a
// trace taken with the fibre under test connected: loss, reflectance and type against thresholds.

#include "analysis/EventSolver/engine/DuveTraceMeasurements.h"
#include "analysis/EventSolver/engine/FiberCharacteristics.h"
#include "analysis/EventSolver/engine/PhysicalEvent.h"

namespace DuveSignalProcessing {

class CTraceRecord;
class CEventListMng;

// Results besides 0: the codes of the server's message table.
inline constexpr int kCheckNoTrace = static_cast<int>(0xC0041000);
inline constexpr int kCheckNotEnoughDynamicRange = static_cast<int>(0xC0041001);
inline constexpr int kCheckNoEndOfFiber = static_cast<int>(0xC0041002);
inline constexpr int kCheckEventsInLaunchCable = static_cast<int>(0xC0041003);
inline constexpr int kCheckLaunchCableTooShort = static_cast<int>(0xC0041004);
inline constexpr int kCheckFiberLevelMoved = static_cast<int>(0xC0041005);
inline constexpr int kCheckReflectanceTooStrong = static_cast<int>(0xC0041006);
inline constexpr int kCheckDifferentPulse = static_cast<int>(0xC0041008);

// EConnectorCheckStatus bits.
inline constexpr int kStatusLossFailed = 2;
inline constexpr int kStatusReflectanceFailed = 4;
inline constexpr int kStatusLaunchLevelMoved = 32;

// The type of a measured connection: a reflection when it has a reflectance, else a loss is a
// NegativeSplice (as everywhere in the system) and an apparent gain a PositiveSplice.
int ConnectionType(double loss, double reflectance);

class CConnectorCheckEngine {
public:
    int SetLaunchTrace(const CTraceRecord* record, const CPhysicalFiberSectionCharacteristicsList* list);
    int SetCurrentTrace(const CTraceRecord* record, const CPhysicalFiberSectionCharacteristicsList* list);
    int Calibrate();
    int Check(CPhysicalEvent& event, double lossThreshold, double reflectanceThreshold, int& status);

    const CPhysicalEvent& LaunchEvent() const { return m_LaunchEvent; }
    const CPhysicalEvent& LaunchEndEvent() const { return m_LaunchEndEvent; }

private:
    void Bind(const CTraceRecord& record, const CPhysicalFiberSectionCharacteristicsList& list);
    int VerifyLaunchEvent(const CPhysicalEvent& event, const CTraceRecord& record,
        const CPhysicalFiberSectionCharacteristicsList& list);
    int FindEndOfLaunchCable(CEventListMng& events);
    void MeasureConnection(CPhysicalEvent& event);
    int FindEndOfSignal(int i);
    int FindConnectionEnd(int i) const;
    int FindConnectionSubCursorB(int i, int b) const;
    int S(int i) const;
    int NoisePlus(double dB) const;

    const CTraceRecord* m_LaunchTrace = nullptr;
    const CPhysicalFiberSectionCharacteristicsList* m_LaunchCharacteristics = nullptr;
    const CTraceRecord* m_CurrentTrace = nullptr;
    const CPhysicalFiberSectionCharacteristicsList* m_CurrentCharacteristics = nullptr;
    CDuveTraceMeasurements m_Measurements;
    const CTraceRecord* m_Bound = nullptr;
    CPhysicalEvent m_LaunchEvent;
    CPhysicalEvent m_LaunchEndEvent;
    int m_EndOfSignal = 0;
};

} // namespace DuveSignalProcessing
