#include "ElfDependencies.h"

#include <link.h>

namespace vl::kernel {

std::vector<std::string> NeededLibraries(const link_map* map)
{
    std::vector<std::string> names;
    if (!map || !map->l_ld)
        return names;
    // Where the dynamic linker relocates the dynamic section in place its pointers are
    // addresses; where it keeps it read-only they are still offsets from the load base.
    auto address = [map](ElfW(Addr) p) { return p < map->l_addr ? map->l_addr + p : p; };
    const char* strings = nullptr;
    for (const ElfW(Dyn)* d = map->l_ld; d->d_tag != DT_NULL; ++d)
        if (d->d_tag == DT_STRTAB)
            strings = reinterpret_cast<const char*>(address(d->d_un.d_ptr));
    if (!strings)
        return names;
    for (const ElfW(Dyn)* d = map->l_ld; d->d_tag != DT_NULL; ++d)
        if (d->d_tag == DT_NEEDED)
            names.emplace_back(strings + d->d_un.d_val);
    return names;
}

} // namespace vl::kernel
