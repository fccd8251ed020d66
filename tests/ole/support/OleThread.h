// Helpers of the object-model tests: a thread with the object model set up, and a look at an
// object's reference count.
#pragma once

#include "ole/ole.h"

#include <thread>

namespace vl::test {

// Runs `body` on a thread of its own, inside OleInitialize when `initialise` holds.
template <class Body>
void OnOleThread(Body body, bool initialise = true)
{
    std::thread thread([&] {
        if (initialise)
            OleInitialize(nullptr);
        body();
        if (initialise)
            OleUninitialize();
    });
    thread.join();
}

inline ULONG References(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

} // namespace vl::test
