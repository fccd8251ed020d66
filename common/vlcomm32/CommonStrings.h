// Strings of VLCOMM32's own module (everything else is in vlres).
#pragma once

#define IDS_NO_RESOURCE_LIBRARY 9000
