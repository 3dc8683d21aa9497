#pragma once
// The file manager's getters of the other instruments' files: the wavelength meter (test index
// first, then sub-acquisition, peak or channel), the spectrum analyser (its channels are events,
// selected with data_SetEventIndex; a unit argument 1 asks for the frequency or linear form) and
// the loss test set. Every getter answers 0, an empty list or a null text when the current slot
// holds no such file or the index names nothing.

#include "platform/dockeeper/DocKeeperTypes.h"

using dockeeper::kMultiTestFieldSize;
using dockeeper::SMultitestLine;

int wdmdatamngr_GetTestMode(int test);
int wdmdatamngr_GetNbOfSubAcq(int test);
int wdmdatamngr_GetCurrentSubAcqIndex();
int wdmdatamngr_GetCurrentChannelIndex();
int wdmdatamngr_GetCurrentEventIndex();
int wdmdatamngr_GetSpectralUnit(int test);
int wdmdatamngr_GetPowerUnit(int test);
int wdmdatamngr_GetMedium();
double wdmdatamngr_GetTemperature();
// mm Hg.
double wdmdatamngr_GetPressure();
int wdmdatamngr_GetNbOfVerticalOffset(int test);
// dB; the offset of that index.
double wdmdatamngr_GetVerticalOffset(int index);
double wdmdatamngr_GetInterval(int test);
int wdmdatamngr_GetSweepMode(int test);
unsigned wdmdatamngr_GetNbOfAverage(int test);
double wdmdatamngr_GetSignalDetectionThreshold();
double wdmdatamngr_GetSpectralMinSupportedAtLocation(int location);
double wdmdatamngr_GetSpectralMaxSupportedAtLocation(int location);
int wdmdatamngr_GetReferencedPowerMode();
int wdmdatamngr_GetPeakN();
int wdmdatamngr_GetNbOfMarker(int test);
double wdmdatamngr_GetMarker(int index);
int wdmdatamngr_GetNbOfHorizontalZoom(int test);
double wdmdatamngr_GetHorizontalZoom(int index);
int wdmdatamngr_GetNbOfVerticalZoom(int test);
double wdmdatamngr_GetVerticalZoom(int index);
float wdmdatamngr_GetSoftwareVersionSave();

int wdmdatamngr_GetChannelListSize();
const char* wdmdatamngr_GetChannelID(int channel);
double wdmdatamngr_GetChannelWavelengthCenter(int channel);
double wdmdatamngr_GetChannelWidth(int channel);
double wdmdatamngr_GetChannelValidGap(int channel);
double wdmdatamngr_GetChannelPowerMin(int channel);
double wdmdatamngr_GetChannelPowerMax(int channel);
double wdmdatamngr_GetChannelWRef(int channel);
double wdmdatamngr_GetChannelPRef(int channel);

int wdmdatamngr_GetEventListSize(int test, int sub);
// -1 when the channel has no peak in the sub-acquisition.
int wdmdatamngr_GetMostPowerfulPeakForChannel(int test, int sub, int channel);
double wdmdatamngr_GetEventSpectralPosition(int test, int sub, int peak);
double wdmdatamngr_GetEventPower(int test, int sub, int peak);
int wdmdatamngr_GetEventAssociatedChannel(int test, int sub, int peak);
int wdmdatamngr_GetEventPositionCode(int test, int sub, int peak);
double wdmdatamngr_GetEventLeftSNR(int test, int sub, int peak);
double wdmdatamngr_GetEventRightSNR(int test, int sub, int peak);
unsigned wdmdatamngr_GetEventSpectralAlarmCode(int test, int sub, int peak);
unsigned wdmdatamngr_GetEventPowerAlarmCode(int test, int sub, int peak);
// The spectrum of a sub-acquisition, W; null when it has none.
const float* wdmdatamngr_GetSamplesPTR(int test, int sub);
int wdmdatamngr_GetNumberOfSamples(int test, int sub);
double wdmdatamngr_GetFirstBin(int test, int sub);
double wdmdatamngr_GetLastBin(int test, int sub);
double wdmdatamngr_GetPowerDistributionThreshold(int test, int sub);

int wdmdatamngr_GetPlateformAtLocation(int location);
const char* wdmdatamngr_GetUsernameAtLocation(int location);
const char* wdmdatamngr_GetModelNameAtLocation(int location);
const char* wdmdatamngr_GetModelTypeAtLocation(int location);
const char* wdmdatamngr_GetSerialNumberAtLocation(int location);
const char* wdmdatamngr_GetLocationNameAtLocation(int location);
const char* wdmdatamngr_GetJobNumberPTR();
const char* wdmdatamngr_GetCompanyNamePTR();
const char* wdmdatamngr_GetCustomerNamePTR();
const char* wdmdatamngr_GetMaintenanceReasonPTR();
const char* wdmdatamngr_GetTraceNamePTR();
const char* wdmdatamngr_GetCableMfg();
const char* wdmdatamngr_GetCableIDPTR();
const char* wdmdatamngr_GetFiberTypePTR();
const char* wdmdatamngr_GetFiberIDPTR();
// Fill a buffer of kDateBufferSize characters.
void wdmdatamngr_GetDateOfAcquisition(char* buffer);
void wdmdatamngr_GetTimeOfAcquisition(char* buffer);
void wdmdatamngr_GetEndDateOfAcquisition(char* buffer);
void wdmdatamngr_GetEndTimeOfAcquisition(char* buffer);

int data_GetTestMode();
int data_GetFrequency();
int data_GetUnits();
unsigned short data_GetNumberOfSamples();
// Hundredths of a dBm; null without samples.
const int* data_GetSamplesPTR();
double data_GetFirstLambdaValue();
double data_GetLastLambdaValue();
int data_GetOffsetActive();
double data_GetOffsetWaveLength();
double data_GetOffsetPower();
double data_GetMesure1();
double data_GetMesure2();
double data_GetTotalPower(int linear);
int data_GetGrid();
double data_GetHorizontalOffset();
double data_GetHorizontalZoom();
double data_GetVerticalOffset();
double data_GetVerticalZoom();
const char* data_GetLocationA();
const char* data_GetLocationB();
const char* data_GetFiberType();
int data_GetEventChanNumberDisplay();
int data_GetEventChanNumber();
double data_GetEventChanWlength(int frequency);
double data_GetEventChanSpaceDiff(int frequency);
double data_GetEventPower(int linear);
double data_GetEventPowerDiff(int linear);
int data_GetEventPowerType();
const char* data_GetEventNotes();
double data_GetEventLeftSN();
double data_GetEventRightSN();
double data_GetEventCrossTalk();
double data_GetEventPowerWoASE();
double data_GetEventPowerRatio();
double data_GetEventGainRatio();
double data_GetEventNF();
double data_GetEventBandWidth(int frequency);
double data_GetEventSMSR();
double data_GetEventStopBand(int frequency);

const char* data_GetJobNumber();
const char* data_GetMaintenanceReason();
const char* data_GetCompanyName();
const char* data_GetCustomerName();
const char* data_GetUsernameA();
const char* data_GetUsernameB();
const char* data_GetCableLength();
const char* data_GetModelNameA();
const char* data_GetModelNameB();
const char* data_GetSerialNumberA();
const char* data_GetSerialNumberB();
const char* data_GetCustomTitle(int index);
const char* data_GetCustomText(int index);
void data_GetDateOfAcquisition(char* buffer);
int data_GetKestrelWavelength(int index);
const char* data_GetKestrelBudget(int index);
const char* data_GetKestrelThreshold(int index);
const char* data_GetKestrelRefAB(int index);
const char* data_GetKestrelRefBA(int index);
int data_GetPowerMeterThresholdWavelength(int index);
const char* data_GetPowerMeterThreshold(int index);
unsigned short data_GetNbOfLines();
// Valid while the slot holds the file; null for an index outside the list.
const SMultitestLine* data_GetLinePTR(int index);
