#pragma once
// Data exchange and validation between dialog controls and members (DoDataExchange), with the
// MFC names. On loading, the controls are filled; on saving, a text that does not parse or a
// value out of its range is reported in a message box, and the exchange fails with the control
// focused, so that the dialog stays open.

#include "platform/framework/CDataExchange.h"
#include "platform/framework/CString.h"

class CWnd;

void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, SHORT& value);
void DDX_Text(CDataExchange* dx, int id, BYTE& value);
// Numbers in the "C" form (a point as decimal separator), whatever the locale; written with 15
// significant digits (6 for float).
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, float& value);
void DDX_Text(CDataExchange* dx, int id, CString& value);
// 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked radio button in the group that starts at id; -1 for none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
// Subclasses the control with the given object, once.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minimum, UINT maximum);
void DDV_MinMaxDouble(CDataExchange* dx, double value, double minimum, double maximum);
// Also limits the edit's text when loading.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maximum);
