// Dialog template ids of the resource library vlres and the ids of their controls.
// The font and colour chooser is the template named "VLFORMATDLGORD31".
#pragma once

// The self-closing error box.
#define IDD_TIMED_ERROR         750
#define IDC_TIMED_ERROR_ICON    300
#define IDC_TIMED_ERROR_TEXT    301

// The directory chooser, a template of the platform's file-open dialog.
#define IDD_DIR_BROWSE          2003

// The please-wait window (dialog class "cnvstat").
#define IDD_STATUS_WINDOW       4000
#define IDC_STATUS_TEXT         4005

// Activity reports.
#define IDD_LOG_ARCHIVE         11858
#define IDD_LOG_VIEW_REPORT     11859
#define IDD_LOG_CHOOSE          11860
#define IDD_LOG_REPORT_OPTIONS  11861

#define IDC_LOG_HELP            3       // the help button of every report dialog
#define IDC_LOG_START_YEAR      10420
#define IDC_LOG_START_MONTH     10421
#define IDC_LOG_START_DAY       10422
#define IDC_LOG_END_YEAR        10423
#define IDC_LOG_END_MONTH       10424
#define IDC_LOG_END_DAY         10425
#define IDC_LOG_HOST_INFO1      10426
#define IDC_LOG_HOST_START_TEXT 10427
#define IDC_LOG_HOST_INFO2      10428
#define IDC_LOG_HOST_STARTED    10429
#define IDC_LOG_HOST_ENDED      10430
#define IDC_LOG_HOST_END_REASON 10431
#define IDC_LOG_REWRITE         10432
#define IDC_LOG_WRITE_ARCHIVE   10433
#define IDC_LOG_REPORT_PATH     10434   // in the view dialog
#define IDC_LOG_KINDS           10435
#define IDC_LOG_CREATE_REPORT   10436
#define IDC_LOG_ARCHIVE         10437
#define IDC_LOG_REMOTE_RESULT   10438
#define IDC_LOG_REMOTE_STARTED  10439
#define IDC_LOG_REMOTE_TITLE    10440
#define IDC_LOG_REMOTE_DETAILS  10441
#define IDC_LOG_REMOTE_INFO2    10442
#define IDC_LOG_REMOTE_INFO1    10443
#define IDC_LOG_REMOTE_ENDED    10444
#define IDC_LOG_FORMAT_LIST     10445
#define IDC_LOG_FORMAT_TABLE    10446
#define IDC_LOG_FORMAT_QUOTED   10447
#define IDC_LOG_FORMAT_FIXED    10448
#define IDC_LOG_OPTIONS_PATH    10449   // in the options dialog

// The owner-drawn background colour list of the font and colour chooser.
#define IDC_FONT_BACKGROUND     1239
