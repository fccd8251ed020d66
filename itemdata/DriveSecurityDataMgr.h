// The drive-security block of a caller record.
#pragma once

#include "DataManager.h"

constexpr int kDriveSecuritySize = 21;

// No setters: the pages write the block and mark the manager modified. A page may hold a
// copy of the caller's member: same block, same flags, same parent, so its marks reach the
// caller item.
class CDriveSecurityDataMgr : public virtual CDataManager {
public:
    CDriveSecurityDataMgr(BYTE* block, BOOL constructVirtualBase);
    CDriveSecurityDataMgr(const CDriveSecurityDataMgr&) = default;
    ~CDriveSecurityDataMgr() override;

    BYTE* GetBlock() const { return m_pBlock; }

private:
    BYTE* m_pBlock;
};
