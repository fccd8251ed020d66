/*
 * Gives the drawing tests one bitmap id that loads and one that must not.
 */
#pragma once
#define IDB_PICTURE 300
#define IDB_MISSING 301
