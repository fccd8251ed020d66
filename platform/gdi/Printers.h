// The printers WIN.INI configures, and where their jobs are spooled. The common dialogs'
// print set-up lists the same printers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl::gdi {

struct PrinterEntry {
    std::string device;
    std::string driver;
    std::string port;
    bool operator==(const PrinterEntry&) const = default;
};

// [devices] entries "name=driver,port" in file order; an entry without a port is left out.
std::vector<PrinterEntry> ConfiguredPrinters();
// [windows] device= "name,driver,port", when it has all three parts.
std::optional<PrinterEntry> DefaultPrinter();
// The configured printer of this name (any letter case).
std::optional<PrinterEntry> FindPrinter(std::string_view device);

// VL_SPOOL_DIR, or ~/.cache/velmora/spool; a host path, not created here.
std::string SpoolDirectory();

} // namespace vl::gdi
