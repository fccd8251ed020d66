// Command routing: a target offering commands to a child target first, and update handlers
// setting a CCmdUI.
#include "afx/afxwin.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The ids run on from 1000. ID_NOBODY is in neither message map, so it stands for a command
// without any handler.
enum { ID_CHILD_ONLY = 1000, ID_BOTH, ID_PASS_ON, ID_RADIO, ID_NOBODY, ID_HANDLED_NO_UPDATE };

std::string g_log;

class CChildTarget : public CCmdTarget {
protected:
    void OnBoth() { g_log += "child;"; }
    void OnChildOnly() { g_log += "child only;"; }
    void OnUpdateBoth(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    // ContinueRouting makes the update count as not yet handled, so the frame gets its turn after
    // the child has set the text.
    void OnUpdatePassOn(CCmdUI* pCmdUI) { pCmdUI->SetText("child"); pCmdUI->ContinueRouting(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChildTarget, CCmdTarget)
    ON_COMMAND(ID_BOTH, OnBoth)
    ON_COMMAND(ID_CHILD_ONLY, OnChildOnly)
    ON_UPDATE_COMMAND_UI(ID_BOTH, OnUpdateBoth)
    ON_UPDATE_COMMAND_UI(ID_PASS_ON, OnUpdatePassOn)
END_MESSAGE_MAP()

class CFrameTarget : public CCmdTarget {
public:
    CChildTarget m_child;
    // Commands and updates both pass through here. The first TRUE ends the route, so for ID_BOTH
    // the child answers and the frame's own handler stays silent.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (m_child.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    void OnBoth() { g_log += "frame;"; }
    void OnUpdatePassOn(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    // A range handler can serve many ids and so compares with the one being updated. This range
    // holds one id, and the comparison gives TRUE.
    void OnUpdateRadio(CCmdUI* pCmdUI) { pCmdUI->SetRadio(pCmdUI->m_nID == ID_RADIO); }
    // Does nothing when called; what counts is its entry in the map, which tells an update that
    // the command has a handler.
    void OnHandledNoUpdate() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFrameTarget, CCmdTarget)
    ON_COMMAND(ID_BOTH, OnBoth)
    ON_UPDATE_COMMAND_UI(ID_PASS_ON, OnUpdatePassOn)
    ON_UPDATE_COMMAND_UI_RANGE(ID_RADIO, ID_RADIO, OnUpdateRadio)
    ON_COMMAND(ID_HANDLED_NO_UPDATE, OnHandledNoUpdate)
END_MESSAGE_MAP()

// A user-interface object that remembers what it was told.
class CFakeCmdUI : public CCmdUI {
public:
    // The id is what DoUpdate sends along the route, so it has to be set before the first update.
    explicit CFakeCmdUI(UINT nID) { m_nID = nID; }
    void Enable(BOOL bOn) override { CCmdUI::Enable(bOn); m_nEnabled = bOn; }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    void SetRadio(BOOL bOn) override { m_nRadio = bOn; }
    void SetText(LPCSTR lpszText) override { m_strText = lpszText; }
    // -1 means the setter was not called, which FALSE (0) and TRUE (1) could not express.
    int m_nEnabled = -1;
    int m_nCheck = -1;
    int m_nRadio = -1;
    std::string m_strText;
};

TEST(CommandRouting, TheChildTargetIsOfferedTheCommandFirst)
{
    CFrameTarget frame;
    struct Case { UINT nID; BOOL bHandled; const char* logged; };
    const Case cases[] = {
        {ID_BOTH, TRUE, "child;"},
        {ID_CHILD_ONLY, TRUE, "child only;"},
        {ID_NOBODY, FALSE, ""},
    };
    for (const Case& c : cases) {
        g_log.clear();
        // With no handler info passed, the handler that is found gets called, and the log shows
        // which one it was.
        EXPECT_EQ(frame.OnCmdMsg(c.nID, CN_COMMAND, nullptr, nullptr), c.bHandled) << c.nID;
        EXPECT_EQ(g_log, c.logged) << c.nID;
    }
}

TEST(CommandRouting, UpdateHandlersEnableCheckAndMarkRadioAlongTheRoute)
{
    CFrameTarget frame;
    CFakeCmdUI both(ID_BOTH);
    // The child disables this item although command handlers for it exist: an update handler's
    // word goes before the default.
    EXPECT_TRUE(both.DoUpdate(&frame, TRUE));
    EXPECT_EQ(both.m_nEnabled, FALSE);

    // The child sets the text, then lets the frame check it.
    CFakeCmdUI passOn(ID_PASS_ON);
    EXPECT_TRUE(passOn.DoUpdate(&frame, FALSE));
    EXPECT_EQ(passOn.m_strText, "child");
    EXPECT_EQ(passOn.m_nCheck, 1);

    CFakeCmdUI radio(ID_RADIO);
    radio.DoUpdate(&frame, FALSE);
    EXPECT_EQ(radio.m_nRadio, TRUE);

    // No update handler: disabled when no command handler exists either, and enabled when
    // one does, so a button disabled by an earlier update comes back.
    CFakeCmdUI nobody(ID_NOBODY);
    // TRUE asks for the item to be disabled when nobody handles its command.
    EXPECT_FALSE(nobody.DoUpdate(&frame, TRUE));
    EXPECT_EQ(nobody.m_nEnabled, FALSE);
    CFakeCmdUI handled(ID_HANDLED_NO_UPDATE);
    handled.DoUpdate(&frame, TRUE);
    EXPECT_EQ(handled.m_nEnabled, TRUE);
    CFakeCmdUI unchecked(ID_HANDLED_NO_UPDATE);
    // The same command as above, now with FALSE: the search for a command handler isn't made, and
    // the field keeps its -1.
    unchecked.DoUpdate(&frame, FALSE);
    EXPECT_EQ(unchecked.m_nEnabled, -1) << "without the disabling, nothing is set";
}

} // namespace
