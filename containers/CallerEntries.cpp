#include "CallerEntries.h"

#include "itemdata/ItemObjects.h"
#include "kernel/LittleEndian.h"

namespace {

// The caller's login options; this bit has the host call the caller back.
constexpr size_t kCallerOptions = 12;
constexpr WORD kCallerCallBack = 0x20;

} // namespace

CCallerEntry::CCallerEntry(CSerialObject* pItem, CSerialContainer* pContainer) : CKindItemEntry(pItem, pContainer)
{
    if (pItem)
        LoadColumnTexts(pItem);
}

void CCallerEntry::LoadColumnTexts(CSerialObject* pItem)
{
    Texts texts;
    if (auto* pCaller = dynamic_cast<CCaller*>(pItem)) {
        if (GetWord(pCaller->GetRecord(), kCallerOptions) & kCallerCallBack)
            texts[0] = ResourceText(IDS_CALLER_CALLBACK);
    }
    TakeColumnTexts(pItem, texts);
}
