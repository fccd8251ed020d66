// The report record of the running report dialog, which the builders and the archiver
// read. The dialog that allocates the record owns it and sets it on its own thread; the
// builders run on that thread from the dialog's commands.
#pragma once

#include "vllog32.h"

namespace actlog {

tagLOGREPORT* CurrentLogReport();
// The report dialog (and tests) hand the record over; nullptr when it is freed.
void SetCurrentLogReport(tagLOGREPORT* record);

} // namespace actlog
