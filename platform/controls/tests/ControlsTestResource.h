/*
 * A plain list of macros with no declarations, so that a resource script and C++ code can both
 * include it; PicturesTest.cpp passes some of the numbers to MAKEINTRESOURCEW and others to
 * GetDlgItem.
 */
#pragma once
// Identifiers shared by the test resources and the tests.

#define IDD_SAMPLE 100
#define IDD_NO_FONT 101
#define IDD_HOSTED 102
#define IDD_BAD_CLASS 103
#define IDC_NAME 1001
#define IDC_COUNT 1002
#define IDC_ITEMS 1003
#define IDC_KIND 1004
#define IDC_PAGES 1005
#define IDC_TRACES 1006
#define IDC_ENABLED 1007
#define IDC_METRES 1008
#define IDC_FEET 1009
#define IDC_NAME_LABEL 1010
#define IDC_GROUP 1011
#define IDC_HOSTED 1012
#define IDR_KEYS 200
#define ID_OPEN 3001
#define ID_REFRESH 3002
#define ID_SAVE 3003
#define ID_HELP_KEY 3004
#define IDD_PICTURES 104
#define IDC_MARK 1013
#define IDC_PICTURE_BUTTON 1014
#define IDI_MARK 300
#define IDB_STRIPES 301
#define IDD_OPEN_EXTRA 105
#define IDC_WITH_REFERENCE 1015
