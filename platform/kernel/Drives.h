// The drive letters and the host directories behind them.
//
// C: is the host root unless VL_DRIVE_C names another directory; any letter X is mapped by
// VL_DRIVE_X=/dir, or VL_DRIVE_X=remote:/dir for a drive that reports itself as remote.
// Z: is always the host root, so every host path has a Windows form. The environment is
// read on each call: it is cheap, and tests give themselves a private disk by setting it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vl::kernel {

struct DriveMapping {
    char letter;           // 'A' to 'Z'
    std::string hostRoot;  // absolute, without a trailing slash except for "/"
    bool remote;
};

// The mapping of `letter` (either case), or nullopt when it maps nowhere.
std::optional<DriveMapping> FindDrive(char letter);

// Every mapped letter, in alphabetical order.
std::vector<DriveMapping> MappedDrives();

} // namespace vl::kernel
