// Ids shared by the sheet-base tests and their resource script.
#pragma once

#define IDD_TEST_PROTECT 11844  // a page whose help table VLCOMM32 knows
#define IDD_TEST_OTHER 300
#define IDC_TEST_NAME 1000
