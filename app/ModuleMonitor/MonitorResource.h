#pragma once
// The monitor's bitmaps: the failed and the passed first connector check.
#define IDB_CROSS 101
#define IDB_TICK 102
