#pragma once
// The file manager's exported functions: files in numbered slots, one current slot, and in it a
// current acquisition, event and sub-event that every getter reads. Selections persist until
// changed. Counts are 16-bit; texts are owned by the file manager (null when there is none);
// dates and times fill a caller buffer of 256 characters. Calls are serialised: the print thread
// and the host's thread may both call.

#include "platform/dockeeper/DocKeeperInstruments.h"
#include "platform/dockeeper/DocKeeperTypes.h"

namespace dockeeper {

// The loader that file_Load reads files with; a program installs it before loading.
void SetDocumentLoader(DocumentLoader loader);
// The writer file_Save writes files with; without one nothing can be saved.
void SetDocumentSaver(DocumentSaver saver);
// Holds the file manager for a sequence of calls on this thread: another thread's calls wait for
// its end, and the slot current at its start is current again after it.
class ExclusiveUse {
public:
    ExclusiveUse();
    ~ExclusiveUse();
    ExclusiveUse(const ExclusiveUse&) = delete;
    ExclusiveUse& operator=(const ExclusiveUse&) = delete;

private:
    int m_current;
};

// Puts a document read elsewhere into the current slot, as file_Load would.
void PutDocument(Document document);

} // namespace dockeeper

constexpr int kDateBufferSize = 256;

int file_Register();
void file_Unregister();
int file_FindNextAvailableIndex();
void file_SetCurrentIndex(int slot);
int file_GetCurrentIndex();
// 0 on success, into the current slot.
int file_Load(const char* path);
void file_SetGroupFilter(int groups);
// Group 0 or type 0 for a file that is not usable; a loaded file answers from its slot.
void file_GetGroupTypeOrigin(const char* path, int* group, int* type, int* origin);
void file_ClearMemoryOfIndex(int slot);
// 0 on success: the current slot's file written at the path. Flags are not used.
int file_Save(const char* path, int flags);
// A new slot holding a copy of a slot's file with only one of its acquisitions; -1 when the slot
// or the acquisition does not exist. The current slot stays.
int file_CreateNewFileWithOneAcquisition(int slot, int acquisition);
int data_GetFileType();
void data_SetFileType(int type);
unsigned short data_GetNbOfBidir();

int data_SetAcqIndex(int index);
int data_SetBidirIndex(int index);
int data_SetEventIndex(int index);
int data_SetEventBidirIndex(int index);
int data_SetSubEventIndex(int index);

unsigned short data_GetNbOfAcq();
unsigned short data_GetNbOfEvent();
unsigned short data_GetNbOfSubEvent();
unsigned short data_GetAlignBidirNbOfFault();
unsigned short data_GetNbOfSubEventBidir();

short data_GetEventType();
unsigned short data_GetEventStatus();
float data_GetEventLoss();
float data_GetEventReflectance();
float data_GetEventAttenuation();
unsigned data_GetEventPosition();
// Metres where the file places the event, not rounded to a sample; NaN when it gives only the sample.
double data_GetEventDistance();
unsigned data_GetEventLength();
// The trace level at the event (dB): its sample, or the first one with data after it; 0 without.
float data_GetEventCurveLevel();

// The aligned bidirectional result of the file: the fault data_SetEventBidirIndex selects.
short data_GetEventBidirType();
float data_GetEventBidirAvgLoss();
unsigned data_GetEventBidirAvgPos();
unsigned short data_GetEventBidirStatus();
unsigned data_GetEventBidirLength();
// dB/km.
float data_GetEventBidirAvgAtt();
float data_GetEventBidirLossAB();
float data_GetEventBidirLossBA();
// Null when the fault has no notes.
const char* data_GetEventBidirNotes();

short data_GetSubEventType();
unsigned data_GetSubEventCursorInit();
unsigned data_GetSubEventCursorPeak();
float data_GetSubEventReflectance();
// The current aligned fault's sub-events.
short data_GetSubEventBidirType();
unsigned data_GetSubEventBidirCursorInit();
unsigned data_GetSubEventBidirCursorPeak();
float data_GetSubEventBidirReflectance();

int data_GetAcquisitionOffset();
float data_GetHelixFactor();
float data_GetIOR();
float data_GetDeltaT();
double data_GetWavelength();
double data_GetPulse();
double data_GetDuration();
int data_GetMarkerA();
int data_GetMarkerB();
int data_GetLaserMode();
double data_GetOrlTotalInSpan();
double data_GetDistanceRange();
float data_GetRbsNorm1ns();
float data_GetExpectedInjection();
double data_GetAcqTimeMinutes();
float data_GetSoftwareVersionSave();
// The software as the file names it; null when it names none.
const char* data_GetSoftwareText();
int data_GetReleaseStatus();
const char* data_GetCableCode();
const char* data_GetCableType();
const char* data_GetRibbonId();
float data_GetLinearWndStart();
float data_GetLinearWndWidth();
float data_GetLinearWndStep();
float data_GetLinearAttMin();
float data_GetLinearAttMax();
float data_GetLinearBoundary();
unsigned data_GetNbOfSample();
// The level range the trace view shows (dB): the highest sample rounded up to 5 dB, at least 5.
float data_GetDisplayRange();
// The sample at an index, 0 beyond the end.
unsigned short data_GetSample(unsigned index);

const char* data_GetFiberId();
const char* data_GetCableId();
const char* data_GetOperator();
const char* data_GetComment();
const char* data_GetOriginLocation();
const char* data_GetEndLocation();
const char* data_GetModuleName();
int data_GetModuleNumber();
const char* data_GetSerialNumber();
// Fill a buffer of kDateBufferSize characters, always terminated.
void data_GetDate(char* buffer);
void data_GetTime(char* buffer);
