// Resource and control ids of the program.
#pragma once

constexpr int IDD_ABOUTBOX = 100;
constexpr int IDS_ABOUTBOX = 101;
constexpr int IDD_QUORVEX_DIALOG = 102;
constexpr int IDD_PLANNING = 103;
constexpr int IDD_FIXED_COSTS = 104;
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
// The calculation's name, above everything.
constexpr int IDC_PLAN_NAME = 1190;
// Opens the window "Fixkosten"; the planning window's rows of its answers.
constexpr int IDC_PLAN_FIXED_COSTS = 1109;
constexpr int IDC_PLAN_FIXED_CAPTION_FIRST = 1170;  // one per answer beyond the break-even
constexpr int IDC_PLAN_FIXED_VALUE_FIRST = 1175;
constexpr int kPlanFixedCostRows = 2;

// The window "Fixkosten": rows that each show a group's heading or a cost
// line (its name, amount and period), the buttons that add, remove and page
// through the lines, and the answers on the right.
constexpr int kFixedCostSlots = 20;
constexpr int IDC_FIX_HEADING_FIRST = 1200;  // one per row, in row order
constexpr int IDC_FIX_NAME_FIRST = 1230;
constexpr int IDC_FIX_AMOUNT_FIRST = 1260;
constexpr int IDC_FIX_PERIOD_FIRST = 1290;
constexpr int IDC_FIX_ADD = 1320;
constexpr int IDC_FIX_REMOVE = 1321;
constexpr int IDC_FIX_PAGE_UP = 1322;
constexpr int IDC_FIX_PAGE_DOWN = 1323;
constexpr int IDC_FIX_APPLY = 1324;
constexpr int IDC_FIX_WORKING_DAYS = 1325;
constexpr int IDC_FIX_BUSINESS_SUM = 1326;
constexpr int IDC_FIX_MATCH = 1327;
constexpr int IDC_FIX_NOTE = 1328;
constexpr int IDC_FIX_POSITION = 1329;
// Per answer a caption and the year's, the month's and the working day's figures.
constexpr int IDC_FIX_ANSWER_FIRST = 1340;
constexpr int kFixedCostAnswerControls = 4;

constexpr unsigned IDM_ABOUTBOX = 0x0010;
constexpr unsigned IDM_PLANNING = 0x0020;
// The calculation files in the system menu; system commands are multiples of 16.
constexpr unsigned IDM_CALCULATION_OPEN = 0x0030;
constexpr unsigned IDM_CALCULATION_SAVE_AS = 0x0040;
constexpr unsigned IDM_CALCULATION_SAVE = 0x0050;
constexpr unsigned IDM_RECENT_FILE_FIRST = 0x0060;  // then every 0x10 for the last five files
constexpr unsigned IDM_FIXED_COSTS = 0x0110;        // after the five recent files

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
constexpr unsigned ID_FIXED_COSTS_OPEN = 32779;
