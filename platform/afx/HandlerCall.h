// Inside the framework: calling a map entry's handler with the signature its tag names. The
// one cast back from the entry's generic member pointer.
#pragma once

#include "CmdTarget.h"

template <class R, class... Args>
R AfxCallHandler(CCmdTarget* pTarget, AFX_PMSG pfn, Args... args)
{
    return (pTarget->*std::bit_cast<R (CCmdTarget::*)(Args...)>(pfn))(args...);
}
