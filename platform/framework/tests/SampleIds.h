#pragma once
// Identifiers shared by the sample resources and the tests.

#define IDR_SAMPLE 128
#define ID_INDICATOR_SAMPLES 57400
#define IDS_SAMPLE_FORMAT 129
#define IDD_SETTINGS 140
#define IDC_PULSES 1001
#define IDC_INDEX 1002
#define IDC_NAME 1003
#define IDC_AVERAGING 1004
#define IDC_METRES 1005
#define IDC_FEET 1006
#define IDC_WAVELENGTH 1007
#define IDC_FIBRES 1008
#define IDB_STRIPES 300
#define IDR_BEACON 301
#define IDD_BAR 170
#define IDC_BAR_BUTTON 1101
#define IDC_BAR_LABEL 1102
