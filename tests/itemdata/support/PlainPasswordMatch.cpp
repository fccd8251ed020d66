// Stand-in for the secrets library while it is not built: a field is plain text, compared
// within its size; a field without a terminator matches nothing.
#include "kernel/kernel.h"
#include "secret/secret.h"

#include <cstring>

namespace vl::secret {

bool PasswordMatches(const char* field, size_t fieldSize, const char* password, bool caseSensitive)
{
    if (field == nullptr || std::memchr(field, '\0', fieldSize) == nullptr)
        return false;
    if (password == nullptr || *password == '\0')
        return *field == '\0';
    return (caseSensitive ? lstrcmpA(field, password) : lstrcmpiA(field, password)) == 0;
}

} // namespace vl::secret
