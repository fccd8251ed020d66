// A maker of one kind's object manager, so tables of the item kinds can hold each kind's
// manager class as a value.
#pragma once

#include "itemdata/AbsSerializedObjectMgr.h"

#include <functional>

namespace vl::test {

using ManagerMaker = std::function<CAbsSerializedObjectMgr*()>;

template <class TMgr>
ManagerMaker ManagerOf()
{
    return [] { return new TMgr; };
}

} // namespace vl::test
