// Replacing a file's whole content so that a crash or a full disk leaves either the
// old or the new content, never a mix: write a temporary file beside it, flush it,
// rename it over the old one, flush the directory.
#pragma once

#include <string>
#include <string_view>

namespace vl::kernel {

// `hostPath` is a host path. Returns 0, or the errno of the step that failed (the old
// file is then untouched and no temporary file is left behind).
int ReplaceFileAtomically(const std::string& hostPath, std::string_view content);

} // namespace vl::kernel
