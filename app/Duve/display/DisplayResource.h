#pragma once
// Resource numbers of the trace display.

#define IDD_GRAPH_PAGE 372

// The side bar's labels in the normal mode.
#define IDS_SIDE_ABOUT 61420
#define IDS_SIDE_SETUP 61546
#define IDS_SIDE_PRINT 61548
#define IDS_SIDE_EXIT_HELP 61549
#define IDS_SIDE_START 61550
#define IDS_SIDE_STOP 61551
#define IDS_SIDE_CLOSE 61577
#define IDS_SIDE_SAVE 61578
#define IDS_SIDE_REAL_TIME 61584
#define IDS_SIDE_STOP_REAL_TIME 61585
#define IDS_SIDE_OPEN 61588
