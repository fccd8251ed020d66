// Ids shared by the sheet tests and their resource script.
#pragma once

#define IDD_PAGE_GENERAL 300
#define IDD_PAGE_SECURITY 301
#define IDD_PAGE_DEVICES 302
#define IDC_PAGE_NAME 1000
