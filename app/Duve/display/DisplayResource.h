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
// Trace and zoom navigators and the trace spacing window
#define IDD_TRACE_NAVIGATOR 360
#define IDD_ZOOM_NAVIGATOR 370
#define IDD_TRACE_SPACING 395
#define IDC_SPACING_BUTTON 2876
#define IDC_PREVIOUS_FIBER 2818
#define IDC_PREVIOUS_TRACE 2819
#define IDC_NEXT_TRACE 2820
#define IDC_NEXT_FIBER 2821
#define IDC_ZOOM_FULL 2502
#define IDC_ZOOM_IN 2823
#define IDC_ZOOM_OUT 2499
#define IDC_ZOOM_DISTANCE 2497
#define IDC_ZOOM_LEVEL 2498
#define IDC_ZOOM_BOTH 2500
#define IDC_ZOOM_FOLLOW 2501
#define IDC_ZOOM_TO_MAIN 2504
#define IDC_SPACING_STATE 2878
#define IDC_SPACING_UP 2877
#define IDC_SPACING_DOWN 3
#define IDC_SPACING_CLOSE 2880
#define IDC_SPACING_SLIDER 2875
// Not the numbers the setup's subset texts hold.
#define IDS_SPACING_ACTIVE 61942
#define IDS_SPACING_INACTIVE 61943
