// Resource ids of vlconvrt's own dialog.
#pragma once

#define IDD_CONVERT_NOTHING     100
