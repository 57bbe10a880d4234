// Identifiers of the program's dialogs, controls, menus, commands, icons and
// bitmaps. Shared by Zamfor.rc and the window code, so plain macros only:
// windres reads this file too.
#pragma once

// The identifier of controls that nothing refers to.
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Dialog templates.
#define IDD_ABOUTBOX 100
#define IDD_ZAMFOR_DIALOG 102
#define IDD_PROGRAM_OPTIONS 130
#define IDD_LEARN_LOOK 131

// Icons.
#define IDR_MAINFRAME 128
#define IDI_TEST_SOUND 133
#define IDI_BROWSE_SOUND 134

// Menus: the menu bar and the tray icon's popup.
#define IDR_MAIN_MENU 129
#define IDR_TRAY_MENU 137

// Button faces, 98 x 30: normal, hover, pressed; the disabled faces below.
#define IDB_COLLAPSE 138
#define IDB_COLLAPSE_HOVER 139
#define IDB_COLLAPSE_PRESSED 140
#define IDB_EXPAND 141
#define IDB_EXPAND_HOVER 142
#define IDB_EXPAND_PRESSED 143
#define IDB_PLAY_HINT 144
#define IDB_PLAY_HINT_HOVER 145
#define IDB_PLAY_HINT_PRESSED 146
#define IDB_SHOW_HINT 147
#define IDB_SHOW_HINT_HOVER 148
#define IDB_SHOW_HINT_PRESSED 149
#define IDB_AUTOPLAY 150
#define IDB_AUTOPLAY_HOVER 151
#define IDB_AUTOPLAY_PRESSED 152
#define IDB_STOP 153
#define IDB_STOP_HOVER 154
#define IDB_STOP_PRESSED 155
#define IDB_STOP_DISABLED 159
#define IDB_COLLAPSE_DISABLED 160
#define IDB_EXPAND_DISABLED 161
#define IDB_PLAY_HINT_DISABLED 162
#define IDB_SHOW_HINT_DISABLED 163
#define IDB_AUTOPLAY_DISABLED 164

// The main window's skin (227 x 328) and the hint arrow (23 x 23, white is
// transparent).
#define IDB_SKIN 156
#define IDB_ARROW 158

// Item data of dialog controls (the list items of the options dialog), kept
// under the dialog's own identifier in this resource type: records of
// control id (WORD), message (WORD), length (DWORD) and that many bytes of
// NUL-terminated text, ended by a zero WORD.
#define RT_DIALOG_ITEMS 240
// The message code a record carries to add a string to a combo box.
#define DIALOG_ITEMS_ADD_STRING 0x0403

// Main window.
#define IDC_AUTOPLAY 1003
#define IDC_SHOW_HINT 1004
#define IDC_PLAY_HINT 1005
#define IDC_COLLAPSE 1006
#define IDC_BOARD_DISPLAY 1009
#define IDC_TEST 1011

// About box.
#define IDC_TRADEMARK_NOTICE 999
#define IDC_LEGAL_WARNING 1000
#define IDC_WEBSITE_LINK 1062
#define IDC_CONTACT_LINK 1063

// Program options.
#define IDC_PLAY_SPEED_GROUP 1001
#define IDC_NUMBERSOLVE 1012
#define IDC_ALWAYSPOW 1013
#define IDC_POWERUPS_WHEN_HELPS 1014
#define IDC_BSUPERPOPS 1015
#define IDC_TEST_SOUND 1036
#define IDC_BROWSE_SOUND 1037
#define IDC_SOUND_FILE 1040
#define IDC_PLAY_TIME 1041
#define IDC_ALWAYS_PLAY_AGAIN 1042
#define IDC_ALWAYS_ON_TOP 1043
#define IDC_ALWAYS_HINT 1044
#define IDC_PLAY_SPEED 1045
#define IDC_PLAY_SOUND_ON_START 1047
#define IDC_DEFAULTS 1161
#define IDC_MINIMIZE_TO_TRAY 1263

// Learn the game's look.
#define IDC_LEARN_ITEMS 1300
#define IDC_LEARN_NEXT_STEP 1301
#define IDC_LEARN_NOTE 1302
#define IDC_LEARN_SAVE 1303
#define IDC_LEARN_START_AGAIN 1304
#define IDC_LEARN_FORGET 1305

// Commands of the menu bar.
#define ID_PROGRAM_OPTIONS 32771
#define ID_REQUEST_FEATURE 32772
#define ID_ABOUT 32774
#define ID_WEBSITE 32775
#define ID_SUBMIT_BUG_REPORT 32777
#define ID_ROOM_POGO 32778
#define ID_INSTRUCTIONS 32781
#define ID_LEARN_LOOK 32793

// Commands the main window routes that no menu item carries.
#define ID_REFER_A_FRIEND 32773
#define ID_ROOM_TEENS 32779
#define ID_ROOM_20S 32782
#define ID_ROOM_30S 32783
#define ID_ROOM_40S 32784
#define ID_ROOM_50 32785
#define ID_NOTHING_1 32786
#define ID_NOTHING_2 32787
#define ID_FACEBOOK_BOOKMARK 32792

// Commands of the tray icon's menu.
#define ID_RESTORE_FROM_TRAY 32789
#define ID_TRAY_OPTIONS 32791
#define ID_APP_EXIT 57665
