// Dialog ids of the item pages, as the page orders of vlres list them. The templates
// join vlres with the item pages; until then the vlres id check leaves this header
// out (tests/common/vlres/CMakeLists.txt).
#pragma once

#define IDD_GATEWAY_SETTINGS    11800
#define IDD_CALLER_LOGIN        11802
#define IDD_CALLER_CALLBACK     11803
#define IDD_CALLER_PRIVILEGES   11804
#define IDD_BEHOST_SETTINGS     11812
#define IDD_BEHOST_SECURITY     11813
#define IDD_BEHOST_CALLERS      11814
#define IDD_ONLINESVC_SETTINGS  11815
#define IDD_ONLINESVC_PROGRAMS  11816
#define IDD_ONLINESVC_OPTIONS   11834
#define IDD_CALLHOST_CONNECTION 11835
#define IDD_DEVICE              11836   // single form and the host form with one list
#define IDD_CALLHOST_DRIVES     11837
#define IDD_CALLHOST_AUTOMATION 11839
#define IDD_PROTECT_ITEM        11844
#define IDD_DEVICE_TWO_LISTS    11852
