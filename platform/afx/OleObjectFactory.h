// The framework's class factories of a program's OLE objects, and the template server an
// application object holds. The suite's programs serve no OLE objects, so nothing is ever
// connected to a template server and RegisterAll has no factory to register.
#pragma once

#include "CmdTarget.h"

class COleObjectFactory : public CCmdTarget {
public:
    // Registers every factory of the program as running; TRUE when all were (none here).
    static BOOL RegisterAll() { return TRUE; }
};

class COleTemplateServer : public COleObjectFactory {};
