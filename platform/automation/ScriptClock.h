// Real time for a script's waits, behind a seam so tests need not sleep.
#pragma once

#include <cstdint>

namespace vl::automation {

class ScriptClock {
public:
    virtual ~ScriptClock() = default;
    virtual uint64_t NowMs() = 0;
    virtual void Sleep(uint32_t ms) = 0;
};

// The monotonic clock of the host.
class RealScriptClock : public ScriptClock {
public:
    uint64_t NowMs() override;
    void Sleep(uint32_t ms) override;
};

} // namespace vl::automation
