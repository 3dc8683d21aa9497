#pragma once
// Identifiers of the control host's test resources.

#define IDD_GAUGE 150
#define IDC_GAUGE 1101
