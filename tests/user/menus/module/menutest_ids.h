// Ids shared by the menu test module's script and the tests.
#pragma once

#define IDM_MENUTEST_MAIN   100
#define IDA_MENUTEST_KEYS   101
#define ID_MENUTEST_OPEN    200
#define ID_MENUTEST_EXIT    201
#define ID_MENUTEST_RECENT1 202
#define ID_MENUTEST_ABOUT   203
