// The suite's error codes. A code is negative; the text of code -N is string N of the
// resource library, so every code here has its string in common/vlres/errors.rc.
#pragma once

#define VLERR_INVALID_ACCESS    (-3)    // configuration file opened in a way it does not allow
#define VLERR_FILE_OPEN         (-5)    // a file cannot be opened or created
#define VLERR_RESOURCE_LOAD     (-6)    // a string or a type-300 table cannot be loaded
#define VLERR_INI_NAME          (-10)   // an INI file, section or key name cannot be loaded
#define VLERR_NO_MEMORY         (-11)   // memory cannot be allocated or a helper library is missing
#define VLERR_SET_DIRECTORY     (-20)   // a container frame cannot set its directory
#define VLERR_DIRECTORY_IN_USE  (-27)
#define VLERR_NOT_FOUND         (-46)   // no such drive, file or further file
#define VLERR_LIST_ADD          (-56)   // a string cannot be added to a combo box or list box
#define VLERR_OPTIONS_LIST_ADD  (-62)   // a string cannot be added to a list box of the options
#define VLERR_ITEM_CREATE       (-41)   // an item cannot be created (its text is the error caption)
#define VLERR_ACCESS_DENIED     (-71)
#define VLERR_CFG_NO_MEMORY     (-72)
#define VLERR_BAD_UNIT          (-73)
#define VLERR_BAD_LENGTH        (-74)
#define VLERR_SEEK              (-75)
#define VLERR_CFG_WRITE         (-76)
#define VLERR_FILE_EXISTS       (-77)
#define VLERR_ALREADY_ASSIGNED  (-78)
#define VLERR_INVALID_PARAMETER (-79)
#define VLERR_CFG_LOCKED        (-80)
#define VLERR_CFG_UNKNOWN       (-81)   // a configuration-manager result the error map lacks
#define VLERR_EMPTY_NAME        (-94)   // an item renamed to an empty name
#define VLERR_RENAME_FAILED     (-95)   // an item file cannot be renamed
#define VLERR_BAD_ITEM_NAME     (-96)   // a typed item name cannot be a file name
#define VLERR_TABLE_LOCK        (-117)  // a type-300 table cannot be locked
#define VLERR_MEMORY_LOCK       (-118)  // a memory block cannot be locked
#define VLERR_LIBRARY_LOAD      (-127)  // a library cannot be loaded
#define VLERR_FUNCTION_MISSING  (-128)  // a function is missing in a loaded library
#define VLERR_VIRUS_SCAN_INIT   (-141)  // the virus scanner cannot be initialised
#define VLERR_VIRUS_FOUND       (-142)  // a scanned file is infected
#define VLERR_DROP_FILES        (-176)  // dropped or pasted files cannot be taken over
