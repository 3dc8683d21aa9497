/*
 * Numbers the sample resources, controls, commands and strings that are looked up by id.
 */
#pragma once
// Identifiers shared by the sample resources and the tests.

#define IDD_SAMPLE 100
#define IDR_MAIN 10
#define IDB_SAMPLE 200
#define IDI_SAMPLE 201
#define IDC_NAME 1001
#define IDC_ITEMS 1002
#define IDC_KIND 1003
#define IDC_BIGLIST 1004
#define IDC_SEPARATOR 1005
// The expected menu and accelerator bytes contain this number as ef03.
#define ID_FILE_OPEN 1007
#define ID_FILE_SAVE 1000
#define ID_HELP 1004
#define ID_APP_EXIT 1011
#define IDS_OK 600
#define IDS_CANCEL 601
#define IDS_MICRO 612
#define IDS_ONLY_ENGLISH 613
#define IDS_EMPTY_NEIGHBOUR 614
#define IDS_FORMAT 20001
#define IDS_LIBRARY_TEXT 30000
