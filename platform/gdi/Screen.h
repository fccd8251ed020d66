// The one display of the layer: every DC reports it, and the window manager's screen
// metrics are these numbers too.
#pragma once

namespace vl::gdi {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kDotsPerInch = 96;

} // namespace vl::gdi
