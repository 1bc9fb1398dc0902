// Resource and control ids of the program.
#pragma once

constexpr int IDD_ABOUTBOX = 100;
constexpr int IDS_ABOUTBOX = 101;
constexpr int IDD_QUORVEX_DIALOG = 102;
constexpr int IDD_PLANNING = 103;
constexpr int IDR_MAINFRAME = 128;

constexpr int IDC_LINK_HOMEPAGE = 1000;
constexpr int IDC_LINK_PARTNER = 1001;
constexpr int IDC_PRICE = 1002;
constexpr int IDC_COST = 1003;
constexpr int IDC_FIXED_COSTS = 1004;
constexpr int IDC_PRICE_DECREASE = 1008;
constexpr int IDC_PRICE_INCREASE = 1009;
constexpr int IDC_CHART_AREA = 1010;
constexpr int IDC_PRICE_CHANGE = 1011;
constexpr int IDC_BANNER = 1012;
constexpr int IDC_LINK_DEVELOPER = 2001;
constexpr int IDC_STATIC = -1;

// The planning window: its two inputs, a caption and a value per result row,
// and the areas of the sensitivity table and the tornado chart.
constexpr int IDC_PLAN_QUANTITY = 1101;
constexpr int IDC_TARGET_PROFIT = 1102;
constexpr int IDC_PLAN_SENSITIVITY = 1103;
constexpr int IDC_PLAN_TORNADO = 1104;
constexpr int IDC_PLAN_CAPTION_FIRST = 1110;  // one per result row, in row order
constexpr int IDC_PLAN_VALUE_FIRST = 1140;    // one per result row, in row order
constexpr int kPlanResultRows = 16;
// The comparison with up to two calculation files: its table, the button
// that adds a file and one that removes each.
constexpr int IDC_PLAN_COMPARISON = 1105;
constexpr int IDC_COMPARE_ADD = 1106;
constexpr int IDC_COMPARE_REMOVE_FIRST = 1107;  // then one more per file

constexpr unsigned IDM_ABOUTBOX = 0x0010;
constexpr unsigned IDM_PLANNING = 0x0020;
// The calculation files in the system menu; system commands are multiples of 16.
constexpr unsigned IDM_CALCULATION_OPEN = 0x0030;
constexpr unsigned IDM_CALCULATION_SAVE_AS = 0x0040;
constexpr unsigned IDM_CALCULATION_SAVE = 0x0050;
constexpr unsigned IDM_RECENT_FILE_FIRST = 0x0060;  // then every 0x10 for the last five files

// The chart's context menu.
constexpr unsigned ID_CHART_COPY = 32771;
constexpr unsigned ID_REPORT_SAVE_AS = 32772;
constexpr unsigned ID_REPORT_PRINT = 32773;
constexpr unsigned ID_PLANNING_OPEN = 32774;
constexpr unsigned ID_CALCULATION_OPEN = 32775;
constexpr unsigned ID_CALCULATION_SAVE_AS = 32776;
constexpr unsigned ID_CALCULATION_SAVE = 32777;
// Posted at start-up for the file named on the command line.
constexpr unsigned ID_CALCULATION_OPEN_START = 32778;
