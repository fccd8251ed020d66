// An engine family in memory for the Be-a-Host manager: it logs every call and fails the
// operation a test names, so the managers' order of steps and their undo can be watched.
#pragma once

#include "itemdata/BeHostDataMgr.h"
#include "itemdata/ItemEngine.h"
#include "itemdata/SecurityAttributesMgr.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vl::test {

struct FakeItemFile {
    std::array<BYTE, kBeHostRecordSize> kind{};
    std::array<BYTE, kSecurityRecordSize> security{};
};

// One at a time: the engine table reaches the live instance through a pointer that the
// constructor sets and the destructor clears (owned by the test's thread).
class FakeEngine {
public:
    FakeEngine();
    ~FakeEngine();
    FakeEngine(const FakeEngine&) = delete;
    FakeEngine& operator=(const FakeEngine&) = delete;

    static const ITEMENGINE& Table();

    // "Operation" or "Operation name", in call order; only the operations tests watch.
    std::vector<std::string> calls;
    std::map<std::string, FakeItemFile> files;
    std::set<int> openHandles;
    std::map<int, std::string> handleNames;
    // The operation that fails (returns 0 or -1) from now on; empty = none.
    std::string failing;
    // Files that FindFirst/FindNext report, in order, and those among them that fail to open.
    std::vector<std::string> listing;
    std::set<std::string> unopenable;
    size_t nextListed = 0;
    // The template name and the length GetTemplateFileName reports for it.
    std::string templateName;
    DWORD reportedTemplateSize = 0;
    BOOL templateFillFails = FALSE;
    DWORD lastOpenFlags = 0;
    int nextHandle = 1;
    DWORD clients = 0;
    const void* lastSecurityRecord = nullptr;

    int CountOf(const std::string& call) const;
};

FakeEngine& Fake();

} // namespace vl::test
