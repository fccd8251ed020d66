// Where a script's output goes: the file VL_UILOG names, or standard error.
#pragma once

#include <memory>
#include <string_view>

namespace vl::automation {

class ScriptLog {
public:
    virtual ~ScriptLog() = default;
    virtual void WriteLine(std::string_view line) = 0;
};

// Each line is one write, so lines of processes sharing the file never interleave.
class DescriptorLog : public ScriptLog {
public:
    DescriptorLog(int fd, bool owned) : m_fd(fd), m_owned(owned) {}
    ~DescriptorLog() override;
    DescriptorLog(const DescriptorLog&) = delete;
    DescriptorLog& operator=(const DescriptorLog&) = delete;

    void WriteLine(std::string_view line) override;

private:
    int m_fd;
    bool m_owned;
};

// VL_UILOG's file, appended to (never truncated); standard error when it is not set or
// cannot be opened, which standard error then says.
std::unique_ptr<ScriptLog> OpenScriptLog();

} // namespace vl::automation
