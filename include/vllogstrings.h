// String ids of the resource library that the activity log reads: file name extensions,
// the word tables of the log lines and the texts of the reports.
#pragma once

// Times of day in reports.
#define IDS_LOG_AM                  712
#define IDS_LOG_PM                  713

// Extensions of the personal log files (at most 9 characters).
#define IDS_LOG_EXT_REMOTE          1064
#define IDS_LOG_EXT_HOST            1065
#define IDS_LOG_EXT_HOST_ARCHIVE    1080
#define IDS_LOG_EXT_REMOTE_ARCHIVE  1087

// Table headings, one per column.
#define IDS_LOG_HEAD_START_DATE     1066
#define IDS_LOG_HEAD_START_TIME     1067
#define IDS_LOG_HEAD_END_DATE       1068
#define IDS_LOG_HEAD_END_TIME       1069
#define IDS_LOG_HEAD_DURATION       1070
#define IDS_LOG_HEAD_HOST_INFO1     1071
#define IDS_LOG_HEAD_HOST_START     1072
#define IDS_LOG_HEAD_HOST_INFO2     1073
#define IDS_LOG_HEAD_HOST_REASON    1074
#define IDS_LOG_HEAD_REMOTE_TARGET  1081
#define IDS_LOG_HEAD_REMOTE_INFO1   1082
#define IDS_LOG_HEAD_REMOTE_INFO2   1083
#define IDS_LOG_HEAD_DETAILS        1084
#define IDS_LOG_HEAD_REMOTE_RESULT  1088

// Pieces of the list and table forms (format strings take the arguments noted).
#define IDS_LOG_LIST_DETAILS        1075    // before each detail block
#define IDS_LOG_LIST_DETAIL_COUNT   1076    // %d detail blocks
#define IDS_LOG_LIST_SESSION_COUNT  1077    // %d sessions
#define IDS_LOG_LIST_CLOSING        1078
#define IDS_LOG_LIST_HEADER         1079    // %s stars, %s category, %s start date and time
#define IDS_LOG_TABLE_TITLE_REMOTE  1085    // %s blank, %s start date, %s end date
#define IDS_LOG_TABLE_TITLE_HOST    1086    // %s blank, %s start date, %s end date
#define IDS_LOG_LIST_PLAIN_HEADER   1091    // %s stars

// The report file dialog: default extension and the extension added to a bare name.
#define IDS_LOG_REPORT_EXT          1089
#define IDS_LOG_REPORT_DOT_EXT      1090

// Word tables of the log lines: DetailWordsA, HostEndWords, Words, DetailWordsB.
#define IDS_LOG_DETAILA_FIRST       1092
#define IDS_LOG_DETAILA_LAST        1100
#define IDS_LOG_HOSTEND_FIRST       1101
#define IDS_LOG_HOSTEND_LAST        1110
#define IDS_LOG_WORDS_FIRST         1111
#define IDS_LOG_WORDS_LAST          1130
#define IDS_LOG_DETAILB_FIRST       1150
#define IDS_LOG_DETAILB_LAST        1153

// Roles of the Words table.
#define IDS_LOGW_REMOTE             1111    // category of remote lines
#define IDS_LOGW_HOST               1112    // category of host lines
#define IDS_LOGW_SESSION_START      1114
#define IDS_LOGW_HOST_START_TEXT    1115
#define IDS_LOGW_INFO1              1116
#define IDS_LOGW_INFO2              1117
#define IDS_LOGW_REMOTE_RESULT      1118
#define IDS_LOGW_HOST_REASON        1119
#define IDS_LOGW_SESSION_END        1120
#define IDS_LOGW_DETAIL_WORDA       1121
#define IDS_LOGW_DETAIL_YESNO       1122
#define IDS_LOGW_DETAIL_TEXT        1123
#define IDS_LOGW_DETAIL_NUMBER      1124
#define IDS_LOGW_YES                1125
#define IDS_LOGW_NO                 1126
#define IDS_LOGW_REMOTE_TARGET      1128
#define IDS_LOGW_DETAIL             1129    // category of detail lines
#define IDS_LOGW_DETAIL_WORDB       1130
