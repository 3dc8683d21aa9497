#pragma once
// Identifiers of the controls gallery's resources.

#define IDD_GALLERY 100
#define IDI_GALLERY 101
#define IDB_ACQUIRE 102
#define IDB_EVENTS 103
#define IDR_BUSY 104

#define IDC_REEL 1000
#define IDC_SYSTEM_ICON 1001 // to 1005, one for each system icon
#define IDC_ACQUIRE 1010
#define IDC_SUMMARY 1011
#define IDC_AVERAGING 1012
#define IDC_NAME 1013
#define IDC_PULSES 1014
#define IDC_METRES 1015
#define IDC_FEET 1016
#define IDC_WAVELENGTH 1017
#define IDC_FIBRES 1018
#define IDC_NOTE 1020
#define IDC_REMARKS 1021
#define IDC_PULSES_SPIN 1030
#define IDC_LEVEL 1031
#define IDC_PROGRESS 1032
#define IDC_PAGES 1033
#define IDC_EVENTS 1034
#define IDC_LINKS 1035
#define IDC_BUSY 1036
