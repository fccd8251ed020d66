// Replacing a file's whole content so that a crash or a full disk leaves either the
// old or the new content, never a mix: write a temporary file beside it, flush it,
// rename it over the old one, flush the directory.
#pragma once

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

// For tests: called after the temporary file is written and flushed and before it is put
// in place; a non-zero result fails the operation with that errno, as a crash or a full
// disk at that point would. nullptr removes the hook.
using AtomicFileFaultHook = int (*)(const std::string& hostPath);
void SetAtomicFileFaultHookForTesting(AtomicFileFaultHook hook);

} // namespace vl::kernel
