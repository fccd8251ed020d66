// Replacing a file's whole content so that a crash or a full disk leaves either the
// old or the new content, never a mix: write a temporary file beside it, flush it,
// rename it over the old one, flush the directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace vl::kernel {

// `hostPath` is a host path. Returns 0, or the errno of the step that failed (the old
// file is then untouched and no temporary file is left behind).
int ReplaceFileAtomically(const std::string& hostPath, std::string_view content);

// Makes a new file that appears whole under its name or not at all (written beside it,
// flushed, linked into place). An existing file is never replaced: EEXIST. Returns 0 or
// the errno of the step that failed; no temporary file is left behind.
int CreateFileAtomically(const std::string& hostPath, std::string_view content, mode_t mode);

// ReplaceFileAtomically for content written piece by piece, too large to gather first.
// Writeback of the pieces starts on the way, so that the final flush waits only for the
// last of them. Nothing changes under the name until Commit; without it (or when a step
// fails) the temporary file is removed and the old file stays.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string hostPath);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False once a write failed; the error is kept for Commit.
    bool Write(std::string_view piece);
    // 0, or the errno of the first step that failed.
    int Commit();

private:
    enum class Place { Rename, Link };
    friend int CreateFileAtomically(const std::string& hostPath, std::string_view content, mode_t mode);
    AtomicFileWriter(std::string hostPath, std::optional<mode_t> mode);
    int Publish(Place place);

    std::string m_hostPath, m_temp;
    int m_fd = -1;
    int m_error = 0;
    off_t m_written = 0, m_flushStarted = 0;
};

// For tests: called after the temporary file is written and flushed and before it is put
// in place; a non-zero result fails the operation with that errno, as a crash or a full
// disk at that point would. nullptr removes the hook.
using AtomicFileFaultHook = int (*)(const std::string& hostPath);
void SetAtomicFileFaultHookForTesting(AtomicFileFaultHook hook);

} // namespace vl::kernel
