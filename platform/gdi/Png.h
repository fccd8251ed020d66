// Surfaces as PNG files: the PNG presenter and the automation snapshots write them,
// tests read them back.
#pragma once

#include "Surface.h"

#include <memory>
#include <string>

namespace vl::gdi {

// Replaces `hostPath` atomically with the surface as an 8-bit RGB image. Returns 0, or
// the errno of the step that failed (EIO when encoding fails).
int WritePng(const Surface& surface, const std::string& hostPath);
// nullptr when the file is missing or not a PNG.
std::shared_ptr<Surface> ReadPng(const std::string& hostPath);

} // namespace vl::gdi
