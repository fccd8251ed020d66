// The What's This tables: for each dialog and page, its controls and their help topics
// (0x50000 + the control whose topic it is), ended by (0, 0).
#include "HelpIds.h"


namespace vlcomm {
namespace {

// Fixed data that ties the controls of a dialog or page to the help topics shown for them. Each
// array holds the pairs of one template and carries its own end mark, because only a bare pointer
// to it travels on. The index after the arrays joins template ids to arrays, and the accessor
// hands that index out as a span. The first call of WhatsThisHelpIds puts the ids and pointers
// into its map, and HelpContextMenu passes the array found there to WinHelp. Nothing here changes
// at run time, so those pointers stay valid while the library is loaded and nobody has to free
// them.
constexpr DWORD kTopic = 0x50000;
// Worked example: kTopic + 10000 is 327680 + 10000 = 337680, or 0x52710, with 5 in the high word
// and the control id 0x2710 in the low word. The control ids used here are below 0x10000, so the
// addition never carries into the high word.
constexpr DWORD kHelp107[] = {
    10000, kTopic + 10000,
    10001, kTopic + 10001,
    10002, kTopic + 10002,
    10003, kTopic + 10003,
    10004, kTopic + 10004,
    10005, kTopic + 10005,
    0, 0,
};
// Control ids are dealt out in blocks of eight, of which a full table uses the first six: dialog
// 107 has 10000 to 10005, this one starts at 10008 and the next at 10016. The two ids left over,
// here 10014 and 10015, have no pair.
constexpr DWORD kHelp108[] = {
    10008, kTopic + 10008,
    10009, kTopic + 10009,
    10010, kTopic + 10010,
    10011, kTopic + 10011,
    10012, kTopic + 10012,
    10013, kTopic + 10013,
    0, 0,
};
constexpr DWORD kHelp109[] = {
    10016, kTopic + 10016,
    10017, kTopic + 10017,
    10018, kTopic + 10018,
    10019, kTopic + 10019,
    10020, kTopic + 10020,
    10021, kTopic + 10021,
    0, 0,
};
// Dialog 110 has no table, yet the control blocks run on without a gap, from 10016 for 109 to
// 10024 here. A block therefore cannot be worked out from the dialog id: counting eight per dialog
// from 107 would give 10032, which belongs to 112.
constexpr DWORD kHelp111[] = {
    10024, kTopic + 10024,
    10025, kTopic + 10025,
    10026, kTopic + 10026,
    10027, kTopic + 10027,
    10028, kTopic + 10028,
    10029, kTopic + 10029,
    0, 0,
};
constexpr DWORD kHelp112[] = {
    10032, kTopic + 10032,
    10033, kTopic + 10033,
    10034, kTopic + 10034,
    10035, kTopic + 10035,
    10036, kTopic + 10036,
    10037, kTopic + 10037,
    0, 0,
};
constexpr DWORD kHelp113[] = {
    10040, kTopic + 10040,
    10041, kTopic + 10041,
    10042, kTopic + 10042,
    10043, kTopic + 10043,
    10044, kTopic + 10044,
    10045, kTopic + 10045,
    0, 0,
};
constexpr DWORD kHelp114[] = {
    10048, kTopic + 10048,
    10049, kTopic + 10049,
    10050, kTopic + 10050,
    10051, kTopic + 10051,
    10052, kTopic + 10052,
    10053, kTopic + 10053,
    0, 0,
};
// WinHelp reads the values two at a time, control first and topic second. Leaving out a single
// value would shift every pair after it, so that topics were taken for control ids and the closing
// zeros no longer fell together on one pair.
constexpr DWORD kHelp115[] = {
    10056, kTopic + 10056,
    10057, kTopic + 10057,
    10058, kTopic + 10058,
    10059, kTopic + 10059,
    10060, kTopic + 10060,
    10061, kTopic + 10061,
    0, 0,
};
constexpr DWORD kHelp116[] = {
    10064, kTopic + 10064,
    10065, kTopic + 10065,
    10066, kTopic + 10066,
    10067, kTopic + 10067,
    10068, kTopic + 10068,
    10069, kTopic + 10069,
    0, 0,
};
constexpr DWORD kHelp117[] = {
    10072, kTopic + 10072,
    10073, kTopic + 10073,
    10074, kTopic + 10074,
    10075, kTopic + 10075,
    10076, kTopic + 10076,
    10077, kTopic + 10077,
    0, 0,
};
constexpr DWORD kHelp118[] = {
    10080, kTopic + 10080,
    10081, kTopic + 10081,
    10082, kTopic + 10082,
    10083, kTopic + 10083,
    10084, kTopic + 10084,
    10085, kTopic + 10085,
    0, 0,
};
constexpr DWORD kHelp119[] = {
    10088, kTopic + 10088,
    10089, kTopic + 10089,
    10090, kTopic + 10090,
    10091, kTopic + 10091,
    10092, kTopic + 10092,
    10093, kTopic + 10093,
    0, 0,
};
constexpr DWORD kHelp120[] = {
    10096, kTopic + 10096,
    10097, kTopic + 10097,
    10098, kTopic + 10098,
    10099, kTopic + 10099,
    10100, kTopic + 10100,
    10101, kTopic + 10101,
    0, 0,
};
constexpr DWORD kHelp121[] = {
    10104, kTopic + 10104,
    10105, kTopic + 10105,
    10106, kTopic + 10106,
    10107, kTopic + 10107,
    10108, kTopic + 10108,
    10109, kTopic + 10109,
    0, 0,
};
constexpr DWORD kHelp122[] = {
    10112, kTopic + 10112,
    10113, kTopic + 10113,
    10114, kTopic + 10114,
    10115, kTopic + 10115,
    10116, kTopic + 10116,
    10117, kTopic + 10117,
    0, 0,
};
constexpr DWORD kHelp123[] = {
    10120, kTopic + 10120,
    10121, kTopic + 10121,
    10122, kTopic + 10122,
    10123, kTopic + 10123,
    10124, kTopic + 10124,
    10125, kTopic + 10125,
    0, 0,
};
// A table with nothing but the end mark. The lookup of 124 still gives a non-null pointer, so
// HelpContextMenu goes on to call WinHelp, which finds no control in it. Without a row for 124 the
// lookup would give null and HelpContextMenu would return FALSE before that call.
constexpr DWORD kHelp124[] = {
    0, 0,
};
// The empty table of 124 took no block of control ids: 123 starts at 10120 and this one at 10128.
constexpr DWORD kHelp125[] = {
    10128, kTopic + 10128,
    10129, kTopic + 10129,
    10130, kTopic + 10130,
    10131, kTopic + 10131,
    10132, kTopic + 10132,
    10133, kTopic + 10133,
    0, 0,
};
constexpr DWORD kHelp126[] = {
    10136, kTopic + 10136,
    10137, kTopic + 10137,
    10138, kTopic + 10138,
    10139, kTopic + 10139,
    10140, kTopic + 10140,
    10141, kTopic + 10141,
    0, 0,
};
constexpr DWORD kHelp128[] = {
    10144, kTopic + 10144,
    10145, kTopic + 10145,
    10146, kTopic + 10146,
    10147, kTopic + 10147,
    10148, kTopic + 10148,
    10149, kTopic + 10149,
    0, 0,
};
constexpr DWORD kHelp129[] = {
    10152, kTopic + 10152,
    10153, kTopic + 10153,
    10154, kTopic + 10154,
    10155, kTopic + 10155,
    10156, kTopic + 10156,
    10157, kTopic + 10157,
    0, 0,
};
constexpr DWORD kHelp130[] = {
    10160, kTopic + 10160,
    10161, kTopic + 10161,
    10162, kTopic + 10162,
    10163, kTopic + 10163,
    10164, kTopic + 10164,
    10165, kTopic + 10165,
    0, 0,
};
constexpr DWORD kHelp131[] = {
    10168, kTopic + 10168,
    10169, kTopic + 10169,
    10170, kTopic + 10170,
    10171, kTopic + 10171,
    10172, kTopic + 10172,
    10173, kTopic + 10173,
    0, 0,
};
constexpr DWORD kHelp132[] = {
    10176, kTopic + 10176,
    10177, kTopic + 10177,
    10178, kTopic + 10178,
    10179, kTopic + 10179,
    10180, kTopic + 10180,
    10181, kTopic + 10181,
    0, 0,
};
constexpr DWORD kHelp133[] = {
    10184, kTopic + 10184,
    10185, kTopic + 10185,
    10186, kTopic + 10186,
    10187, kTopic + 10187,
    10188, kTopic + 10188,
    10189, kTopic + 10189,
    0, 0,
};
constexpr DWORD kHelp135[] = {
    10192, kTopic + 10192,
    10193, kTopic + 10193,
    10194, kTopic + 10194,
    10195, kTopic + 10195,
    10196, kTopic + 10196,
    10197, kTopic + 10197,
    0, 0,
};
constexpr DWORD kHelp141[] = {
    10200, kTopic + 10200,
    10201, kTopic + 10201,
    10202, kTopic + 10202,
    10203, kTopic + 10203,
    10204, kTopic + 10204,
    10205, kTopic + 10205,
    0, 0,
};
// Only two controls, outside the block pattern. 10319 lies in the unused tail of the block that
// starts at 10312, and 10320 is also the first control of kHelp11816, with the same topic there.
constexpr DWORD kHelp2051[] = {
    10319, kTopic + 10319,
    10320, kTopic + 10320,
    0, 0,
};
// From this table on, the last control of a full table leads to a shared topic instead of one of
// its own. Here 10213 gets kTopic + 10467 = 338147, which is the topic of control 10467 in
// kHelp11842. These last pairs look like slips beside the others, but the same pattern runs
// through the tables that follow.
constexpr DWORD kHelp11800[] = {
    10208, kTopic + 10208,
    10209, kTopic + 10209,
    10210, kTopic + 10210,
    10211, kTopic + 10211,
    10212, kTopic + 10212,
    10213, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11801[] = {
    10216, kTopic + 10216,
    10217, kTopic + 10217,
    10218, kTopic + 10218,
    10219, kTopic + 10219,
    10220, kTopic + 10220,
    10221, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11802[] = {
    10224, kTopic + 10224,
    10225, kTopic + 10225,
    10226, kTopic + 10226,
    10227, kTopic + 10227,
    10228, kTopic + 10228,
    10229, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11803[] = {
    10232, kTopic + 10232,
    10233, kTopic + 10233,
    10234, kTopic + 10234,
    10235, kTopic + 10235,
    10236, kTopic + 10236,
    10237, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11804[] = {
    10240, kTopic + 10240,
    10241, kTopic + 10241,
    10242, kTopic + 10242,
    10243, kTopic + 10243,
    10244, kTopic + 10244,
    10245, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11805[] = {
    10248, kTopic + 10248,
    10249, kTopic + 10249,
    10250, kTopic + 10250,
    10251, kTopic + 10251,
    10252, kTopic + 10252,
    10253, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11806[] = {
    10256, kTopic + 10256,
    10257, kTopic + 10257,
    10258, kTopic + 10258,
    10259, kTopic + 10259,
    10260, kTopic + 10260,
    10261, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11807[] = {
    10264, kTopic + 10264,
    10265, kTopic + 10265,
    10266, kTopic + 10266,
    10267, kTopic + 10267,
    10268, kTopic + 10268,
    10269, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11808[] = {
    10272, kTopic + 10272,
    10273, kTopic + 10273,
    10274, kTopic + 10274,
    10275, kTopic + 10275,
    10276, kTopic + 10276,
    10277, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11809[] = {
    10280, kTopic + 10280,
    10281, kTopic + 10281,
    10282, kTopic + 10282,
    10283, kTopic + 10283,
    10284, kTopic + 10284,
    10285, kTopic + 10467,
    0, 0,
};
// Dialogs 11810 and 11811 have no table, so a lookup of either gives null. The control ids go on
// from the block of 11809, which starts at 10280.
constexpr DWORD kHelp11812[] = {
    10288, kTopic + 10288,
    10289, kTopic + 10289,
    10290, kTopic + 10290,
    10291, kTopic + 10291,
    10292, kTopic + 10292,
    10293, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11813[] = {
    10296, kTopic + 10296,
    10297, kTopic + 10297,
    10298, kTopic + 10298,
    10299, kTopic + 10299,
    10300, kTopic + 10300,
    10301, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11814[] = {
    10304, kTopic + 10304,
    10305, kTopic + 10305,
    10306, kTopic + 10306,
    10307, kTopic + 10307,
    10308, kTopic + 10308,
    10309, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11815[] = {
    10312, kTopic + 10312,
    10313, kTopic + 10313,
    10314, kTopic + 10314,
    10315, kTopic + 10315,
    10316, kTopic + 10316,
    10317, kTopic + 10467,
    0, 0,
};
// Control 10320 is listed in kHelp2051 too. The arrays are separate, so a new topic for it here
// does not reach the other dialog.
constexpr DWORD kHelp11816[] = {
    10320, kTopic + 10320,
    10321, kTopic + 10321,
    10322, kTopic + 10322,
    10323, kTopic + 10323,
    10324, kTopic + 10324,
    10325, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11822[] = {
    10328, kTopic + 10328,
    10329, kTopic + 10329,
    10330, kTopic + 10330,
    10331, kTopic + 10331,
    10332, kTopic + 10332,
    10333, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11823[] = {
    10336, kTopic + 10336,
    10337, kTopic + 10337,
    10338, kTopic + 10338,
    10339, kTopic + 10339,
    10340, kTopic + 10340,
    10341, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11824[] = {
    10344, kTopic + 10344,
    10345, kTopic + 10345,
    10346, kTopic + 10346,
    10347, kTopic + 10347,
    10348, kTopic + 10348,
    10349, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11826[] = {
    10352, kTopic + 10352,
    10353, kTopic + 10353,
    10354, kTopic + 10354,
    10355, kTopic + 10355,
    10356, kTopic + 10356,
    10357, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11828[] = {
    10360, kTopic + 10360,
    10361, kTopic + 10361,
    10362, kTopic + 10362,
    10363, kTopic + 10363,
    10364, kTopic + 10364,
    10365, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11829[] = {
    10368, kTopic + 10368,
    10369, kTopic + 10369,
    10370, kTopic + 10370,
    10371, kTopic + 10371,
    10372, kTopic + 10372,
    10373, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11830[] = {
    10376, kTopic + 10376,
    10377, kTopic + 10377,
    10378, kTopic + 10378,
    10379, kTopic + 10379,
    10380, kTopic + 10380,
    10381, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11831[] = {
    10384, kTopic + 10384,
    10385, kTopic + 10385,
    10386, kTopic + 10386,
    10387, kTopic + 10387,
    10388, kTopic + 10388,
    10389, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11833[] = {
    10392, kTopic + 10392,
    10393, kTopic + 10393,
    10394, kTopic + 10394,
    10395, kTopic + 10395,
    10396, kTopic + 10396,
    10397, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11834[] = {
    10400, kTopic + 10400,
    10401, kTopic + 10401,
    10402, kTopic + 10402,
    10403, kTopic + 10403,
    10404, kTopic + 10404,
    10405, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11835[] = {
    10408, kTopic + 10408,
    10409, kTopic + 10409,
    10410, kTopic + 10410,
    10411, kTopic + 10411,
    10412, kTopic + 10412,
    10413, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11836[] = {
    10416, kTopic + 10416,
    10417, kTopic + 10417,
    10418, kTopic + 10418,
    10419, kTopic + 10419,
    10420, kTopic + 10420,
    10421, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11837[] = {
    10424, kTopic + 10424,
    10425, kTopic + 10425,
    10426, kTopic + 10426,
    10427, kTopic + 10427,
    10428, kTopic + 10428,
    10429, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11838[] = {
    10432, kTopic + 10432,
    10433, kTopic + 10433,
    10434, kTopic + 10434,
    10435, kTopic + 10435,
    10436, kTopic + 10436,
    10437, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11839[] = {
    10440, kTopic + 10440,
    10441, kTopic + 10441,
    10442, kTopic + 10442,
    10443, kTopic + 10443,
    10444, kTopic + 10444,
    10445, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11840[] = {
    10448, kTopic + 10448,
    10449, kTopic + 10449,
    10450, kTopic + 10450,
    10451, kTopic + 10451,
    10452, kTopic + 10452,
    10453, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11841[] = {
    10456, kTopic + 10456,
    10457, kTopic + 10457,
    10458, kTopic + 10458,
    10459, kTopic + 10459,
    10460, kTopic + 10460,
    10461, kTopic + 10467,
    0, 0,
};
// The table where 10467 is itself a control, and so the home of the shared topic. 10469 leads
// there as well; two controls may have one topic, because WinHelp searches the pairs by control
// id. Giving 10467 another topic here would leave the other tables pointing at the old one, since
// each spells out the number for itself.
constexpr DWORD kHelp11842[] = {
    10464, kTopic + 10464,
    10465, kTopic + 10465,
    10466, kTopic + 10466,
    10467, kTopic + 10467,
    10468, kTopic + 10468,
    10469, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11843[] = {
    10472, kTopic + 10472,
    10473, kTopic + 10473,
    10474, kTopic + 10474,
    10475, kTopic + 10475,
    10476, kTopic + 10476,
    10477, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11844[] = {
    10480, kTopic + 10480,
    10481, kTopic + 10481,
    10482, kTopic + 10482,
    10483, kTopic + 10483,
    10484, kTopic + 10484,
    10485, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11845[] = {
    10488, kTopic + 10488,
    10489, kTopic + 10489,
    10490, kTopic + 10490,
    10491, kTopic + 10491,
    10492, kTopic + 10492,
    10493, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11846[] = {
    10496, kTopic + 10496,
    10497, kTopic + 10497,
    10498, kTopic + 10498,
    10499, kTopic + 10499,
    10500, kTopic + 10500,
    10501, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11848[] = {
    10504, kTopic + 10504,
    10505, kTopic + 10505,
    10506, kTopic + 10506,
    10507, kTopic + 10507,
    10508, kTopic + 10508,
    10509, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11850[] = {
    10512, kTopic + 10512,
    10513, kTopic + 10513,
    10514, kTopic + 10514,
    10515, kTopic + 10515,
    10516, kTopic + 10516,
    10517, kTopic + 10467,
    0, 0,
};
// The zero pair has to stay even with no control to list: it is what stops WinHelp, which is given
// no length and would otherwise read on into whatever follows the array.
constexpr DWORD kHelp11851[] = {
    0, 0,
};
constexpr DWORD kHelp11852[] = {
    10520, kTopic + 10520,
    10521, kTopic + 10521,
    10522, kTopic + 10522,
    10523, kTopic + 10523,
    10524, kTopic + 10524,
    10525, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11857[] = {
    10528, kTopic + 10528,
    10529, kTopic + 10529,
    10530, kTopic + 10530,
    10531, kTopic + 10531,
    10532, kTopic + 10532,
    10533, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11858[] = {
    10536, kTopic + 10536,
    10537, kTopic + 10537,
    10538, kTopic + 10538,
    10539, kTopic + 10539,
    10540, kTopic + 10540,
    10541, kTopic + 10467,
    0, 0,
};
constexpr DWORD kHelp11859[] = {
    0, 0,
};
// These three controls also appear in kHelp11838. 10435 and 10436 have the same topics in both,
// but 10437 leads to its own topic here and to the shared 10467 there. A control id alone thus
// does not settle the topic, and the dialog id has to pick the table first.
constexpr DWORD kHelp11860[] = {
    10435, kTopic + 10435,
    10436, kTopic + 10436,
    10437, kTopic + 10437,
    0, 0,
};
constexpr DWORD kHelp11861[] = {
    10544, kTopic + 10544,
    10545, kTopic + 10545,
    10546, kTopic + 10546,
    10547, kTopic + 10547,
    10548, kTopic + 10548,
    10549, kTopic + 10467,
    0, 0,
};
// One pair fewer than the full tables, so the shared topic falls to the fifth control, 10556. Code
// or edits that look for it must go by the topic number and not by the position in the array.
constexpr DWORD kHelp11862[] = {
    10552, kTopic + 10552,
    10553, kTopic + 10553,
    10554, kTopic + 10554,
    10555, kTopic + 10555,
    10556, kTopic + 10467,
    0, 0,
};

// An array is reachable only through its row here, so a new table needs both. The ids ascend for
// the reader's sake at most: the lookup goes through a map and does not depend on the order. Each
// id must occur once, because SetAt replaces the value of a key that is already there and the
// later row would win. The id is a WORD, which matches the map's key and the lookup's refusal of
// ids above 0xFFFF.
const HelpIdTable kHelpIdTables[] = {
    {107, kHelp107},
    {108, kHelp108},
    {109, kHelp109},
    {111, kHelp111},
    {112, kHelp112},
    {113, kHelp113},
    {114, kHelp114},
    {115, kHelp115},
    {116, kHelp116},
    {117, kHelp117},
    {118, kHelp118},
    {119, kHelp119},
    {120, kHelp120},
    {121, kHelp121},
    {122, kHelp122},
    {123, kHelp123},
    {124, kHelp124},
    {125, kHelp125},
    {126, kHelp126},
    {128, kHelp128},
    {129, kHelp129},
    {130, kHelp130},
    {131, kHelp131},
    {132, kHelp132},
    {133, kHelp133},
    {135, kHelp135},
    {141, kHelp141},
    {2051, kHelp2051},
    {11800, kHelp11800},
    {11801, kHelp11801},
    {11802, kHelp11802},
    {11803, kHelp11803},
    {11804, kHelp11804},
    {11805, kHelp11805},
    {11806, kHelp11806},
    {11807, kHelp11807},
    {11808, kHelp11808},
    {11809, kHelp11809},
    {11812, kHelp11812},
    {11813, kHelp11813},
    {11814, kHelp11814},
    {11815, kHelp11815},
    {11816, kHelp11816},
    {11822, kHelp11822},
    {11823, kHelp11823},
    {11824, kHelp11824},
    {11826, kHelp11826},
    {11828, kHelp11828},
    {11829, kHelp11829},
    {11830, kHelp11830},
    {11831, kHelp11831},
    {11833, kHelp11833},
    {11834, kHelp11834},
    {11835, kHelp11835},
    {11836, kHelp11836},
    {11837, kHelp11837},
    {11838, kHelp11838},
    {11839, kHelp11839},
    {11840, kHelp11840},
    {11841, kHelp11841},
    {11842, kHelp11842},
    {11843, kHelp11843},
    {11844, kHelp11844},
    {11845, kHelp11845},
    {11846, kHelp11846},
    {11848, kHelp11848},
    {11850, kHelp11850},
    {11851, kHelp11851},
    {11852, kHelp11852},
    {11857, kHelp11857},
    {11858, kHelp11858},
    {11859, kHelp11859},
    {11860, kHelp11860},
    {11861, kHelp11861},
    {11862, kHelp11862},
};

} // namespace

// The one way to the tables from other source files, as the arrays and the index sit in an unnamed
// namespace. The caller gets a view and not a copy, and must not write through it.
std::span<const HelpIdTable> HelpIdTables()
{
    // The span takes its length from the array type, so adding or removing a row needs no count to
    // be changed. The pair arrays lose their length when a row stores them as pointers.
    return kHelpIdTables;
}

} // namespace vlcomm
