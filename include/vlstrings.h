// String ids of the resource library vlres, shared by the code and the scripts. The
// texts of the error codes are in vlerrors.h (string N is the text of code -N).
#pragma once

// Captions of the error boxes, by severity.
#define IDS_CAPTION_WARNING         13      // severity 1
#define IDS_CAPTION_SEVERE          25      // severity 3
#define IDS_CAPTION_ERROR           41      // severity 2

// File names (at most 12 characters unless noted).
#define IDS_PERSONAL_BASENAME       264     // base of the personal files, at most 11
#define IDS_HELP_FILE               267
#define IDS_COMMON_INI              625     // the common INI file, at most 11
#define IDS_SCRIPTS_LIBRARY         795
#define IDS_ACTLOG_LIBRARY          797
#define IDS_HELP_WINDOW             1274    // appended to the help file: the window to open

// File-transfer protocol n is named by IDS_XFER_PROTOCOL_FIRST + n.
#define IDS_XFER_PROTOCOL_FIRST     640
#define IDS_XFER_PROTOCOL_LAST      648

// Defaults of the custom modem data, by data index.
#define IDS_CUSTOM_MODEM_NAME       817     // index 0
#define IDS_CUSTOM_MODEM_INIT       818     // index 1
#define IDS_CUSTOM_MODEM_DIAL_SETUP 819     // index 2
#define IDS_CUSTOM_MODEM_DIAL_MODE  820     // index 3
#define IDS_CUSTOM_MODEM_HANGUP     821     // index 4
#define IDS_CUSTOM_MODEM_ESCAPE     822     // index 5
#define IDS_CUSTOM_MODEM_TITLE      823     // the custom modem's list heading
#define IDS_CUSTOM_MODEM_BUSY       824     // index 7
#define IDS_CUSTOM_MODEM_CONNECT    825     // index 6
#define IDS_CUSTOM_MODEM_NO_CARRIER 826     // index 8
#define IDS_CUSTOM_MODEM_ERROR      827     // index 9
#define IDS_CUSTOM_MODEM_NO_ANSWER  828     // index 10
#define IDS_CUSTOM_MODEM_NO_DIALTONE 829    // index 11
#define IDS_CUSTOM_MODEM_DELAYED    830     // index 12
#define IDS_CUSTOM_MODEM_BLACKLISTED 831    // index 13
#define IDS_CUSTOM_MODEM_VOICE      832     // index 14

// Fixed pieces of the custom modem record (at most 15 characters each).
#define IDS_MODEM_PIECE_PREFIX      912     // before every command
#define IDS_MODEM_PIECE_INIT_END    913
#define IDS_MODEM_PIECE_DIAL        914     // between dial set-up and dial mode
#define IDS_MODEM_PIECE_DIAL_END    915     // the number and the end of the dial command
#define IDS_MODEM_PIECE_HANGUP_END  916
#define IDS_MODEM_PIECE_ESCAPE_OPEN 917
#define IDS_MODEM_PIECE_PAUSE       918     // stands for each "~" of the escape sequence
#define IDS_MODEM_PIECE_ESCAPE_CLOSE 919
#define IDS_MODEM_PIECE_RESET       920
#define IDS_MODEM_PIECE_OK          921
#define IDS_MODEM_PIECE_RING        922
#define IDS_MODEM_PIECE_CONNECTED   923     // result tags of the responses
#define IDS_MODEM_PIECE_FAILED      924
#define IDS_MODEM_PIECE_BUSY        925
#define IDS_MODEM_PIECE_NO_DIALTONE 926
#define IDS_MODEM_PIECE_NO_ANSWER   927

// Names of the connection devices of the device list.
#define IDS_DEVICE_COM1             3500
#define IDS_DEVICE_COM2             3501
#define IDS_DEVICE_COM3             3502
#define IDS_DEVICE_COM4             3503
#define IDS_DEVICE_DIRECT           3504
#define IDS_DEVICE_NASI             3505
#define IDS_DEVICE_NETBIOS16        3506
#define IDS_DEVICE_IPX              3507
#define IDS_DEVICE_TCPIP            3508
#define IDS_DEVICE_NETBIOS          3509
#define IDS_DEVICE_NAMED_PIPES      3510

#define IDS_ASK_START_MAIN          59426   // asked before the main program is started again
