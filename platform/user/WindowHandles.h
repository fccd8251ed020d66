// Inside the window manager: what a window handle's 32 bits hold. Handles are unique on the
// whole desktop, so a handle one process hands another names the same window in both.
//   bits  0-12  the slot in the owning process's window table (slot 0 is never used)
//   bits 13-24  the slot's generation, so a freed window's handle never names its successor
//   bits 25-30  the owning process's place on the desktop: 0 before it joined one
//   bit  31     always clear, so a handle survives a trip through a signed 32-bit value
#pragma once

#include "user/types.h"

#include <cstdint>

namespace vl::user {

inline constexpr uint32_t kSlotBits = 13;
inline constexpr uint32_t kGenerationBits = 12;
inline constexpr uint32_t kPlaceBits = 6;
inline constexpr uint32_t kSlotCount = 1u << kSlotBits;
inline constexpr uint32_t kGenerationCount = 1u << kGenerationBits;
// Places 1 .. kPlaceCount - 1 are those of processes on the desktop.
inline constexpr uint32_t kPlaceCount = 1u << kPlaceBits;

inline HWND MakeWindowHandle(uint32_t slot, uint32_t generation, uint32_t place)
{
    const uint32_t value = slot | (generation << kSlotBits) | (place << (kSlotBits + kGenerationBits));
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(value));
}

inline uint32_t SlotOf(HWND hwnd)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hwnd)) & (kSlotCount - 1);
}

inline uint32_t PlaceOf(HWND hwnd)
{
    return (static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hwnd)) >> (kSlotBits + kGenerationBits)) &
           (kPlaceCount - 1);
}

// Only values that fit the layout can be handles at all.
inline bool HasHandleShape(HWND hwnd)
{
    const uintptr_t value = reinterpret_cast<uintptr_t>(hwnd);
    return value != 0 && value <= 0x7FFFFFFFu;
}

} // namespace vl::user
