// The frames of the six item-file kinds: each gives its profile section, the main window's
// command that shows it, its item directory and right from the shared data, and its toolbar.
//
// The main window creates them by run-time class. A program that links this library
// statically reaches them through LookupKindFrameClass, which also keeps their object file
// (and so their run-time classes, found by CRuntimeClass::FromName) in the program.
#pragma once

#include "ContainerFrame.h"

// The kind frame shown by a main-window command (ID_VIEW_REMOTECTRL ...); NULL for others.
CRuntimeClass* LookupKindFrameClass(UINT nCommand);

#define VL_DECLARE_KIND_FRAME(class_name)                                                       \
    class class_name : public CSerialContainerFrame {                                           \
        DECLARE_DYNCREATE(class_name)                                                           \
    public:                                                                                     \
        class_name();                                                                           \
        UINT GetCommandId() override;                                                           \
        BOOL GetDefaultDirectory(CString& strOut) override;                                     \
        BOOL AllowDirectoryChange() override;                                                   \
        const CONTAINER_TOOLBAR_ROW* GetToolBarDef(int* pnCount, UINT* pnBitmapId) override;    \
    }

VL_DECLARE_KIND_FRAME(CRemoteCtrlFrame);
VL_DECLARE_KIND_FRAME(CBeHostFrame);
VL_DECLARE_KIND_FRAME(CFileXferFrame);
VL_DECLARE_KIND_FRAME(CGatewayFrame);
VL_DECLARE_KIND_FRAME(COnlineSvcFrame);
VL_DECLARE_KIND_FRAME(CCallerFrame);

#undef VL_DECLARE_KIND_FRAME
