// Ids shared by the test module's script and its code.
#pragma once

#define IDS_RCTEST_GREETING 18
#define IDD_RCTEST_PAGES    427
