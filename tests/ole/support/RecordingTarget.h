// A drop target that writes down what it hears, answers with a chosen effect and reads the
// file list of what is dropped on it.
#pragma once

#include "ole/UnknownObject.h"
#include "ole/ole.h"
#include "user/user.h"

#include <mutex>
#include <string>
#include <vector>

namespace vl::test {

// Logs the drag-and-drop calls it receives as short strings and cuts the caller's effect down to
// the bits it was built with. DragEnter and DragOver share Answer, while Drop first pulls the
// CF_HDROP list out of the data object and then applies the same mask itself. Every entry goes
// through Note under m_lock, so Heard can be called from a thread other than the one running the
// drag.
class RecordingTarget final : public vl::ole::UnknownObject<IDropTarget, IID_IDropTarget> {
public:
    explicit RecordingTarget(DWORD answer) : m_answer(answer) {}

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* pdwEffect) override
    {
        return Answer("enter", pdwEffect);
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* pdwEffect) override { return Answer("over", pdwEffect); }
    HRESULT STDMETHODCALLTYPE DragLeave() override
    {
        Note("leave");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL, DWORD* pdwEffect) override
    {
        FORMATETC request{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        std::string files;
        // A data object without a file list is not an error here: files stays empty and the drop
        // is still noted.
        if (SUCCEEDED(data->GetData(&request, &medium))) {
            const HDROP drop = static_cast<HDROP>(medium.hGlobal);
            // Index 0xFFFFFFFF asks for the number of files instead of a name.
            const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
            for (UINT i = 0; i < count; ++i) {
                std::string path(DragQueryFileA(drop, i, nullptr, 0), '\0');
                // The length query leaves out the terminator, so one more is passed for it; it
                // lands on the string's own closing null.
                DragQueryFileA(drop, i, path.data(), static_cast<UINT>(path.size() + 1));
                files += (i ? " " : "") + path;
            }
            ReleaseStgMedium(&medium);
        }
        Note("drop " + files + ((keys & MK_LBUTTON) ? " (button down)" : ""));
        *pdwEffect &= m_answer;
        return S_OK;
    }

    // What it heard, with repeated "over"s folded into one.
    std::vector<std::string> Heard() const
    {
        std::lock_guard guard(m_lock);
        return m_heard;
    }

private:
    HRESULT Answer(const char* what, DWORD* effect)
    {
        Note(what);
        *effect &= m_answer;
        return S_OK;
    }
    void Note(const std::string& what)
    {
        std::lock_guard guard(m_lock);
        // DragOver repeats for as long as the mouse hovers, so the count depends on timing;
        // folding neighbours keeps the log comparable.
        if (what == "over" && !m_heard.empty() && m_heard.back() == "over")
            return;
        m_heard.push_back(what);
    }

    DWORD m_answer;
    mutable std::mutex m_lock;
    std::vector<std::string> m_heard;  // under m_lock
};

} // namespace vl::test
