#pragma once
// Identifiers of the property sheet test pages.

#define IDD_PAGE_ACQUISITION 150
#define IDD_PAGE_FIBRE 151
#define IDS_PAGE_FIBRE 152
#define IDC_PAGE_PULSES 1101
#define IDC_PAGE_FIBRE_NAME 1102
#define IDC_PAGE_FIBRE_INDEX 1103
