// Starting a layer thread from a lambda, for the thread and wait tests.
#pragma once

#include "kernel/kernel.h"

#include <functional>
#include <memory>

namespace synctest {

// Generous bounds: the tests run in parallel on a loaded machine.
constexpr DWORD kShortMs = 50;
constexpr DWORD kLongMs = 10000;

inline HANDLE StartThread(std::function<DWORD()> body, DWORD flags = 0, DWORD* id = nullptr)
{
    auto* owned = new std::function<DWORD()>(std::move(body));
    return CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            std::unique_ptr<std::function<DWORD()>> f(static_cast<std::function<DWORD()>*>(p));
            return (*f)();
        },
        owned, flags, id);
}

} // namespace synctest
