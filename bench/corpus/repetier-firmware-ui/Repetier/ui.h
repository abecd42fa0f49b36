/*
    This file is part of Repetier-Firmware.

    Repetier-Firmware is free software: you can redistribute it and/or modify
    it under the terms of the GNU General Public License as published by
    the Free Software Foundation, either version 3 of the License, or
    (at your option) any later version.

    Repetier-Firmware is distributed in the hope that it will be useful,
    but WITHOUT ANY WARRANTY; without even the implied warranty of
    MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the
    GNU General Public License for more details.

    You should have received a copy of the GNU General Public License
    along with Repetier-Firmware.  If not, see <http://www.gnu.org/licenses/>.

*/

#ifndef _ui_h
#define _ui_h

//#include "gcode.h"

#define NO_DISPLAY 0
#define DISPLAY_4BIT 1
#define DISPLAY_8BIT 2
#define DISPLAY_I2C 3
#define DISPLAY_ARDUINO_LIB 4
#define DISPLAY_U8G 5
#define DISPLAY_GAMEDUINO2 6
#define DISPLAY_SR 7

/**
  What display type do you use?
  0 = No display
  1 = LCD Display with 4 bit data bus
  2 = LCD Display with 8 bit data bus (currently not implemented, fallback to 1)
  3 = LCD Display with I2C connection, 4 bit mode
  4 = Use the slower LiquiedCrystal library bundled with arduino.
    IMPORTANT: You need to uncomment the LiquidCrystal include in Repetier.pde for it to work.
               If you have Sanguino and want to use the library, you need to have Arduino 023 or older. (13.04.2012)
  5 = U8G supported display
  6 = Gameduino2 display
  7 = LCD Display via shift register (2 or 3 wire connection: DATA/EN, CLOCK, ENABLE/-1)
*/

// ----------------------------------------------------------------------------
//                          Action codes
// 1-999     : Autorepeat
// 1000-1999 : Execute
// 2000-2999 : Write code
// 4000-4999 : Show menu
// 5000-5999 : Wizard pages
// Add UI_ACTION_TOPMENU to show a menu as top menu
// Add UI_ACTION_NO_AUTORETURN to prevent auto return to start display
// ----------------------------------------------------------------------------

#define UI_ACTION_TOPMENU 8192
// UI_ACTION_TOPMENU (8192, bit 13) and UI_ACTION_NO_AUTORETURN (16384, bit 14) are single bits
// that are added on top of an action code instead of being codes themselves. All ranged action
// codes of 1-5999 stay below 8192, so masking the two bits off gives back the plain code. For
// example, UI_ACTION_MENU_SDCARD + UI_ACTION_TOPMENU is 4006 + 8192 = 12198, and 12198 & 8191 is
// 4006 again.
#define UI_ACTION_NO_AUTORETURN 16384

// These codes lie in the 1-999 autorepeat range. Holding a key bound to one of them repeats the
// action, with repeatDuration setting the time between repeats.
#define UI_ACTION_NEXT 1
#define UI_ACTION_PREVIOUS 2

// The codes 100-113 come in up/down pairs, with up on the even number and down on the odd one. For
// example, X_UP is 100 and X_DOWN is 101, and FAN_UP is 112 and FAN_DOWN is 113.
#define UI_ACTION_X_UP 100
#define UI_ACTION_X_DOWN 101
#define UI_ACTION_Y_UP 102
#define UI_ACTION_Y_DOWN 103
#define UI_ACTION_Z_UP 104
#define UI_ACTION_Z_DOWN 105
#define UI_ACTION_EXTRUDER_UP 106
#define UI_ACTION_EXTRUDER_DOWN 107
#define UI_ACTION_EXTRUDER_TEMP_UP 108
#define UI_ACTION_EXTRUDER_TEMP_DOWN 109
#define UI_ACTION_HEATED_BED_UP 110
#define UI_ACTION_HEATED_BED_DOWN 111
#define UI_ACTION_FAN_UP 112
#define UI_ACTION_FAN_DOWN 113
// 700-999 reserved for custom events.

#define UI_ACTION_DUMMY 10000
// Codes from 1000 to 1999 run once per press. Each number must stay unique, because an action is
// identified only by its value. Some numbers inside the range are left free (1011, 1025-1029,
// 1057, 1074-1077), and new codes can take one of them.
#define UI_ACTION_BACK 1000
#define UI_ACTION_OK 1001
#define UI_ACTION_MENU_UP 1002
#define UI_ACTION_TOP_MENU 1003
#define UI_ACTION_EMERGENCY_STOP 1004
#define UI_ACTION_XPOSITION 1005
#define UI_ACTION_YPOSITION 1006
#define UI_ACTION_ZPOSITION 1007
#define UI_ACTION_EPOSITION 1008
#define UI_ACTION_BED_TEMP 1009
#define UI_ACTION_EXTRUDER_TEMP 1010
#define UI_ACTION_SD_DELETE 1012
#define UI_ACTION_SD_PRINT 1013
#define UI_ACTION_SD_PAUSE 1014
#define UI_ACTION_SD_CONTINUE 1015
#define UI_ACTION_SD_UNMOUNT 1016
#define UI_ACTION_SD_MOUNT 1017
#define UI_ACTION_XPOSITION_FAST 1018
#define UI_ACTION_YPOSITION_FAST 1019
#define UI_ACTION_ZPOSITION_FAST 1020
#define UI_ACTION_HOME_ALL 1021
#define UI_ACTION_HOME_X 1022
#define UI_ACTION_HOME_Y 1023
#define UI_ACTION_HOME_Z 1024
#define UI_ACTION_STORE_EEPROM 1030
#define UI_ACTION_LOAD_EEPROM 1031
#define UI_ACTION_PRINT_ACCEL_X 1032
#define UI_ACTION_PRINT_ACCEL_Y 1033
#define UI_ACTION_PRINT_ACCEL_Z 1034
#define UI_ACTION_MOVE_ACCEL_X 1035
#define UI_ACTION_MOVE_ACCEL_Y 1036
#define UI_ACTION_MOVE_ACCEL_Z 1037
#define UI_ACTION_MAX_JERK 1038
#define UI_ACTION_MAX_ZJERK 1039
#define UI_ACTION_BAUDRATE 1040
#define UI_ACTION_HOMING_FEEDRATE_X 1041
#define UI_ACTION_HOMING_FEEDRATE_Y 1042
#define UI_ACTION_HOMING_FEEDRATE_Z 1043
#define UI_ACTION_MAX_FEEDRATE_X 1044
#define UI_ACTION_MAX_FEEDRATE_Y 1045
#define UI_ACTION_MAX_FEEDRATE_Z 1046
#define UI_ACTION_STEPS_X 1047
#define UI_ACTION_STEPS_Y 1048
#define UI_ACTION_STEPS_Z 1049
#define UI_ACTION_FAN_OFF 1050
#define UI_ACTION_FAN_25 1051
#define UI_ACTION_FAN_50 1052
#define UI_ACTION_FAN_75 1053
#define UI_ACTION_FAN_FULL 1054
#define UI_ACTION_FEEDRATE_MULTIPLY 1055
#define UI_ACTION_STEPPER_INACTIVE 1056

#define UI_ACTION_PID_PGAIN 1058
#define UI_ACTION_PID_IGAIN 1059
#define UI_ACTION_PID_DGAIN 1060
#define UI_ACTION_DRIVE_MIN 1061
#define UI_ACTION_DRIVE_MAX 1062
#define UI_ACTION_X_OFFSET 1063
#define UI_ACTION_Y_OFFSET 1064
#define UI_ACTION_EXTR_STEPS 1065
#define UI_ACTION_EXTR_ACCELERATION 1066
#define UI_ACTION_EXTR_MAX_FEEDRATE 1067
#define UI_ACTION_EXTR_START_FEEDRATE 1068
#define UI_ACTION_EXTR_HEATMANAGER 1069
#define UI_ACTION_EXTR_WATCH_PERIOD 1070
#define UI_ACTION_PID_MAX 1071
#define UI_ACTION_ADVANCE_K 1072
#define UI_ACTION_SET_ORIGIN 1073

#define UI_ACTION_POWER 1078
#define UI_ACTION_PREHEAT_SINGLE 1079
#define UI_ACTION_COOLDOWN 1080
#define UI_ACTION_HEATED_BED_OFF 1081
// The six extruder-off codes 1082-1087 are consecutive. Adding an extruder index to
// UI_ACTION_EXTRUDER0_OFF therefore gives that extruder's code: 1082 + 3 = 1085, which is
// UI_ACTION_EXTRUDER3_OFF.
#define UI_ACTION_EXTRUDER0_OFF 1082
#define UI_ACTION_EXTRUDER1_OFF 1083
#define UI_ACTION_EXTRUDER2_OFF 1084
#define UI_ACTION_EXTRUDER3_OFF 1085
#define UI_ACTION_EXTRUDER4_OFF 1086
#define UI_ACTION_EXTRUDER5_OFF 1087
#define UI_ACTION_OPS_OFF 1088
#define UI_ACTION_OPS_CLASSIC 1089
#define UI_ACTION_OPS_FAST 1090
#define UI_ACTION_DISABLE_STEPPER 1091
#define UI_ACTION_RESET_EXTRUDER 1092
#define UI_ACTION_EXTRUDER_RELATIVE 1093
#define UI_ACTION_ADVANCE_L 1094
#define UI_ACTION_PREHEAT_ALL 1095
#define UI_ACTION_FLOWRATE_MULTIPLY 1096
#define UI_ACTION_KILL 1097
#define UI_ACTION_RESET 1098
#define UI_ACTION_PAUSE 1099
#define UI_ACTION_EXTR_WAIT_RETRACT_TEMP 1100
#define UI_ACTION_EXTR_WAIT_RETRACT_UNITS 1101
#define UI_ACTION_WRITE_DEBUG 1105
#define UI_ACTION_FANSPEED 1106
#define UI_ACTION_LIGHTS_ONOFF 1107
#define UI_ACTION_SD_STOP 1108
#define UI_ACTION_ZPOSITION_NOTEST 1109
#define UI_ACTION_ZPOSITION_FAST_NOTEST 1110
#define UI_ACTION_Z_BABYSTEPS 1111
#define UI_ACTION_MAX_INACTIVE 1112
#define UI_ACTION_TEMP_DEFECT 1113
#define UI_ACTION_BED_HEATMANAGER 1114
#define UI_ACTION_BED_PGAIN 1115
#define UI_ACTION_BED_IGAIN 1116
#define UI_ACTION_BED_DGAIN 1117
#define UI_ACTION_BED_DRIVE_MIN 1118
#define UI_ACTION_BED_DRIVE_MAX 1119
#define UI_ACTION_BED_MAX 1120
#define UI_ACTION_HEATED_BED_TEMP 1121
// The per-extruder temperature codes run in order from 1122 to 1127. Base plus index works here as
// well: 1122 + 5 = 1127, which is UI_ACTION_EXTRUDER5_TEMP.
#define UI_ACTION_EXTRUDER0_TEMP 1122
#define UI_ACTION_EXTRUDER1_TEMP 1123
#define UI_ACTION_EXTRUDER2_TEMP 1124
#define UI_ACTION_EXTRUDER3_TEMP 1125
#define UI_ACTION_EXTRUDER4_TEMP 1126
#define UI_ACTION_EXTRUDER5_TEMP 1127
// The select codes 1128-1133 are one number per extruder, in index order, and the UI_DITTO codes
// 1134-1137 follow directly after them.
#define UI_ACTION_SELECT_EXTRUDER0 1128
#define UI_ACTION_SELECT_EXTRUDER1 1129
#define UI_ACTION_SELECT_EXTRUDER2 1130
#define UI_ACTION_SELECT_EXTRUDER3 1131
#define UI_ACTION_SELECT_EXTRUDER4 1132
#define UI_ACTION_SELECT_EXTRUDER5 1133
// The four UI_DITTO values follow the extruder-select block without a gap. They are spelled
// without the UI_ACTION_ prefix, so a search for that prefix does not find them.
#define UI_DITTO_0 1134
#define UI_DITTO_1 1135
#define UI_DITTO_2 1136
#define UI_DITTO_3 1137

// The debug codes 1150-1154 form a separate block of five codes, leaving 1138-1149 unused between
// them and the ditto codes.
#define UI_ACTION_DEBUG_ECHO 1150
#define UI_ACTION_DEBUG_INFO 1151
#define UI_ACTION_DEBUG_ERROR 1152
#define UI_ACTION_DEBUG_DRYRUN 1153
#define UI_ACTION_DEBUG_ENDSTOP 1154

// This block starts again at 1200. Its codes still lie inside the execute range that ends at 1999.
#define UI_ACTION_SD_PRI_PAU_CONT 1200
#define UI_ACTION_FAN_SUSPEND 1201
#define UI_ACTION_AUTOLEVEL_ONOFF 1202
#define UI_ACTION_SERVOPOS 1203
#define UI_ACTION_IGNORE_M106 1204

#define UI_ACTION_KAPTON 1205
#define UI_ACTION_BLUETAPE 1206
#define UI_ACTION_NOCOATING 1207
#define UI_ACTION_PETTAPE 1208
#define UI_ACTION_GLUESTICK 1209
#define UI_ACTION_RESET_MATRIX 1210
#define UI_ACTION_CALIBRATE 1211
#define UI_ACTION_BED_LED_CHANGE 1212
#define UI_ACTION_COATING_CUSTOM 1213
#define UI_ACTION_BUILDTAK 1214

// The codes from 1220 onward form another consecutive run. Per-extruder preheat codes 1232-1237
// follow the same base-plus-index layout as the other per-extruder blocks.
#define UI_ACTION_CONTINUE 1220
#define UI_ACTION_STOP 1221
#define UI_ACTION_STOP_CONFIRMED 1222
#define UI_ACTION_FAN2SPEED 1223
#define UI_ACTION_AUTOLEVEL 1224
#define UI_ACTION_MEASURE_DISTORTION 1225
#define UI_ACTION_TOGGLE_DISTORTION 1226
#define UI_ACTION_MESSAGE 1227
#define UI_ACTION_STATE 1228
#define UI_ACTION_AUTOLEVEL2 1229
#define UI_ACTION_MEASURE_DISTORTION2 1230
#define UI_ACTION_BED_PREHEAT 1231
// UI_ACTION_EXT0_PREHEAT + n gives the preheat code for extruder n. For example, 1232 + 2 = 1234,
// which is UI_ACTION_EXT2_PREHEAT.
#define UI_ACTION_EXT0_PREHEAT 1232
#define UI_ACTION_EXT1_PREHEAT 1233
#define UI_ACTION_EXT2_PREHEAT 1234
#define UI_ACTION_EXT3_PREHEAT 1235
#define UI_ACTION_EXT4_PREHEAT 1236
#define UI_ACTION_EXT5_PREHEAT 1237
#define UI_ACTION_MEASURE_ZPROBE_HEIGHT 1238
#define UI_ACTION_MEASURE_ZPROBE_HEIGHT2 1239
#define UI_ACTION_MEASURE_ZP_REALZ 1240
#define UI_ACTION_Z_OFFSET 1241
#define UI_ACTION_TOGGLE_JAMCONTROL 1242
#define UI_ACTION_RESET_EEPROM 1243

// 1500-1699 reserved for custom actions

// 1700-1956 language selectors

#define UI_ACTION_LANGUAGE_EN 1700
// The language codes are numbered from 1700 upward inside the block reserved for language
// selectors. Thirteen codes, 1700-1712, are defined, so a further language would take 1713.
#define UI_ACTION_LANGUAGE_DE 1701
#define UI_ACTION_LANGUAGE_NL 1702
#define UI_ACTION_LANGUAGE_PT 1703
#define UI_ACTION_LANGUAGE_IT 1704
#define UI_ACTION_LANGUAGE_ES 1705
#define UI_ACTION_LANGUAGE_SE 1706
#define UI_ACTION_LANGUAGE_FR 1707
#define UI_ACTION_LANGUAGE_CZ 1708
#define UI_ACTION_LANGUAGE_PL 1709
#define UI_ACTION_LANGUAGE_TR 1710
#define UI_ACTION_LANGUAGE_FI 1711
#define UI_ACTION_LANGUAGE_RU 1712

// Codes from 4000 upward belong to the show-menu range. UI_ACTION_TOPMENU can be added to any of
// them as a flag bit.
#define UI_ACTION_MENU_XPOS 4000
#define UI_ACTION_MENU_YPOS 4001
#define UI_ACTION_MENU_ZPOS 4002
#define UI_ACTION_MENU_XPOSFAST 4003
#define UI_ACTION_MENU_YPOSFAST 4004
#define UI_ACTION_MENU_ZPOSFAST 4005
#define UI_ACTION_MENU_SDCARD 4006
#define UI_ACTION_MENU_QUICKSETTINGS 4007
#define UI_ACTION_MENU_EXTRUDER 4008
#define UI_ACTION_MENU_POSITIONS 4009
//#define UI_ACTION_SHOW_MEASUREMENT		4010
//#define UI_ACTION_RESET_MEASUREMENT		4011
#define UI_ACTION_SET_MEASURED_ORIGIN 4012
// The codes 4012-4016 and 4020-4022 sit in the same 4000 range as the menu codes, though their
// names describe measurement and offset steps.
#define UI_ACTION_SET_P1 4013
#define UI_ACTION_SET_P2 4014
#define UI_ACTION_SET_P3 4015
#define UI_ACTION_CALC_LEVEL 4016
#define UI_ACTION_XOFF 4020
#define UI_ACTION_YOFF 4021
#define UI_ACTION_ZOFF 4022

// The ten user-menu codes 4101-4110 are numbered so that 4100 + n selects user menu n. For
// example, 4103 is UI_ACTION_SHOW_USERMENU3.
#define UI_ACTION_SHOW_USERMENU1 4101
#define UI_ACTION_SHOW_USERMENU2 4102
#define UI_ACTION_SHOW_USERMENU3 4103
#define UI_ACTION_SHOW_USERMENU4 4104
#define UI_ACTION_SHOW_USERMENU5 4105
#define UI_ACTION_SHOW_USERMENU6 4106
#define UI_ACTION_SHOW_USERMENU7 4107
#define UI_ACTION_SHOW_USERMENU8 4108
#define UI_ACTION_SHOW_USERMENU9 4109
#define UI_ACTION_SHOW_USERMENU10 4110

// Wizard page codes start at 5000, and four are defined (5000-5003).
#define UI_ACTION_WIZARD_FILAMENTCHANGE 5000
#define UI_ACTION_WIZARD_JAM_REHEAT 5001
#define UI_ACTION_WIZARD_JAM_WAITHEAT 5002
#define UI_ACTION_WIZARD_JAM_EOF 5003

// Load basic language definition to make sure all values are defined
//#include "uilang.h"

#define UI_MENU_TYPE_INFO 0
// These values are the base menu types stored in UIMenu_s::menuType. Value 4 has no name here, and
// UI_STICKYMENU adds 128 to type 2. The page macros below use 0, UI_MENU_FILESELECT uses 1,
// UI_MENU uses 2, the UI_MENU_ACTION macros use 3 and the wizard macros use 5.
#define UI_MENU_TYPE_FILE_SELECTOR 1
#define UI_MENU_TYPE_SUBMENU 2
#define UI_MENU_TYPE_MODIFICATION_MENU 3
#define UI_MENU_TYPE_WIZARD 5

// This is one row or item of a menu. Every macro below places entries of this type in PROGMEM, as
// six positional initializers in field order: text, entryType, action, filter, nofilter,
// translation.
struct UIMenuEntry_s
{
  // This points to a PROGMEM string made by UI_STRING in the plain macros. The _T macros set it to
  // 0 and put a text id in translation instead.
  const char *text;    // Menu text
  // Going by the macros below, the values are 0 for info/page rows, 1 for headlines, 2 for
  // submenus and action selectors, 3 for action commands, 4 for change actions and 5 for wizards.
  uint8_t entryType;   // 0 = Info, 1 = Headline, 2 = sub menu ref, 3 = direct action command, 4 = modify action command,
  // This field holds either an action code or, for entry types 2 and 5, the address of a UIMenu
  // cast to unsigned int. It must therefore be wide enough for a pointer.
  unsigned int action; // must be int so it gets 32 bit on arm!
  // This field is non-zero only in the _FILTER macros. Every other macro sets both filter and
  // nofilter to 0.
  uint16_t filter;     // allows dynamic menu filtering based on Printer::menuMode bits set.
  uint16_t nofilter;   // Hide if one of these bits are set
  // This is the last initializer. The plain macros set it to 0, and the _T macros set it to the
  // row or text id they receive, with text left at 0.
  int translation;     // Translation id
  bool showEntry() const;
};
// Declaring the entry type const lets the macro-built entries live in PROGMEM. It also means code
// can only read them.
typedef const UIMenuEntry_s UIMenuEntry;

// This is a whole menu: a type, an id and a counted array of entry pointers. All the macros below
// build it as a PROGMEM constant.
struct UIMenu_s
{
  // 0 = info page
  // 1 = file selector
  // 2 = sub menu
  // 3 = modification menu
  // 5 = Wizard menu
  // +128 = sticky -> no autoreturn to main menuü after timeout
  uint8_t menuType;
  // The UI_MENU_ACTION and wizard macros store their action argument here. Pages, UI_MENU,
  // UI_STICKYMENU and UI_MENU_FILESELECT store 0.
  int id; // Type of modification
  // This must equal the length of the entries array. The fixed-size macros set it themselves (2,
  // 4, 5 or 6). UI_MENU, UI_STICKYMENU and UI_MENU_FILESELECT take it from the caller's itemsCnt,
  // which has to match the item list by hand.
  int numEntries;
  // This is a const array of const pointers to entries. The macros place both the array and the
  // entries it points at in PROGMEM.
  const UIMenuEntry *const *entries;
};
// Like UIMenuEntry, this const typedef is what makes the PROGMEM menus in the macros read-only.
typedef const UIMenu_s UIMenu;

// This is a 16-entry signed step table kept in program memory. The encoder macros index it with
// uid.encoderLast, whose low nibble holds the previous 2-bit pin state in bits 2-3 and the current
// one in bits 0-1. They add the entry read back with pgm_read_byte to uid.encoderPos.
extern const int8_t encoder_table[16] PROGMEM;

//#ifdef COMPILE_I2C_DRIVER

/*************************************************************************
  Title:    C include file for the I2C master interface
            (i2cmaster.S or twimaster.c)
  Author:   Peter Fleury <pfleury@gmx.ch>  http://jump.to/fleury
  File:     $Id: i2cmaster.h,v 1.10 2005/03/06 22:39:57 Peter Exp $
  Software: AVR-GCC 3.4.3 / avr-libc 1.2.3
  Target:   any AVR device
  Usage:    see Doxygen manual
**************************************************************************/

//extern const int matrixActions[] PROGMEM;
// Key codes
#define UI_KEYS_INIT_CLICKENCODER_LOW(pinA, pinB) \
  SET_INPUT(pinA);                                \
  SET_INPUT(pinB);                                \
  PULLUP(pinA, HIGH);                             \
  PULLUP(pinB, HIGH);
// For an active-low button, the pin becomes an input with the pull-up on, so it idles high and
// reads 0 while pressed. Each of these macros expands to several bare statements. Use them only as
// complete statements, never as the body of an if without braces.
#define UI_KEYS_INIT_BUTTON_LOW(pin) \
  SET_INPUT(pin);                    \
  PULLUP(pin, HIGH);
// The HIGH variants are for active-high inputs. They set PULLUP to LOW, so the pin's idle level
// has to come from the circuit it is wired to.
#define UI_KEYS_INIT_CLICKENCODER_HIGH(pinA, pinB) \
  SET_INPUT(pinA);                                 \
  SET_INPUT(pinB);                                 \
  PULLUP(pinA, LOW);                               \
  PULLUP(pinB, LOW);
// This is the single-button form of the active-high setup: an input with no pull-up, read as
// pressed when it is high.
#define UI_KEYS_INIT_BUTTON_HIGH(pin) \
  SET_INPUT(pin);                     \
  PULLUP(pin, LOW);

// This expects a variable uid in scope. Shifting left by 2 and masking with 0x0F drops all but the
// last state, then the two active-low pins add the current state. For example, a last state of 3
// with only pinA active now gives (3<<2)&15 = 12, then 12|2 = 14, and the table entry at 14 is
// added to encoderPos.
#define UI_KEYS_CLICKENCODER_LOW(pinA, pinB)       \
  uid.encoderLast = (uid.encoderLast << 2) & 0x0F; \
  if (!READ(pinA))                                 \
    uid.encoderLast |= 2;                          \
  if (!READ(pinB))                                 \
    uid.encoderLast |= 1;                          \
  uid.encoderPos += pgm_read_byte(&encoder_table[uid.encoderLast]);
// This is the same decoding as UI_KEYS_CLICKENCODER_LOW, but it subtracts the table step. Swapping
// between the two reverses the direction of turning without rewiring pinA and pinB.
#define UI_KEYS_CLICKENCODER_LOW_REV(pinA, pinB)   \
  uid.encoderLast = (uid.encoderLast << 2) & 0x0F; \
  if (!READ(pinA))                                 \
    uid.encoderLast |= 2;                          \
  if (!READ(pinB))                                 \
    uid.encoderLast |= 1;                          \
  uid.encoderPos -= pgm_read_byte(&encoder_table[uid.encoderLast]);
// This assigns to a variable named action that must already exist where the macro is expanded.
// When several button macros are expanded in a row, the last pressed button in that order sets
// action.
#define UI_KEYS_BUTTON_LOW(pin, action_) \
  if (READ(pin) == 0)                    \
    action = action_;
// This is the active-high encoder: a pin reading non-zero sets its bit. The rest, shift, mask and
// table lookup, matches the LOW form.
#define UI_KEYS_CLICKENCODER_HIGH(pinA, pinB)      \
  uid.encoderLast = (uid.encoderLast << 2) & 0x0F; \
  if (READ(pinA))                                  \
    uid.encoderLast |= 2;                          \
  if (READ(pinB))                                  \
    uid.encoderLast |= 1;                          \
  uid.encoderPos += pgm_read_byte(&encoder_table[uid.encoderLast]);
// This is the active-high encoder with the step subtracted, which reverses the counting direction.
#define UI_KEYS_CLICKENCODER_HIGH_REV(pinA, pinB)  \
  uid.encoderLast = (uid.encoderLast << 2) & 0x0F; \
  if (READ(pinA))                                  \
    uid.encoderLast |= 2;                          \
  if (READ(pinB))                                  \
    uid.encoderLast |= 1;                          \
  uid.encoderPos -= pgm_read_byte(&encoder_table[uid.encoderLast]);
// This is the active-high button: action is set while READ(pin) is non-zero. It needs an action
// variable in scope, like the LOW form.
#define UI_KEYS_BUTTON_HIGH(pin, action_) \
  if (READ(pin) != 0)                     \
    action = action_;
// A negative row or column number marks that line as absent, so its setup is skipped. The column
// lines become inputs written high. The row lines become outputs driven low, so any pressed key
// pulls its column low, which is the idle state the scan expects between runs.
#define UI_KEYS_INIT_MATRIX(r1, r2, r3, r4, c1, c2, c3, c4) \
  if (c1 >= 0)                                              \
  {                                                         \
    SET_INPUT(c1);                                          \
    WRITE(c1, HIGH);                                        \
  }                                                         \
  if (c2 >= 0)                                              \
  {                                                         \
    SET_INPUT(c2);                                          \
    WRITE(c2, HIGH);                                        \
  }                                                         \
  if (c3 >= 0)                                              \
  {                                                         \
    SET_INPUT(c3);                                          \
    WRITE(c3, HIGH);                                        \
  }                                                         \
  if (c4 >= 0)                                              \
  {                                                         \
    SET_INPUT(c4);                                          \
    WRITE(c4, HIGH);                                        \
  }                                                         \
  if (r1 >= 0)                                              \
    SET_OUTPUT(r1);                                         \
  if (r2 >= 0)                                              \
    SET_OUTPUT(r2);                                         \
  if (r3 >= 0)                                              \
    SET_OUTPUT(r3);                                         \
  if (r4 >= 0)                                              \
    SET_OUTPUT(r4);                                         \
  if (r1 >= 0)                                              \
    WRITE(r1, LOW);                                         \
  if (r2 >= 0)                                              \
    WRITE(r2, LOW);                                         \
  if (r3 >= 0)                                              \
    WRITE(r3, LOW);                                         \
  if (r4 >= 0)                                              \
    WRITE(r4, LOW);
//      out.print_int_P(PSTR("r4=>c1:"),READ(c1));out.print_int_P(PSTR(" c2:"),READ(c2));out.print_int_P(PSTR(" c3:"),READ(c3));out.println_int_P(PSTR(" c4:"),READ(c4));
#define UI_KEYS_MATRIX(r1, r2, r3, r4, c1, c2, c3, c4)                                                                        \
  {                                                                                                                           \
    uint8_t r = (c1 >= 0 ? READ(c1) : 1) && (c2 >= 0 ? READ(c2) : 1) && (c3 >= 0 ? READ(c3) : 1) && (c4 >= 0 ? READ(c4) : 1); \
    if (!r)                                                                                                                   \
    {                                                                                                                         \
      r = 255;                                                                                                                \
      if (r2 >= 0)                                                                                                            \
        WRITE(r2, HIGH);                                                                                                      \
      if (r3 >= 0)                                                                                                            \
        WRITE(r3, HIGH);                                                                                                      \
      if (r4 >= 0)                                                                                                            \
        WRITE(r4, HIGH);                                                                                                      \
      if (r1 >= 0)                                                                                                            \
      {                                                                                                                       \
        asm volatile("nop\nnop\nnop\nnop\nnop");                                                                              \
        if (!((c1 >= 0 ? READ(c1) : 1) && (c2 >= 0 ? READ(c2) : 1) && (c3 >= 0 ? READ(c3) : 1) && (c4 >= 0 ? READ(c4) : 1)))  \
          r = 0;                                                                                                              \
        else                                                                                                                  \
          WRITE(r1, HIGH);                                                                                                    \
      }                                                                                                                       \
      if (r == 255 && r2 >= 0)                                                                                                \
      {                                                                                                                       \
        WRITE(r2, LOW);                                                                                                       \
        asm volatile("nop\nnop\nnop\nnop\nnop");                                                                              \
        if (!((c1 >= 0 ? READ(c1) : 1) && (c2 >= 0 ? READ(c2) : 1) && (c3 >= 0 ? READ(c3) : 1) && (c4 >= 0 ? READ(c4) : 1)))  \
          r = 4;                                                                                                              \
        else                                                                                                                  \
          WRITE(r2, HIGH);                                                                                                    \
      }                                                                                                                       \
      if (r == 255 && r3 >= 0)                                                                                                \
      {                                                                                                                       \
        WRITE(r3, LOW);                                                                                                       \
        asm volatile("nop\nnop\nnop\nnop\nnop");                                                                              \
        if (!((c1 >= 0 ? READ(c1) : 0) && (c2 >= 0 ? READ(c2) : 1) && (c3 >= 0 ? READ(c3) : 1) && (c4 >= 0 ? READ(c4) : 1)))  \
          r = 8;                                                                                                              \
        else                                                                                                                  \
          WRITE(r3, HIGH);                                                                                                    \
      }                                                                                                                       \
      if (r == 255 && r4 >= 0)                                                                                                \
      {                                                                                                                       \
        WRITE(r4, LOW);                                                                                                       \
        asm volatile("nop\nnop\nnop\nnop\nnop");                                                                              \
        if (!((c1 >= 0 ? READ(c1) : 1) && (c2 >= 0 ? READ(c2) : 1) && (c3 >= 0 ? READ(c3) : 1) && (c4 >= 0 ? READ(c4) : 1)))  \
          r = 12;                                                                                                             \
        else                                                                                                                  \
          WRITE(r4, HIGH);                                                                                                    \
      }                                                                                                                       \
      if (c2 >= 0 && !READ(c2))                                                                                               \
        r += 1;                                                                                                               \
      else if (c3 >= 0 && !READ(c3))                                                                                          \
        r += 2;                                                                                                               \
      else if (c4 >= 0 && !READ(c4))                                                                                          \
        r += 3;                                                                                                               \
      if (r < 16)                                                                                                             \
      {                                                                                                                       \
        action = pgm_read_word(&(matrixActions[r]));                                                                          \
      }                                                                                                                       \
    }                                                                                                                         \
    if (r1 >= 0)                                                                                                              \
      WRITE(r1, LOW);                                                                                                         \
    if (r2 >= 0)                                                                                                              \
      WRITE(r2, LOW);                                                                                                         \
    if (r3 >= 0)                                                                                                              \
      WRITE(r3, LOW);                                                                                                         \
    if (r4 >= 0)                                                                                                              \
      WRITE(r4, LOW);                                                                                                         \
  }
// I2C keymask tests
#define UI_KEYS_I2C_CLICKENCODER_LOW(pinA, pinB)   \
  uid.encoderLast = (uid.encoderLast << 2) & 0x0F; \
  if (!(keymask & pinA))                           \
    uid.encoderLast |= 2;                          \
  if (!(keymask & pinB))                           \
    uid.encoderLast |= 1;                          \
  uid.encoderPos += pgm_read_byte(&encoder_table[uid.encoderLast]);
// The I2C forms do not read pins. They test bits of a local keymask that must already hold the
// expander's input state, and pinA/pinB here are bit masks, not pin numbers. In this LOW_REV form
// a cleared bit counts as active, and the step is subtracted.
#define UI_KEYS_I2C_CLICKENCODER_LOW_REV(pinA, pinB) \
  uid.encoderLast = (uid.encoderLast << 2) & 0x0F;   \
  if (!(keymask & pinA))                             \
    uid.encoderLast |= 2;                            \
  if (!(keymask & pinB))                             \
    uid.encoderLast |= 1;                            \
  uid.encoderPos -= pgm_read_byte(&encoder_table[uid.encoderLast]);
// A button on the expander counts as pressed when its mask bit is 0 in keymask. It then assigns
// the local action, and later expansions override earlier ones.
#define UI_KEYS_I2C_BUTTON_LOW(pin, action_) \
  if ((keymask & pin) == 0)                  \
    action = action_;
// This is the active-high I2C encoder: a set mask bit marks that input as active before the table
// step is added to encoderPos.
#define UI_KEYS_I2C_CLICKENCODER_HIGH(pinA, pinB)  \
  uid.encoderLast = (uid.encoderLast << 2) & 0x0F; \
  if (keymask & pinA)                              \
    uid.encoderLast |= 2;                          \
  if (keymask & pinB)                              \
    uid.encoderLast |= 1;                          \
  uid.encoderPos += pgm_read_byte(&encoder_table[uid.encoderLast]);
// This is the active-high I2C encoder that subtracts the step, reversing direction.
#define UI_KEYS_I2C_CLICKENCODER_HIGH_REV(pinA, pinB) \
  uid.encoderLast = (uid.encoderLast << 2) & 0x0F;    \
  if (keymask & pinA)                                 \
    uid.encoderLast |= 2;                             \
  if (keymask & pinB)                                 \
    uid.encoderLast |= 1;                             \
  uid.encoderPos -= pgm_read_byte(&encoder_table[uid.encoderLast]);
// This is the active-high I2C button: any overlap between pin and keymask counts as pressed.
#define UI_KEYS_I2C_BUTTON_HIGH(pin, action_) \
  if ((pin & keymask) != 0)                   \
    action = action_;

// This defines a named char array in program memory holding the text. Every non-_T macro below
// uses it to make the name##_Ntxt strings that entries point to.
#define UI_STRING(name, text) const char PROGMEM name[] = text

// With name p, this defines p_1txt..p_6txt, entries p_1..p_6 of type 0 with no action, filter or
// translation, the pointer array p_entries, and the UIMenu p. That menu has menuType 0 (info
// page), id 0 and 6 entries.
#define UI_PAGE6(name, row1, row2, row3, row4, row5, row6)                                                                \
  UI_STRING(name##_1txt, row1);                                                                                           \
  UI_STRING(name##_2txt, row2);                                                                                           \
  UI_STRING(name##_3txt, row3);                                                                                           \
  UI_STRING(name##_4txt, row4);                                                                                           \
  UI_STRING(name##_5txt, row5);                                                                                           \
  UI_STRING(name##_6txt, row6);                                                                                           \
  UIMenuEntry name##_1 PROGMEM = {name##_1txt, 0, 0, 0, 0, 0};                                                            \
  UIMenuEntry name##_2 PROGMEM = {name##_2txt, 0, 0, 0, 0, 0};                                                            \
  UIMenuEntry name##_3 PROGMEM = {name##_3txt, 0, 0, 0, 0, 0};                                                            \
  UIMenuEntry name##_4 PROGMEM = {name##_4txt, 0, 0, 0, 0, 0};                                                            \
  UIMenuEntry name##_5 PROGMEM = {name##_5txt, 0, 0, 0, 0, 0};                                                            \
  UIMenuEntry name##_6 PROGMEM = {name##_6txt, 0, 0, 0, 0, 0};                                                            \
  const UIMenuEntry *const name##_entries[] PROGMEM = {&name##_1, &name##_2, &name##_3, &name##_4, &name##_5, &name##_6}; \
  const UIMenu name PROGMEM = {0, 0, 6, name##_entries};
// This is the id-based form of UI_PAGE6: each entry has text 0 and its row argument as
// translation. Rows are therefore passed as text ids, not string literals, and no PROGMEM strings
// are created.
#define UI_PAGE6_T(name, row1, row2, row3, row4, row5, row6)                                                              \
  UIMenuEntry name##_1 PROGMEM = {0, 0, 0, 0, 0, row1};                                                                   \
  UIMenuEntry name##_2 PROGMEM = {0, 0, 0, 0, 0, row2};                                                                   \
  UIMenuEntry name##_3 PROGMEM = {0, 0, 0, 0, 0, row3};                                                                   \
  UIMenuEntry name##_4 PROGMEM = {0, 0, 0, 0, 0, row4};                                                                   \
  UIMenuEntry name##_5 PROGMEM = {0, 0, 0, 0, 0, row5};                                                                   \
  UIMenuEntry name##_6 PROGMEM = {0, 0, 0, 0, 0, row6};                                                                   \
  const UIMenuEntry *const name##_entries[] PROGMEM = {&name##_1, &name##_2, &name##_3, &name##_4, &name##_5, &name##_6}; \
  const UIMenu name PROGMEM = {0, 0, 6, name##_entries};
// This is the four-row info page: four PROGMEM strings, four type-0 entries, and a UIMenu of type
// 0 with numEntries 4.
#define UI_PAGE4(name, row1, row2, row3, row4)                                                      \
  UI_STRING(name##_1txt, row1);                                                                     \
  UI_STRING(name##_2txt, row2);                                                                     \
  UI_STRING(name##_3txt, row3);                                                                     \
  UI_STRING(name##_4txt, row4);                                                                     \
  UIMenuEntry name##_1 PROGMEM = {name##_1txt, 0, 0, 0, 0, 0};                                      \
  UIMenuEntry name##_2 PROGMEM = {name##_2txt, 0, 0, 0, 0, 0};                                      \
  UIMenuEntry name##_3 PROGMEM = {name##_3txt, 0, 0, 0, 0, 0};                                      \
  UIMenuEntry name##_4 PROGMEM = {name##_4txt, 0, 0, 0, 0, 0};                                      \
  const UIMenuEntry *const name##_entries[] PROGMEM = {&name##_1, &name##_2, &name##_3, &name##_4}; \
  const UIMenu name PROGMEM = {0, 0, 4, name##_entries};
// This is the id-based four-row page. The row arguments go into translation, with text left at 0.
#define UI_PAGE4_T(name, row1, row2, row3, row4)                                                    \
  UIMenuEntry name##_1 PROGMEM = {0, 0, 0, 0, 0, row1};                                             \
  UIMenuEntry name##_2 PROGMEM = {0, 0, 0, 0, 0, row2};                                             \
  UIMenuEntry name##_3 PROGMEM = {0, 0, 0, 0, 0, row3};                                             \
  UIMenuEntry name##_4 PROGMEM = {0, 0, 0, 0, 0, row4};                                             \
  const UIMenuEntry *const name##_entries[] PROGMEM = {&name##_1, &name##_2, &name##_3, &name##_4}; \
  const UIMenu name PROGMEM = {0, 0, 4, name##_entries};
// This is the two-row info page built from string literals, giving a type-0 UIMenu with numEntries
// 2.
#define UI_PAGE2(name, row1, row2)                                            \
  UI_STRING(name##_1txt, row1);                                               \
  UI_STRING(name##_2txt, row2);                                               \
  UIMenuEntry name##_1 PROGMEM = {name##_1txt, 0, 0, 0, 0, 0};                \
  UIMenuEntry name##_2 PROGMEM = {name##_2txt, 0, 0, 0, 0, 0};                \
  const UIMenuEntry *const name##_entries[] PROGMEM = {&name##_1, &name##_2}; \
  const UIMenu name PROGMEM = {0, 0, 2, name##_entries};
// This is the two-row info page from text ids. The rows fill translation, and no strings are
// stored.
#define UI_PAGE2_T(name, row1, row2)                                          \
  UIMenuEntry name##_1 PROGMEM = {0, 0, 0, 0, 0, row1};                       \
  UIMenuEntry name##_2 PROGMEM = {0, 0, 0, 0, 0, row2};                       \
  const UIMenuEntry *const name##_entries[] PROGMEM = {&name##_1, &name##_2}; \
  const UIMenu name PROGMEM = {0, 0, 2, name##_entries};
// A wizard page is built like UI_PAGE4, but the UIMenu gets menuType 5 and id set to the given
// action, so the page carries the action it belongs to.
#define UI_WIZARD4(name, action, row1, row2, row3, row4)                                            \
  UI_STRING(name##_1txt, row1);                                                                     \
  UI_STRING(name##_2txt, row2);                                                                     \
  UI_STRING(name##_3txt, row3);                                                                     \
  UI_STRING(name##_4txt, row4);                                                                     \
  UIMenuEntry name##_1 PROGMEM = {name##_1txt, 0, 0, 0, 0, 0};                                      \
  UIMenuEntry name##_2 PROGMEM = {name##_2txt, 0, 0, 0, 0, 0};                                      \
  UIMenuEntry name##_3 PROGMEM = {name##_3txt, 0, 0, 0, 0, 0};                                      \
  UIMenuEntry name##_4 PROGMEM = {name##_4txt, 0, 0, 0, 0, 0};                                      \
  const UIMenuEntry *const name##_entries[] PROGMEM = {&name##_1, &name##_2, &name##_3, &name##_4}; \
  const UIMenu name PROGMEM = {5, action, 4, name##_entries};
// This is the wizard page with four text-id rows: type 5, id = action, numEntries 4.
#define UI_WIZARD4_T(name, action, row1, row2, row3, row4)                                          \
  UIMenuEntry name##_1 PROGMEM = {0, 0, 0, 0, 0, row1};                                             \
  UIMenuEntry name##_2 PROGMEM = {0, 0, 0, 0, 0, row2};                                             \
  UIMenuEntry name##_3 PROGMEM = {0, 0, 0, 0, 0, row3};                                             \
  UIMenuEntry name##_4 PROGMEM = {0, 0, 0, 0, 0, row4};                                             \
  const UIMenuEntry *const name##_entries[] PROGMEM = {&name##_1, &name##_2, &name##_3, &name##_4}; \
  const UIMenu name PROGMEM = {5, action, 4, name##_entries};
// This is the five-row wizard, and it exists only in the text-id form. Its menu has numEntries 5.
#define UI_WIZARD5_T(name, action, row1, row2, row3, row4, row5)                                               \
  UIMenuEntry name##_1 PROGMEM = {0, 0, 0, 0, 0, row1};                                                        \
  UIMenuEntry name##_2 PROGMEM = {0, 0, 0, 0, 0, row2};                                                        \
  UIMenuEntry name##_3 PROGMEM = {0, 0, 0, 0, 0, row3};                                                        \
  UIMenuEntry name##_4 PROGMEM = {0, 0, 0, 0, 0, row4};                                                        \
  UIMenuEntry name##_5 PROGMEM = {0, 0, 0, 0, 0, row5};                                                        \
  const UIMenuEntry *const name##_entries[] PROGMEM = {&name##_1, &name##_2, &name##_3, &name##_4, &name##_5}; \
  const UIMenu name PROGMEM = {5, action, 5, name##_entries};
// This is the two-row wizard from string literals: type 5, id = action, two type-0 entries.
#define UI_WIZARD2(name, action, row1, row2)                                  \
  UI_STRING(name##_1txt, row1);                                               \
  UI_STRING(name##_2txt, row2);                                               \
  UIMenuEntry name##_1 PROGMEM = {name##_1txt, 0, 0, 0, 0, 0};                \
  UIMenuEntry name##_2 PROGMEM = {name##_2txt, 0, 0, 0, 0, 0};                \
  const UIMenuEntry *const name##_entries[] PROGMEM = {&name##_1, &name##_2}; \
  const UIMenu name PROGMEM = {5, action, 2, name##_entries};
// This is the two-row wizard from text ids, with the rows stored in translation.
#define UI_WIZARD2_T(name, action, row1, row2)                                \
  UIMenuEntry name##_1 PROGMEM = {0, 0, 0, 0, 0, row1};                       \
  UIMenuEntry name##_2 PROGMEM = {0, 0, 0, 0, 0, row2};                       \
  const UIMenuEntry *const name##_entries[] PROGMEM = {&name##_1, &name##_2}; \
  const UIMenu name PROGMEM = {5, action, 2, name##_entries};
// The C forms take all rows as one argument, normally a macro that expands to a comma-separated
// row list. The extra level of expansion splits that list into separate row arguments before
// UI_MENU_ACTION4 or UI_MENU_ACTION2 counts them.
#define UI_MENU_ACTION4C(name, action, rows) UI_MENU_ACTION4(name, action, rows)
#define UI_MENU_ACTION2C(name, action, rows) UI_MENU_ACTION2(name, action, rows)
#define UI_MENU_ACTION4C_T(name, action, rows) UI_MENU_ACTION4_T(name, action, rows)
#define UI_MENU_ACTION2C_T(name, action, rows) UI_MENU_ACTION2_T(name, action, rows)
// This builds a modification menu: four PROGMEM rows and a UIMenu with menuType 3 whose id is the
// action whose value the rows show or change.
#define UI_MENU_ACTION4(name, action, row1, row2, row3, row4)                                       \
  UI_STRING(name##_1txt, row1);                                                                     \
  UI_STRING(name##_2txt, row2);                                                                     \
  UI_STRING(name##_3txt, row3);                                                                     \
  UI_STRING(name##_4txt, row4);                                                                     \
  UIMenuEntry name##_1 PROGMEM = {name##_1txt, 0, 0, 0, 0, 0};                                      \
  UIMenuEntry name##_2 PROGMEM = {name##_2txt, 0, 0, 0, 0, 0};                                      \
  UIMenuEntry name##_3 PROGMEM = {name##_3txt, 0, 0, 0, 0, 0};                                      \
  UIMenuEntry name##_4 PROGMEM = {name##_4txt, 0, 0, 0, 0, 0};                                      \
  const UIMenuEntry *const name##_entries[] PROGMEM = {&name##_1, &name##_2, &name##_3, &name##_4}; \
  const UIMenu name PROGMEM = {3, action, 4, name##_entries};
// This is the four-row modification menu from text ids: type 3, id = action, translation = row id.
#define UI_MENU_ACTION4_T(name, action, row1, row2, row3, row4)                                     \
  UIMenuEntry name##_1 PROGMEM = {0, 0, 0, 0, 0, row1};                                             \
  UIMenuEntry name##_2 PROGMEM = {0, 0, 0, 0, 0, row2};                                             \
  UIMenuEntry name##_3 PROGMEM = {0, 0, 0, 0, 0, row3};                                             \
  UIMenuEntry name##_4 PROGMEM = {0, 0, 0, 0, 0, row4};                                             \
  const UIMenuEntry *const name##_entries[] PROGMEM = {&name##_1, &name##_2, &name##_3, &name##_4}; \
  const UIMenu name PROGMEM = {3, action, 4, name##_entries};
// This is the two-row modification menu from string literals, with menuType 3 and id = action.
#define UI_MENU_ACTION2(name, action, row1, row2)                             \
  UI_STRING(name##_1txt, row1);                                               \
  UI_STRING(name##_2txt, row2);                                               \
  UIMenuEntry name##_1 PROGMEM = {name##_1txt, 0, 0, 0, 0, 0};                \
  UIMenuEntry name##_2 PROGMEM = {name##_2txt, 0, 0, 0, 0, 0};                \
  const UIMenuEntry *const name##_entries[] PROGMEM = {&name##_1, &name##_2}; \
  const UIMenu name PROGMEM = {3, action, 2, name##_entries};
// This is the two-row modification menu from text ids, with menuType 3 and id = action.
#define UI_MENU_ACTION2_T(name, action, row1, row2)                           \
  UIMenuEntry name##_1 PROGMEM = {0, 0, 0, 0, 0, row1};                       \
  UIMenuEntry name##_2 PROGMEM = {0, 0, 0, 0, 0, row2};                       \
  const UIMenuEntry *const name##_entries[] PROGMEM = {&name##_1, &name##_2}; \
  const UIMenu name PROGMEM = {3, action, 2, name##_entries};
// This defines one headline entry, of entryType 1, with a PROGMEM string name##_txt and no action.
#define UI_MENU_HEADLINE(name, text) \
  UI_STRING(name##_txt, text);       \
  UIMenuEntry name PROGMEM = {name##_txt, 1, 0, 0, 0, 0};
// This is a headline from a text id: text 0, entryType 1, translation = text.
#define UI_MENU_HEADLINE_T(name, text) UIMenuEntry name PROGMEM = {0, 1, 0, 0, 0, text};
// This is an entry of entryType 4 that stores an action code. The row text comes from a new
// PROGMEM string.
#define UI_MENU_CHANGEACTION(name, row, action) \
  UI_STRING(name##_txt, row);                   \
  UIMenuEntry name PROGMEM = {name##_txt, 4, action, 0, 0, 0};
// This is the change-action entry using a text id in translation instead of a string.
#define UI_MENU_CHANGEACTION_T(name, row, action) UIMenuEntry name PROGMEM = {0, 4, action, 0, 0, row};
// This is an entry of entryType 3 carrying the action code to run. Its label is the new name##_txt
// string.
#define UI_MENU_ACTIONCOMMAND(name, row, action) \
  UI_STRING(name##_txt, row);                    \
  UIMenuEntry name PROGMEM = {name##_txt, 3, action, 0, 0, 0};
// This is the action command with a text id. The parameter is named rowId, and it lands in
// translation.
#define UI_MENU_ACTIONCOMMAND_T(name, rowId, action) UIMenuEntry name PROGMEM = {0, 3, action, 0, 0, rowId};
// This produces the same entry as UI_MENU_SUBMENU: entryType 2 with action holding the address of
// the UIMenu named by entries, cast to unsigned int. The named menu must be defined before this
// line.
#define UI_MENU_ACTIONSELECTOR(name, row, entries) \
  UI_STRING(name##_txt, row);                      \
  UIMenuEntry name PROGMEM = {name##_txt, 2, (unsigned int)&entries, 0, 0, 0};
// This is the action selector from a text id. The target menu's address goes into action, and row
// goes into translation.
#define UI_MENU_ACTIONSELECTOR_T(name, row, entries) UIMenuEntry name PROGMEM = {0, 2, (unsigned int)&entries, 0, 0, row};
// This is an entry of entryType 2 that points at another menu. It stores &entries cast to unsigned
// int, so entries must name a UIMenu defined earlier, not an entries array.
#define UI_MENU_SUBMENU(name, row, entries) \
  UI_STRING(name##_txt, row);               \
  UIMenuEntry name PROGMEM = {name##_txt, 2, (unsigned int)&entries, 0, 0, 0};
// This is the submenu entry with a text id instead of a string.
#define UI_MENU_SUBMENU_T(name, row, entries) UIMenuEntry name PROGMEM = {0, 2, (unsigned int)&entries, 0, 0, row};
// This is an entry of entryType 5 whose action holds the address of a wizard UIMenu, such as one
// made by UI_WIZARD4.
#define UI_MENU_WIZARD(name, row, entries) \
  UI_STRING(name##_txt, row);              \
  UIMenuEntry name PROGMEM = {name##_txt, 5, (unsigned int)&entries, 0, 0, 0};
// This is the wizard entry from a text id. As with the others, the target menu has to be declared
// before this line.
#define UI_MENU_WIZARD_T(name, row, entries) UIMenuEntry name PROGMEM = {0, 5, (unsigned int)&entries, 0, 0, row};
// This matches UI_MENU_CHANGEACTION but fills the filter and nofilter masks instead of leaving
// them 0. These _FILTER macros are the only ones here that set those two fields.
#define UI_MENU_CHANGEACTION_FILTER(name, row, action, filter, nofilter) \
  UI_STRING(name##_txt, row);                                            \
  UIMenuEntry name PROGMEM = {name##_txt, 4, action, filter, nofilter, 0};
// This is the filtered change action using a text id in translation.
#define UI_MENU_CHANGEACTION_FILTER_T(name, row, action, filter, nofilter) UIMenuEntry name PROGMEM = {0, 4, action, filter, nofilter, row};
// This is the filtered action command: entryType 3, the given action, and both masks set.
#define UI_MENU_ACTIONCOMMAND_FILTER(name, row, action, filter, nofilter) \
  UI_STRING(name##_txt, row);                                             \
  UIMenuEntry name PROGMEM = {name##_txt, 3, action, filter, nofilter, 0};
// This is the filtered action command from a text id.
#define UI_MENU_ACTIONCOMMAND_FILTER_T(name, row, action, filter, nofilter) UIMenuEntry name PROGMEM = {0, 3, action, filter, nofilter, row};
// This is the filtered action selector: entryType 2 pointing at a UIMenu, with both masks set.
#define UI_MENU_ACTIONSELECTOR_FILTER(name, row, entries, filter, nofilter) \
  UI_STRING(name##_txt, row);                                               \
  UIMenuEntry name PROGMEM = {name##_txt, 2, (unsigned int)&entries, filter, nofilter, 0};
// This is the filtered action selector from a text id.
#define UI_MENU_ACTIONSELECTOR_FILTER_T(name, row, entries, filter, nofilter) UIMenuEntry name PROGMEM = {0, 2, (unsigned int)&entries, filter, nofilter, row};
// This is the filtered submenu. The entry is built the same way as the filtered action selector.
#define UI_MENU_SUBMENU_FILTER(name, row, entries, filter, nofilter) \
  UI_STRING(name##_txt, row);                                        \
  UIMenuEntry name PROGMEM = {name##_txt, 2, (unsigned int)&entries, filter, nofilter, 0};
// This is the filtered submenu from a text id.
#define UI_MENU_SUBMENU_FILTER_T(name, row, entries, filter, nofilter) UIMenuEntry name PROGMEM = {0, 2, (unsigned int)&entries, filter, nofilter, row};
// items is a single macro argument. Since braces do not protect commas from the preprocessor, it
// is normally a macro name that expands to a brace list such as {&a, &b}. itemsCnt must equal that
// list's length, because nothing here counts it.
#define UI_MENU(name, items, itemsCnt)                       \
  const UIMenuEntry *const name##_entries[] PROGMEM = items; \
  const UIMenu name PROGMEM = {2, 0, itemsCnt, name##_entries};
// This is the same as UI_MENU, but menuType is 2 + 128 = 130. Bit 7 is the sticky flag and the low
// 7 bits still give type 2, since 130 & 127 = 2.
#define UI_STICKYMENU(name, items, itemsCnt)                 \
  const UIMenuEntry *const name##_entries[] PROGMEM = items; \
  const UIMenu name PROGMEM = {2 + 128, 0, itemsCnt, name##_entries};
// This builds a menu of type 1 (file selector). The items again come from a brace-list macro, with
// a hand-counted itemsCnt.
#define UI_MENU_FILESELECT(name, items, itemsCnt)            \
  const UIMenuEntry *const name##_entries[] PROGMEM = items; \
  const UIMenu name PROGMEM = {1, 0, itemsCnt, name##_entries};

#if FEATURE_CONTROLLER == CONTROLLER_SMARTRAMPS || FEATURE_CONTROLLER == CONTROLLER_GADGETS3D_SHIELD || FEATURE_CONTROLLER == CONTROLLER_BAM_DICE_DUE || (FEATURE_CONTROLLER == CONTROLLER_REPRAPDISCOUNT_GLCD && MOTHERBOARD != CONTROLLER_FELIX_DUE && MOTHERBOARD != 101 && MOTHERBOARD != 63)
#undef SDCARDDETECT
#if MOTHERBOARD == 37 || MOTHERBOARD == 414 || MOTHERBOARD == 415
// For the controllers listed above, these boards keep their own ORIG_SDCARDDETECT pin, while all
// other boards fall back to pin 49. In every case the earlier setting is removed with #undef
// first, so the new value replaces it without a redefinition warning.
#define SDCARDDETECT ORIG_SDCARDDETECT
#else
// Pin 49 is used for the listed controllers on boards not named in the inner test.
#define SDCARDDETECT 49
#endif
#undef SDCARDDETECTINVERTED
// Card detect is set to not inverted, and SDSUPPORT is forced to 1 whatever the configuration
// chose, because the listed controllers carry a card slot handled here.
#define SDCARDDETECTINVERTED 0
#undef SDSUPPORT
#define SDSUPPORT 1
#endif

// Fysetc F6 Board + Fysetc Mini 12864 Panel
#if MOTHERBOARD == 190 && (FEATURE_CONTROLLER == CONTROLLER_FYSETC_MINI_12864_V21)
#undef SDSS
// This controller and board pair gets its own chip-select pin (53) and detect pin (49), again with
// SD support forced on.
#define SDSS 53
#undef SDCARDDETECT
#define SDCARDDETECT 49
#undef SDCARDDETECTINVERTED
#define SDCARDDETECTINVERTED 0
#undef SDSUPPORT
#define SDSUPPORT 1
#endif

// RADDS + RADDS2LCD + Full Graphics Smart Controller / RRD Smartcontroller 4x20
#if MOTHERBOARD == 402 && (FEATURE_CONTROLLER == CONTROLLER_SMARTRAMPS || FEATURE_CONTROLLER == CONTROLLER_REPRAPDISCOUNT_GLCD)
#undef SDCARDDETECT
// This board and controller pair uses detect pin 14 and keeps whatever SDCARDDETECTINVERTED was
// set before.
#define SDCARDDETECT 14
#undef SDSUPPORT
#define SDSUPPORT 1
#endif // FEATURE_CONTROLLER == CONTROLLER_RADDS_FGSC

#if (MOTHERBOARD == 408 || MOTHERBOARD == 413) && (FEATURE_CONTROLLER == CONTROLLER_SMARTRAMPS || FEATURE_CONTROLLER == CONTROLLER_REPRAPDISCOUNT_GLCD)
// Smart RAMPS has no hardware SPI so we need to use software spi instead
#define ENABLE_SOFTWARE_SPI_CLASS 1

// Software SPI needs explicit MISO, MOSI and SCK pins, given here together with chip select 49 and
// detect pin 52 for these two boards.
#define SD_SOFT_MISO_PIN 17
#define SD_SOFT_MOSI_PIN 51
#define SD_SOFT_SCK_PIN 16
#undef SDSS
#define SDSS 49
#undef SDCARDDETECT
#define SDCARDDETECT 52
#undef SDCARDDETECTINVERTED
#define SDCARDDETECTINVERTED 0
#undef SDSUPPORT
#define SDSUPPORT 1
#endif

#if FEATURE_CONTROLLER == CONTROLLER_VIKI2
#undef SDCARDDETECT
// This controller sets card detect to -1 and forces SD support on. No inversion setting is
// changed.
#define SDCARDDETECT -1
#undef SDSUPPORT
#define SDSUPPORT 1
#endif

#if FEATURE_CONTROLLER == CONTROLLER_RAMBO
#undef SDCARDDETECT
// This controller uses detect pin 81, not inverted.
#define SDCARDDETECT 81
#undef SDCARDDETECTINVERTED
#define SDCARDDETECTINVERTED 0
#undef SDSUPPORT
#define SDSUPPORT 1
#endif

#if FEATURE_CONTROLLER == CONTROLLER_AZSMZ_12864 || FEATURE_CONTROLLER == CONTROLLER_AZSMZ_12864_OLED
#undef SDSUPPORT
// Both controller variants force SD support on with non-inverted detect. The nested block below
// adds software SPI pins only on the two boards it names.
#define SDSUPPORT 1
#undef SDCARDDETECTINVERTED
#define SDCARDDETECTINVERTED 0
#if MOTHERBOARD == 408 || MOTHERBOARD == 413
// Smart RAMPS has no hardware SPI so we need to use software spi instead
#define ENABLE_SOFTWARE_SPI_CLASS 1

// These are the software SPI pins for this controller on those two boards. They differ from the
// earlier software SPI block, which used 17, 51 and 16.
#define SD_SOFT_MISO_PIN 50
#define SD_SOFT_MOSI_PIN 51
#define SD_SOFT_SCK_PIN 52
#endif
#endif

// Maximum size of a row - if row is larger, text gets scrolled
#if defined(UI_DISPLAY_TYPE) && UI_DISPLAY_TYPE == DISPLAY_GAMEDUINO2
#define MAX_COLS 50
#else
// printCols is sized MAX_COLS + 1, so this value caps how many characters one row can hold before
// the terminator. The display type selects 50 or 28.
#define MAX_COLS 28
#endif
// This sets the depth of the menu, menuPos and menuTop arrays. menuLevel, used as their index,
// must stay in 0..6.
#define UI_MENU_MAXLEVEL 7

// These are single-bit flags, 1, 2, 4 and 8, combined in UIDisplay::flags. They can be set and
// tested independently with | and &.
#define UI_FLAG_FAST_KEY_ACTION 1
#define UI_FLAG_SLOW_KEY_ACTION 2
#define UI_FLAG_SLOW_ACTION_RUNNING 4
#define UI_FLAG_KEY_TEST_RUNNING 8

// The forward declaration is enough for addGCode's pointer parameter, without the header needing
// the full GCode definition.
class GCode;
// This holds the state of the display and menu system. printCols is a row buffer filled by the
// add* helpers through col. The menu, menuPos and menuTop arrays form a stack indexed by
// menuLevel. The encoder and button macros above update the single global uid.
class UIDisplay
{
public:
  // This is declared volatile, so every access goes to memory. The bits are the UI_FLAG_* values
  // above.
  volatile uint8_t flags;               // 1 = fast key action, 2 = slow key action, 4 = slow action running, 8 = key test running
  // This is the next write position in printCols. Keeping it at or below MAX_COLS leaves room for
  // the terminating character.
  uint8_t col;                          // current col for buffer pre fill
  uint8_t menuLevel;                    // current menu level, 0 = info, 1 = group, 2 = groupdata select, 3 = value change
  // This is one saved position per menu level, indexed like menu[] and menuTop[], so returning to
  // a level can restore its position.
  uint16_t menuPos[UI_MENU_MAXLEVEL];   // Positions in menu
  // These point at PROGMEM UIMenu objects such as those built by UI_MENU or the page macros, so
  // their fields live in program memory.
  const UIMenu *menu[UI_MENU_MAXLEVEL]; // Menus active
  // This is the first visible row per level, kept alongside menuPos for scrolling long menus.
  uint16_t menuTop[UI_MENU_MAXLEVEL];   // Top row in menu
  // This is signed, so a shift can run in either direction. It is limited to -128..127.
  int8_t shift;                         // Display shift for scrolling text
  int pageDelay;                        // Counter. If 0 page is refreshed if menuLevel is 0.
  // This is untyped, so whatever is stored here has to be cast back to its real type before use.
  void *errorMsg;
  // These are stored as uint16_t, while executeAction and UIMenuEntry::action use unsigned int. A
  // code with UI_ACTION_NO_AUTORETURN added, up to 16384 + 5999, still fits in 16 bits.
  uint16_t activeAction; // action for ok/next/previous
  uint16_t lastAction;
  uint16_t delayedAction;
  // These timestamps are stored as millis_t values, so the time between two events is found by
  // subtracting one from the other.
  millis_t lastSwitch; // Last time display switched pages
  millis_t lastRefresh;
  uint16_t lastButtonAction;
  millis_t lastButtonStart;
  // This is the time at which the next autorepeat is due, used together with repeatDuration for
  // codes in the 1-999 autorepeat range.
  millis_t nextRepeat;     // Time of next autorepeat
  millis_t lastNextPrev;   // for increasing speed settings
  // Together with lastNextPrev, this holds a running float total between next/previous steps.
  float lastNextAccumul;   // Accumulated value
  // This is only changed through setOutputMaskBits and unsetOutputMaskBits below, or by direct
  // assignment.
  unsigned int outputMask; // Output mask for back light, leds etc.
  int repeatDuration;      // Time between to actions if autorepeat is enabled
  // This is signed, unlike menuLevel, so it can hold a negative value that no real level uses.
  int8_t oldMenuLevel;
  uint8_t encoderStartScreen;
  // This holds MAX_COLS characters plus one byte for the terminator.
  char printCols[MAX_COLS + 1];
  // fillChar defaults to a space, used to pad the number out to digits characters.
  void addInt(int value, uint8_t digits, char fillChar = ' '); // Print int into printCols
  void addLong(long value, int8_t digits);
  // This is a shorthand that always passes -11 as digits to the two-argument form.
  inline void addLong(long value)
  {
    addLong(value, -11);
  };
  void addFloat(float number, char fixdigits, uint8_t digits);
  // This is a shorthand that passes fixdigits -9 and digits 2 to the full addFloat.
  inline void addFloat(float number)
  {
    addFloat(number, -9, 2);
  };
  // This takes a PGM_P, a string in program memory such as those created by UI_STRING. addString
  // below takes a RAM string.
  void addStringP(PGM_P text);
  void addString(char *text);
  void addStringOnOff(uint8_t);
  void addChar(const char c);
  void addGCode(GCode *code);
  // allowMoves is passed on from the caller. Both okAction and nextPreviousAction take it, as do
  // executeAction and slowAction.
  int okAction(bool allowMoves);
  // next is signed, so one call can step forward with a positive value or back with a negative
  // one.
  bool nextPreviousAction(int16_t next, bool allowMoves);
  // This holds 20 characters plus the terminator.
  char statusMsg[21];
  // The encoder macros add and subtract table steps here. As an int8_t it holds -128..127, so
  // steps collected beyond that wrap around.
  int8_t encoderPos;
  // After each encoder macro only the low four bits are used: bits 2-3 hold the previous pin state
  // and bits 0-1 the current one, forming the index into encoder_table.
  int8_t encoderLast;
  UIDisplay();
  // location and charmap describe one custom character. charmap is passed as a const array and is
  // not changed.
  void createChar(uint8_t location, const uint8_t charmap[]);
  void initialize(); // Initialize display and keys
  void waitForKey();
  // txt is printed first, and from column changeAtCol onward txt2 takes over, within the same row
  // r.
  void printRow(uint8_t r, char *txt, char *txt2, uint8_t changeAtCol); // Print row on display
  // This is the program-memory counterpart of printRow, taking a single PGM_P text.
  void printRowP(uint8_t r, PGM_P txt);
  void parse(const char *txt, bool ram); /// Parse output and write to printCols;
  void refreshPage();
  // The action is an unsigned int, matching UIMenuEntry::action, so a code with flag bits added
  // arrives whole.
  int executeAction(unsigned int action, bool allowMoves);
  void finishAction(unsigned int action);
  void slowAction(bool allowMoves);
  void fastAction();
  void mediumAction();
  // men is a pointer to a PROGMEM UIMenu. refresh controls whether the page is redrawn after the
  // change, and popMenu takes the same flag.
  void pushMenu(const UIMenu *men, bool refresh);
  void popMenu(bool refresh);
  void showMessage(int id);
  void adjustMenuPos();
  // setStatusP takes a program-memory string and setStatus a RAM string. error defaults to false
  // for both.
  void setStatusP(PGM_P txt, bool error = false);
  void setStatus(const char *txt, bool error = false);
  // The percentage and the time estimate (eta) are passed as separate int values.
  void setProgress(int percent, int eta);
  // This ORs the given bits in, leaving the others unchanged. For example, a mask of 0b0101 with
  // bits 0b0010 becomes 0b0111.
  inline void setOutputMaskBits(unsigned int bits)
  {
    outputMask |= bits;
  }
  // This clears only the given bits. For example, 0b0111 with bits 0b0010 becomes 0b0101.
  inline void unsetOutputMaskBits(unsigned int bits)
  {
    outputMask &= ~bits;
  }
  void updateSDFileCount();
  // name is a non-const char pointer, as is the one taken by isDirname. Directory state is kept in
  // cwd and folderLevel below.
  void goDir(char *name);
  bool isDirname(char *name);
  bool isWizardActive();
  bool isSticky();
  void showLanguageSelectionWizard();
#if UI_BED_COATING
  // This is only declared when UI_BED_COATING is non-zero. It takes a menu and a float offset.
  void menuAdjustHeight(const UIMenu *men, float offset);
#endif
  // The size allows SD_MAX_FOLDER_DEPTH full long names plus two extra bytes.
  char cwd[SD_MAX_FOLDER_DEPTH * LONG_FILENAME_LENGTH + 2];
  uint8_t folderLevel;
};
// This is the single instance that the key macros above refer to by name as uid.encoderLast and
// uid.encoderPos.
extern UIDisplay uid;

#endif
