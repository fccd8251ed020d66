// Printer configuration from WIN.INI.
#include "Printers.h"

#include "kernel/AsciiCase.h"
#include "kernel/profile.h"

#include <cstdlib>

namespace vl::gdi {

namespace {

// Splits at each comma and trims spaces, but not tabs, from both ends of a part. Empty parts are
// kept, so there is one part more than there are commas: "a, ,b" gives "a", "" and "b", and an
// empty text gives one empty part. Callers must therefore check for empty parts as well as the
// count.
std::vector<std::string> SplitAtCommas(std::string_view text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        std::string part(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        while (!part.empty() && part.front() == ' ')
            part.erase(part.begin());
        while (!part.empty() && part.back() == ' ')
            part.pop_back();
        parts.push_back(std::move(part));
        if (comma == std::string_view::npos)
            return parts;
        start = comma + 1;
    }
}

// A missing section or key gives an empty string through the "" default. A value longer than 1023
// characters is cut to fit the buffer.
std::string WinIniValue(const char* section, const char* key)
{
    char buffer[1024] = {};
    const DWORD n = GetProfileStringA(section, key, "", buffer, sizeof buffer);
    return std::string(buffer, n);
}

} // namespace

std::vector<PrinterEntry> ConfiguredPrinters()
{
    std::vector<PrinterEntry> printers;
    char names[4096] = {};
    // With a null key the call lists the key names of the section, each ended by a zero, so the
    // loop steps over one name and its terminator at a time.
    const DWORD n = GetProfileStringA("devices", nullptr, "", names, sizeof names);
    for (const char* name = names; name < names + n && *name; name += std::string_view(name).size() + 1) {
        const std::vector<std::string> parts = SplitAtCommas(WinIniValue("devices", name));
        // Parts after the port are ignored.
        if (parts.size() >= 2 && !parts[0].empty() && !parts[1].empty())
            printers.push_back({name, parts[0], parts[1]});
    }
    return printers;
}

std::optional<PrinterEntry> DefaultPrinter()
{
    const std::vector<std::string> parts = SplitAtCommas(WinIniValue("windows", "device"));
    if (parts.size() < 3 || parts[0].empty() || parts[1].empty() || parts[2].empty())
        return std::nullopt;
    return PrinterEntry{parts[0], parts[1], parts[2]};
}

std::optional<PrinterEntry> FindPrinter(std::string_view device)
{
    for (PrinterEntry& p : ConfiguredPrinters()) {
        // Moving out of the list is fine because it is a temporary that ends with this call. The
        // first match in file order wins.
        if (kernel::EqualsIgnoringAsciiCase(p.device, device))
            return std::move(p);
    }
    return std::nullopt;
}

std::string SpoolDirectory()
{
    // A variable that is set but empty counts as unset. XDG_CACHE_HOME, when set, comes before the
    // fallback under HOME.
    if (const char* dir = std::getenv("VL_SPOOL_DIR"); dir && *dir)
        return dir;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
        return std::string(cache) + "/velmora/spool";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.cache/velmora/spool";
}

} // namespace vl::gdi
