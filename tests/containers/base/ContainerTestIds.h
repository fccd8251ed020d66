// Ids of the container tests' resource script.
#pragma once

#define IDS_TEST_COLUMN_NAME    100
#define IDS_TEST_COLUMN_DETAIL  101
#define IDS_TEST_NEW_ITEM       102
#define IDR_TEST_ENTRY          200
#define IDR_TEST_SEVERAL        201
#define ID_TEST_RUN             33001
#define ID_TEST_OTHER           33002
