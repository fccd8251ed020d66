// Inside the framework: the four sides a bar sits on, as CBRS_ALIGN_ flags and as the ids of
// their dock bars.
#pragma once

#include "FrameIds.h"
#include "kernel/kernel.h"

// The side of a bar with these alignment flags: the first of top, bottom, left and right
// they name; 0 for none.
DWORD AfxBarSide(DWORD dwStyle);
// The side of dock bar nDockBarID (0 for an id that is none of the four), and back.
DWORD AfxDockBarSide(UINT nDockBarID);
UINT AfxSideDockBar(DWORD dwSide);
