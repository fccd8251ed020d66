// Key presses as a user makes them: the held keys go down, the key goes down and up, the
// held keys come up. Only injected; the test runs the loop that reads them.
#pragma once

#include "user/Input.h"

#include <vector>

namespace test {

inline void InjectPress(const std::vector<UINT>& held, UINT key)
{
    for (UINT k : held)
        vl::user::InjectKey(k, true);
    vl::user::InjectKey(key, true);
    vl::user::InjectKey(key, false);
    for (UINT k : held)
        vl::user::InjectKey(k, false);
}

} // namespace test
