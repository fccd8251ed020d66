#include "PrintDialog.h"
#include "WinApp.h"

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog dialog(TRUE);
    dialog.m_pd.hDevMode = m_hDevMode;
    dialog.m_pd.hDevNames = m_hDevNames;
    dialog.DoModal();
    // The dialog may have replaced the blocks it was given; the application owns what it left.
    m_hDevMode = dialog.m_pd.hDevMode;
    m_hDevNames = dialog.m_pd.hDevNames;
}
