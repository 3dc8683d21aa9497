#pragma once
// Identifiers of the demonstration program's resources.

#define IDR_MAINFRAME 128
#define ID_INDICATOR_CURSOR 57410
#define ID_INDICATOR_LOSS 57411
#define IDS_SUMMARY_TITLE 130
