// Control ids of the common dialogs (file open and save, font chooser), the
// platform's values. A template of our own for one of these dialogs uses them for the
// controls the dialog fills and reads.
#pragma once

#define psh3    0x0402  // Apply
#define psh14   0x040D  // Network
#define pshHelp 0x040E
#define chx1    0x0410  // read only; strikeout
#define chx2    0x0411  // underline
#define grp1    0x0430  // effects
#define grp2    0x0431  // sample
#define stc1    0x0440  // current directory; font label
#define stc2    0x0441  // file type label; font style label
#define stc3    0x0442  // file name label; size label
#define stc4    0x0443  // drives label; colour label
#define stc5    0x0444  // font sample
#define lst1    0x0460  // files
#define lst2    0x0461  // directories
#define cmb1    0x0470  // file types; font names
#define cmb2    0x0471  // drives; font styles
#define cmb3    0x0472  // font sizes
#define cmb4    0x0473  // text colours
#define edt1    0x0480  // file name
#define rad1    0x0420  // portrait
#define rad2    0x0421  // landscape
#define rad3    0x0422  // default printer
#define rad4    0x0423  // specific printer
