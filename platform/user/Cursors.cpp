#include "user/cursors.h"

#include "gdi/Icon.h"
#include "kernel/errors.h"

#include <array>

namespace {

using vl::gdi::Icon;
using vl::gdi::ObjectTable;
using vl::gdi::ObjectType;
using vl::gdi::Surface;

constexpr WORD kFirstStockId = 32512;  // IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS follow in order
constexpr size_t kStockCount = 4;
constexpr int kCursorSize = 32;

// Made once for the process and never deleted, as the platform's stock cursors are. Their
// pictures are blank: no presenter draws a pointer yet, so only the handles matter.
const std::array<HCURSOR, kStockCount>& StockCursors()
{
    static const std::array<HCURSOR, kStockCount> cursors = [] {
        std::array<HCURSOR, kStockCount> made{};
        for (HCURSOR& cursor : made) {
            auto icon = std::make_shared<Icon>(std::make_shared<Surface>(kCursorSize, kCursorSize),
                                               std::make_shared<Surface>(kCursorSize, kCursorSize, true), false);
            cursor = static_cast<HCURSOR>(ObjectTable::Insert(std::move(icon), true));
        }
        return made;
    }();
    return cursors;
}

// The cursor the thread last set; only that thread touches it.
thread_local HCURSOR t_cursor = nullptr;

} // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    const auto index = reinterpret_cast<ULONG_PTR>(name) - kFirstStockId;
    if (instance || !IS_INTRESOURCE(name) || index >= kStockCount) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return StockCursors()[index];
}

HCURSOR SetCursor(HCURSOR cursor)
{
    if (cursor && !ObjectTable::ResolveAs<Icon>(cursor, ObjectType::Icon)) {
        SetLastError(ERROR_INVALID_CURSOR_HANDLE);
        return nullptr;
    }
    const HCURSOR previous = t_cursor;
    t_cursor = cursor;
    return previous;
}

HCURSOR GetCursor()
{
    return t_cursor;
}
