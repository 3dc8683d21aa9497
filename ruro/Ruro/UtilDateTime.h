#pragma once
// Checks of typed dates and times. Each rewrites the text in place into its normalised form (parts
// padded with zeros) before checking it.

#include "platform/framework/CString.h"

// Date results.
inline constexpr int kDateValid = 1;
inline constexpr int kDateMalformed = 2;
inline constexpr int kDateBadMonth = 4;
inline constexpr int kDateBadDay = 5;

// Format 0 year/month/day, 1 year/day/month, 2 month/day/year, 3 day/month/year; any other: 1.
int util_ValidateDate(CString& text, int format);
int util_ValidateDateYYYYMMDD(CString& text);
int util_ValidateDateYYYYDDMM(CString& text);
int util_ValidateDateMMDDYYYY(CString& text);
int util_ValidateDateDDMMYYYY(CString& text);
bool util_IsLeapYear(int year);
// 1 valid, 0 not: hh:mm:ss (24-hour), hhhh:mm:ss (running time), hh:mm (24-hour).
int util_ValidateTime(CString& text);
int util_ValidateTimer(CString& text);
int util_ValidateTime2(CString& text);
