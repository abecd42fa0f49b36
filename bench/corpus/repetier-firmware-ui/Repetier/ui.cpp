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

#define UI_MAIN 1
#include "Repetier.h"

// Number of extra parsed rows that refreshPage keeps in its row cache beyond the UI_ROWS visible
// rows. It is 0 for character displays; the graphic branch below raises it to 1 when a head line
// is drawn, so top-level pages can still fill one more cache row after UI_ROWS is reduced.
#define UI_ROWS_EXTRA 0
#if UI_DISPLAY_TYPE == DISPLAY_U8G
#if defined(UI_HEAD)
#undef UI_ROWS
// With a head line on a graphic display, one font row of the screen is taken by the header, so the
// usable row count is the number of whole font rows minus one. Example: a 64 pixel high display
// with a 10 pixel font gives 64 / 10 = 6 rows, minus 1 leaves 5 menu rows.
#define UI_ROWS (UI_LCD_HEIGHT / UI_FONT_HEIGHT) - 1
#undef UI_ROWS_EXTRA
// Gives refreshPage one cache row beyond UI_ROWS, which the graphic main page reads as cache[5]
// while only five rows are listed.
#define UI_ROWS_EXTRA 1
#endif
#endif

// The uimenu.h declares static variables of menus, which must be declared only once.
// It does not define interfaces for other modules, so should never be included elsewhere
#include "uimenu.h"

// Declared here so the key and encoder code pulled in above can refer to the table before it is
// defined. The definition at the end of this file is one of several tables, chosen at compile time
// by UI_REVERSE_ENCODER and UI_ENCODER_SPEED.
extern const int8_t encoder_table[16] PROGMEM;
#include <math.h>
#include <stdlib.h>
#include <inttypes.h>
#include <ctype.h>

#if FEATURE_SERVO > 0 && UI_SERVO_CONTROL > 0
#if UI_SERVO_CONTROL == 1 && defined(SERVO0_NEUTRAL_POS)
// Servo pulse width in microseconds, controlled from the menu. UI_SERVO_CONTROL is a 1-based servo
// number, so value 1 starts at servo 0's neutral position. The %oS code shows it, and
// UI_ACTION_SERVOPOS moves it in steps of 5 within 500..2500 before sending it to servo
// UI_SERVO_CONTROL - 1.
uint16_t servoPosition = SERVO0_NEUTRAL_POS;
#elif UI_SERVO_CONTROL == 2 && defined(SERVO1_NEUTRAL_POS)
uint16_t servoPosition = SERVO1_NEUTRAL_POS;
#elif UI_SERVO_CONTROL == 3 && defined(SERVO2_NEUTRAL_POS)
uint16_t servoPosition = SERVO2_NEUTRAL_POS;
#elif UI_SERVO_CONTROL == 4 && defined(SERVO3_NEUTRAL_POS)
uint16_t servoPosition = SERVO3_NEUTRAL_POS;
#else
// Used when the chosen servo has no neutral position configured; 1500 is the middle of the
// 500..2500 range that the menu enforces.
uint16_t servoPosition = 1500;
#endif
#endif

#if BEEPER_TYPE == 2 && defined(UI_HAS_I2C_KEYS) && UI_I2C_KEY_ADDRESS != BEEPER_ADDRESS
#error Beeper address and i2c key address must be identical
#else
#if BEEPER_TYPE == 2
// With an I2C beeper, key reads go to the beeper's address. The #error above stops the build when
// both addresses are defined and differ.
#define UI_I2C_KEY_ADDRESS BEEPER_ADDRESS
#endif
#endif

// Heater that the PID and heat-manager menu items edit and display (%Xp, %Xi, %Xd, %Xm, %XM, %XD,
// %Xh). okAction sets it to the heated bed when the bed configuration submenu is entered and to
// the current extruder otherwise; selecting an extruder also resets it. Being static, it is null
// until one of those paths runs, so those menu items must only be reachable after it.
static TemperatureController* currHeaterForSetup; // pointer to extruder or heatbed temperature controller

#if UI_AUTORETURN_TO_MENU_AFTER != 0
// Absolute time in ms after which slowAction drops back to the top-level page. Each executed
// action, each modify step and each encoder movement seen by refreshPage pushes it
// UI_AUTORETURN_TO_MENU_AFTER ms into the future. Sticky menus and wizards are exempt.
millis_t ui_autoreturn_time = 0;
#endif

// Blocks for 2 * duration * count ms: each pulse holds the beeper on for duration ms and then off
// for duration ms. BEEPER_TYPE 1 drives a direct pin, and an inverting option swaps the levels.
// BEEPER_TYPE 2 sends every on and off state through a port expander in one I2C transaction,
// opened before the loop and closed after it.
void beep(uint8_t duration, uint8_t count) {
#if FEATURE_BEEPER
#if BEEPER_TYPE != 0
#if BEEPER_TYPE == 1 && defined(BEEPER_PIN) && BEEPER_PIN >= 0
    // The pin is set to output on every call, so beeping works even if nothing set up the pin
    // before.
    SET_OUTPUT(BEEPER_PIN);
#endif
#if BEEPER_TYPE == 2
    // Opens the one transaction that carries all the port writes of the loop below; i2cStop after
    // the loop closes it.
    HAL::i2cStartWait(BEEPER_ADDRESS + I2C_WRITE);
#if UI_DISPLAY_I2C_CHIPTYPE == 1
    // The 16-bit expander needs its port register address before data; 0x14 selects port A, and
    // later writes go on from there.
    HAL::i2cWrite(0x14); // Start at port a
#endif
#endif
    // Each pass writes the on state, waits duration ms, writes the off state and waits again, so
    // count 2 with duration 50 takes 200 ms.
    for (uint8_t i = 0; i < count; i++) {
#if BEEPER_TYPE == 1 && defined(BEEPER_PIN) && BEEPER_PIN >= 0
#if defined(BEEPER_TYPE_INVERTING) && BEEPER_TYPE_INVERTING
        // Inverting beepers sound while the pin is low, so the on phase writes LOW and the off
        // phase below writes HIGH.
        WRITE(BEEPER_PIN, LOW);
#else
        WRITE(BEEPER_PIN, HIGH);
#endif
#else
#if UI_DISPLAY_I2C_CHIPTYPE == 0
#if BEEPER_ADDRESS == UI_DISPLAY_I2C_ADDRESS
        // Beeper sharing the display expander: the on phase clears the BEEPER_PIN bits while
        // keeping the other bits of outputMask, so display and LED outputs are not disturbed.
        HAL::i2cWrite(uid.outputMask & ~BEEPER_PIN);
#else
        // Beeper on its own expander: only the BEEPER_PIN bits go low and every other bit stays
        // high.
        HAL::i2cWrite(~BEEPER_PIN);
#endif
#endif
#if UI_DISPLAY_I2C_CHIPTYPE == 1
        // The 16-bit expander gets the on state as two bytes, low byte first and then high byte,
        // with the BEEPER_PIN bits set on top of outputMask.
        HAL::i2cWrite((BEEPER_PIN) | uid.outputMask);
        HAL::i2cWrite(((BEEPER_PIN) | uid.outputMask) >> 8);
#endif
#endif
        // The blocking wait holds the on state for duration ms.
        HAL::delayMilliseconds(duration);
#if BEEPER_TYPE == 1 && defined(BEEPER_PIN) && BEEPER_PIN >= 0
#if defined(BEEPER_TYPE_INVERTING) && BEEPER_TYPE_INVERTING
        WRITE(BEEPER_PIN, HIGH);
#else
        WRITE(BEEPER_PIN, LOW);
#endif
#else
#if UI_DISPLAY_I2C_CHIPTYPE == 0

#if BEEPER_ADDRESS == UI_DISPLAY_I2C_ADDRESS
        // Off phase for a shared expander: the BEEPER_PIN bits go back high on top of outputMask.
        // This matches initialize, which starts outputMask with those bits set when the beeper
        // shares the display address.
        HAL::i2cWrite((BEEPER_PIN) | uid.outputMask);
#else
        // Off phase for a separate expander: all eight bits high.
        HAL::i2cWrite(255);
#endif
#endif
#if UI_DISPLAY_I2C_CHIPTYPE == 1
        // Off phase for the 16-bit expander: outputMask goes back out unchanged, low byte then
        // high byte, which removes the BEEPER_PIN bits set in the on phase.
        HAL::i2cWrite(uid.outputMask);
        HAL::i2cWrite(uid.outputMask >> 8);
#endif
#endif
        // Silent gap of duration ms before the next pulse, or before the transaction is stopped.
        HAL::delayMilliseconds(duration);
    }
#if BEEPER_TYPE == 2
    // Ends the transaction opened before the loop; it must run only once, after the last pulse.
    HAL::i2cStop();
#endif
#endif
#endif
}

// Decides whether a menu entry is visible for the current Printer::menuMode bit set. A nonzero
// filter needs all of its bits set in menuMode, and a nonzero nofilter needs none of its bits set.
// Example: filter 0x06 with menuMode 0x02 gives 0x02 & 0x06 = 0x02, which is not 0x06, so the
// entry is hidden. With both fields zero the entry is always shown. Browsing, adjustMenuPos and
// refreshPage all use this test.
bool UIMenuEntry::showEntry() const {
    bool ret = true;
    uint16_t f, f2;
    // The entry lives in flash, so the filter byte must be read through the flash accessor, not
    // dereferenced directly.
    f = HAL::readFlashByte((PGM_P)&filter);
    if (f != 0)
        ret = (f & Printer::menuMode) == f;
    // nofilter is read as a word and only when the filter test has already passed.
    if (ret && (f2 = HAL::readFlashWord((PGM_P)&nofilter)) != 0)
        ret = (f2 & Printer::menuMode) == 0;
    return ret;
}

#if UI_DISPLAY_TYPE != NO_DISPLAY
// The single display object. Many functions here write to uid.printCols and uid.col directly
// instead of through this, so they all build text into the same buffer.
UIDisplay uid;

// Menu up sign - code 1
// ..*.. 4
// .***. 14
// *.*.* 21
// ..*.. 4
// ..*.. 4
// ..*.. 4
// ***.. 28
// ..... 0
const uint8_t character_back[8] PROGMEM = { 4, 14, 21, 4, 4, 4, 28, 0 };
// Degrees sign - code 2
// ..*.. 4
// .*.*. 10
// ..*.. 4
// ..... 0
// ..... 0
// ..... 0
// ..... 0
// ..... 0
const uint8_t character_degree[8] PROGMEM = { 4, 10, 4, 0, 0, 0, 0, 0 };
// selected - code 3
// ..... 0
// ***** 31
// ***** 31
// ***** 31
// ***** 31
// ***** 31
// ***** 31
// ..... 0
// ..... 0
const uint8_t character_selected[8] PROGMEM = { 0, 31, 31, 31, 31, 31, 0, 0 };
// unselected - code 4
// ..... 0
// ***** 31
// *...* 17
// *...* 17
// *...* 17
// *...* 17
// ***** 31
// ..... 0
// ..... 0
const uint8_t character_unselected[8] PROGMEM = { 0, 31, 17, 17, 17, 31, 0, 0 };
// unselected - code 5
// ..*.. 4
// .*.*. 10
// .*.*. 10
// .*.*. 10
// .*.*. 10
// .***. 14
// ***** 31
// ***** 31
// .***. 14
const uint8_t character_temperature[8] PROGMEM = { 4, 10, 10, 10, 14, 31, 31, 14 };
// unselected - code 6
// ..... 0
// ***.. 28
// ***** 31
// *...* 17
// *...* 17
// ***** 31
// ..... 0
// ..... 0
const uint8_t character_folder[8] PROGMEM = { 0, 28, 31, 17, 17, 31, 0, 0 };

// printer ready - code 7
// *...* 17
// .*.*. 10
// ..*.. 4
// *...* 17
// ..*.. 4
// .*.*. 10
// *...* 17
// *...* 17
const byte character_ready[8] PROGMEM = { 17, 10, 4, 17, 4, 10, 17, 17 };

// Baud rates that the baud rate menu item steps through, ending with a 0 marker. There are 20
// entries, so the highest usable index is 18, which holds 1500000. UI_ACTION_BAUDRATE finds the
// current rate, moves by the encoder increment and clamps to 0..18.
const long baudrates[] PROGMEM = { 9600, 14400, 19200, 28800, 38400, 56000, 57600, 76800, 111112, 115200, 128000, 230400, 250000, 256000,
                                   460800, 500000, 921600, 1000000, 1500000, 0 };

// Instruction bytes of the character LCD controller: each group has a base bit, and the option
// macros OR small flag bits onto it.
#define LCD_ENTRYMODE 0x04 /**< Set entrymode */

/** @name GENERAL COMMANDS */
/*@{*/
#define LCD_CLEAR 0x01 /**< Clear screen */
// Return-home instruction; initialization in this file uses only LCD_CLEAR.
#define LCD_HOME 0x02  /**< Cursor move to first digit */
/*@}*/

/** @name ENTRYMODES */
/*@{*/
#define LCD_ENTRYMODE 0x04                       /**< Set entrymode */
// These option macros expand without parentheses, but they are only ever ORed together, where that
// does not change the result. Example: LCD_INCREASE | LCD_DISPLAYSHIFTOFF is 0x04 | 0x02 | 0x04 |
// 0x00 = 0x06.
#define LCD_INCREASE LCD_ENTRYMODE | 0x02        /**<    Set cursor move direction -- Increase */
#define LCD_DECREASE LCD_ENTRYMODE | 0x00        /**<    Set cursor move direction -- Decrease */
#define LCD_DISPLAYSHIFTON LCD_ENTRYMODE | 0x01  /**<    Display is shifted */
#define LCD_DISPLAYSHIFTOFF LCD_ENTRYMODE | 0x00 /**<    Display is not shifted */
/*@}*/

/** @name DISPLAYMODES */
/*@{*/
#define LCD_DISPLAYMODE 0x08                   /**< Set displaymode */
// Example: LCD_DISPLAYON | LCD_CURSOROFF | LCD_BLINKINGOFF sends 0x08 | 0x04 | 0x08 | 0x08 = 0x0C,
// which turns the display on with no cursor and no blinking.
#define LCD_DISPLAYON LCD_DISPLAYMODE | 0x04   /**<    Display on */
#define LCD_DISPLAYOFF LCD_DISPLAYMODE | 0x00  /**<    Display off */
#define LCD_CURSORON LCD_DISPLAYMODE | 0x02    /**<    Cursor on */
#define LCD_CURSOROFF LCD_DISPLAYMODE | 0x00   /**<    Cursor off */
#define LCD_BLINKINGON LCD_DISPLAYMODE | 0x01  /**<    Blinking on */
#define LCD_BLINKINGOFF LCD_DISPLAYMODE | 0x00 /**<    Blinking off */
/*@}*/

/** @name SHIFTMODES */
/*@{*/
#define LCD_SHIFTMODE 0x10                    /**< Set shiftmode */
// The shift-mode instructions are defined for completeness; none of the code in this file sends
// them.
#define LCD_DISPLAYSHIFT LCD_SHIFTMODE | 0x08 /**<    Display shift */
#define LCD_CURSORMOVE LCD_SHIFTMODE | 0x00   /**<    Cursor move */
#define LCD_RIGHT LCD_SHIFTMODE | 0x04        /**<    Right shift */
#define LCD_LEFT LCD_SHIFTMODE | 0x00         /**<    Left shift */
/*@}*/

/** @name DISPLAY_CONFIGURATION */
/*@{*/
#define LCD_CONFIGURATION 0x20             /**< Set function */
// The initialization code sends LCD_4BIT | LCD_2LINE | LCD_5X7, which comes to 0x20 | 0x08 = 0x28:
// a 4-bit interface, two lines and a 5x7 font.
#define LCD_8BIT LCD_CONFIGURATION | 0x10  /**<    8 bits interface */
#define LCD_4BIT LCD_CONFIGURATION | 0x00  /**<    4 bits interface */
#define LCD_2LINE LCD_CONFIGURATION | 0x08 /**<    2 line display */
#define LCD_1LINE LCD_CONFIGURATION | 0x00 /**<    1 line display */
#define LCD_5X10 LCD_CONFIGURATION | 0x04  /**<    5 X 10 dots */
#define LCD_5X7 LCD_CONFIGURATION | 0x00   /**<    5 X 7 dots */

// Base instruction for writing custom character bitmaps. Each character slot takes 8 bytes, so
// createChar sends 0x40 | (location << 3); location 3 gives 0x58.
#define LCD_SETCGRAMADDR 0x40

// The second argument is the RS level: 1 sends a character to display memory, and 0 (lcdCommand)
// sends an instruction.
#define lcdPutChar(value) lcdWriteByte(value, 1)
#define lcdCommand(value) lcdWriteByte(value, 0)

// Display memory start address of each row, read from flash. printRow adds 128 (bit 7, the
// set-address instruction) to move the cursor to a row start. Example: an offset of 0x40 becomes
// instruction 0xC0.
static const uint8_t LCDLineOffsets[] PROGMEM = UI_LINE_OFFSETS;
// The version line that initialize shows on row 0 of the start screen for non-graphic displays.
static const char versionString[] PROGMEM = UI_VERSION_STRING;

#if UI_DISPLAY_TYPE == DISPLAY_I2C

// ============= I2C LCD Display driver ================
inline void lcdStartWrite() {
    // Every lcdWriteByte and lcdWriteNibble call between lcdStartWrite and lcdStopWrite goes into
    // this one I2C transaction; printRow and initializeLCD bracket their writes this way.
    HAL::i2cStartWait(UI_DISPLAY_I2C_ADDRESS + I2C_WRITE);
#if UI_DISPLAY_I2C_CHIPTYPE == 1
    HAL::i2cWrite(0x14); // Start at port a
#endif
}
// Closes the transaction opened by lcdStartWrite; leaving it out would keep the bus busy for the
// beeper and the keys.
inline void lcdStopWrite() {
    HAL::i2cStop();
}
// Sends one 4-bit value. Each nibble is two expander writes, first with the enable bit set and
// then without it, so the display takes the data on the falling enable edge. outputMask is ORed in
// so the other outputs on the expander (beeper, LEDs) keep their state. When D4..D7 sit on bits 1,
// 2, 4 and 8 the value is used as it is; otherwise each bit is moved to its configured pin.
void lcdWriteNibble(uint8_t value) {
#if UI_DISPLAY_I2C_CHIPTYPE == 0
    value |= uid.outputMask;
#if UI_DISPLAY_D4_PIN == 1 && UI_DISPLAY_D5_PIN == 2 && UI_DISPLAY_D6_PIN == 4 && UI_DISPLAY_D7_PIN == 8
    HAL::i2cWrite((value) | UI_DISPLAY_ENABLE_PIN);
    HAL::i2cWrite(value);
#else
    // Moves value bits 0..3 onto the configured D4..D7 expander pins. Example: value 0x03 with D4
    // on 0x10 and D5 on 0x20 gives 0x30.
    uint8_t v = (value & 1 ? UI_DISPLAY_D4_PIN : 0) | (value & 2 ? UI_DISPLAY_D5_PIN : 0) | (value & 4 ? UI_DISPLAY_D6_PIN : 0) | (value & 8 ? UI_DISPLAY_D7_PIN : 0);
    HAL::i2cWrite((v) | UI_DISPLAY_ENABLE_PIN);
    HAL::i2cWrite(v);
#
#endif
#endif
#if UI_DISPLAY_I2C_CHIPTYPE == 1
    // The 16-bit expander has no fast path: the data bits are always remapped, and each of the two
    // states goes out as a low and a high byte, four bytes per nibble.
    unsigned int v = (value & 1 ? UI_DISPLAY_D4_PIN : 0) | (value & 2 ? UI_DISPLAY_D5_PIN : 0) | (value & 4 ? UI_DISPLAY_D6_PIN : 0) | (value & 8 ? UI_DISPLAY_D7_PIN : 0) | uid.outputMask;
    unsigned int v2 = v | UI_DISPLAY_ENABLE_PIN;
    HAL::i2cWrite(v2 & 255);
    HAL::i2cWrite(v2 >> 8);
    HAL::i2cWrite(v & 255);
    HAL::i2cWrite(v >> 8);
#endif
}
// Sends one byte as two nibbles, high first. Each nibble is strobed with enable high and then low,
// and the RS pin is set for character data. Example on the fast path: 'A' (0x41) with rs 1 sends
// (0x04 | mod), then (0x01 | mod), each once with enable and once without.
void lcdWriteByte(uint8_t c, uint8_t rs) {
#if UI_DISPLAY_I2C_CHIPTYPE == 0
    // The RS bit and the saved outputs are combined once and added to both nibbles.
    uint8_t mod = (rs ? UI_DISPLAY_RS_PIN : 0) | uid.outputMask; // | (UI_DISPLAY_RW_PIN);
#if UI_DISPLAY_D4_PIN == 1 && UI_DISPLAY_D5_PIN == 2 && UI_DISPLAY_D6_PIN == 4 && UI_DISPLAY_D7_PIN == 8
    uint8_t value = (c >> 4) | mod;
    HAL::i2cWrite((value) | UI_DISPLAY_ENABLE_PIN);
    HAL::i2cWrite(value);
    value = (c & 15) | mod;
    HAL::i2cWrite((value) | UI_DISPLAY_ENABLE_PIN);
    HAL::i2cWrite(value);
#else
    // Bits 4..7 of c go to D4..D7 for the first half and bits 0..3 below for the second, because
    // the display reads the high nibble first in 4-bit mode.
    uint8_t value = (c & 16 ? UI_DISPLAY_D4_PIN : 0) | (c & 32 ? UI_DISPLAY_D5_PIN : 0) | (c & 64 ? UI_DISPLAY_D6_PIN : 0) | (c & 128 ? UI_DISPLAY_D7_PIN : 0) | mod;
    HAL::i2cWrite((value) | UI_DISPLAY_ENABLE_PIN);
    HAL::i2cWrite(value);
    value = (c & 1 ? UI_DISPLAY_D4_PIN : 0) | (c & 2 ? UI_DISPLAY_D5_PIN : 0) | (c & 4 ? UI_DISPLAY_D6_PIN : 0) | (c & 8 ? UI_DISPLAY_D7_PIN : 0) | mod;
    HAL::i2cWrite((value) | UI_DISPLAY_ENABLE_PIN);
    HAL::i2cWrite(value);
#endif
#endif
#if UI_DISPLAY_I2C_CHIPTYPE == 1
    // Same order for the 16-bit expander, with every port state sent low byte then high byte.
    unsigned int mod = (rs ? UI_DISPLAY_RS_PIN : 0) | uid.outputMask; // | (UI_DISPLAY_RW_PIN);
    unsigned int value = (c & 16 ? UI_DISPLAY_D4_PIN : 0) | (c & 32 ? UI_DISPLAY_D5_PIN : 0) | (c & 64 ? UI_DISPLAY_D6_PIN : 0) | (c & 128 ? UI_DISPLAY_D7_PIN : 0) | mod;
    unsigned int value2 = (value) | UI_DISPLAY_ENABLE_PIN;
    HAL::i2cWrite(value2 & 255);
    HAL::i2cWrite(value2 >> 8);
    HAL::i2cWrite(value & 255);
    HAL::i2cWrite(value >> 8);
    value = (c & 1 ? UI_DISPLAY_D4_PIN : 0) | (c & 2 ? UI_DISPLAY_D5_PIN : 0) | (c & 4 ? UI_DISPLAY_D6_PIN : 0) | (c & 8 ? UI_DISPLAY_D7_PIN : 0) | mod;
    value2 = (value) | UI_DISPLAY_ENABLE_PIN;
    HAL::i2cWrite(value2 & 255);
    HAL::i2cWrite(value2 >> 8);
    HAL::i2cWrite(value & 255);
    HAL::i2cWrite(value >> 8);
#endif
}
// The I2C path runs the whole start-up in one transaction. It waits 235 ms after power-up and
// writes outputMask so the port starts in a known idle state. Then it sends the 8-bit reset nibble
// 0x03 three times and 0x02 to enter 4-bit mode, followed by function set 0x28, clear, entry mode
// 0x06 and display on 0x0C. Last it loads glyphs 1..7 and closes the transaction.
void initializeLCD() {
    HAL::delayMilliseconds(235);
    lcdStartWrite();
    // Sets the expander outputs to outputMask before any nibble, with enable low, so the first
    // strobe is a clean edge.
    HAL::i2cWrite(uid.outputMask & 255);
#if UI_DISPLAY_I2C_CHIPTYPE == 1
    HAL::i2cWrite(uid.outputMask >> 8);
#endif
    // Short pause before the reset nibbles.
    HAL::delayMicroseconds(20);
    // Sending 0x03 three times resets the display into 8-bit mode whatever state it was in, so the
    // switch to 4-bit mode that follows is understood.
    lcdWriteNibble(0x03);
    HAL::delayMicroseconds(6000); // I have one LCD for which 4500 here was not long enough.
    // second try
    lcdWriteNibble(0x03);
    // Later reset nibbles need only a short pause, here 180 microseconds.
    HAL::delayMicroseconds(180); // wait
    // third go!
    lcdWriteNibble(0x03);
    HAL::delayMicroseconds(180);
    // finally, set to 4-bit interface
    lcdWriteNibble(0x02);
    HAL::delayMicroseconds(180);
    // finally, set # lines, font size, etc.
    lcdCommand(LCD_4BIT | LCD_2LINE | LCD_5X7);
    // Clearing the display is slow for the controller, so the wait below must stay before the next
    // command.
    lcdCommand(LCD_CLEAR);                                       //- Clear Screen
    // Clear needs milliseconds, not microseconds; a shorter wait can lose the entry-mode command
    // that follows.
    HAL::delayMilliseconds(4);                                   // clear is slow operation
    // Entry mode 0x06: the cursor advances after each character and the display does not shift,
    // which printRow relies on when it writes a row left to right.
    lcdCommand(LCD_INCREASE | LCD_DISPLAYSHIFTOFF);              //- Entrymode (Display Shift: off, Increment Address Counter)
    lcdCommand(LCD_DISPLAYON | LCD_CURSOROFF | LCD_BLINKINGOFF); //- Display on
    // Restarting both timers here means slowAction's page auto-switch and its refresh interval
    // count from the moment the display came up.
    uid.lastSwitch = uid.lastRefresh = HAL::timeInMilliseconds();
    // Custom glyph codes 1..7 match the bitmaps above. Code 0 is left unused, so these characters
    // can still sit in zero-terminated strings.
    uid.createChar(1, character_back);
    uid.createChar(2, character_degree);
    uid.createChar(3, character_selected);
    uid.createChar(4, character_unselected);
    uid.createChar(5, character_temperature);
    uid.createChar(6, character_folder);
    uid.createChar(7, character_ready);
    // Closes the I2C transaction that has held every write since lcdStartWrite.
    lcdStopWrite();
}
#endif
#if UI_DISPLAY_TYPE == DISPLAY_4BIT || UI_DISPLAY_TYPE == DISPLAY_8BIT

// Direct-pin nibble write: sets D4..D7 from value bits 0..3, waits 1 microsecond, then pulses
// enable for 2 microseconds so the display takes the data on the falling edge. UI_DELAYPERCHAR
// then gives the controller time to finish before the next write.
void lcdWriteNibble(uint8_t value) {
    WRITE(UI_DISPLAY_D4_PIN, value & 1);
    WRITE(UI_DISPLAY_D5_PIN, value & 2);
    WRITE(UI_DISPLAY_D6_PIN, value & 4);
    WRITE(UI_DISPLAY_D7_PIN, value & 8);
    DELAY1MICROSECOND;
    // The pulse must stay high for at least 450 ns; the 2 microsecond delay below gives that
    // margin on faster boards too.
    WRITE(UI_DISPLAY_ENABLE_PIN, HIGH); // enable pulse must be >450ns
    HAL::delayMicroseconds(2);
    WRITE(UI_DISPLAY_ENABLE_PIN, LOW);
    // Without this wait the next nibble could arrive while the controller is still busy, because
    // no busy flag is read.
    HAL::delayMicroseconds(UI_DELAYPERCHAR);
}

// Direct-pin byte write: sets RS, then sends the high and the low nibble, each with its own enable
// pulse, and waits 100 microseconds for the instruction to finish. This path uses fixed delays
// instead of UI_DELAYPERCHAR.
void lcdWriteByte(uint8_t c, uint8_t rs) {
#if false && UI_DISPLAY_RW_PIN >= 0 // not really needed
    SET_INPUT(UI_DISPLAY_D4_PIN);
    SET_INPUT(UI_DISPLAY_D5_PIN);
    SET_INPUT(UI_DISPLAY_D6_PIN);
    SET_INPUT(UI_DISPLAY_D7_PIN);
    WRITE(UI_DISPLAY_RW_PIN, HIGH);
    WRITE(UI_DISPLAY_RS_PIN, LOW);
    uint8_t busy;
    do {
        WRITE(UI_DISPLAY_ENABLE_PIN, HIGH);
        DELAY1MICROSECOND;
        busy = READ(UI_DISPLAY_D7_PIN);
        WRITE(UI_DISPLAY_ENABLE_PIN, LOW);
        DELAY2MICROSECOND;

        WRITE(UI_DISPLAY_ENABLE_PIN, HIGH);
        DELAY2MICROSECOND;

        WRITE(UI_DISPLAY_ENABLE_PIN, LOW);
        DELAY2MICROSECOND;

    } while (busy);
    SET_OUTPUT(UI_DISPLAY_D4_PIN);
    SET_OUTPUT(UI_DISPLAY_D5_PIN);
    SET_OUTPUT(UI_DISPLAY_D6_PIN);
    SET_OUTPUT(UI_DISPLAY_D7_PIN);
    WRITE(UI_DISPLAY_RW_PIN, LOW);
#endif
    // RS picks instruction (0) or character data (1) and must be stable before the first enable
    // edge.
    WRITE(UI_DISPLAY_RS_PIN, rs);

    WRITE(UI_DISPLAY_D4_PIN, c & 0x10);
    WRITE(UI_DISPLAY_D5_PIN, c & 0x20);
    WRITE(UI_DISPLAY_D6_PIN, c & 0x40);
    WRITE(UI_DISPLAY_D7_PIN, c & 0x80);
#if FEATURE_CONTROLLER == CONTROLLER_RADDS
    // The RADDS controller gets 10 microseconds of setup and pulse time on the first nibble,
    // against 2 microseconds on other boards.
    HAL::delayMicroseconds(10);
#else
    HAL::delayMicroseconds(2);
#endif
    WRITE(UI_DISPLAY_ENABLE_PIN, HIGH); // enable pulse must be >450ns
#if FEATURE_CONTROLLER == CONTROLLER_RADDS
    HAL::delayMicroseconds(10);
#else
    HAL::delayMicroseconds(2);
#endif
    WRITE(UI_DISPLAY_ENABLE_PIN, LOW);

    WRITE(UI_DISPLAY_D4_PIN, c & 0x01);
    WRITE(UI_DISPLAY_D5_PIN, c & 0x02);
    WRITE(UI_DISPLAY_D6_PIN, c & 0x04);
    WRITE(UI_DISPLAY_D7_PIN, c & 0x08);
    HAL::delayMicroseconds(2);
    WRITE(UI_DISPLAY_ENABLE_PIN, HIGH); // enable pulse must be >450ns
    HAL::delayMicroseconds(2);
    WRITE(UI_DISPLAY_ENABLE_PIN, LOW);
    // A fixed 100 microsecond wait after each byte takes the place of busy-flag polling.
    HAL::delayMicroseconds(100);
}

#ifdef TRY_AUTOREPAIR_LCD_ERRORS
#define HAS_AUTOREPAIR
/* Fast repair function for displays loosing their settings.
  Do not call this if your display has no problems.
*/
void repairLCD() {
    // Now we pull both RS and R/W low to begin commands
    WRITE(UI_DISPLAY_RS_PIN, LOW);
    // Runs the 4-bit start-up sequence again without pin setup, power-up delay or clear, so the
    // display gets its mode and glyphs back while keeping its text. Only one 0x03 nibble is sent
    // here, not three. slowAction calls this before every page refresh when
    // TRY_AUTOREPAIR_LCD_ERRORS is defined.
    WRITE(UI_DISPLAY_ENABLE_PIN, LOW);

    //put the LCD into 4 bit mode
    // this is according to the hitachi HD44780 datasheet
    // figure 24, pg 46

    // we start in 8bit mode, try to set 4 bit mode
    // at this point we are in 8 bit mode but of course in this
    // interface 4 pins are dangling unconnected and the values
    // on them don't matter for these instructions.
    WRITE(UI_DISPLAY_RS_PIN, LOW);
    HAL::delayMicroseconds(20);
    // The first reset nibble needs the long 5 ms wait that follows.
    lcdWriteNibble(0x03);
    HAL::delayMicroseconds(5000); // I have one LCD for which 4500 here was not long enough.
    // second try
    //lcdWriteNibble(0x03);
    //HAL::delayMicroseconds(5000); // wait
    // third go!
    //lcdWriteNibble(0x03);
    //HAL::delayMicroseconds(160);
    // finally, set to 4-bit interface
    lcdWriteNibble(0x02);
    // Short wait after the switch to 4-bit mode, before the full instructions below.
    HAL::delayMicroseconds(160);
    // finally, set # lines, font size, etc.
    lcdCommand(LCD_4BIT | LCD_2LINE | LCD_5X7);
    lcdCommand(LCD_INCREASE | LCD_DISPLAYSHIFTOFF);              //- Entrymode (Display Shift: off, Increment Address Counter)
    lcdCommand(LCD_DISPLAYON | LCD_CURSOROFF | LCD_BLINKINGOFF); //- Display on
    uid.lastSwitch = uid.lastRefresh = HAL::timeInMilliseconds();
    uid.createChar(1, character_back);
    uid.createChar(2, character_degree);
    uid.createChar(3, character_selected);
    uid.createChar(4, character_unselected);
    uid.createChar(5, character_temperature);
    uid.createChar(6, character_folder);
    uid.createChar(7, character_ready);
}
#endif

// Direct-pin start-up: waits 235 ms after power-up and makes all data and control pins outputs
// (R/W only when one is configured). Then it sends the 8-bit reset nibble 0x03 three times and
// 0x02 for 4-bit mode, then function set, clear, entry mode and display on, and loads glyphs 1..7.
void initializeLCD() {
    // SEE PAGE 45/46 FOR INITIALIZATION SPECIFICATION!
    // according to datasheet, we need at least 40ms after power rises above 2.7V
    // before sending commands. Arduino can turn on way before 4.5V.
    // is this delay long enough for all cases??
    HAL::delayMilliseconds(235);
    // All data pins are outputs from here on. Nothing in this file reads them back, since the
    // busy-flag polling in lcdWriteByte is never compiled.
    SET_OUTPUT(UI_DISPLAY_D4_PIN);
    SET_OUTPUT(UI_DISPLAY_D5_PIN);
    SET_OUTPUT(UI_DISPLAY_D6_PIN);
    SET_OUTPUT(UI_DISPLAY_D7_PIN);
    SET_OUTPUT(UI_DISPLAY_RS_PIN);
#if UI_DISPLAY_RW_PIN > -1
    // The R/W pin is only set up when one is configured (> -1).
    SET_OUTPUT(UI_DISPLAY_RW_PIN);
#endif
    SET_OUTPUT(UI_DISPLAY_ENABLE_PIN);

    // Now we pull both RS and R/W low to begin commands
    WRITE(UI_DISPLAY_RS_PIN, LOW);
    // Enable starts low, so the first rising edge in lcdWriteNibble is a real strobe.
    WRITE(UI_DISPLAY_ENABLE_PIN, LOW);

    //put the LCD into 4 bit mode
    // this is according to the hitachi HD44780 datasheet
    // figure 24, pg 46

    // we start in 8bit mode, try to set 4 bit mode
    // at this point we are in 8 bit mode but of course in this
    // interface 4 pins are dangling unconnected and the values
    // on them don't matter for these instructions.
    WRITE(UI_DISPLAY_RS_PIN, LOW);
    HAL::delayMicroseconds(20);
    lcdWriteNibble(0x03);
    // The first reset needs more than 4.1 ms; 5000 microseconds adds margin for slow displays.
    HAL::delayMicroseconds(5000); // I have one LCD for which 4500 here was not long enough.
    // second try
    lcdWriteNibble(0x03);
    // The second reset nibble gets the same long wait as the first.
    HAL::delayMicroseconds(5000); // wait
    // third go!
    lcdWriteNibble(0x03);
    // The third reset only needs a short wait.
    HAL::delayMicroseconds(160);
    // finally, set to 4-bit interface
    lcdWriteNibble(0x02);
    // From here on the display works in 4-bit mode, and lcdCommand sends each byte as two nibbles.
    HAL::delayMicroseconds(160);
    // finally, set # lines, font size, etc.
    lcdCommand(LCD_4BIT | LCD_2LINE | LCD_5X7);

    // Clear also moves the cursor home; the 3 ms wait after it must stay before the next
    // instruction.
    lcdCommand(LCD_CLEAR);                                       //- Clear Screen
    HAL::delayMilliseconds(3);                                   // clear is slow operation
    lcdCommand(LCD_INCREASE | LCD_DISPLAYSHIFTOFF);              //- Entrymode (Display Shift: off, Increment Address Counter)
    lcdCommand(LCD_DISPLAYON | LCD_CURSOROFF | LCD_BLINKINGOFF); //- Display on
    // Starts the page-switch and refresh timers that slowAction compares against.
    uid.lastSwitch = uid.lastRefresh = HAL::timeInMilliseconds();
    uid.createChar(1, character_back);
    uid.createChar(2, character_degree);
    uid.createChar(3, character_selected);
    uid.createChar(4, character_unselected);
    uid.createChar(5, character_temperature);
    uid.createChar(6, character_folder);
    uid.createChar(7, character_ready);
}
// ----------- end direct LCD driver
#endif

#if UI_DISPLAY_TYPE == DISPLAY_SR
// Native LCD driver for displays connected using shift register (2-wire or 3-wire)
//
// Options:
//   #define UI_DISPLAY_TYPE        DISPLAY_SR
//   #define UI_DISPLAY_DATA_PIN    29
//   #define UI_DISPLAY_CLOCK_PIN   28
//   #define UI_DISPLAY_ENABLE_PIN  -1 // or undefined for 2-wire, pin number for 3-wire
//
// Non-latching shift register (e.g. 74LS164) outputs:
//   - Q0 - unused
//   - Q1 - unused
//   - Q2 - LCD RS
//   - Q3 - LCD D4
//   - Q4 - LCD D5
//   - Q5 - LCD D6
//   - Q6 - LCD D7
//   - Q7 - LCD ENABLE (via AND gate for 2-wire version, unused for 3-wire)
//
// More info about this:
//    https://bitbucket.org/fmalpartida/new-liquidcrystal/wiki/Home
// More schematics including latching (74HC595) and non-latching (74LS164) shift registers:
//    https://bitbucket.org/fmalpartida/new-liquidcrystal/wiki/schematics

// Shift a bit into shift register
static void lcdShiftBit(uint8_t bit) {
    // Shifts one bit into the register: data is set first, then a 2 microsecond clock pulse moves
    // it in. Any nonzero bit argument counts as 1, so callers can pass masked values such as value
    // & 8.
    WRITE(UI_DISPLAY_DATA_PIN, bit);
    WRITE(UI_DISPLAY_CLOCK_PIN, 1);
    HAL::delayMicroseconds(2);
    WRITE(UI_DISPLAY_CLOCK_PIN, 0);
    HAL::delayMicroseconds(2);
}

// Write a nibble into LCD via SR
void lcdWriteNibble(uint8_t value, uint8_t rs = 0) {
#if !(defined(UI_DISPLAY_ENABLE_PIN) && (UI_DISPLAY_ENABLE_PIN > -1))
    // Clear shift register by shifting zero bits (for 2-wire only)
    for (uint8_t i = 0; i < 8; ++i)
        lcdShiftBit(0);
#endif

    // Shift ENABLE bit to AND gate (for 2-wire version). It will be
    // set to high for LCD when both Q7 and DATA/EN output are high.
    lcdShiftBit(1); // Q7: AND gate

    // Shift 4 data bits from value
    lcdShiftBit(value & 8); // Q6: LCD D7
    // Bits go in from the one that must end up farthest (Q6 = D7) down to D4, so that after eight
    // shifts each one sits on its output.
    lcdShiftBit(value & 4); // Q5: LCD D6
    lcdShiftBit(value & 2); // Q4: LCD D5
    lcdShiftBit(value & 1); // Q3: LCD D4

    // Shift RS bit
    lcdShiftBit(rs); // Q2: LCD RS

    // Shift 2 unused bits (last must be 0 for 2-wire version)
    lcdShiftBit(0); // Q1
    // After this eighth shift the leading 1 has reached Q7, so in 2-wire mode the AND gate now
    // passes whatever the data line does next as the enable signal.
    lcdShiftBit(0); // Q0, shifts 1 to Q7 that allows EN output

    // Strobe ENABLE bit to write data into the LCD using AND gate
    // for 2-wire version or dedicated pin for 3-wire
#if defined(UI_DISPLAY_ENABLE_PIN) && (UI_DISPLAY_ENABLE_PIN > -1)
    WRITE(UI_DISPLAY_ENABLE_PIN, 1);
#else
    // 2-wire strobe: raising the data line while Q7 holds 1 drives the AND gate output, and with
    // it the display's enable, high.
    WRITE(UI_DISPLAY_DATA_PIN, 1);
#endif
    HAL::delayMicroseconds(2);
#if defined(UI_DISPLAY_ENABLE_PIN) && (UI_DISPLAY_ENABLE_PIN > -1)
    WRITE(UI_DISPLAY_ENABLE_PIN, 0);
#else
    WRITE(UI_DISPLAY_DATA_PIN, 0);
#endif
    // The controller needs this time to act on the nibble; there is no busy check on this
    // interface.
    HAL::delayMicroseconds(UI_DELAYPERCHAR);
}

// Write a byte into LCD via SR
void lcdWriteByte(uint8_t c, uint8_t rs) {
    // Two nibble writes, high nibble first, each with the same RS. The second call passes the
    // whole byte, but lcdWriteNibble only tests bits 0..3, so the high bits are ignored there.
    lcdWriteNibble(c >> 4, rs);
    lcdWriteNibble(c, rs);
}

// Initialize LCD via SR
void initializeLCD(bool refresh = false) {
    // refresh true (used by repairLCD) skips pin setup and the 235 ms power-up wait, and the clear
    // further down, so the text on screen survives a repair.
    if (!refresh) {
        // Init LCD pins
        SET_OUTPUT(UI_DISPLAY_DATA_PIN);
        SET_OUTPUT(UI_DISPLAY_CLOCK_PIN);
        WRITE(UI_DISPLAY_DATA_PIN, 0);
        WRITE(UI_DISPLAY_CLOCK_PIN, 0);
#if defined(UI_DISPLAY_ENABLE_PIN) && (UI_DISPLAY_ENABLE_PIN > -1)
        SET_OUTPUT(UI_DISPLAY_ENABLE_PIN);
        WRITE(UI_DISPLAY_ENABLE_PIN, 0);
#endif

        // SEE PAGE 45/46 FOR INITIALIZATION SPECIFICATION!
        // according to datasheet, we need at least 40ms after power rises above 2.7V
        // before sending commands. Arduino can turn on way before 4.5V.
        // is this delay long enough for all cases??
        HAL::delayMilliseconds(235);
    }

    // Put the LCD into 4 bit mode
    // this is according to the hitachi HD44780 datasheet
    // figure 24, pg 46

    // We start in 8 bit mode, try to set 4 bit mode
    // at this point we are in 8 bit mode but of course in this
    // interface 4 pins are dangling unconnected and the values
    // on them don't matter for these instructions.
    lcdWriteNibble(0x03);
    // Same three-step reset as the direct driver; the first wait must be longer than 4.1 ms.
    HAL::delayMicroseconds(5000); // I have one LCD for which 4500 here was not long enough.
    // Second try
    lcdWriteNibble(0x03);
    HAL::delayMicroseconds(5000);
    // Third go!
    lcdWriteNibble(0x03);
    HAL::delayMicroseconds(160);
    // Finally, set to 4-bit interface
    lcdWriteNibble(0x02);
    HAL::delayMicroseconds(160);

    // finally, set # lines, font size, etc.
    lcdCommand(LCD_4BIT | LCD_2LINE | LCD_5X7);
    // The clear and its 3 ms wait are left out when repairing, so the screen keeps what it shows.
    if (!refresh) {
        lcdCommand(LCD_CLEAR);
        HAL::delayMilliseconds(3); // clear is slow operation
    }
    // Entry mode 0x06 and display on 0x0C are sent in both cases, since a display that lost its
    // settings may be blank or shifting.
    lcdCommand(LCD_INCREASE | LCD_DISPLAYSHIFTOFF);
    lcdCommand(LCD_DISPLAYON | LCD_CURSOROFF | LCD_BLINKINGOFF);
    uid.createChar(1, character_back);
    uid.createChar(2, character_degree);
    uid.createChar(3, character_selected);
    uid.createChar(4, character_unselected);
    uid.createChar(5, character_temperature);
    uid.createChar(6, character_folder);
    uid.createChar(7, character_ready);

    // Restarts the page-switch and refresh timers; on a repair this also resets the refresh
    // interval.
    uid.lastSwitch = uid.lastRefresh = HAL::timeInMilliseconds();
}

#ifdef TRY_AUTOREPAIR_LCD_ERRORS
#define HAS_AUTOREPAIR
// Fast repair function for displays loosing their settings.
// Do not call this if your display has no problems.
void repairLCD() {
    // Almost the same as for init except GPIO init and LCD clear
    initializeLCD(true);
}
#endif

#endif // UI_DISPLAY_TYPE == DISPLAY_SR

#if UI_DISPLAY_TYPE < DISPLAY_ARDUINO_LIB || UI_DISPLAY_TYPE == DISPLAY_SR
// Writes one full character row. The cursor goes to the row start, txt is written up to
// changeAtCol and space-padded to that column, then txt2 (if given) fills from there to UI_COLS,
// also space-padded. Rows at or above UI_ROWS are ignored. Example with 20 columns: txt "Temp",
// txt2 "210" and changeAtCol 15 give "Temp", 11 spaces, "210" and 2 spaces. With txt2 NULL nothing
// is written after changeAtCol, so callers pass UI_COLS to cover the whole row.
void UIDisplay::printRow(uint8_t r, char* txt, char* txt2, uint8_t changeAtCol) {
    // Clamped so the first part can never run past the visible width.
    changeAtCol = RMath::min(UI_COLS, changeAtCol);
    uint8_t col = 0;
    // Set row
    if (r >= UI_ROWS)
        return;
#if UI_DISPLAY_TYPE == DISPLAY_I2C
    // The whole row goes out in one I2C transaction, closed after the padding.
    lcdStartWrite();
#endif
    // 128 is the set-address instruction bit, added to the row's start address from the flash
    // table.
    lcdWriteByte(128 + HAL::readFlashByte((const char*)&LCDLineOffsets[r]), 0); // Position cursor
    char c;
    while ((c = *txt) != 0x00 && col < changeAtCol) {
        txt++;
        lcdPutChar(c);
        col++;
    }
    // Padding overwrites whatever an earlier, longer text left on the display.
    while (col < changeAtCol) {
        lcdPutChar(' ');
        col++;
    }
    if (txt2 != NULL) {
        while ((c = *txt2) != 0x00 && col < UI_COLS) {
            txt2++;
            lcdPutChar(c);
            col++;
        }
        while (col < UI_COLS) {
            lcdPutChar(' ');
            col++;
        }
    }
#if UI_DISPLAY_TYPE == DISPLAY_I2C
    lcdStopWrite();
#endif
#if UI_HAS_KEYS == 1 && UI_HAS_I2C_ENCODER > 0
    // The slow I2C encoder is polled after every row, so a long redraw does not go for a whole
    // page without reading it.
    uiCheckSlowEncoder();
#endif
}
#endif

#if UI_DISPLAY_TYPE == DISPLAY_ARDUINO_LIB
// Use LiquidCrystal library instead
#include <LiquidCrystal.h>

// One LiquidCrystal object for the whole program, built from the configured pins.
LiquidCrystal lcd(UI_DISPLAY_RS_PIN, UI_DISPLAY_RW_PIN, UI_DISPLAY_ENABLE_PIN, UI_DISPLAY_D4_PIN, UI_DISPLAY_D5_PIN, UI_DISPLAY_D6_PIN, UI_DISPLAY_D7_PIN);

// The bitmaps are in program memory, so the eight rows are first copied into a RAM buffer before
// they go to the library. The location is masked to 0..7, since the controller has only eight
// custom slots.
void UIDisplay::createChar(uint8_t location, const uint8_t charmap[]) {
    location &= 0x7; // we only have 8 locations 0-7
    uint8_t data[8];
    for (int i = 0; i < 8; i++) {
        data[i] = pgm_read_byte(&(charmap[i]));
    }
    lcd.createChar(location, data);
}
// Same column rules as the direct-driver printRow: txt up to changeAtCol, then txt2 up to UI_COLS,
// with space padding; only the output goes through the library.
void UIDisplay::printRow(uint8_t r, char* txt, char* txt2, uint8_t changeAtCol) {
    changeAtCol = RMath::min(UI_COLS, changeAtCol);
    uint8_t col = 0;
    // Set row
    if (r >= UI_ROWS)
        return;
    lcd.setCursor(0, r);
    char c;
    while ((c = *txt) != 0x00 && col < changeAtCol) {
        txt++;
        lcd.write(c);
        col++;
    }
    while (col < changeAtCol) {
        lcd.write(' ');
        col++;
    }
    if (txt2 != NULL) {
        while ((c = *txt2) != 0x00 && col < UI_COLS) {
            txt2++;
            lcd.write(c);
            col++;
        }
        while (col < UI_COLS) {
            lcd.write(' ');
            col++;
        }
    }
#if UI_HAS_KEYS == 1 && UI_HAS_I2C_ENCODER > 0
    uiCheckSlowEncoder();
#endif
}

// The library does the power-up and 4-bit sequence itself. Only glyphs 1..4 are loaded here, while
// the direct drivers load 1..7.
void initializeLCD() {
    lcd.begin(UI_COLS, UI_ROWS);
    uid.lastSwitch = uid.lastRefresh = HAL::timeInMilliseconds();
    uid.createChar(1, character_back);
    uid.createChar(2, character_degree);
    uid.createChar(3, character_selected);
    uid.createChar(4, character_unselected);
}
// ------------------ End LiquidCrystal library as LCD driver
#endif // UI_DISPLAY_TYPE == DISPLAY_ARDUINO_LIB

#if UI_DISPLAY_TYPE == DISPLAY_U8G
//u8glib
#if defined(U8GLIB_ST7920) || defined(U8GLIB_SSD1306_SW_SPI)
#define UI_SPI_SCK UI_DISPLAY_D4_PIN
// The software SPI displays reuse the character-LCD pin settings: D4 is the clock, ENABLE is the
// data out and RS is the chip select.
#define UI_SPI_MOSI UI_DISPLAY_ENABLE_PIN
#define UI_SPI_CS UI_DISPLAY_RS_PIN
#endif
#include "u8glib_ex.h"
#include "logo.h"

// u8g holds the device state for every drawing call. u8_tx and u8_ty are the current pixel pen
// position; each drawn glyph moves u8_tx on by its width.
u8g_t u8g;
u8g_uint_t u8_tx = 0, u8_ty = 0;

// Draws one character at the pen and moves the pen on. The arrow, selector and selected codes are
// drawn from a separate symbol font, and then the normal font (Russian-aware when enabled) is set
// again, so the caller's font state does not change. Code 253 moves the pen one pixel without
// drawing. Every other code is drawn in the current font.
void u8PrintChar(char c) {
    switch ((uint8_t)c) {
    case 0x7E: // right arrow
        u8g_SetFont(&u8g, u8g_font_6x12_67_75);
        // u8g_DrawGlyph returns the width it drew, so adding it to u8_tx places the next character
        // directly after the symbol.
        u8_tx += u8g_DrawGlyph(&u8g, u8_tx, u8_ty, 0x52);
#if LANGUAGE_RU_ACTIVE // Switch font
        if (Com::selectedLanguage != LANGUAGE_RU_ID) {
            u8g_SetFont(&u8g, UI_FONT_DEFAULT);
        } else {
            u8g_SetFont(&u8g, UI_FONT_DEFAULT_RU);
        }
#else
        u8g_SetFont(&u8g, UI_FONT_DEFAULT);
#endif
        break;
    case CHAR_SELECTOR:
        u8g_SetFont(&u8g, u8g_font_6x12_67_75);
        u8_tx += u8g_DrawGlyph(&u8g, u8_tx, u8_ty, 0xb7);
#if LANGUAGE_RU_ACTIVE // Switch font
        if (Com::selectedLanguage != LANGUAGE_RU_ID) {
            u8g_SetFont(&u8g, UI_FONT_DEFAULT);
        } else {
            u8g_SetFont(&u8g, UI_FONT_DEFAULT_RU);
        }
#else
        u8g_SetFont(&u8g, UI_FONT_DEFAULT);
#endif
        break;
    case CHAR_SELECTED:
        u8g_SetFont(&u8g, u8g_font_6x12_67_75);
        u8_tx += u8g_DrawGlyph(&u8g, u8_tx, u8_ty, 0xb6);
#if LANGUAGE_RU_ACTIVE // Switch font
        if (Com::selectedLanguage != LANGUAGE_RU_ID) {
            u8g_SetFont(&u8g, UI_FONT_DEFAULT);
        } else {
            u8g_SetFont(&u8g, UI_FONT_DEFAULT_RU);
        }
#else
        u8g_SetFont(&u8g, UI_FONT_DEFAULT);
#endif
        break;
    // Moves the pen one pixel to the right without drawing, to line up text.
    case 253: //shift one pixel to right
        u8_tx++;
        break;
    default:
        // Ordinary characters, including the icon codes placed in the cache rows, are drawn in
        // whatever font is currently set.
        u8_tx += u8g_DrawGlyph(&u8g, u8_tx, u8_ty, c);
    }
}
// Draws a zero-terminated string from pixel x with its baseline at y. Unlike printRow there is no
// column limit and no padding.
void printU8GRow(uint8_t x, uint8_t y, char* text) {
    //if(!u8g_IsBBXIntersection(&u8g,0,y-UI_LCD_WIDTH,UI_FONT_HEIGHT,UI_LCD_WIDTH,UI_FONT_HEIGHT+2)) return; // row not visible
    char c;
    u8_tx = x;
    u8_ty = y;
    while ((c = *(text++)) != 0)
        u8PrintChar(c); //version compatible with position adjust
    //        x += u8g_DrawGlyph(&u8g,x,y,c);
}
// Graphic row output. The row's top is r * UI_FONT_HEIGHT, moved down one font row when there is a
// head line. Nothing is drawn when the row's box is outside the page strip being rendered. A row
// that starts with the selector or selected marker is drawn inverted: a filled box in color 1,
// then text in color 0. txt2 starts at pixel column changeAtCol * UI_FONT_WIDTH.
void UIDisplay::printRow(uint8_t r, char* txt, char* txt2, uint8_t changeAtCol) {
    changeAtCol = RMath::min(UI_COLS, changeAtCol);
    uint8_t col = 0;
    // Set row
    if (r >= UI_ROWS)
        return;
    // Example: row 2 with a 10 pixel font starts at y = 20, or 30 with a head line; the baseline
    // set below is then 40.
    int y = r * UI_FONT_HEIGHT;
#ifdef UI_HEAD
    y += UI_FONT_HEIGHT;
#endif
    // u8g draws the screen in horizontal strips and runs the picture loop once per strip, so rows
    // outside the current strip are skipped.
    if (!u8g_IsBBXIntersection(&u8g, 0, y, UI_LCD_WIDTH, UI_FONT_HEIGHT + 2))
        return; // row not visible
    u8_tx = 0;
    // Glyphs are drawn on their baseline, which is one font height below the row's top.
    u8_ty = y + UI_FONT_HEIGHT; //set position
    // The first character tells whether this is the cursor row; the marker itself is still drawn
    // as the first glyph.
    bool highlight = ((uint8_t)(*txt) == CHAR_SELECTOR) || ((uint8_t)(*txt) == CHAR_SELECTED);
    if (highlight) {
        u8g_SetColorIndex(&u8g, 1);
        // The box covers the row from one pixel below its top across the whole width, so the
        // inverted text shows on it.
        u8g_draw_box(&u8g, 0, y + 1, u8g_GetWidth(&u8g), UI_FONT_HEIGHT + 1);
        u8g_SetColorIndex(&u8g, 0);
    }
    char c;
    while ((c = *(txt++)) != 0 && col < changeAtCol) {
        u8PrintChar(c);
        col++;
    }
    if (txt2 != NULL) {
        // No space padding is written on graphic displays; the second text is placed by pixel
        // column instead.
        col = changeAtCol;
        u8_tx = col * UI_FONT_WIDTH; //set position
        while ((c = *(txt2++)) != 0 && col < UI_COLS) {
            u8PrintChar(c);
            col++;
        }
    }
    // Drawing color goes back to 1, so later drawing in the same strip is not inverted.
    if (highlight) {
        u8g_SetColorIndex(&u8g, 1);
    }

#if UI_HAS_KEYS == 1 && UI_HAS_I2C_ENCODER > 0
    uiCheckSlowEncoder();
#endif
}

#ifndef UI_DISPLAY_RESET_PIN
// Without a configured reset pin, u8g is told that there is none.
#define UI_DISPLAY_RESET_PIN U8G_PIN_NONE
#endif

// Exactly one device init call is compiled in, chosen by the U8GLIB_* define. After it: begin,
// optional contrast and 180 degree rotation, one empty picture loop, default font and drawing
// color 1. The timers are restarted last.
void initializeLCD() {
#ifdef U8GLIB_MINI12864_2X_SW_SPI
    u8g_InitSPI(&u8g, &u8g_dev_uc1701_mini12864_2x_sw_spi, UI_DISPLAY_D4_PIN, UI_DISPLAY_ENABLE_PIN, UI_DISPLAY_RS_PIN, UI_DISPLAY_D5_PIN, UI_DISPLAY_RESET_PIN);
#endif
#ifdef U8GLIB_MINI12864_2X_HW_SPI
    u8g_InitHWSPI(&u8g, &u8g_dev_uc1701_mini12864_2x_hw_spi, UI_DISPLAY_RS_PIN, UI_DISPLAY_D5_PIN, UI_DISPLAY_RESET_PIN);
#endif
#ifdef U8GLIB_ST7920
    u8g_InitSPI(&u8g, &u8g_dev_st7920_128x64_sw_spi, UI_DISPLAY_D4_PIN, UI_DISPLAY_ENABLE_PIN, UI_DISPLAY_RS_PIN, U8G_PIN_NONE, U8G_PIN_NONE);
#endif
#ifdef U8GLIB_ST7920_HW
    u8g_InitHWSPI(&u8g, &u8g_dev_st7920_128x64_hw_spi, UI_DISPLAY_RS_PIN, U8G_PIN_NONE, U8G_PIN_NONE);
#endif
#ifdef U8GLIB_SSD1306_I2C
    u8g_InitI2C(&u8g, &u8g_dev_ssd1306_128x64_i2c, U8G_I2C_OPT_NONE);
#endif
#ifdef U8GLIB_SSD1306_SW_SPI
    u8g_InitSPI(&u8g, &u8g_dev_ssd1306_128x64_sw_spi, UI_DISPLAY_D4_PIN, UI_DISPLAY_ENABLE_PIN, UI_DISPLAY_RS_PIN, U8G_PIN_NONE, U8G_PIN_NONE);
#endif
#ifdef U8GLIB_SH1106_SW_SPI
    u8g_InitSPI(&u8g, &u8g_dev_sh1106_128x64_sw_spi, UI_DISPLAY_D4_PIN, UI_DISPLAY_ENABLE_PIN, UI_DISPLAY_RS_PIN, UI_DISPLAY_D5_PIN, U8G_PIN_NONE);
#endif
#ifdef U8GLIB_KS0108_FAST
    u8g_Init8Bit(&u8g, &u8g_dev_ks0108_128x64_fast, UI_DISPLAY_D0_PIN, UI_DISPLAY_D1_PIN, UI_DISPLAY_D2_PIN, UI_DISPLAY_D3_PIN, UI_DISPLAY_D4_PIN, UI_DISPLAY_D5_PIN, UI_DISPLAY_D6_PIN, UI_DISPLAY_D7_PIN, UI_DISPLAY_ENABLE_PIN, UI_DISPLAY_CS1, UI_DISPLAY_CS2,
                 UI_DISPLAY_DI, UI_DISPLAY_RW_PIN, UI_DISPLAY_RESET_PIN);
#endif
#ifdef U8GLIB_KS0108
    u8g_Init8Bit(&u8g, &u8g_dev_ks0108_128x64, UI_DISPLAY_D0_PIN, UI_DISPLAY_D1_PIN, UI_DISPLAY_D2_PIN, UI_DISPLAY_D3_PIN, UI_DISPLAY_D4_PIN, UI_DISPLAY_D5_PIN, UI_DISPLAY_D6_PIN, UI_DISPLAY_D7_PIN, UI_DISPLAY_ENABLE_PIN, UI_DISPLAY_CS1, UI_DISPLAY_CS2,
                 UI_DISPLAY_DI, UI_DISPLAY_RW_PIN, UI_DISPLAY_RESET_PIN);
#endif
#ifdef U8GLIB_ST7565_NHD_C2832_HW_SPI
    u8g_InitHWSPI(&u8g, &u8g_dev_st7565_nhd_c12864_hw_spi, UI_DISPLAY_RS_PIN, UI_DISPLAY_D5_PIN, U8G_PIN_NONE);
#endif
#ifdef U8GLIB_ST7565_NHD_C2832_SW_SPI
    u8g_InitSPI(&u8g, &u8g_dev_st7565_nhd_c12864_sw_spi, UI_DISPLAY_D4_PIN, UI_DISPLAY_ENABLE_PIN, UI_DISPLAY_RS_PIN, UI_DISPLAY_D5_PIN, U8G_PIN_NONE);
#endif
    // Must follow the device init and come before any contrast, rotation or drawing call.
    u8g_Begin(&u8g);
#ifdef LCD_CONTRAST
    u8g_SetContrast(&u8g, LCD_CONTRAST);
#endif
#ifdef UI_ROTATE_180
    u8g_SetRot180(&u8g);
#endif
    // An empty picture loop sends blank strips and so clears the whole screen before the first
    // real page.
    u8g_FirstPage(&u8g);
    do {
        u8g_SetColorIndex(&u8g, 0);
    } while (u8g_NextPage(&u8g));

#if LANGUAGE_RU_ACTIVE // Switch font
    if (Com::selectedLanguage != LANGUAGE_RU_ID) {
        u8g_SetFont(&u8g, UI_FONT_DEFAULT);
    } else {
        u8g_SetFont(&u8g, UI_FONT_DEFAULT_RU);
    }
#else
    u8g_SetFont(&u8g, UI_FONT_DEFAULT);
#endif
    // Normal drawing color; printRow switches to 0 only for inverted rows and then back to 1.
    u8g_SetColorIndex(&u8g, 1);
    uid.lastSwitch = uid.lastRefresh = HAL::timeInMilliseconds();
}
// ------------------ End u8GLIB library as LCD driver
#endif // UI_DISPLAY_TYPE == DISPLAY_U8G

#if UI_DISPLAY_TYPE == DISPLAY_GAMEDUINO2
#include "gameduino2.h"
#endif

// The constructor does nothing; initialize sets up all state and must run before any other call.
UIDisplay::UIDisplay() {
}

// Sets up the display and the menu state: I2C expander setup, menu and key state reset, key init,
// the ready status text, LCD init, user key pins, a second init for the 16-bit expander, a start
// screen held for UI_START_SCREEN_DELAY ms, and finally the beeper silenced.
void UIDisplay::initialize() {
    // -2 marks that no menu level has been shown yet.
    oldMenuLevel = -2;
#ifdef COMPILE_I2C_DRIVER
    // outputMask holds the output bits that every expander write adds in. When the beeper sits on
    // the display's 8-bit expander its bits start set, which beep treats as the silent state.
    uid.outputMask = UI_DISPLAY_I2C_OUTPUT_START_MASK;
#if UI_DISPLAY_I2C_CHIPTYPE == 0 && BEEPER_TYPE == 2 && BEEPER_PIN >= 0
#if BEEPER_ADDRESS == UI_DISPLAY_I2C_ADDRESS
    uid.outputMask |= BEEPER_PIN;
#endif
#endif
    // The I2C bus must be running before any expander write.
    HAL::i2cInit(UI_I2C_CLOCKSPEED);
#if UI_DISPLAY_I2C_CHIPTYPE == 1
    // set direction of pins
    HAL::i2cStart(UI_DISPLAY_I2C_ADDRESS + I2C_WRITE);
    // Register 0 is the pin direction register. The written values are inverted, so the pins
    // listed in UI_DISPLAY_I2C_OUTPUT_PINS get 0 (output) and all others 1 (input).
    HAL::i2cWrite(0); // IODIRA
    HAL::i2cWrite(~(UI_DISPLAY_I2C_OUTPUT_PINS & 255));
    HAL::i2cWrite(~(UI_DISPLAY_I2C_OUTPUT_PINS >> 8));
    HAL::i2cStop();
    // Set pull ups according to  UI_DISPLAY_I2C_PULLUP
    HAL::i2cStart(UI_DISPLAY_I2C_ADDRESS + I2C_WRITE);
    // Register 0x0C selects the pull-ups for both ports, taken from UI_DISPLAY_I2C_PULLUP, low
    // byte then high byte.
    HAL::i2cWrite(0x0C); // GPPUA
    HAL::i2cWrite(UI_DISPLAY_I2C_PULLUP & 255);
    HAL::i2cWrite(UI_DISPLAY_I2C_PULLUP >> 8);
    HAL::i2cStop();
#endif

#endif
    // State reset. shift starts at -2, which slowAction counts up once per refresh in deeper
    // menus; values up to 0 mean no horizontal scroll, so long lines stay still for the first
    // refreshes.
    flags = 0;
    menuLevel = 0;
    shift = -2;
    // Top-level page 0, the status page, is shown first.
    menuPos[0] = 0;
    // No key or encoder action is pending, active or held after start-up.
    lastAction = 0;
    delayedAction = 0;
    lastButtonAction = 0;
    activeAction = 0;
    statusMsg[0] = 0;
    uiInitKeys();
    // The SD browser starts in the root directory; cwd always ends with '/' because goDir keeps it
    // that way.
    cwd[0] = '/';
    cwd[1] = 0;
    folderLevel = 0;
    // The ready message is the first status text.
    UI_STATUS_F(Com::translatedF(UI_TEXT_PRINTER_READY_ID));
#if UI_DISPLAY_TYPE != NO_DISPLAY
    // The display hardware is set up only after the software state, so the start screen below can
    // use printRowP.
    initializeLCD();
#if defined(USER_KEY1_PIN) && USER_KEY1_PIN > -1
    UI_KEYS_INIT_BUTTON_LOW(USER_KEY1_PIN);
#endif
#if defined(USER_KEY2_PIN) && USER_KEY2_PIN > -1
    UI_KEYS_INIT_BUTTON_LOW(USER_KEY2_PIN);
#endif
#if defined(USER_KEY3_PIN) && USER_KEY3_PIN > -1
    UI_KEYS_INIT_BUTTON_LOW(USER_KEY3_PIN);
#endif
#if defined(USER_KEY4_PIN) && USER_KEY4_PIN > -1
    UI_KEYS_INIT_BUTTON_LOW(USER_KEY4_PIN);
#endif
#if UI_DISPLAY_TYPE == DISPLAY_I2C && defined(UI_DISPLAY_I2C_CHIPTYPE) && UI_DISPLAY_I2C_CHIPTYPE == 1
    // I don't know why but after power up the lcd does not come up
    // but if I reinitialize i2c and the lcd again here it works.
    HAL::delayMilliseconds(10);
    // The 16-bit expander is set up a second time here: the I2C bus, pin directions and pull-ups,
    // then the whole LCD init again.
    HAL::i2cInit(UI_I2C_CLOCKSPEED);
    // set direction of pins
    HAL::i2cStart(UI_DISPLAY_I2C_ADDRESS + I2C_WRITE);
    HAL::i2cWrite(0); // IODIRA
    HAL::i2cWrite(~(UI_DISPLAY_I2C_OUTPUT_PINS & 255));
    HAL::i2cWrite(~(UI_DISPLAY_I2C_OUTPUT_PINS >> 8));
    HAL::i2cStop();
    // Set pullups according to  UI_DISPLAY_I2C_PULLUP
    HAL::i2cStart(UI_DISPLAY_I2C_ADDRESS + I2C_WRITE);
    HAL::i2cWrite(0x0C); // GPPUA
    HAL::i2cWrite(UI_DISPLAY_I2C_PULLUP & 255);
    HAL::i2cWrite(UI_DISPLAY_I2C_PULLUP >> 8);
    HAL::i2cStop();
    initializeLCD();
#endif
#if UI_DISPLAY_TYPE == DISPLAY_GAMEDUINO2
    // The start screen is drawn by the display's own code instead of printRowP.
    GD2::startScreen();
#else
#if UI_DISPLAY_TYPE == DISPLAY_U8G
    //u8g picture loop
    u8g_FirstPage(&u8g);
    do {
#if LOGO_WIDTH > 0
        // The logo is right-aligned at x = 128 - LOGO_WIDTH, and each bitmap row uses (LOGO_WIDTH
        // + 7) / 8 bytes. Example: a 60 pixel wide logo starts at x 68 with 8 bytes per row.
        u8g_DrawBitmapP(&u8g, 128 - LOGO_WIDTH, 0, ((LOGO_WIDTH + 7) / 8), LOGO_HEIGHT, logo);
#endif
#ifdef CUSTOM_LOGO
        // With a custom logo, name and version go on lower rows so they do not cover the bitmap.
        printRowP(4, PSTR("Repetier"));
        printRowP(5, PSTR("Ver " REPETIER_VERSION));
#else
        printRowP(0, PSTR("Repetier"));
        printRowP(1, PSTR("Ver " REPETIER_VERSION));
        printRowP(3, PSTR("Machine:"));
        printRowP(4, PSTR(UI_PRINTER_NAME));
        printRowP(5, PSTR(UI_PRINTER_COMPANY));
#endif // CUSTOM_LOGO
    } while (u8g_NextPage(&u8g)); //end picture loop
#else  // not DISPLAY_U8G
    // Character displays show the version, the printer name and, on displays with more than two
    // rows, the company on the last row.
    printRowP(0, versionString);
    printRowP(1, PSTR(UI_PRINTER_NAME));
#if UI_ROWS > 2
    printRowP(UI_ROWS - 1, PSTR(UI_PRINTER_COMPANY));
#endif // UI_ROWS > 2

#endif // not DISPLAY_U8G
#endif // gameduino2
    // Blocks start-up so the start screen stays visible for UI_START_SCREEN_DELAY ms.
    HAL::delayMilliseconds(UI_START_SCREEN_DELAY);
#endif
#if defined(UI_DISPLAY_I2C_CHIPTYPE) && UI_DISPLAY_I2C_CHIPTYPE == 0 && (BEEPER_TYPE == 2 || defined(UI_HAS_I2C_KEYS))
    // Make sure the beeper is off
    HAL::i2cStartWait(UI_I2C_KEY_ADDRESS + I2C_WRITE);
    // Setting all bits high turns off an active-low beeper and leaves the key inputs readable.
    HAL::i2cWrite(255); // Disable beeper, enable read for other pins.
    HAL::i2cStop();
#endif
}
#if UI_DISPLAY_TYPE == DISPLAY_4BIT || UI_DISPLAY_TYPE == DISPLAY_8BIT || UI_DISPLAY_TYPE == DISPLAY_I2C || UI_DISPLAY_TYPE == DISPLAY_SR
// Loads one 8-row custom glyph: the CGRAM address is location * 8, then each row goes out as
// character data. After this, writes go to glyph memory until a cursor address is set again, which
// printRow does at the start of every row.
void UIDisplay::createChar(uint8_t location, const uint8_t charmap[]) {
    location &= 0x7; // we only have 8 locations 0-7
    lcdCommand(LCD_SETCGRAMADDR | (location << 3));
    for (int i = 0; i < 8; i++) {
        lcdPutChar(pgm_read_byte(&(charmap[i])));
    }
}
#endif
// Blocks until a key scan reports a nonzero action. lastButtonAction is cleared first and the loop
// runs while it still equals nextAction. There is no timeout, so the calling code halts until a
// key is pressed.
void UIDisplay::waitForKey() {
    uint16_t nextAction = 0;

    lastButtonAction = 0;
    while (lastButtonAction == nextAction) {
        EVENT_CHECK_SLOW_KEYS(nextAction);
        EVENT_CHECK_FAST_KEYS(nextAction);
        uiCheckSlowKeys(nextAction);
        uiCheckKeys(nextAction);
    }
}

// Prints a flash string as a full row: the text is built in printCols from column 0, terminated,
// and written with changeAtCol UI_COLS, so the rest of the row is padded.
void UIDisplay::printRowP(uint8_t r, PGM_P txt) {
    if (r >= UI_ROWS)
        return;
    col = 0;
    addStringP(txt);
    // Terminates the built text, which addStringP leaves unterminated.
    uid.printCols[col] = 0;
    printRow(r, uid.printCols, NULL, UI_COLS);
}
// Appends a decimal int to printCols. Digits are built right to left in a small buffer. A minus
// sign counts toward the width but is written before the padding, so fill characters end up
// between sign and digits. Example: addInt(-5, 3, ' ') gives "- 5", and addInt(7, 3, '0') gives
// "007". Widths of 6 or more get no padding.
void UIDisplay::addInt(int value, uint8_t digits, char fillChar) {
    uint8_t dig = 0, neg = 0;
    if (value < 0) {
        value = -value;
        neg = 1;
        dig++;
    }
    // Six characters plus the terminator; the padding loop adds fill characters only for widths
    // below 6, so it stays inside the buffer.
    char buf[7]; // Assumes 8-bit chars plus zero byte.
    char* str = &buf[6];
    buf[6] = 0;
    // A do-while loop, so zero still produces the single digit '0'.
    do {
        unsigned int m = value;
        value /= 10;
        // m - 10 * (m / 10) is the last digit, worked out without a separate modulo.
        char c = m - 10 * value;
        *--str = c + '0';
        dig++;
    } while (value);
    if (neg)
        uid.printCols[col++] = '-';
    if (digits < 6)
        while (dig < digits) {
            *--str = fillChar; //' ';
            dig++;
        }
    // Output stops at MAX_COLS; digits beyond that are dropped without notice.
    while (*str && col < MAX_COLS) {
        uid.printCols[col++] = *str;
        str++;
    }
}
// Appends a decimal long. A positive digits value pads with spaces to that width; a negative one
// sets the same width but turns padding off. Example: addLong(42, 5) gives "   42" and addLong(42,
// -5) gives "42". As in addInt, the minus sign comes before any padding and counts toward the
// width.
void UIDisplay::addLong(long value, int8_t digits) {
    uint8_t dig = 0, neg = 0;
    // Padding is decided from the sign of digits before it is made positive.
    byte addspaces = digits > 0;
    if (digits < 0)
        digits = -digits;
    if (value < 0) {
        neg = 1;
        value = -value;
        dig++;
    }
    char buf[13]; // Assumes 8-bit chars plus zero byte.
    char* str = &buf[12];
    buf[12] = 0;
    do {
        unsigned long m = value;
        value /= 10;
        char c = m - 10 * value;
        *--str = c + '0';
        dig++;
    } while (value);
    if (neg)
        uid.printCols[col++] = '-';
    // Padding is only applied for widths up to 11, so it fits in the 13-byte buffer.
    if (addspaces && digits <= 11)
        while (dig < digits) {
            *--str = ' ';
            dig++;
        }
    while (*str && col < MAX_COLS) {
        uid.printCols[col++] = *str;
        str++;
    }
}

// Half a unit of the last printed decimal, indexed by the number of decimals: 0 decimals adds 0.5,
// 2 decimals adds 0.005. addFloat adds it so that truncating the digits gives a rounded result.
const float roundingTable[] PROGMEM = { 0.5, 0.05, 0.005, 0.0005, 0.00005, 0.000005 };

UI_STRING(ui_selected, UI_TEXT_SEL);
UI_STRING(ui_unselected, UI_TEXT_NOSEL);

// Appends a float with fixdigits integer width and digits decimals. A minus sign is written first
// and the integer width drops by one, so the total width stays the same. Example:
// addFloat(-3.14159, 4, 2) writes '-', rounds 3.14159 to 3.14659, prints the integer part 3 padded
// to 3 columns, then ".14", giving "-  3.14".
void UIDisplay::addFloat(float number, char fixdigits, uint8_t digits) {
    // Handle negative numbers
    if (number < 0.0) {
        uid.printCols[col++] = '-';
        if (col >= MAX_COLS)
            return;
        number = -number;
        fixdigits--;
    }
    // Rounding is added before the split into integer and fractional part, so a carry such as
    // 2.996 with 2 decimals correctly gives "3.00".
    number += pgm_read_float(&roundingTable[digits]); // for correct rounding

    // Extract the integer part of the number and print it
    unsigned long int_part = (unsigned long)number;
    float remainder = number - (float)int_part;
    // Integer part printed with the same padding rules as addLong.
    addLong(int_part, fixdigits);
    // Stops when the integer part already fills the visible width, so no lone decimal point is
    // printed.
    if (col >= UI_COLS)
        return;

    // Print the decimal point, but only if there are digits beyond
    if (digits > 0) {
        uid.printCols[col++] = '.';
    }

    // Extract digits from the remainder one at a time
    while (col < MAX_COLS && digits-- > 0) {
        // Each pass moves one decimal digit in front of the point and subtracts it again, so the
        // next pass finds the next digit.
        remainder *= 10.0;
        uint8_t toPrint = uint8_t(remainder);
        uid.printCols[col++] = '0' + toPrint;
        remainder -= toPrint;
    }
}

// Copies a zero-terminated flash string into printCols at col, stopping at MAX_COLS. It does not
// terminate printCols; callers such as parse and printRowP do that.
void UIDisplay::addStringP(FSTRINGPARAM(text)) {
    while (col < MAX_COLS) {
        uint8_t c = HAL::readFlashByte(text++);
        if (c == 0)
            return;
        uid.printCols[col++] = c;
    }
}

// RAM version of addStringP with the same limit and no terminator.
void UIDisplay::addString(char* text) {
    while (col < MAX_COLS) {
        uint8_t c = *text;
        if (c == 0)
            return;
        uid.printCols[col++] = c;
        text++;
    }
}

// Appends the translated word for on or off.
void UIDisplay::addStringOnOff(uint8_t on) {
    addStringP(on ? Com::translatedF(UI_TEXT_ON_ID) : Com::translatedF(UI_TEXT_OFF_ID));
}

// Unlike the other append functions this stops at UI_COLS, the visible width, not at MAX_COLS.
void UIDisplay::addChar(const char c) {
    if (col < UI_COLS) {
        uid.printCols[col++] = c;
    }
}
// Shows a G-code line as "#N" followed by each present parameter, letter first; for example
// "#12G1X10.00". Integer fields use addLong, coordinates use addFloat's default format.
void UIDisplay::addGCode(GCode* code) {
    // assume volatile and make copy so we do not "see" multiple code lines as we go.
    //GCode myCode = *code; insuffeicnet memory for this safety check
    //code = &myCode;
    addChar('#');
    addLong(code->N);
    if (code->hasM()) {
        addChar('M');
        addLong((long)code->M);
    }
    if (code->hasG()) {
        addChar('G');
        addLong((long)code->G);
    }
    if (code->hasT()) {
        addChar('T');
        addLong((long)code->T);
    }
    if (code->hasX()) {
        addChar('X');
        addFloat(code->X);
    }
    if (code->hasY()) {
        addChar('Y');
        addFloat(code->Y);
    }
    if (code->hasZ()) {
        addChar('Z');
        addFloat(code->Z);
    }
    if (code->hasE()) {
        addChar('E');
        addFloat(code->E);
    }
    if (code->hasF()) {
        addChar('F');
        addFloat(code->F);
    }
    if (code->hasS()) {
        addChar('S');
        addLong(code->S);
    }
    if (code->hasP()) {
        addChar('P');
        addLong(code->P);
    }
#ifdef ARC_SUPPORT
    if (code->hasI()) {
        addChar('I');
        addFloat(code->I);
    }
    if (code->hasJ()) {
        addChar('J');
        addFloat(code->J);
    }
    if (code->hasR()) {
        addChar('R');
        addFloat(code->R);
    }
#endif
    // cannot print string, it isn't part of the gcode structure.
    //it points to temp memory in a buffer.
    //if(code->hasSTRING())
}

// Expands a menu text template into printCols from the current col. Characters are copied as they
// are, and each '%' with the two following characters c1 c2 is replaced by a live value, for
// example "%ec" by the current extruder temperature. ram selects whether txt is read from RAM or
// flash. The custom parser hook gets each code first and can take it over. Callers must set col
// first, usually to 0; the result is always zero-terminated.
void UIDisplay::parse(const char* txt, bool ram) {
    // Static, so it keeps counting across calls; it sets the rhythm of the warning beeps for
    // defective sensors and jams.
    static uint8_t beepdelay = 0;
    int ivalue = 0;
    float fvalue = 0;
    while (col < MAX_COLS) {
        char c = (ram ? *(txt++) : pgm_read_byte(txt++));
        if (c == 0)
            break; // finished
        // Plain characters are copied until MAX_COLS.
        if (c != '%') {
            uid.printCols[col++] = c;
            continue;
        }
        // dynamic parameter, parse meaning and replace
        char c1 = (ram ? *(txt++) : pgm_read_byte(txt++));
        char c2 = (ram ? *(txt++) : pgm_read_byte(txt++));
        // A custom parser that returns true has handled c1 c2 itself, and the built-in handling is
        // skipped.
        if (EVENT_CUSTOM_TEXT_PARSER(c1, c2)) {
            continue;
        }
        switch (c1) {
        case '%': {
            // print % for input '%%' or '%%%'
            if (col < UI_COLS)
                uid.printCols[col++] = '%'; // if data = '%%?' escaped percent, with left over ? char
            // "%%" followed by anything but '%' uses only two characters, so the pointer steps
            // back and the third character is read again. Example: "%%x" produces "%x".
            if (c2 != '%')
                txt--; // Be flexible and accept 2 or 3 chars
            break;
        } // case '%'

        // Conditional separator: c2 is appended only if something is already printed and the last
        // character is not c2 already. Example: "210%?/" gives "210/", while "210/%?/" adds no
        // second slash.
        case '?': { // conditional spacer or other char
            // If something has been printed, check if the last char is c2.
            // if not, append c2.
            // otherwise do nothing.
            if (col > 0 && col < UI_COLS) {
                if (uid.printCols[col - 1] != c2)
                    uid.printCols[col++] = c2;
            }
            break;
        }
        // Acceleration values: x..z print acceleration, X..Z travel acceleration, both with no
        // decimals; j is jerk and J is Z jerk with one decimal.
        case 'a': // Acceleration settings
            if (c2 >= 'x' && c2 <= 'z')
                addFloat(Printer::maxAccelerationMMPerSquareSecond[c2 - 'x'], 5, 0);
            else if (c2 >= 'X' && c2 <= 'Z')
                addFloat(Printer::maxTravelAccelerationMMPerSquareSecond[c2 - 'X'], 5, 0);
            else if (c2 == 'j')
                addFloat(Printer::maxJerk, 3, 1);
#if DRIVE_SYSTEM != DELTA
            else if (c2 == 'J')
                addFloat(Printer::maxZJerk, 3, 1);
#endif
            break;
        // %BC is the custom coating thickness, zBedOffset, with two decimals.
        case 'B':
            if (c2 == 'C') { //Custom coating
                addFloat(Printer::zBedOffset, 3, 2);
                break;
            }
            break;
        // Debug flags print on or off. Endstop letters print the selected or unselected marker,
        // and endstops that are not configured print a space.
        case 'd': // debug boolean
            if (c2 == 'o')
                addStringOnOff(Printer::debugEcho());
            if (c2 == 'i')
                addStringOnOff(Printer::debugInfo());
            if (c2 == 'e')
                addStringOnOff(Printer::debugErrors());
            if (c2 == 'd')
                addStringOnOff(Printer::debugDryrun());
            if (c2 == 'p')
                addStringOnOff(Printer::debugEndStop());
            if (c2 == 'x')
#if MIN_HARDWARE_ENDSTOP_X
                addStringP(Endstops::xMin() ? ui_selected : ui_unselected);
#else
                addStringP(Com::tSpace);
#endif
            if (c2 == 'X')
#if MAX_HARDWARE_ENDSTOP_X
                addStringP(Endstops::xMax() ? ui_selected : ui_unselected);
#else
                addStringP(Com::tSpace);
#endif
            if (c2 == 'y')
#if MIN_HARDWARE_ENDSTOP_Y
                addStringP(Endstops::yMin() ? ui_selected : ui_unselected);
#else
                addStringP(Com::tSpace);
#endif
            if (c2 == 'Y')
#if MAX_HARDWARE_ENDSTOP_Y
                addStringP(Endstops::yMax() ? ui_selected : ui_unselected);
#else
                addStringP(Com::tSpace);
#endif
            // When the probe uses the Z-min pin, the probe signal is shown in place of Z-min.
            if (c2 == 'z')
#if MIN_HARDWARE_ENDSTOP_Z
#if Z_PROBE_PIN == Z_MIN_PIN
                // In this case z min is always false, return z probe signal instead
                addStringP(Endstops::zProbe() ? ui_selected : ui_unselected);
#else
                addStringP(Endstops::zMin() ? ui_selected : ui_unselected);
#endif
#else
                addStringP(Com::tSpace);
#endif
            if (c2 == 'Z')
#if MAX_HARDWARE_ENDSTOP_Z
                addStringP(Endstops::zMax() ? ui_selected : ui_unselected);
#else
                addStringP(Com::tSpace);
#endif
            break;
        // Ditto digits show whether that ditto mode is active; %De shows whether distortion
        // correction is on.
        case 'D':
#if FEATURE_DITTO_PRINTING
            if (c2 >= '0' && c2 <= '9') {
                addStringP(Extruder::dittoMode == c2 - '0' ? ui_selected : ui_unselected);
            }
#endif
#if DISTORTION_CORRECTION
            if (c2 == 'e') {
                addStringOnOff((Printer::distortion.isEnabled())); // Autolevel on/off
            }
#endif
            break;
        // Temperatures. The form "%eI" plus one more character shows the current extruder as an
        // integer: the extra character is skipped, c2 becomes 'c' and the decimals become 0. All
        // other forms use UI_TEMP_PRECISION decimals.
        case 'e': { // Extruder temperature
            if (c2 == 'I') {
                //give integer display
                //char c2 = (ram ? *(txt++) : pgm_read_byte(txt++));
                txt++; // just skip c sign
                ivalue = 0;
                c2 = 'c';
            } else
                ivalue = UI_TEMP_PRECISION;

            // %er prints yes or no for relative extruder mode and ends the code.
            if (c2 == 'r') { // Extruder relative mode
                addStringP(Printer::relativeExtruderCoordinateMode ? Com::translatedF(UI_TEXT_YES_ID) : Com::translatedF(UI_TEXT_NO_ID));
                break;
            }
#if FEATURE_DITTO_PRINTING
            if (c2 == 'd') { // ditto copy mode
                addInt(Extruder::dittoMode, 1, ' ');
                break;
            }
#endif
            if (c2 == 'j') { // jam control enabled
                addStringOnOff(!Printer::isJamcontrolDisabled());
            }
#if NUM_TEMPERATURE_LOOPS > 0
            // Temperature controller index: NUM_EXTRUDER (the heated bed's slot) unless c2 names
            // the current extruder or a digit.
            uint8_t eid = NUM_EXTRUDER; // default = BED if c2 not specified extruder number
            if (c2 == 'c')
                eid = Extruder::current->id;
            else if (c2 >= '0' && c2 <= '9')
                eid = c2 - '0';
            // When any sensor is defective, the affected heater shows " def " or " dec " in place
            // of its temperature.
            if (Printer::isAnyTempsensorDefect()) {
                // The counter only advances while extruder 0 is drawn and wraps after 30, so the
                // long beep, which sounds when the counter is 1, comes once per wrap and not once
                // per heater.
                if (eid == 0 && ++beepdelay > 30)
                    beepdelay = 0; // beep every 30 seconds
                if (beepdelay == 1)
                    BEEP_LONG;
                if (tempController[eid]->isSensorDefect()) {
                    addStringP(PSTR(" def "));
                    break;
                } else if (tempController[eid]->isSensorDecoupled()) {
                    addStringP(PSTR(" dec "));
                    break;
                }
            }
#if EXTRUDER_JAM_CONTROL
            // A jammed heater shows " jam " in place of its temperature, with a long beep each
            // time the shared counter comes round to 1 after wrapping past 10.
            if (tempController[eid]->isJammed()) {
                if (++beepdelay > 10)
                    beepdelay = 0; // beep every 10 seconds
                if (beepdelay == 1)
                    BEEP_LONG;
                addStringP(PSTR(" jam "));
                break;
            }
#endif
#endif
            // Value source: c current extruder, a digit an extruder, b the bed, B the bed as an
            // integer, t the thermo controller as an integer. All are printed 3 wide.
            if (c2 == 'c')
                fvalue = Extruder::current->tempControl.currentTemperatureC;
            else if (c2 >= '0' && c2 <= '9')
                fvalue = extruder[c2 - '0'].tempControl.currentTemperatureC;
            else if (c2 == 'b')
                fvalue = Extruder::getHeatedBedTemperature();
            else if (c2 == 'B') {
                ivalue = 0;
                fvalue = Extruder::getHeatedBedTemperature();
            }
#if FAN_THERMO_PIN > -1
            else if (c2 == 't') {
                fvalue = thermoController.currentTemperatureC;
                ivalue = 0;
            }
#endif
            addFloat(fvalue, 3, ivalue);
            break;
        }
        // Target temperatures, always printed without decimals.
        case 'E': // Target extruder temperature
            if (c2 == 'c')
                fvalue = Extruder::current->tempControl.targetTemperatureC;
            else if (c2 >= '0' && c2 <= '9')
                fvalue = extruder[c2 - '0'].tempControl.targetTemperatureC;
#if HAVE_HEATED_BED
            else if (c2 == 'b')
                fvalue = heatedBedController.targetTemperatureC;
#endif
            addFloat(fvalue, 3, 0 /*UI_TEMP_PRECISION*/);
            break;
#if FAN_PIN > -1 && FEATURE_FAN_CONTROL
        // Fan speed is stored as 0..255 and shown as a percent; 255 shows 100.
        case 'F': // FAN speed
            if (c2 == 's')
                addInt(floor(Printer::getFanSpeed() * 100 / 255 + 0.5f), 3);
            else if (c2 == 'S')
                addInt(floor(Printer::getFan2Speed() * 100 / 255 + 0.5f), 3);
            else if (c2 == 'i')
                addStringP((Printer::flag2 & PRINTER_FLAG2_IGNORE_M106_COMMAND) ? ui_selected : ui_unselected);
            break;
#endif
        case 'f':
            if (c2 >= 'x' && c2 <= 'z')
                addFloat(Printer::maxFeedrate[c2 - 'x'], 5, 0);
            else if (c2 >= 'X' && c2 <= 'Z')
                addFloat(Printer::homingFeedrate[c2 - 'X'], 5, 0);
            break;
        // Timeouts are stored in ms and shown in minutes; 300000 ms shows 5.
        case 'i':
            if (c2 == 's')
                addInt(stepperInactiveTime / 60000, 3);
            else if (c2 == 'p')
                addInt(maxInactiveTime / 60000, 3);
            break;
        case 'O': // ops related stuff
            break;
        // Print state: file name, current layer, total layers, progress in percent with one
        // decimal.
        case 'P':            // Print state related
            if (c2 == 'n') { // print name
                addString(Printer::printName);
            } else if (c2 == 'l') {
                addInt(Printer::currentLayer, 0);
            } else if (c2 == 'L') {
                addInt(Printer::maxLayer, 0);
            } else if (c2 == 'p') {
                addFloat(Printer::progress, 3, 1);
            }
            break;
        // Preheat targets for extruders 0..6, the bed or the current extruder, 3 wide.
        case 'p': // preheat related
            if (c2 >= '0' && c2 <= '6') {
                addInt(extruder[c2 - '0'].tempControl.preheatTemperature, 3, ' ');
#if HAVE_HEATED_BED
            } else if (c2 == 'b') {
                addInt(heatedBedController.preheatTemperature, 3, ' ');
#endif
            } else if (c2 == 'c') {
                addInt(Extruder::current->tempControl.preheatTemperature, 3, ' ');
            }
            break;
        case 'l':
            if (c2 == 'a')
                addInt(lastAction, 4);
#if defined(CASE_LIGHTS_PIN) && CASE_LIGHTS_PIN >= 0
            else if (c2 == 'o')
                addStringOnOff(Printer::lightOn); // Lights on/off
#endif
#if FEATURE_AUTOLEVEL
            else if (c2 == 'l')
                addStringOnOff((Printer::isAutolevelActive())); // Autolevel on/off
#endif
            break;
        // Status and operation values. %os shows the SD print position in percent while an SD
        // print runs and no status message is set; otherwise it expands statusMsg.
        case 'o':
            if (c2 == 's') {
#if SDSUPPORT
                if (sd.sdactive && sd.sdmode && !statusMsg[0]) {
                    addStringP(Com::translatedF(UI_TEXT_PRINT_POS_ID));
                    float percent;
                    // Files of 2000000 bytes or more divide both values by 256 first; the ratio
                    // stays the same. Example: position 500000 of 1000000 gives 50.0.
                    if (sd.filesize < 2000000)
                        percent = sd.sdpos * 100.0 / sd.filesize;
                    else
                        percent = (sd.sdpos >> 8) * 100.0 / (sd.filesize >> 8);
                    addFloat(percent, 3, 1);
                    if (col < MAX_COLS)
                        uid.printCols[col++] = '%';
                } else
#endif
                {
                    // The status message is itself parsed from RAM, so it may contain % codes; it
                    // continues at the current col.
                    parse(statusMsg, true);
                }
                break;
            }
            if (c2 == 'c') {
                // Current baud rate, 6 wide.
                addLong(baudrate, 6);
                break;
            }
            if (c2 == 'e') {
                // The error message is a flash string and is printed only when one is set.
                if (errorMsg != 0)
                    addStringP((char PROGMEM*)errorMsg);
                break;
            }
            if (c2 == 'B') {
                addInt((int)PrintLine::linesCount, 2);
                break;
            }
            if (c2 == 'f') {
                addInt(Printer::extrudeMultiply, 3);
                break;
            }
            if (c2 == 'm') {
                addInt(Printer::feedrateMultiply, 3);
                break;
            }
            if (c2 == 'n') {
                addInt(Extruder::current->id + 1, 1);
                break;
            }
            // %op shows laser output in watts, worked out as intens * LASER_WATT / LASER_PWM_MAX,
            // or the CNC spindle rpm; "Max." appears when the setting is at its top value.
            if (c2 == 'p') {
                // pwm position
#if SUPPORT_LASER
                if (Printer::mode == PRINTER_MODE_LASER) {
                    if (LaserDriver::intens < LASER_PWM_MAX) {
                        float power = LaserDriver::intens * LASER_WATT / LASER_PWM_MAX; // Output Power = DIODEPower / Resolution * Value)
                        addFloat(power, 2, 1);
                    } else
                        addStringP(PSTR("Max."));
                }
#endif

#if SUPPORT_CNC
                if (Printer::mode == PRINTER_MODE_CNC) {
                    if (CNCDriver::spindleRpm < CNC_RPM_MAX)
                        addInt(CNCDriver::spindleRpm, 5);
                    else
                        addStringP(PSTR("Max."));
                }
#endif
                break;
            }
            //#########

#if FEATURE_SERVO > 0 && UI_SERVO_CONTROL > 0
            if (c2 == 'S') {
                addInt(servoPosition, 4);
                break;
            }
#endif
#if FEATURE_BABYSTEPPING
            // Baby steps are counted in Z steps and shown in mm: count times mm per step.
            if (c2 == 'Y') {
                //                addInt(zBabySteps,0);
                addFloat(static_cast<float>(Printer::zBabysteps) * Printer::invAxisStepsPerMM[Z_AXIS], 2, 2);
                break;
            }
#endif
            // Extruder output level
            if (c2 >= '0' && c2 <= '9')
                ivalue = pwm_pos[c2 - '0'];
#if HAVE_HEATED_BED
            else if (c2 == 'b')
                ivalue = pwm_pos[heatedBedController.pwmIndex];
#endif
            else if (c2 == 'C')
                ivalue = pwm_pos[Extruder::current->id];
            ivalue = (ivalue * 100) / 255;
            addInt(ivalue, 3);
            if (col < MAX_COLS)
                uid.printCols[col++] = '%';
            break;
        // Endstop states print on or off, and the translated N/A text when the endstop is not
        // configured.
        case 's': // Endstop positions
            if (c2 == 'x') {
#if (X_MIN_PIN > -1) && MIN_HARDWARE_ENDSTOP_X
                addStringOnOff(Endstops::xMin());
#else
                addStringP(Com::translatedF(UI_TEXT_NA_ID));
#endif
            }
            if (c2 == 'X')
#if (X_MAX_PIN > -1) && MAX_HARDWARE_ENDSTOP_X
                addStringOnOff(Endstops::xMax());
#else
                addStringP(Com::translatedF(UI_TEXT_NA_ID));
#endif
            if (c2 == 'y')
#if (Y_MIN_PIN > -1) && MIN_HARDWARE_ENDSTOP_Y
                addStringOnOff(Endstops::yMin());
#else
                addStringP(Com::translatedF(UI_TEXT_NA_ID));
#endif
            if (c2 == 'Y')
#if (Y_MAX_PIN > -1) && MAX_HARDWARE_ENDSTOP_Y
                addStringOnOff(Endstops::yMax());
#else
                addStringP(Com::translatedF(UI_TEXT_NA_ID));
#endif
            if (c2 == 'z')
#if (Z_MIN_PIN > -1) && MIN_HARDWARE_ENDSTOP_Z
                addStringOnOff(Endstops::zMin());
#else
                addStringP(Com::translatedF(UI_TEXT_NA_ID));
#endif
            if (c2 == 'Z')
#if (Z_MAX_PIN > -1) && MAX_HARDWARE_ENDSTOP_Z
                addStringOnOff(Endstops::zMax());
#else
                addStringP(Com::translatedF(UI_TEXT_NA_ID));
#endif
            if (c2 == 'P')
#if (Z_PROBE_PIN > -1)
                addStringOnOff(Endstops::zProbe());
#else
                addStringP(Com::translatedF(UI_TEXT_NA_ID));
#endif
            break;
        // Steps per mm for x..z, or for the current extruder with 'e', one decimal.
        case 'S':
            if (c2 >= 'x' && c2 <= 'z')
                addFloat(Printer::axisStepsPerMM[c2 - 'x'], 3, 1);
            if (c2 == 'e')
                addFloat(Extruder::current->stepsPerMM, 3, 1);
            break;
        // Coordinate offsets, shown negated. '2' (Z) uses two decimals; other digits pick the axis
        // index with no decimals.
        case 'T': // Print offsets
            if (c2 == '2')
                addFloat(-Printer::coordinateOffset[Z_AXIS], 2, 2);
            else
                addFloat(-Printer::coordinateOffset[c2 - '0'], 4, 0);
            break;
        // Lifetime statistics. %Ut adds the time stored in EEPROM to the time of the current
        // session, which counts only while an extruder target is above 15 degrees. The total is
        // split into days, hours and minutes. Example: 90061 s is 1 day, then 3661 s is 1 hour,
        // then 61 s is 1 minute.
        case 'U':
            if (c2 == 't') { // Printing time
#if EEPROM_MODE
                bool alloff = true;
#if NUM_TEMPERATURE_LOOPS > 0
                for (uint8_t i = 0; i < NUM_EXTRUDER; i++)
                    if (tempController[i]->targetTemperatureC > 15)
                        alloff = false;
#endif
                // Session time is (now - msecondsPrinting) / 1000 seconds; with all heaters off
                // only the stored total is shown.
                long seconds = (alloff ? 0 : (HAL::timeInMilliseconds() - Printer::msecondsPrinting) / 1000) + HAL::eprGetInt32(EPR_PRINTING_TIME);
                long tmp = seconds / 86400;
                seconds -= tmp * 86400;
                addInt(tmp, 5);
                addStringP(Com::translatedF(UI_TEXT_PRINTTIME_DAYS_ID));
                tmp = seconds / 3600;
                addInt(tmp, 2);
                addStringP(Com::translatedF(UI_TEXT_PRINTTIME_HOURS_ID));
                seconds -= tmp * 3600;
                tmp = seconds / 60;
                addInt(tmp, 2, '0');
                addStringP(Com::translatedF(UI_TEXT_PRINTTIME_MINUTES_ID));
#endif
            } else if (c2 == 'f') { // Filament usage
#if EEPROM_MODE
                // filamentPrinted is in mm, so * 0.001 gives metres. Above 9999 m the format
                // switches to 6 wide with no decimals.
                float dist = Printer::filamentPrinted * 0.001 + HAL::eprGetFloat(EPR_PRINTING_DISTANCE);
#else
                float dist = Printer::filamentPrinted * 0.001;
#endif
                addFloat(dist, (dist > 9999 ? 6 : 4), (dist > 9999 ? 0 : 1));
            } else if (c2 == 'k') { // Filament usage in km
#if EEPROM_MODE
                // The same length in kilometres: metres * 0.001.
                float dist = 0.001 * (Printer::filamentPrinted * 0.001 + HAL::eprGetFloat(EPR_PRINTING_DISTANCE));
#else
                float dist = 0.001 * (Printer::filamentPrinted * 0.001);
#endif
                addFloat(dist, (dist > 999 ? 5 : 3), (dist > 9999 ? 1 : 2));
            } else if (c2 == 'h') { // Printing time in hours
#if EEPROM_MODE
                bool alloff = true;
#if NUM_TEMPERATURE_LOOPS > 0
                for (uint8_t i = 0; i < NUM_EXTRUDER; i++)
                    if (tempController[i]->targetTemperatureC > 15)
                        alloff = false;
#endif
                // Printing time in whole hours, 5 wide.
                long seconds = (alloff ? 0 : (HAL::timeInMilliseconds() - Printer::msecondsPrinting) / 1000) + HAL::eprGetInt32(EPR_PRINTING_TIME);
                long tmp = seconds / 3600;
                addLong(tmp, 5); // 11 years of printing!
#endif
            }
            break;

        case 'x':
            if (c2 >= '0' && c2 <= '7') {
                if (c2 == '4') { // this sequence save 14 bytes of flash
                    addFloat(Printer::filamentPrinted * 0.001, 3, 2);
                    break;
                }

                if ((c2 >= '0' && c2 <= '2') || (c2 >= '5' && c2 <= '7')) {
                    if (Printer::isHoming()) {
                        addStringP(PSTR(" Homing"));
                        break;
                    } else {
                        if (Printer::isAnimation() && ((c2 == '0' && !Printer::isXHomed()) || (c2 == '1' && !Printer::isYHomed()) || (c2 == '2' && !Printer::isZHomed()))) {
                            addStringP(PSTR("   ?.??"));
                            break;
                        }
                    }
                }
                // 0..2 are real machine positions; 5..7 are workpiece coordinates, the current
                // position plus the offset. '3' falls through to the extruder position, worked out
                // from its step count.
                if (c2 == '0')
                    fvalue = Printer::realXPosition();
                else if (c2 == '1')
                    fvalue = Printer::realYPosition();
                else if (c2 == '2')
                    fvalue = Printer::realZPosition();

                //################ Workpiece Coordinates#########################################################

                else if (c2 == '5')
                    fvalue = Printer::currentPosition[X_AXIS] + Printer::coordinateOffset[X_AXIS];
                else if (c2 == '6')
                    fvalue = Printer::currentPosition[Y_AXIS] + Printer::coordinateOffset[Y_AXIS];
                else if (c2 == '7')
                    fvalue = Printer::currentPosition[Z_AXIS] + Printer::coordinateOffset[Z_AXIS];

                //############ End Workpiece Coordinates #########################################################

                else
                    fvalue = (float)Printer::currentPositionSteps[E_AXIS] * Printer::invAxisStepsPerMM[E_AXIS];

                addFloat(fvalue, 4, 2);
            }

            else if (c2 >= 'a' && c2 <= 'f') {
                //  %xa-%xf : Extruder state icon 0x08 or 0x09 or 0x0a (off) - works only with graphic displays!
                fast8_t exid = c2 - 'a';
                TemperatureController& t = extruder[exid].tempControl;
                if (t.targetTemperatureC < 30)
                    addChar(0x0a);
                else
                    addChar((t.currentTemperatureC + 4 < t.targetTemperatureC) && Printer::isAnimation() ? 0x08 : 0x09);
                break;
            }
#if HAVE_HEATED_BED
            else if (c2 == 'B') {
                //  %xB : Bed icon state 0x0c or 0x0d or 0x0b (off) Bed state - works only with graphic displays!
                if (heatedBedController.targetTemperatureC < 30)
                    addChar(0x0b);
                else
                    addChar((heatedBedController.currentTemperatureC + 2 < heatedBedController.targetTemperatureC) && Printer::isAnimation() ? 0x0c : 0x0d);
            }
#endif
            break;

        // Extruder settings. Digits show the selected marker for the current extruder. The PID and
        // heat-manager codes read currHeaterForSetup, so they need it set before the menu is
        // shown.
        case 'X': // Extruder related
#if NUM_EXTRUDER > 0
            if (c2 >= '0' && c2 <= '9') {
                addStringP(Extruder::current->id == c2 - '0' ? ui_selected : ui_unselected);
            } else if (c2 == 'i') {
                addFloat(currHeaterForSetup->pidIGain, 4, 2);
            } else if (c2 == 'p') {
                addFloat(currHeaterForSetup->pidPGain, 4, 2);
            } else if (c2 == 'd') {
                addFloat(currHeaterForSetup->pidDGain, 4, 2);
            } else if (c2 == 'm') {
                addInt(currHeaterForSetup->pidDriveMin, 3);
            } else if (c2 == 'M') {
                addInt(currHeaterForSetup->pidDriveMax, 3);
            } else if (c2 == 'D') {
                addInt(currHeaterForSetup->pidMax, 3);
            } else if (c2 == 'w') {
                addInt(Extruder::current->watchPeriod, 4);
            }
#if RETRACT_DURING_HEATUP
            else if (c2 == 'T') {
                addInt(Extruder::current->waitRetractTemperature, 4);
            } else if (c2 == 'U') {
                addInt(Extruder::current->waitRetractUnits, 2);
            }
#endif
            else if (c2 == 'h') {
                // heatManager values used here: HTR_PID, HTR_DEADTIME and HTR_SLOWBANG, anything
                // else is shown as bang-bang.
                uint8_t hm = currHeaterForSetup->heatManager;
                if (hm == HTR_PID)
                    addStringP(Com::translatedF(UI_TEXT_STRING_HM_PID_ID));
                else if (hm == HTR_DEADTIME)
                    addStringP(Com::translatedF(UI_TEXT_STRING_HM_DEADTIME_ID));
                else if (hm == HTR_SLOWBANG)
                    addStringP(Com::translatedF(UI_TEXT_STRING_HM_SLOWBANG_ID));
                else
                    addStringP(Com::translatedF(UI_TEXT_STRING_HM_BANGBANG_ID));
            }
#if USE_ADVANCE
#if ENABLE_QUADRATIC_ADVANCE
            else if (c2 == 'a') {
                addFloat(Extruder::current->advanceK, 3, 0);
            }
#endif
            else if (c2 == 'l') {
                addFloat(Extruder::current->advanceL, 3, 0);
            }
#endif
            else if (c2 == 'x') {
                // Extruder offsets are stored in steps and shown in mm by multiplying with mm per
                // step.
                addFloat(Extruder::current->xOffset * Printer::invAxisStepsPerMM[X_AXIS], 3, 2);
            } else if (c2 == 'y') {
                addFloat(Extruder::current->yOffset * Printer::invAxisStepsPerMM[Y_AXIS], 3, 2);
            } else if (c2 == 'z') {
                addFloat(Extruder::current->zOffset * Printer::invAxisStepsPerMM[Z_AXIS], 3, 2);
            } else if (c2 == 'f') {
                addFloat(Extruder::current->maxStartFeedrate, 5, 0);
            } else if (c2 == 'F') {
                addFloat(Extruder::current->maxFeedrate, 5, 0);
            } else if (c2 == 'A') {
                addFloat(Extruder::current->maxAcceleration, 5, 0);
            }
#endif
            break;
        // Delta tower positions from their step counts; the code prints nothing on other machines.
        case 'y':
#if DRIVE_SYSTEM == DELTA
            if (c2 >= '0' && c2 <= '3')
                fvalue = (float)Printer::currentNonlinearPositionSteps[c2 - '0'] * Printer::invAxisStepsPerMM[c2 - '0'];
            addFloat(fvalue, 3, 2);
#endif
            break;
        // %zh shows the probe height stored in EEPROM; other z codes work like the T offset codes.
        case 'z':
#if EEPROM_MODE != 0 && FEATURE_Z_PROBE
            if (c2 == 'h') { // write z probe height
                addFloat(EEPROM::zProbeHeight(), 3, 2);
                break;
            }
#endif
            if (c2 == '2')
                addFloat(-Printer::coordinateOffset[Z_AXIS], 2, 2);
            else
                addFloat(-Printer::coordinateOffset[c2 - '0'], 4, 0);
            break;
        // Wizard stack entries 0..7: w shows the integer member, W the float with two decimals, WA
        // and WB entries 0 and 1 with one decimal.
        case 'w':
            if (c2 >= '0' && c2 <= '7') {
                addLong(Printer::wizardStack[c2 - '0'].l);
            }
            break;
        case 'W':
            if (c2 >= '0' && c2 <= '7') {
                addFloat(Printer::wizardStack[c2 - '0'].f, 0, 2);
            } else if (c2 == 'A') {
                addFloat(Printer::wizardStack[0].f, 0, 1);
            } else if (c2 == 'B') {
                addFloat(Printer::wizardStack[1].f, 0, 1);
            }
            break;
        }
    }
    // Terminated even after an early break or when MAX_COLS is reached, so callers can strcpy the
    // result.
    uid.printCols[col] = 0;
}

void UIDisplay::showLanguageSelectionWizard() {
#if EEPROM_MODE != 0
    pushMenu(&ui_menu_languages_wiz, true);
#endif
}

// Copies at most 20 characters of a flash string into the status line. While an error message is
// shown, ordinary messages are dropped; an error message sets the flag that blocks them. okAction
// and nextPreviousAction clear that flag on the next user input.
void UIDisplay::setStatusP(PGM_P txt, bool error) {
    if (!error && Printer::isUIErrorMessage())
        return;
    uint8_t i = 0;
    while (i < 20) {
        uint8_t c = pgm_read_byte(txt++);
        if (!c)
            break;
        statusMsg[i++] = c;
    }
    statusMsg[i] = 0;
    if (error)
        Printer::setUIErrorMessage(true);
}

// RAM version of setStatusP with the same 20-character limit and error rule.
void UIDisplay::setStatus(const char* txt, bool error) {
    if (!error && Printer::isUIErrorMessage())
        return;
    uint8_t i = 0;
    while (*txt && i < 20)
        statusMsg[i++] = *txt++;
    statusMsg[i] = 0;
    if (error)
        Printer::setUIErrorMessage(true);
}

// Builds a 20-character status line of progress bar and time left and shows it at once. A negative
// percent or eta leaves the "--" placeholders. The bar uses (percent + 5) / 10 dots, rounded, and
// the two digits overwrite bar positions 5 and 6. eta is in minutes. Example: 45 % with eta 83
// gives "[....45    ] Rm 1:23".
void UIDisplay::setProgress(int percent, int eta) {
    // Row i has i dots out of 10; the last row is the full bar with "100" in its middle, used from
    // 100 percent up.
    static const char done_P[12][10] PROGMEM = {
        { ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ' },
        { '.', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ' },
        { '.', '.', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ' },
        { '.', '.', '.', ' ', ' ', ' ', ' ', ' ', ' ', ' ' },
        { '.', '.', '.', '.', ' ', ' ', ' ', ' ', ' ', ' ' },
        { '.', '.', '.', '.', '.', ' ', ' ', ' ', ' ', ' ' },
        { '.', '.', '.', '.', '.', '.', ' ', ' ', ' ', ' ' },
        { '.', '.', '.', '.', '.', '.', '.', ' ', ' ', ' ' },
        { '.', '.', '.', '.', '.', '.', '.', '.', ' ', ' ' },
        { '.', '.', '.', '.', '.', '.', '.', '.', '.', ' ' },
        { '.', '.', '.', '.', '.', '.', '.', '.', '.', '.' },
        { '.', '.', '.', '1', '0', '0', '.', '.', '.', '.' }
    };
    char status[21] = "[    --    ] Rm--:--";

    if (0 <= percent) {
        if (percent >= 100) {
            memcpy_P(status + 1, done_P[11], sizeof(done_P[0]));
        } else {
            memcpy_P(status + 1, done_P[(percent + 5) / 10], sizeof(done_P[0]));
            // Digits 0..9 ORed with '0' give the ASCII digit. A value below 10 gets a space in the
            // tens place, so 7 % shows " 7".
            status[5] = (percent < 10) ? ' ' : (percent / 10) | '0';
            status[6] = (percent % 10) | '0';
        }
    }

    if (0 <= eta) {
        // eta 83 gives h = 1 and m = 23; the hours tens digit is a space below 10 hours.
        unsigned h = eta / 60;
        unsigned m = eta % 60;

        status[15] = (h < 10) ? ' ' : (h / 10) | '0';
        status[16] = (h % 10) | '0';
        status[18] = (m / 10) | '0';
        status[19] = (m % 10) | '0';
    }

    // A normal, not an error, status, so it is dropped while an error message is showing.
    setStatus(status);
    refreshPage();
}

// Top-level pages in flash; menuPos[0] selects which one is shown at menu level 0.
const UIMenu* const ui_pages[UI_NUM_PAGES] PROGMEM = UI_PAGES;
// Number of visible entries in the current SD directory, set by updateSDFileCount. List position 0
// is the back entry, so file positions run from 1 to nFilesOnCard.
uint16_t nFilesOnCard;
// Counts the entries of the working directory that the list will show. ".." is skipped at the
// deepest allowed folder level, and names starting with a single '.' are always skipped.
// getSDFilenameAt and sdrefresh use the same filters, so all three must change together or
// positions stop matching. Counting stops after 5000.
void UIDisplay::updateSDFileCount() {
#if SDSUPPORT
    dir_t* p = NULL;
    FatFile* root = sd.fat.vwd();
    FatFile file;
    root->rewind();
    nFilesOnCard = 0;
    while (file.openNext(root, O_READ)) {
        // Reading a large directory can take long, so the watchdog is pinged for each entry.
        HAL::pingWatchdog();
        file.getName(tempLongFilename, LONG_FILENAME_LENGTH);
        //while ((p = root->getLongFilename(p, NULL, 0, NULL))) {
        // if (! (file.isFile() || file.isDir())) continue;
        if (folderLevel >= SD_MAX_FOLDER_DEPTH && strcmp(tempLongFilename, "..") == 0) {
            file.close();
            continue;
        }
        if (tempLongFilename[0] == '.' && tempLongFilename[1] != '.') {
            file.close();
            continue; // MAC CRAP
        }
        nFilesOnCard++;
        file.close();
        if (nFilesOnCard > 5000) // Arbitrary maximum, limited only by how long someone would scroll
            return;
    }
    // Com::printFLN(PSTR("FCount:"), (int32_t)nFilesOnCard);
#endif
}

// Copies the name of the filePos-th visible entry (0-based, same filters as updateSDFileCount)
// into filename and adds '/' for directories. If filePos is past the last entry, filename is left
// as it was.
void getSDFilenameAt(uint16_t filePos, char* filename) {
#if SDSUPPORT
    dir_t* p = NULL;
    FatFile* root = sd.fat.vwd();
    FatFile file;
    root->rewind();
    while (file.openNext(root, O_READ)) {
        HAL::pingWatchdog();
        file.getName(tempLongFilename, LONG_FILENAME_LENGTH);
        //while ((p = root->getLongFilename(p, NULL, 0, NULL))) {
        // if (! (file.isFile() || file.isDir())) continue;
        if (uid.folderLevel >= SD_MAX_FOLDER_DEPTH && strcmp(tempLongFilename, "..") == 0) {
            file.close();
            continue;
        }
        if (tempLongFilename[0] == '.' && tempLongFilename[1] != '.') {
            file.close();
            continue; // MAC CRAP
        }
        // filePos counts down past each visible entry; the entry at which it reaches 0 is the one
        // returned.
        if (filePos--) {
            file.close();
            continue;
        }
        strcpy(filename, tempLongFilename);
        if (file.isDir())
            strcat(filename, "/"); // Set marker for directory
        file.close();
        break;
    }
#endif
}

// True when the name ends in '/', the directory marker added by getSDFilenameAt.
bool UIDisplay::isDirname(char* name) {
    while (*name)
        name++;
    name--;
    return *name == '/';
}

// Changes cwd, the slash-terminated absolute path. ".." removes the last part: from the terminator
// the pointer steps back over the trailing '/' and the name down to the previous '/'. Example:
// "/a/b/" becomes "/a/". Other names are appended with their trailing '/'. Going up at the root
// and going below SD_MAX_FOLDER_DEPTH are both ignored. The file count is refreshed afterwards.
void UIDisplay::goDir(char* name) {
#if SDSUPPORT
    char* p = cwd;
    while (*p)
        p++;
    if (name[0] == '.' && name[1] == '.') {
        if (folderLevel == 0)
            return;
        p--;
        p--;
        while (*p != '/')
            p--;
        p++;
        *p = 0;
        folderLevel--;
    } else {
        if (folderLevel >= SD_MAX_FOLDER_DEPTH)
            return;
        while (*name)
            *p++ = *name++;
        *p = 0;
        folderLevel++;
    }
    // The card library changes to the new path and the list is recounted, because the menu's
    // position limits depend on nFilesOnCard.
    sd.fat.chdir(cwd);
    updateSDFileCount();
#endif
}
/** write file names at current position to lcd */
void sdrefresh(uint16_t& r, char cache[UI_ROWS][MAX_COLS + 1]) {
#if SDSUPPORT
    dir_t* p = NULL;
    // Fills cache rows, starting at row r, with the visible part of the file list. menuTop is the
    // list position of the first row, and position 0 is the back entry, so offset - 1 files are
    // skipped before the first one shown. Each row starts with the selector when its list position
    // equals menuPos, then holds the name cut to MAX_COLS.
    uint16_t offset = uid.menuTop[uid.menuLevel];
    FatFile* root;
    FatFile file;
    uint16_t length, skip;

    // The card's working directory may have changed since goDir, so it is set from cwd again
    // before reading.
    sd.fat.chdir(uid.cwd);
    root = sd.fat.vwd();
    root->rewind();
    // Com::printFLN(PSTR("sdresfresh"), (int32_t)r);
    skip = (offset > 0 ? offset - 1 : 0);

    // Stops at the end of the list (positions 0..nFilesOnCard), when the screen is full, or when
    // the directory has no more entries.
    while (r + offset < nFilesOnCard + 1 && r < UI_ROWS && file.openNext(root, O_READ)) {
        HAL::pingWatchdog();
        file.getName(tempLongFilename, LONG_FILENAME_LENGTH);
        // Com::printFLN(PSTR("File:"), tempLongFilename);
        //while ((p = root->getLongFilename(p, NULL, 0, NULL))) {
        // if (! (file.isFile() || file.isDir())) continue;
        if (uid.folderLevel >= SD_MAX_FOLDER_DEPTH && strcmp(tempLongFilename, "..") == 0) {
            file.close();
            continue;
        }
        if (tempLongFilename[0] == '.' && tempLongFilename[1] != '.') {
            file.close();
            continue; // MAC CRAP
        }
        // done if past last used entry
        // skip deleted entry and entries for . and  ..
        // only list subdirectories and files
        if (skip > 0) {
            // Files above the window are consumed here without using a row.
            skip--;
            file.close();
            continue;
        }
        uid.col = 0;
        // r + offset is the list position of this row, compared with the cursor position.
        if (r + offset == uid.menuPos[uid.menuLevel])
            uid.printCols[uid.col++] = CHAR_SELECTOR;
        else
            uid.printCols[uid.col++] = ' ';
        // print file name with possible blank fill
        if (DIR_IS_SUBDIR(p))
            uid.printCols[uid.col++] = bFOLD; // Prepend folder symbol
        // The name is cut to what fits in MAX_COLS; refreshPage scrolls lines longer than the
        // screen.
        length = RMath::min((int)strlen(tempLongFilename), MAX_COLS - uid.col);
        memcpy(uid.printCols + uid.col, tempLongFilename, length);
        uid.col += length;
        uid.printCols[uid.col] = 0;
        strcpy(cache[r++], uid.printCols);
        file.close();
    }
#endif
}

#if defined(UI_HEAD) && UI_DISPLAY_TYPE == DISPLAY_U8G
// Flash template for the head line, parsed once per refresh.
FSTRINGVALUE(uiHead, UI_HEAD)
#endif

// Refresh current menu page
void UIDisplay::refreshPage() {
    // Redraws the current page in two stages. First every row is parsed into a local cache: the
    // status, mode or normal page at level 0, or menu entries with selection markers at deeper
    // levels, plus SD names in the file list. Then each row is drawn, scrolled horizontally when
    // too long. Graphic displays draw page 0 as a special dashboard. Endstops are read first, so
    // the endstop codes show current states.
    Endstops::update();
    // A refresh hook that returns true draws the page itself.
    if (EVENT_UI_REFRESH_PAGE)
        return;
#if UI_DISPLAY_TYPE == DISPLAY_GAMEDUINO2
    GD2::refresh();
#else
    uint16_t r;
    uint8_t mtype = UI_MENU_TYPE_INFO;
    // One zero-terminated row per visible line, plus the extra row for graphic pages.
    char cache[UI_ROWS + UI_ROWS_EXTRA][MAX_COLS + 1];
    // Moves the cursor off hidden entries and headlines and sets menuTop before the rows are
    // built.
    adjustMenuPos();
#if UI_AUTORETURN_TO_MENU_AFTER != 0
    // Reset timeout on menu back when user active on menu
    if (uid.encoderLast != encoderStartScreen)
        ui_autoreturn_time = HAL::timeInMilliseconds() + UI_AUTORETURN_TO_MENU_AFTER;
#endif
    encoderStartScreen = uid.encoderLast;
    // Copy result into cache
    Endstops::update();

    // precompute parsed string later used

#if defined(UI_HEAD) && UI_DISPLAY_TYPE == DISPLAY_U8G
    char head[MAX_COLS + 1];
    col = 0;
    // The head line is parsed once here, because the picture loop below runs several times per
    // refresh and only copies it.
    parse(uiHead, false);
    strcpy(head, uid.printCols);
#endif
    char* text;

    if (menuLevel == 0) { // Top level menu
        // Status page while printing: print name (on displays with more than 2 rows), progress,
        // layer, empty rows and status, in that row order. The graphic layout reads cache[1],
        // cache[2] and the last row at fixed indices.
        if (menuPos[0] == 0 && Printer::isPrinting()) {
#if SDSUPPORT
            if (sd.sdactive && sd.sdmode) {
                // Progress in percent from the SD read position, so %Pp is current while printing
                // from card.
                Printer::progress = (static_cast<float>(sd.sdpos) * 100.0) / static_cast<float>(sd.filesize);
            }
#endif
            col = 0;
            r = 0;
            if (UI_ROWS > 2) {
                text = (char*)Com::translatedF(UI_TEXT_PRINTNAME_ID);
                parse(text, false);
                strcpy(cache[r++], uid.printCols);
            }
            col = 0;
            text = (char*)Com::translatedF(UI_TEXT_PROGRESS_ID);
            parse(text, false);
            strcpy(cache[r++], uid.printCols);
            if (UI_ROWS >= 4) {
                col = 0;
                if (Printer::maxLayer > 0) {
                    text = (char*)Com::translatedF(UI_TEXT_LAYER_ID);
                    parse(text, false);
                    strcpy(cache[r++], uid.printCols);
                } else
                    cache[r++][0] = 0; // unknown layer
                if (UI_ROWS > 4) {
                    col = 0;
                    text = (char*)Com::translatedF(UI_TEXT_EMPTY_ID);
                    parse(text, false);
                    strcpy(cache[r++], uid.printCols);
                    if (UI_ROWS > 5)
                        strcpy(cache[r++], uid.printCols);
                }
                col = 0;
                text = (char*)Com::translatedF(UI_TEXT_STATUS_ID);
                parse(text, false);
                strcpy(cache[r++], uid.printCols);
            }
        }
        //###RAyWB  Change Mainpage for CNC and Laser Mode
        else if (menuPos[0] == 0 && (Printer::mode != PRINTER_MODE_FFF)) {

            col = 0;
            r = 0;
            if (UI_ROWS > 2) {
                text = (char*)Com::translatedF(UI_TEXT_MAINPAGE6_1_C_ID);
                parse(text, false);
                strcpy(cache[r++], uid.printCols);
            }
            col = 0;
            text = (char*)Com::translatedF(UI_TEXT_MAINPAGE6_2_C_ID);
            parse(text, false);
            strcpy(cache[r++], uid.printCols);
            col = 0;
            text = (char*)Com::translatedF(UI_TEXT_MAINPAGE6_3_C_ID);
            parse(text, false);
            strcpy(cache[r++], uid.printCols);

            if (UI_ROWS > 4) {
                col = 0;
                if (Printer::mode == PRINTER_MODE_LASER)
                    text = (char*)Com::translatedF(UI_TEXT_MAINPAGE6_4_L_ID);
                if (Printer::mode == PRINTER_MODE_CNC)
                    text = (char*)Com::translatedF(UI_TEXT_MAINPAGE6_4_C_ID);

                parse(text, false);
                strcpy(cache[r++], uid.printCols);
            }
            if (UI_ROWS > 5) {
                col = 0;
                text = (char*)Com::translatedF(UI_TEXT_MAINPAGE6_5_ID);
                parse(text, false);
                strcpy(cache[r++], uid.printCols);
            }

            col = 0;
            text = (char*)Com::translatedF(UI_TEXT_MAINPAGE6_6_ID);
            parse(text, false);
            strcpy(cache[r++], uid.printCols);
        }

        //############################################################################################

        else {
            // Any other top-level page comes from the ui_pages table. Its entries are parsed in
            // order with no selection markers, as far as the cache allows.
            UIMenu* men = (UIMenu*)pgm_read_word(&(ui_pages[menuPos[0]]));
            uint16_t nr = pgm_read_word_near(&(men->numEntries));
            UIMenuEntry** entries = (UIMenuEntry**)pgm_read_word(&(men->entries));
            for (r = 0; r < nr && r < UI_ROWS + UI_ROWS_EXTRA; r++) {
                UIMenuEntry* ent = (UIMenuEntry*)pgm_read_word(&(entries[r]));
                col = 0;
                text = (char*)pgm_read_word(&(ent->text));
                // Entries without a fixed text are looked up in the current language through their
                // translation id.
                if (text == NULL)
                    text = (char*)Com::translatedF(pgm_read_word(&(ent->translation)));
                parse(text, false);
                strcpy(cache[r], uid.printCols);
            }
        }
    } else {
        // Menu at level 1 or deeper: rows start at entry menuTop. Hidden entries raise offset
        // without taking a row, so after such a skip r + offset is still the real entry index.
        // Submenu, action and modify entries (types 2..4) get a leading marker: the selector on
        // the cursor row, the selected marker on the entry being edited, otherwise a space.
        UIMenu* men = (UIMenu*)menu[menuLevel];
        uint16_t nr = pgm_read_word_near(&(men->numEntries));
        mtype = pgm_read_byte((void*)&(men->menuType));
        uint16_t offset = menuTop[menuLevel];
        UIMenuEntry** entries = (UIMenuEntry**)pgm_read_word(&(men->entries));
        for (r = 0; r + offset < nr && r < UI_ROWS;) {
            UIMenuEntry* ent = (UIMenuEntry*)pgm_read_word(&(entries[r + offset]));
            if (!ent->showEntry()) {
                offset++;
                continue;
            }
            // The low 7 bits are the entry type; bit 7 is masked off.
            uint8_t entType = pgm_read_byte(&(ent->entryType)) & 127;
            uint16_t entAction = pgm_read_word(&(ent->action));
            col = 0;
            if (entType >= 2 && entType <= 4) {
                // Once an entry is being edited, the selected marker shows on it in place of the
                // cursor.
                if (r + offset == menuPos[menuLevel] && activeAction != entAction)
                    uid.printCols[col++] = CHAR_SELECTOR;
                else if (activeAction == entAction)
                    uid.printCols[col++] = CHAR_SELECTED;
                else
                    uid.printCols[col++] = ' ';
            }
            char* text = (char*)pgm_read_word(&(ent->text));
            if (text == NULL)
                text = (char*)Com::translatedF(pgm_read_word(&(ent->translation)));
            parse(text, false);
            // Submenu entries get a right arrow at the end: short text is padded up to column
            // UI_COLS - 1 before the arrow is added.
            if (entType == 2) { // Draw sub menu marker at the right side
                while (col < UI_COLS - 1)
                    uid.printCols[col++] = ' ';
                if (col > UI_COLS) {
                    uid.printCols[RMath::min(UI_COLS - 1, col)] = CHAR_RIGHT;
                } else
                    uid.printCols[col] = CHAR_RIGHT; // Arrow right
                uid.printCols[++col] = 0;
            }
            strcpy(cache[r], uid.printCols);
            r++;
        }
    }
#if SDSUPPORT
    // The file list adds the SD rows after the menu's own entries, continuing at r.
    if (mtype == UI_MENU_TYPE_FILE_SELECTOR) {
        sdrefresh(r, cache);
    }
#endif

    uid.printCols[0] = 0;
    // Rows not filled become empty strings, so rows from an earlier page are not left on screen.
    while (r < UI_ROWS) // delete trailing empty rows
        strcpy(cache[r++], uid.printCols);
    // compute line scrolling values
    uint8_t off0 = (shift <= 0 ? 0 : shift), y;
    uint8_t off[UI_ROWS + UI_ROWS_EXTRA];
    for (y = 0; y < UI_ROWS + UI_ROWS_EXTRA; y++) {
        uint8_t len = strlen(cache[y]); // length of line content
        off[y] = len > UI_COLS ? RMath::min(len - UI_COLS, off0) : 0;
        if (len > UI_COLS) {
            off[y] = RMath::min(len - UI_COLS, off0);
            // In file and submenu lists the first character, the cursor marker, is copied to the
            // new start, so the marker stays visible while the text scrolls.
            if (mtype == UI_MENU_TYPE_FILE_SELECTOR || mtype == UI_MENU_TYPE_SUBMENU) { // Copy first char to front
                cache[y][off[y]] = cache[y][0];
            }
        } else
            off[y] = 0;
    }
#if UI_DISPLAY_TYPE == DISPLAY_U8G
// Frame plus a filled box whose inner width is (width - 2) * progress / 100. Example: width 128 at
// 50 % fills 63 pixels.
#define drawHProgressBar(x, y, width, height, progress) \
    { \
        u8g_DrawFrame(&u8g, x, y, width, height); \
        int p = ceil((width - 2) * progress / 100); \
        u8g_DrawBox(&u8g, x + 1, y + 1, p, height - 2); \
    }

// Vertical version: the filled part grows upward from the bottom of the frame.
#define drawVProgressBar(x, y, width, height, progress) \
    { \
        u8g_DrawFrame(&u8g, x, y, width, height); \
        int p = height - 1 - ceil((height - 2) * progress / 100); \
        u8g_DrawBox(&u8g, x + 1, y + p, width - 2, (height - p)); \
    }
#if UI_DISPLAY_TYPE == DISPLAY_U8G
#if SDSUPPORT
    // Percent values for the dashboard bars are worked out once, before the picture loop, and only
    // drawn inside it.
    unsigned long sdPercent = 0;
#endif
    //fan
#if FAN_PIN > -1 && FEATURE_FAN_CONTROL
    int fanPercent = 0;
    char fanString[2];
#endif // FAN_PIN > -1 && FEATURE_FAN_CONTROL
    // Dashboard while not printing: heater icons replace the first character of the status rows.
    // Above a 30 degree target the icon alternates with the animation flag; otherwise the off icon
    // is shown.
    if (menuLevel == 0 && menuPos[0] == 0) { // Main menu with special graphics
        if (!Printer::isPrinting()) {

            if (Printer::mode == PRINTER_MODE_FFF) { //###RAy enabling symbols only in printer mode
                //ext1 and ext2 animation symbols
#if NUM_EXTRUDER < 3
                if (extruder[0].tempControl.targetTemperatureC > 30)
#else
                if (Extruder::current->tempControl.targetTemperatureC > 30)
#endif // NUM_EXTRUDER < 3
                    cache[0][0] = Printer::isAnimation() ? '\x08' : '\x09';
                else
                    cache[0][0] = '\x0a'; //off
#if NUM_EXTRUDER == 2 && MIXING_EXTRUDER == 0
                if (extruder[1].tempControl.targetTemperatureC > 30)
                    cache[1][0] = Printer::isAnimation() ? '\x08' : '\x09';
                else
                    cache[1][0] = '\x0a'; //off
#endif // NUM_EXTRUDER == 2 && MIXING_EXTRUDER == 0
#if HAVE_HEATED_BED
                //heated bed animated icons
                uint8_t lin = 2 - ((NUM_EXTRUDER != 2) ? 1 : 0);
                if (heatedBedController.targetTemperatureC > 30)
                    cache[lin][0] = Printer::isAnimation() ? '\x0c' : '\x0d';
                else
                    cache[lin][0] = '\x0b';
#endif // HAVE_HEATED_BED

            } //###Ray

#if FAN_PIN > -1 && FEATURE_FAN_CONTROL
            //fan
            fanPercent = Printer::getFanSpeed() * 100 / 255;
            fanString[1] = 0;
            // A running fan alternates between two icons; a stopped fan shows the first icon
            // steadily.
            if (fanPercent > 0) { //fan running animation
                fanString[0] = Printer::isAnimation() ? '\x0e' : '\x0f';
            } else {
                fanString[0] = '\x0e';
            }
#endif // FAN_PIN > -1 && FEATURE_FAN_CONTROL
#if SDSUPPORT
            //SD Card
            if (sd.sdactive) {
                if (sd.sdactive && sd.sdmode) {
                    // Files of 20000000 bytes or more divide both values by 256 first, which keeps
                    // sdpos * 100 small; the percentage stays the same.
                    if (sd.filesize < 20000000)
                        sdPercent = sd.sdpos * 100 / sd.filesize;
                    else
                        sdPercent = (sd.sdpos >> 8) * 100 / (sd.filesize >> 8);
                } else {
                    sdPercent = 0;
                }
            }
#endif // SDSUPPORT
        }
    }
#endif
    //u8g picture loop
    u8g_FirstPage(&u8g);
    do {
        if (menuLevel == 0 && menuPos[0] == 0) {
            // Printing layout: the head line in an inverted bar, then the progress bar, progress
            // value, layer and status rows at fixed pixel positions, and the object name on row 0.
            if (Printer::isPrinting()) {
#if defined(UI_HEAD)
                // Show status line
                u8g_SetColorIndex(&u8g, 1);
                // Bar behind the head line; the head text is drawn in color 0, so it shows
                // inverted.
                u8g_draw_box(&u8g, 0, 0, u8g_GetWidth(&u8g), UI_FONT_SMALL_HEIGHT + 1);
                u8g_SetColorIndex(&u8g, 0);
#if LANGUAGE_RU_ACTIVE //Switch font
                if (Com::selectedLanguage != LANGUAGE_RU_ID) {
                    u8g_SetFont(&u8g, UI_FONT_SMALL);
                } else {
                    u8g_SetFont(&u8g, UI_FONT_SMALL_RU);
                }
#else
                u8g_SetFont(&u8g, UI_FONT_SMALL);
#endif
                // The test box starts at y 1, just inside the head bar, so the head text is drawn
                // only in the strip that holds it.
                if (u8g_IsBBXIntersection(&u8g, 0, 1, 1, UI_FONT_SMALL_HEIGHT + 1))
                    printU8GRow(1, UI_FONT_SMALL_HEIGHT, head);
#if LANGUAGE_RU_ACTIVE // Switch font
                if (Com::selectedLanguage != LANGUAGE_RU_ID) {
                    u8g_SetFont(&u8g, UI_FONT_DEFAULT);
                } else {
                    u8g_SetFont(&u8g, UI_FONT_DEFAULT_RU);
                }
#else
                u8g_SetFont(&u8g, UI_FONT_DEFAULT);
#endif
                u8g_SetColorIndex(&u8g, 1);

                // Progress bar one row below the name, across the full 128 pixel width.
                drawHProgressBar(0, UI_FONT_HEIGHT * 2 + 2, 128, UI_FONT_HEIGHT - 1, Printer::progress);
                if (u8g_IsBBXIntersection(&u8g, 0, UI_FONT_HEIGHT * 4 - UI_FONT_HEIGHT, 1, UI_FONT_HEIGHT))
                    printU8GRow(85, UI_FONT_HEIGHT * 4, cache[1]); // progress value
                if (Printer::maxLayer > 0 && u8g_IsBBXIntersection(&u8g, 0, UI_FONT_HEIGHT * 5 - UI_FONT_HEIGHT, 1, UI_FONT_HEIGHT))
                    printU8GRow(0, UI_FONT_HEIGHT * 5, cache[2]); // Layer
                if (u8g_IsBBXIntersection(&u8g, 0, UI_FONT_HEIGHT * 6 + 4 - UI_FONT_HEIGHT, 1, UI_FONT_HEIGHT))
                    printU8GRow(0, UI_FONT_HEIGHT * 6 + 2, cache[UI_ROWS - 1]);
#else
                drawHProgressBar(0, UI_FONT_HEIGHT * 1 + 2, 128, UI_FONT_HEIGHT - 1, Printer::progress);
                if (u8g_IsBBXIntersection(&u8g, 0, UI_FONT_HEIGHT * 3 + 2 - UI_FONT_HEIGHT, 1, UI_FONT_HEIGHT))
                    printU8GRow(85, UI_FONT_HEIGHT * 3 + 2, cache[1]); // progress value
                if (Printer::maxLayer > 0 && u8g_IsBBXIntersection(&u8g, 0, UI_FONT_HEIGHT * 4 + 8 - UI_FONT_HEIGHT, 1, UI_FONT_HEIGHT))
                    printU8GRow(0, UI_FONT_HEIGHT * 4 + 8, cache[2]); // Layer
                if (u8g_IsBBXIntersection(&u8g, 0, UI_FONT_HEIGHT * 6 + 4 - UI_FONT_HEIGHT, 1, UI_FONT_HEIGHT))
                    printU8GRow(0, UI_FONT_HEIGHT * 6 + 2, cache[UI_ROWS - 1]);
#endif
                // The object name goes through printRow, which adds the head line offset by
                // itself.
                printRow(0, cache[0], NULL, UI_COLS); // Object name
            } else {                                  // not printing
#if LANGUAGE_RU_ACTIVE //Switch font
                if (Com::selectedLanguage != LANGUAGE_RU_ID) {
                    u8g_SetFont(&u8g, UI_FONT_SMALL);
                } else {
                    u8g_SetFont(&u8g, UI_FONT_SMALL_RU);
                }
#else
                u8g_SetFont(&u8g, UI_FONT_SMALL);
#endif
                // Dashboard in the small font: rows 0..2 on baselines 8, 18 and 28, at the left of
                // the divider lines.
                uint8_t py = 8;
                for (uint8_t r = 0; r < 3; r++) {
                    if (u8g_IsBBXIntersection(&u8g, 0, py - UI_FONT_SMALL_HEIGHT, 1, UI_FONT_SMALL_HEIGHT))
                        printU8GRow(0, py, cache[r]);
                    py += 10;
                }
#if FAN_PIN > -1 && FEATURE_FAN_CONTROL
                //fan
                if (u8g_IsBBXIntersection(&u8g, 0, 30 - UI_FONT_SMALL_HEIGHT, 1, UI_FONT_SMALL_HEIGHT))
                    printU8GRow(117, 30, fanString);
                // Fan bar at the right edge, 9 pixels wide and 20 high, filled from the bottom to
                // fanPercent.
                drawVProgressBar(116, 0, 9, 20, fanPercent);
#endif
                if (u8g_IsBBXIntersection(&u8g, 0, 42 - UI_FONT_SMALL_HEIGHT, 1, UI_FONT_SMALL_HEIGHT))
                    printU8GRow(0, 42, cache[3]); //multiplier + extruded
                if (u8g_IsBBXIntersection(&u8g, 0, 52 - UI_FONT_SMALL_HEIGHT, 1, UI_FONT_SMALL_HEIGHT))
                    printU8GRow(0, 52, cache[4]); //buffer usage
#if SDSUPPORT
                //SD Card
                if (sd.sdactive && u8g_IsBBXIntersection(&u8g, 66, 52 - UI_FONT_SMALL_HEIGHT, 1, UI_FONT_SMALL_HEIGHT)) {
                    printU8GRow(66, 52, const_cast<char*>("SD"));
                    // SD progress bar, 46 pixels wide, right of the "SD" label on the same line.
                    drawHProgressBar(79, 46, 46, 6, sdPercent);
                }
#endif
                // SDSUPPORT Status
                py = u8g_GetHeight(&u8g) - 2;
                if (u8g_IsBBXIntersection(&u8g, 70, py - UI_FONT_SMALL_HEIGHT, 1, UI_FONT_SMALL_HEIGHT))
                    printU8GRow(0, py, cache[5]);

                //divider lines
                u8g_DrawHLine(&u8g, 0, 32, u8g_GetWidth(&u8g));
                if (u8g_IsBBXIntersection(&u8g, 54, 0, 1, 55)) {
                    u8g_draw_vline(&u8g, 112, 0, 32);
                    u8g_draw_vline(&u8g, 62, 0, 54);
                }
#if LANGUAGE_RU_ACTIVE
                if (Com::selectedLanguage != LANGUAGE_RU_ID) // Switch font
                {
                    // The default font is set again, so later text in this or the next strip is
                    // drawn at normal size.
                    u8g_SetFont(&u8g, UI_FONT_DEFAULT);
                } else {
                    u8g_SetFont(&u8g, UI_FONT_DEFAULT_RU);
                }
#else
                u8g_SetFont(&u8g, UI_FONT_DEFAULT);
#endif
            } // not printing
        }     // menu level 0 page 0
        else {
#endif //  UI_DISPLAY_TYPE == DISPLAY_U8G
#if defined(UI_HEAD) && UI_DISPLAY_TYPE == DISPLAY_U8G
            // Show status line
            u8g_SetColorIndex(&u8g, 1);
            // Other pages with a head line: the inverted head bar first, then either the top-level
            // page in the small font or the menu rows through printRow.
            u8g_draw_box(&u8g, 0, 0, u8g_GetWidth(&u8g), UI_FONT_SMALL_HEIGHT + 1);
            u8g_SetColorIndex(&u8g, 0);
#if LANGUAGE_RU_ACTIVE //Switch font
            if (Com::selectedLanguage != LANGUAGE_RU_ID) {
                u8g_SetFont(&u8g, UI_FONT_SMALL);
            } else {
                u8g_SetFont(&u8g, UI_FONT_SMALL_RU);
            }
#else
            u8g_SetFont(&u8g, UI_FONT_SMALL);
#endif
            if (u8g_IsBBXIntersection(&u8g, 0, 1, 1, UI_FONT_SMALL_HEIGHT + 1))
                printU8GRow(1, UI_FONT_SMALL_HEIGHT, head);
#if LANGUAGE_RU_ACTIVE // Switch font
            if (Com::selectedLanguage != LANGUAGE_RU_ID) {
                u8g_SetFont(&u8g, UI_FONT_DEFAULT);
            } else {
                u8g_SetFont(&u8g, UI_FONT_DEFAULT_RU);
            }
#else
            u8g_SetFont(&u8g, UI_FONT_DEFAULT);
#endif
            u8g_SetColorIndex(&u8g, 1);
            if (menuLevel == 0) {
#if LANGUAGE_RU_ACTIVE //Switch font
                if (Com::selectedLanguage != LANGUAGE_RU_ID) {
                    u8g_SetFont(&u8g, UI_FONT_SMALL);
                } else {
                    u8g_SetFont(&u8g, UI_FONT_SMALL_RU);
                }
#else
                u8g_SetFont(&u8g, UI_FONT_SMALL);
#endif
                for (y = 0; y < UI_ROWS; y++) {
                    // Rows are packed below the head at small font height plus 1. Example: font
                    // height 10, small height 7, row 2 gives a top of 10 + 2 * 8 = 26 and a
                    // baseline of 34, drawn from x 14.
                    int h0 = UI_FONT_HEIGHT + y * (UI_FONT_SMALL_HEIGHT + 1);
                    if (u8g_IsBBXIntersection(&u8g, 0, h0, 1, UI_FONT_SMALL_HEIGHT + 1))
                        printU8GRow(14, h0 + UI_FONT_SMALL_HEIGHT + 1, &cache[y][off[y]]);
                }
#if LANGUAGE_RU_ACTIVE // Switch font
                if (Com::selectedLanguage != LANGUAGE_RU_ID) {
                    u8g_SetFont(&u8g, UI_FONT_DEFAULT);
                } else {
                    u8g_SetFont(&u8g, UI_FONT_DEFAULT_RU);
                }
#else
                u8g_SetFont(&u8g, UI_FONT_DEFAULT);
#endif
                // cache[5], the extra row, is printed at row 4 in the default font, below the
                // small rows.
                printRow(4, &cache[5][off[5]], NULL, UI_COLS);
            } else {
#endif
                // Character displays, and graphic menus without a head line, draw each row from
                // its scroll offset.
                for (y = 0; y < UI_ROWS; y++)
                    printRow(y, &cache[y][off[y]], NULL, UI_COLS);
#if defined(UI_HEAD) && UI_DISPLAY_TYPE == DISPLAY_U8G
            }
#endif
#if UI_DISPLAY_TYPE == DISPLAY_U8G
        }
    } while (u8g_NextPage(&u8g));                                                                //end picture loop
#endif
#endif
    // Flipping the animation flag on every refresh is what makes the icons and placeholders
    // alternate.
    Printer::toggleAnimation();
}

// Opens menu men one level deeper. Pushing the menu that is already shown only refreshes. At
// UI_MENU_MAXLEVEL the call does nothing. The file list (type 1) recounts the card; any other menu
// puts the cursor on entry 1 when entry 0 is a back action, otherwise on entry 0. refresh chooses
// whether to redraw now or leave it to the caller.
void UIDisplay::pushMenu(const UIMenu* men, bool refresh) {
    // Pushing the same menu again would waste a level.
    if (men == menu[menuLevel]) {
        refreshPage();
        return;
    }
    if (menuLevel + 1 >= UI_MENU_MAXLEVEL)
        return; // Max. depth reached. No more memory to down further.
    menuLevel++;
    menu[menuLevel] = men;
    menuTop[menuLevel] = menuPos[menuLevel] = 0;
#if SDSUPPORT
    UIMenu* men2 = (UIMenu*)menu[menuLevel];
    // Menu type 1 is the file list; the count must be current before the cursor limits are
    // checked.
    if (pgm_read_byte(&(men2->menuType)) == 1) {
        // Menu is Open files list
        updateSDFileCount();
        // Keep menu position in file list, more user friendly.
        // If file list changed, still need to reset position.
        if (menuPos[menuLevel] > nFilesOnCard) {
            //This exception can happen if the card was unplugged or modified.
            menuTop[menuLevel] = 0;
            menuPos[menuLevel] = UI_MENU_BACKCNT; // if top entry is back, default to next useful item
        }
    } else
#endif
    {
        // With or without SDCARD, being here means the menu is not a files list
        // Reset menu to top
        menuTop[menuLevel] = 0;

        UIMenuEntry** entries = (UIMenuEntry**)pgm_read_word(&(men->entries));
        UIMenuEntry* ent = (UIMenuEntry*)pgm_read_word(&(entries[0]));
        uint16_t entAction = pgm_read_word(&(ent->action));
        // Starts on the first useful entry instead of back.
        menuPos[menuLevel] = entAction == UI_ACTION_BACK ? 1 : 0; // if top entry is back, default to next useful item
    }
    if (refresh)
        refreshPage();
}
// Goes back one level, stopping at 0. An entry being edited is dropped without finishAction:
// values already changed by the encoder stay, but the EEPROM saving done by finishAction does not
// happen. Automount mode is also cleared.
void UIDisplay::popMenu(bool refresh) {
    if (menuLevel > 0)
        menuLevel--;
    Printer::setAutomount(false);
    activeAction = 0;
    if (refresh)
        refreshPage();
}

// Shows a message menu on top of the status page. Level 0 is set first, so the message ends up at
// level 1. The error flag blocks ordinary status messages until the user acts. Ids 1..4 choose
// leveling error, defective sensor, decoupled heater or slipping; any other id only resets the
// level and sets the flag.
void UIDisplay::showMessage(int id) {
    uid.menuLevel = 0;
    Printer::setUIErrorMessage(true);
    switch (id) {
    case 1:
        uid.pushMenu(&ui_msg_leveling_error, true);
        break;
    case 2:
        uid.pushMenu(&ui_msg_defectsensor, true);
        break;
    case 3:
        uid.pushMenu(&ui_msg_decoupled, true);
        break;
    case 4:
        uid.pushMenu(&ui_msg_slipping, true);
        break;
    }
}

// Handles the OK key. It clears the error flag and beeps; at level 0 it enters the main menu.
// Otherwise the menu type decides: the file list opens, prints or deletes; a modification menu
// finishes and goes back; a modify entry starts or ends editing; a wizard runs its step; a submenu
// entry opens; a command entry runs. Any other entry acts as back. The return value is 0 or an
// action held back because moves are not allowed.
int UIDisplay::okAction(bool allowMoves) {
    if (Printer::isUIErrorMessage()) {
        Printer::setUIErrorMessage(false);
        // return 0;
    }
    BEEP_SHORT
#if UI_HAS_KEYS == 1
    if (menuLevel == 0) { // Enter menu
        menuLevel = 1;
        menuTop[1] = 0;
        // Level 1 is set directly with no refresh; executeAction, which calls okAction, refreshes
        // afterwards.
        menuPos[1] = UI_MENU_BACKCNT; // if top entry is back, default to next useful item
        menu[1] = &ui_menu_main;
        return 0;
    }
    const UIMenu* men = (const UIMenu*)menu[menuLevel];
    //uint8_t nr = pgm_read_word_near(&(menu->numEntries));
    uint8_t mtype = pgm_read_byte(&(men->menuType)) & 63;
    UIMenuEntry** entries;
    UIMenuEntry* ent;
    unsigned char entType;
    unsigned int action;
#if SDSUPPORT
    if (mtype == UI_MENU_TYPE_FILE_SELECTOR) {
        // Position 0 in the list is back, so the file index is one less than the cursor position.
        uint8_t filePos = menuPos[menuLevel] - 1;
        char filename[LONG_FILENAME_LENGTH + 1];
        if (menuPos[menuLevel] == 0) { // Selected back instead of file
            // Back inside a subfolder goes up one folder; at the root it leaves the list.
            if (folderLevel > 0) {
                filename[0] = filename[1] = '.';
                filename[2] = 0;
                goDir(filename);
                menuTop[menuLevel] = 0;
                // Cursor goes to the first entry after back in the new folder.
                menuPos[menuLevel] = 1;
                refreshPage();
                oldMenuLevel = -1;
                return 0;
            } else {
                return executeAction(UI_ACTION_BACK, allowMoves);
            }
        }

        // The card may have been removed after the list was drawn.
        if (!sd.sdactive)
            return 0;

        getSDFilenameAt(filePos, filename);
        if (isDirname(filename)) { // Directory change selected
            goDir(filename);
            menuTop[menuLevel] = 0;
            menuPos[menuLevel] = 1;
            refreshPage();
            oldMenuLevel = -1;
            return 0;
        }

        int16_t shortAction; // renamed to avoid scope confusion
        // In automount mode a chosen file is printed directly; otherwise the list does what the
        // parent menu entry that opened it stands for, print or delete.
        if (Printer::isAutomount())
            shortAction = UI_ACTION_SD_PRINT;
        else {
            men = menu[menuLevel - 1];
            entries = (UIMenuEntry**)pgm_read_word(&(men->entries));
            ent = (UIMenuEntry*)pgm_read_word(&(entries[menuPos[menuLevel - 1]]));
            shortAction = pgm_read_word(&(ent->action));
        }
        // Any open file is closed and the working directory reset to cwd, so selectFile and remove
        // find the name in the right folder.
        sd.file.close();
        sd.fat.chdir(cwd);
        EVENT_START_UI_ACTION(shortAction);
        switch (shortAction) {
        case UI_ACTION_SD_PRINT:
            if (sd.selectFile(filename, false)) {
                sd.startPrint();
                BEEP_LONG;
                // Level 0 brings the status page back once the print has started.
                menuLevel = 0;
            }
            break;
        case UI_ACTION_SD_DELETE:
            if (sd.sdactive) {
                // Leaving SD mode and closing the file first means a file being printed can be
                // removed.
                sd.sdmode = 0;
                sd.file.close();
                if (sd.fat.remove(filename)) {
                    Com::printFLN(Com::tFileDeleted);
                    BEEP_LONG
                    if (menuPos[menuLevel] > 0)
                        menuPos[menuLevel]--;
                    updateSDFileCount();
                } else {
                    Com::printFLN(Com::tDeletionFailed);
                }
            }
            break;
        }
        return 0;
    }
#endif
    entries = (UIMenuEntry**)pgm_read_word(&(men->entries));
    ent = (UIMenuEntry*)pgm_read_word(&(entries[menuPos[menuLevel]]));
    entType = pgm_read_byte(&(ent->entryType)); // 0 = Info, 1 = Headline, 2 = submenu ref, 3 = direct action command, 4 = modify action
    action = pgm_read_word(&(ent->action));
    // A modification menu stands for one action given by its id: OK stores the value through
    // finishAction and goes back.
    if (mtype == UI_MENU_TYPE_MODIFICATION_MENU) { // action menu
        action = pgm_read_word(&(men->id));
        finishAction(action);
        return executeAction(UI_ACTION_BACK, true);
    }
    // Modify entries toggle editing: the first OK makes the entry's action active for the encoder,
    // and the second calls finishAction on it. The cursor cannot move while editing, because
    // browsing needs activeAction 0, so action here is still the edited entry.
    if (mtype == UI_MENU_TYPE_SUBMENU && entType == 4) { // Modify action
        if (activeAction) {                              // finish action
            finishAction(action);
            activeAction = 0;
        } else
            activeAction = action;
        return 0;
    }
    // Wizards run the step named by the menu id; an override hook may handle it instead.
    if (mtype == UI_MENU_TYPE_WIZARD) {
        action = pgm_read_word(&(men->id));
        if (!EVENT_UI_OVERRIDE_EXECUTE(action, allowMoves))
            switch (action) {
#if FEATURE_RETRACTION
            // Filament change finished: pop the menu, retract, rehome if configured, restore
            // offsets, return to the saved XY and then Z position, extrude the retract back, wait
            // for all moves, restore E, and turn jam control and command reception back on.
            case UI_ACTION_WIZARD_FILAMENTCHANGE: { // filament change is finished
                //            BEEP_SHORT;
                popMenu(true);

                Extruder::current->retractDistance(EEPROM_FLOAT(RETRACTION_LENGTH));
#if FILAMENTCHANGE_REHOME
                if (Printer::isHomedAll()) {
#if Z_HOME_DIR > 0
                    Printer::homeAxis(true, true, FILAMENTCHANGE_REHOME == 2);
#else
                    Printer::homeAxis(true, true, false);
#endif
                }
#endif
                // Pops run in reverse of the pushes in the wizard's start step (E, X, Y, Z), so Z
                // comes off first.
                Printer::coordinateOffset[Z_AXIS] = Printer::popWizardVar().f;
                Printer::coordinateOffset[Y_AXIS] = Printer::popWizardVar().f;
                Printer::coordinateOffset[X_AXIS] = Printer::popWizardVar().f;
                if (Printer::isHomedAll()) {
                    // XY go back before Z, using the memory position saved when the wizard
                    // started.
                    Printer::GoToMemoryPosition(true, true, false, false, Printer::homingFeedrate[X_AXIS]);
                    Printer::GoToMemoryPosition(false, false, true, false, Printer::homingFeedrate[Z_AXIS]);
                }
                Extruder::current->retractDistance(-EEPROM_FLOAT(RETRACTION_LENGTH));
                // Waiting here makes the extruder moves finish before E is set back.
                Commands::waitUntilEndOfAllMoves();                                // catch retract/extrude in case no filament was inserted no jam report occurs
                // E gets the step count from before the change, and the mm positions are worked
                // out again from it.
                Printer::currentPositionSteps[E_AXIS] = Printer::popWizardVar().l; // set e to starting position
                Printer::currentPosition[E_AXIS] = Printer::currentPositionTransformed[E_AXIS] = Printer::currentPositionSteps[E_AXIS] * Printer::invAxisStepsPerMM[E_AXIS];
                Printer::setJamcontrolDisabled(false);
                Printer::setBlockingReceive(false);
            } break;
#if EXTRUDER_JAM_CONTROL
            // Jam reheat: the wait-for-heat screen is pushed and refreshed, the extruders resume
            // heating, and then the filament change wizard replaces it.
            case UI_ACTION_WIZARD_JAM_REHEAT: // user saw problem and takes action
                popMenu(false);
                pushMenu(&ui_wiz_jamwaitheat, true);
                Extruder::unpauseExtruders();
                popMenu(false);
                pushMenu(&ui_wiz_filamentchange, true);
                break;
            // While the heater is still warming, OK only beeps; the user has to wait.
            case UI_ACTION_WIZARD_JAM_WAITHEAT: // called while heating - should do nothing user must wait
                BEEP_LONG;
                break;
#endif // EXTRUDER_JAM_CONTROL
#endif
            case UI_ACTION_MESSAGE:
                popMenu(true);
                break;
            case UI_ACTION_STATE:
                break;
#if FEATURE_AUTOLEVEL & FEATURE_Z_PROBE
            // Autolevel confirmed: a calibrating message stays up while the blocking leveling
            // runs, then it is popped.
            case UI_ACTION_AUTOLEVEL2:
                uid.popMenu(false);
                uid.pushMenu(&ui_msg_calibrating_bed, true);
                runBedLeveling(2);
                uid.popMenu(true);
                break;
#endif
#if DISTORTION_CORRECTION
            case UI_ACTION_MEASURE_DISTORTION2:
                uid.popMenu(false);
                uid.pushMenu(&ui_msg_calibrating_bed, true);
                Printer::measureDistortion();
                uid.popMenu(true);
                break;
#endif
            default:
                EVENT_UI_OK_WIZARD(action);
                break;
            }
        return 0;
    }
    // Opens the submenu and picks the heater the PID entries edit. The menu mode bits then show
    // the full PID entries only for heatManager 1 and the deadtime entries only for heatManager 3.
    if (entType == 2) { // Enter submenu
        pushMenu((UIMenu*)action, false);
//        BEEP_SHORT
#if HAVE_HEATED_BED
        if (action == pgm_read_word(&ui_menu_conf_bed.action)) // enter Bed configuration menu
            currHeaterForSetup = &heatedBedController;
        else
#endif
            currHeaterForSetup = &(Extruder::current->tempControl);
        // These mode bits are what showEntry filters on, so they must be set before the submenu is
        // drawn.
        Printer::setMenuMode(MENU_MODE_FULL_PID, currHeaterForSetup->heatManager == 1);
        Printer::setMenuMode(MENU_MODE_DEADTIME, currHeaterForSetup->heatManager == 3);
        return 0;
    }
    if (entType == 3) {
        return executeAction(action, allowMoves);
    }
    // Info and headline entries behave like back.
    return executeAction(UI_ACTION_BACK, allowMoves);
#endif
}

//#define INCREMENT_MIN_MAX(a,steps,_min,_max) if ( (increment<0) && (_min>=0) && (a<_min-increment*steps) ) {a=_min;} else { a+=increment*steps; if(a<_min) a=_min; else if(a>_max) a=_max;};

// this version not have single byte variable rollover bug
#define INCREMENT_MIN_MAX(a, steps, _min, _max) a = constrain((a + increment * steps), _min, _max);

// Keeps the cursor on a visible, non-headline entry and keeps the window around it, for submenus
// (type 2) only. It walks up first and, if nothing usable is above, down. Then menuTop is moved
// down until the cursor fits in UI_ROWS visible rows, counting entries hidden between top and
// cursor as taking no row.
void UIDisplay::adjustMenuPos() {
    if (menuLevel == 0)
        return;
    UIMenu* men = (UIMenu*)menu[menuLevel];
    UIMenuEntry** entries = (UIMenuEntry**)pgm_read_word(&(men->entries));
    uint8_t mtype = HAL::readFlashByte((PGM_P) & (men->menuType)) & 127;
    uint16_t numEntries = pgm_read_word(&(men->numEntries));
    if (mtype != 2)
        return;
    UIMenuEntry* entry;
    // First upward to the nearest usable entry; it stops at index 0 even if that entry is hidden.
    while (menuPos[menuLevel] > 0) { // Go up until we reach visible position
        entry = (UIMenuEntry*)pgm_read_word(&(entries[menuPos[menuLevel]]));
        if (pgm_read_byte((void*)&(entry->entryType)) == 1) // skip headlines
            menuPos[menuLevel]--;
        else if (entry->showEntry())
            break;
        else
            menuPos[menuLevel]--;
    }

    // with bad luck the only visible option was in the opposite direction
    while (menuPos[menuLevel] < numEntries - 1) { // Go down until we reach visible position
        entry = (UIMenuEntry*)pgm_read_word(&(entries[menuPos[menuLevel]]));
        if (pgm_read_byte((void*)&(entry->entryType)) == 1) // skip headlines
            menuPos[menuLevel]++;
        else if (entry->showEntry())
            break;
        else
            menuPos[menuLevel]++;
    }

    uint16_t skipped = 0;
    bool modified;
    // A cursor above the window pulls the top up to it.
    if (menuTop[menuLevel] > menuPos[menuLevel])
        menuTop[menuLevel] = menuPos[menuLevel];
    do {
        skipped = 0;
        modified = false;
        for (uint8_t r = menuTop[menuLevel]; r < menuPos[menuLevel]; r++) {
            UIMenuEntry* ent = (UIMenuEntry*)pgm_read_word(&(entries[r]));
            if (!ent->showEntry())
                skipped++;
        }
        // Window check: the last visible row is at index menuTop + skipped + UI_ROWS - 1. Example:
        // UI_ROWS 4, top 0, one hidden entry, cursor 5 gives 4 < 5, so top becomes 5 + 1 - 4 = 2,
        // and the loop runs again to count hidden entries from 2.
        if ((menuTop[menuLevel] + skipped + UI_ROWS) - 1 < menuPos[menuLevel]) {
            //menuTop[menuLevel] = (menuPos[menuLevel] + 1) - UI_ROWS;
            menuTop[menuLevel] = ((int)menuPos[menuLevel] + 1);
            menuTop[menuLevel] -= UI_ROWS; // yes looks stupid but did not work otherwise with 5 rows why ever
            modified = true;
        }
    } while (modified);
}

// Wizards are menu type 5 in the low 7 bits.
bool UIDisplay::isWizardActive() {
    UIMenu* men = (UIMenu*)menu[menuLevel];
    return (HAL::readFlashByte((PGM_P) & (men->menuType)) & 127) == 5;
}
// Sticky menus (bit 7 set, or a raw wizard type 5) are exempt from the auto-return to the top
// page.
bool UIDisplay::isSticky() {
    UIMenu* men = (UIMenu*)menu[menuLevel];
    uint8_t mt = HAL::readFlashByte((PGM_P) & (men->menuType));
    return ((mt & 128) == 128) || mt == 5;
}

// Handles encoder turns. Quick turns speed up: the time since the last call is clamped to
// SPEED_MAX_MILLIS..SPEED_MIN_MILLIS and mapped to f from 0 (slow) to 1 (fast). lastNextAccumul =
// 1 + SPEED_MAGNIFICATION * f * f, so a call at SPEED_MAX_MILLIS or faster gives 1 +
// SPEED_MAGNIFICATION, and one at SPEED_MIN_MILLIS or slower gives 1. Then the turn switches
// top-level pages, moves the cursor or file cursor, or changes the value of the active action.
// false means a move was refused.
bool UIDisplay::nextPreviousAction(int16_t next, bool allowMoves) {
    if (Printer::isUIErrorMessage()) {
        Printer::setUIErrorMessage(false);
        // return true;
    }
    millis_t actTime = HAL::timeInMilliseconds();
    millis_t dtReal;
    // dtReal keeps the unclamped time; the speed-dependent moves use it to cap distance.
    millis_t dt = dtReal = actTime - lastNextPrev;
    lastNextPrev = actTime;
    if (dt < SPEED_MAX_MILLIS)
        dt = SPEED_MAX_MILLIS;
    if (dt > SPEED_MIN_MILLIS) {
        dt = SPEED_MIN_MILLIS;
        lastNextAccumul = 1;
    }
    float f = (float)(SPEED_MIN_MILLIS - dt) / (float)(SPEED_MIN_MILLIS - SPEED_MAX_MILLIS);
    lastNextAccumul = 1.0f + (float)SPEED_MAGNIFICATION * f * f;
#if UI_DYNAMIC_ENCODER_SPEED
    // Dynamic encoder speed multiplies the step by lastNextAccumul / 16, clamped to 1..30.
    int16_t dynSp = lastNextAccumul / 16;
    if (dynSp < 1)
        dynSp = 1;
    if (dynSp > 30)
        dynSp = 30;
    next *= dynSp;
#endif

#if UI_HAS_KEYS == 1
    // At level 0 the encoder flips through the pages with wrap-around, and resetting lastSwitch
    // delays the next automatic page change.
    if (menuLevel == 0) {
        lastSwitch = HAL::timeInMilliseconds();
        if ((UI_INVERT_MENU_DIRECTION && next < 0) || (!UI_INVERT_MENU_DIRECTION && next > 0)) {
            menuPos[0]++;
            if (menuPos[0] >= UI_NUM_PAGES)
                menuPos[0] = 0;
        } else {
            menuPos[0] = (menuPos[0] == 0 ? UI_NUM_PAGES - 1 : menuPos[0] - 1);
        }
        return true;
    }
    UIMenu* men = (UIMenu*)menu[menuLevel];
    uint8_t nr = pgm_read_word_near(&(men->numEntries));
    uint8_t mtype = HAL::readFlashByte((PGM_P) & (men->menuType)) & 127;
    UIMenuEntry** entries = (UIMenuEntry**)pgm_read_word(&(men->entries));
    UIMenuEntry* ent = (UIMenuEntry*)pgm_read_word(&(entries[menuPos[menuLevel]]));
    UIMenuEntry* testEnt;
    // 0 = Info, 1 = Headline, 2 = sub menu ref, 3 = direct action command
    //uint8_t entType = HAL::readFlashByte((PGM_P)&(ent->entryType));
    unsigned int action = pgm_read_word(&(ent->action));
    // Browsing jumps over hidden entries in the turn direction and stays at either end;
    // adjustMenuPos then moves off headlines and keeps the window in view.
    if (mtype == UI_MENU_TYPE_SUBMENU && activeAction == 0) { // browse through menu items
        if ((UI_INVERT_MENU_DIRECTION && next < 0) || (!UI_INVERT_MENU_DIRECTION && next > 0)) {
            while (menuPos[menuLevel] + 1 < nr) {
                menuPos[menuLevel]++;
                testEnt = (UIMenuEntry*)pgm_read_word(&(entries[menuPos[menuLevel]]));
                if (testEnt->showEntry())
                    break;
            }
        } else if (menuPos[menuLevel] > 0) {
            while (menuPos[menuLevel] > 0) {
                menuPos[menuLevel]--;
                testEnt = (UIMenuEntry*)pgm_read_word(&(entries[menuPos[menuLevel]]));
                if (testEnt->showEntry())
                    break;
            }
        }
        // A new cursor row starts unscrolled.
        shift = -2; // reset shift position
        adjustMenuPos();
        return true;
    }
#if SDSUPPORT
    // The file cursor moves one position per call whatever the speed, within 0..nFilesOnCard, and
    // the window follows so the cursor stays among the UI_ROWS shown rows.
    if (mtype == UI_MENU_TYPE_FILE_SELECTOR) { // SD listing
        if ((UI_INVERT_MENU_DIRECTION && next < 0) || (!UI_INVERT_MENU_DIRECTION && next > 0)) {
            menuPos[menuLevel] += 1; // abs(next);
            if (menuPos[menuLevel] > nFilesOnCard)
                menuPos[menuLevel] = nFilesOnCard;
        } else if (menuPos[menuLevel] > 0) {
            if (menuPos[menuLevel] > 1 /* abs(next) */)
                menuPos[menuLevel] -= 1; // abs(next);
            else
                menuPos[menuLevel] = 0;
        }
        if (menuTop[menuLevel] > menuPos[menuLevel]) {
            menuTop[menuLevel] = menuPos[menuLevel];
        } else if (menuTop[menuLevel] + UI_ROWS <= menuPos[menuLevel]) {
            menuTop[menuLevel] = (menuPos[menuLevel] + 1);
            menuTop[menuLevel] -= static_cast<uint16_t>(UI_ROWS); // DO NOT COMBINE IN ONE LINE - WILL NOT COMPILE CORRECTLY THEN!
        }
        shift = -2; // reset shift position
        return true;
    }
#endif
    // Modification menus and wizards change the value of their menu id; in a submenu it is the
    // entry being edited.
    if (mtype == UI_MENU_TYPE_MODIFICATION_MENU || mtype == UI_MENU_TYPE_WIZARD)
        action = pgm_read_word(&(men->id));
    else
        action = activeAction;
    int16_t increment = next;
    EVENT_START_NEXTPREVIOUS(action, increment);
    switch (action) {
    case UI_ACTION_FANSPEED:
        // Fan speed moves 3 out of 255 per step.
        Commands::setFanSpeed(Printer::getFanSpeed() + increment * 3, true);
        break;
    case UI_ACTION_FAN2SPEED:
        Commands::setFan2Speed(Printer::getFan2Speed() + increment * 3);
        break;
    // Returning false when moves are refused lets executeAction pass the action on as delayed, and
    // slowAction runs it once moves are allowed.
    case UI_ACTION_XPOSITION:
        if (!allowMoves)
            return false;
#if UI_SPEEDDEPENDENT_POSITIONING
        {
            // Distance in mm is 0.01 per click times the speed factor. It is capped so the move is
            // no faster than maxFeedrate over the real time since the last click.
            float d = 0.01 * (float)increment * lastNextAccumul;
            if (fabs(d) * 1000 > Printer::maxFeedrate[X_AXIS] * dtReal)
                d *= Printer::maxFeedrate[X_AXIS] * dtReal / (1000 * fabs(d));
            long steps = (long)(d * Printer::axisStepsPerMM[X_AXIS]);
            // At least increment steps in the turn's direction. Example: 1 click at factor 1 is
            // 0.01 mm; at 80 steps/mm that truncates to 0 steps, which is raised to 1.
            steps = (increment < 0 ? RMath::min(steps, (long)increment) : RMath::max(steps, (long)increment));
            PrintLine::moveRelativeDistanceInStepsReal(steps, 0, 0, 0, Printer::maxFeedrate[X_AXIS], false, false);
        }
#else
        PrintLine::moveRelativeDistanceInStepsReal(increment, 0, 0, 0, Printer::homingFeedrate[X_AXIS], false, false);
#endif
        Commands::printCurrentPosition();
        break;
    case UI_ACTION_YPOSITION:
        if (!allowMoves)
            return false;
#if UI_SPEEDDEPENDENT_POSITIONING
        {
            float d = 0.01 * (float)increment * lastNextAccumul;
            if (fabs(d) * 1000 > Printer::maxFeedrate[Y_AXIS] * dtReal)
                d *= Printer::maxFeedrate[Y_AXIS] * dtReal / (1000 * fabs(d));
            long steps = (long)(d * Printer::axisStepsPerMM[Y_AXIS]);
            steps = (increment < 0 ? RMath::min(steps, (long)increment) : RMath::max(steps, (long)increment));
            PrintLine::moveRelativeDistanceInStepsReal(0, steps, 0, 0, Printer::maxFeedrate[Y_AXIS], false, false);
        }
#else
        PrintLine::moveRelativeDistanceInStepsReal(0, increment, 0, 0, Printer::homingFeedrate[Y_AXIS], false, false);
#endif
        Commands::printCurrentPosition();
        break;
    // NOTEST turns off destination checking for this move only; both Z variants share the code at
    // ZPOS1, which turns the check back on.
    case UI_ACTION_ZPOSITION_NOTEST:
        if (!allowMoves)
            return false;
        Printer::setNoDestinationCheck(true);
        goto ZPOS1;
    case UI_ACTION_ZPOSITION:
        if (!allowMoves)
            return false;
    ZPOS1 :
#if UI_SPEEDDEPENDENT_POSITIONING
    {
        float d = 0.01 * (float)increment * lastNextAccumul;
        if (fabs(d) * 1000 > Printer::maxFeedrate[Z_AXIS] * dtReal)
            d *= Printer::maxFeedrate[Z_AXIS] * dtReal / (1000 * fabs(d));
        long steps = (long)(d * Printer::axisStepsPerMM[Z_AXIS]);
        steps = (increment < 0 ? RMath::min(steps, (long)increment) : RMath::max(steps, (long)increment));
        PrintLine::moveRelativeDistanceInStepsReal(0, 0, steps, 0, Printer::maxFeedrate[Z_AXIS], false, false);
    }
#else
        // Without speed dependence each click is 1/100 mm: increment * steps per mm / 100.
        PrintLine::moveRelativeDistanceInStepsReal(0, 0, ((long)increment * Printer::axisStepsPerMM[Z_AXIS]) / 100, 0, Printer::homingFeedrate[Z_AXIS], false, false);
#endif
        Printer::setNoDestinationCheck(false);
        Commands::printCurrentPosition();
        break;
    case UI_ACTION_XPOSITION_FAST:
        if (!allowMoves)
            return false;
        // Fast variants move 1 mm per click at homing feedrate.
        PrintLine::moveRelativeDistanceInStepsReal(Printer::axisStepsPerMM[X_AXIS] * increment, 0, 0, 0, Printer::homingFeedrate[X_AXIS], true, false);
        Commands::printCurrentPosition();
        break;
    case UI_ACTION_YPOSITION_FAST:
        if (!allowMoves)
            return false;
        PrintLine::moveRelativeDistanceInStepsReal(0, Printer::axisStepsPerMM[Y_AXIS] * increment, 0, 0, Printer::homingFeedrate[Y_AXIS], true, false);
        Commands::printCurrentPosition();
        break;
    case UI_ACTION_ZPOSITION_FAST_NOTEST:
        if (!allowMoves)
            return false;
        Printer::setNoDestinationCheck(true);
        goto ZPOS2;
    case UI_ACTION_ZPOSITION_FAST:
        if (!allowMoves)
            return false;
    ZPOS2:
        PrintLine::moveRelativeDistanceInStepsReal(0, 0, Printer::axisStepsPerMM[Z_AXIS] * increment, 0, Printer::homingFeedrate[Z_AXIS], true, false);
        Printer::setNoDestinationCheck(false);
        Commands::printCurrentPosition();
        break;
    case UI_ACTION_MEASURE_ZP_REALZ:
        // Z probe measurement wizard: each click moves the stored height 0.01 mm.
        Printer::wizardStack[0].f += 0.01 * static_cast<float>(increment);
        break;
    case UI_ACTION_EPOSITION:
        if (!allowMoves)
            return false;
        // Extruder moves 1 mm of filament per click, corrected by the extrusion factor.
        PrintLine::moveRelativeDistanceInSteps(0, 0, 0, Printer::axisStepsPerMM[E_AXIS] * increment / Printer::extrusionFactor, UI_SET_EXTRUDER_FEEDRATE, true, false, false);
        Commands::printCurrentPosition();
        break;
#if FEATURE_RETRACTION
    case UI_ACTION_WIZARD_FILAMENTCHANGE: // filament change is finished
        // During filament change, turning feeds or pulls filament, with the sign reversed, and the
        // motor is turned off afterwards.
        Extruder::current->retractDistance(-increment);
        Commands::waitUntilEndOfAllMoves();
        Extruder::current->disableCurrentExtruderMotor();
        break;
#endif
    case UI_ACTION_Z_BABYSTEPS:
#if FEATURE_BABYSTEPPING
    {
        previousMillisCmd = HAL::timeInMilliseconds();
#if UI_DYNAMIC_ENCODER_SPEED
        // Baby steps undo the dynamic speed factor, so each click always adds
        // BABYSTEP_MULTIPLICATOR steps.
        increment /= dynSp; // we need fixed speeds or we get in trouble here!
#endif
        int16_t diff = increment * BABYSTEP_MULTIPLICATOR;
        // Changes are dropped when the total would reach 30000 or one change 2000; both counters
        // change together with interrupts blocked.
        if (abs((int)Printer::zBabysteps + diff) < 30000 && abs(diff) < 2000) {
            InterruptProtectedBlock noint;
            Printer::zBabystepsMissing += diff;
            Printer::zBabysteps += diff;
        }
    }
#endif
    break;
    case UI_ACTION_HEATED_BED_TEMP:
#if HAVE_HEATED_BED
    {
        // Bed target: a value below the minimum counts as off (0). Turning up from off jumps
        // straight to the minimum, turning down below the minimum switches off, and the maximum
        // caps the value. Example: at the minimum, one click down gives 0.
        int tmp = (int)heatedBedController.targetTemperatureC;
        if (tmp < UI_SET_MIN_HEATED_BED_TEMP)
            tmp = 0;
        if (tmp == 0 && increment > 0)
            tmp = UI_SET_MIN_HEATED_BED_TEMP;
        else
            tmp += increment;
        if (tmp < UI_SET_MIN_HEATED_BED_TEMP)
            tmp = 0;
        else if (tmp > UI_SET_MAX_HEATED_BED_TEMP)
            tmp = UI_SET_MAX_HEATED_BED_TEMP;
        Extruder::setHeatedBedTemperature(tmp);
    }
#endif
    break;

    case UI_ACTION_EXTRUDER0_TEMP:
#if NUM_EXTRUDER > 1
    case UI_ACTION_EXTRUDER1_TEMP:
#endif
#if NUM_EXTRUDER > 2
    case UI_ACTION_EXTRUDER2_TEMP:
#endif
#if NUM_EXTRUDER > 3
    case UI_ACTION_EXTRUDER3_TEMP:
#endif
#if NUM_EXTRUDER > 4
    case UI_ACTION_EXTRUDER4_TEMP:
#endif
#if NUM_EXTRUDER > 5
    case UI_ACTION_EXTRUDER5_TEMP:
#endif
    {
        // Extruder index comes from the action's distance from UI_ACTION_EXTRUDER0_TEMP; the off
        // and minimum rules match the bed case.
        int tmp = (int)extruder[action - UI_ACTION_EXTRUDER0_TEMP].tempControl.targetTemperatureC;
        if (tmp < UI_SET_MIN_EXTRUDER_TEMP)
            tmp = 0;
        if (tmp == 0 && increment > 0)
            tmp = UI_SET_MIN_EXTRUDER_TEMP;
        else
            tmp += increment;
        if (tmp < UI_SET_MIN_EXTRUDER_TEMP)
            tmp = 0;
        else if (tmp > UI_SET_MAX_EXTRUDER_TEMP)
            tmp = UI_SET_MAX_EXTRUDER_TEMP;
        Extruder::setTemperatureForExtruder(tmp, action - UI_ACTION_EXTRUDER0_TEMP);
    } break;
    case UI_ACTION_EXTRUDER_TEMP: {
        int tmp = (int)Extruder::current->tempControl.targetTemperatureC;
        if (tmp < UI_SET_MIN_EXTRUDER_TEMP)
            tmp = 0;
        if (tmp == 0 && increment > 0)
            tmp = UI_SET_MIN_EXTRUDER_TEMP;
        else
            tmp += increment;
        if (tmp < UI_SET_MIN_EXTRUDER_TEMP)
            tmp = 0;
        else if (tmp > UI_SET_MAX_EXTRUDER_TEMP)
            tmp = UI_SET_MAX_EXTRUDER_TEMP;
        Extruder::setTemperatureForExtruder(tmp, Extruder::current->id);
    } break;
    case UI_ACTION_BED_PREHEAT:
#if HAVE_HEATED_BED
    {
        // Preheat targets have no off state and clamp to the minimum and maximum.
        int tmp = (int)heatedBedController.preheatTemperature + increment;
        if (tmp < UI_SET_MIN_HEATED_BED_TEMP)
            tmp = UI_SET_MIN_HEATED_BED_TEMP;
        else if (tmp > UI_SET_MAX_HEATED_BED_TEMP)
            tmp = UI_SET_MAX_HEATED_BED_TEMP;
        heatedBedController.preheatTemperature = static_cast<int16_t>(tmp);
    }
#endif
    break;
    case UI_ACTION_EXT0_PREHEAT:
    case UI_ACTION_EXT1_PREHEAT:
    case UI_ACTION_EXT2_PREHEAT:
    case UI_ACTION_EXT3_PREHEAT:
    case UI_ACTION_EXT4_PREHEAT:
    case UI_ACTION_EXT5_PREHEAT: {
        int tmp = (int)extruder[action - UI_ACTION_EXT0_PREHEAT].tempControl.preheatTemperature + increment;
        if (tmp < UI_SET_MIN_EXTRUDER_TEMP)
            tmp = UI_SET_MIN_EXTRUDER_TEMP;
        else if (tmp > UI_SET_MAX_EXTRUDER_TEMP)
            tmp = UI_SET_MAX_EXTRUDER_TEMP;
        extruder[action - UI_ACTION_EXT0_PREHEAT].tempControl.preheatTemperature = static_cast<int16_t>(tmp);
    } break;
    case UI_ACTION_FEEDRATE_MULTIPLY: {
        int fr = Printer::feedrateMultiply;
        // Feedrate multiplier in percent, 25..500; changeFeedrateMultiply applies it.
        INCREMENT_MIN_MAX(fr, 1, 25, 500);
        Commands::changeFeedrateMultiply(fr);
    } break;
    case UI_ACTION_FLOWRATE_MULTIPLY: {
        // Flow multiplier, 25..500 percent, applied through changeFlowrateMultiply.
        INCREMENT_MIN_MAX(Printer::extrudeMultiply, 1, 25, 500);
        Commands::changeFlowrateMultiply(Printer::extrudeMultiply);
    } break;
#if UI_BED_COATING
    case UI_ACTION_COATING_CUSTOM:
        // Custom coating thickness in 0.01 mm steps, -1..199.
        INCREMENT_MIN_MAX(Printer::zBedOffset, 0.01, -1.0, 199.0);
        break;
#endif
    case UI_ACTION_STEPPER_INACTIVE: {
        // Timeouts are edited in whole minutes, 0..240, and stored back in ms.
        uint8_t inactT = stepperInactiveTime / 60000;
        INCREMENT_MIN_MAX(inactT, 1, 0, 240);
        stepperInactiveTime = inactT * 60000;
    } break;
    case UI_ACTION_MAX_INACTIVE: {
        uint8_t inactT = maxInactiveTime / 60000;
        INCREMENT_MIN_MAX(inactT, 1, 0, 240);
        maxInactiveTime = inactT * 60000;
    } break;
    case UI_ACTION_PRINT_ACCEL_X:
    case UI_ACTION_PRINT_ACCEL_Y:
    case UI_ACTION_PRINT_ACCEL_Z:
#if DRIVE_SYSTEM != DELTA
        // Print acceleration changes by 100 per click, except Z on non-delta machines by 1;
        // derived motion values are then worked out again.
        INCREMENT_MIN_MAX(Printer::maxAccelerationMMPerSquareSecond[action - UI_ACTION_PRINT_ACCEL_X], ((action == UI_ACTION_PRINT_ACCEL_Z) ? 1 : 100), 0, 10000);
#else
        INCREMENT_MIN_MAX(Printer::maxAccelerationMMPerSquareSecond[action - UI_ACTION_PRINT_ACCEL_X], 100, 0, 10000);
#endif
        Printer::updateDerivedParameter();
        break;
    case UI_ACTION_MOVE_ACCEL_X:
    case UI_ACTION_MOVE_ACCEL_Y:
    case UI_ACTION_MOVE_ACCEL_Z:
#if DRIVE_SYSTEM != DELTA
        INCREMENT_MIN_MAX(Printer::maxTravelAccelerationMMPerSquareSecond[action - UI_ACTION_MOVE_ACCEL_X], ((action == UI_ACTION_MOVE_ACCEL_Z) ? 1 : 100), 0, 10000);
#else
        INCREMENT_MIN_MAX(Printer::maxTravelAccelerationMMPerSquareSecond[action - UI_ACTION_MOVE_ACCEL_X], 100, 0, 10000);
#endif
        Printer::updateDerivedParameter();
        break;
    case UI_ACTION_MAX_JERK:
        // Jerk in 0.1 steps, 1..99.9.
        INCREMENT_MIN_MAX(Printer::maxJerk, 0.1, 1, 99.9);
        break;
#if DRIVE_SYSTEM != DELTA
    case UI_ACTION_MAX_ZJERK:
        INCREMENT_MIN_MAX(Printer::maxZJerk, 0.1, 0.1, 99.9);
        break;
#endif
    case UI_ACTION_HOMING_FEEDRATE_X:
    case UI_ACTION_HOMING_FEEDRATE_Y:
    case UI_ACTION_HOMING_FEEDRATE_Z:
        INCREMENT_MIN_MAX(Printer::homingFeedrate[action - UI_ACTION_HOMING_FEEDRATE_X], 1, 1, 1000);
        break;

    case UI_ACTION_MAX_FEEDRATE_X:
    case UI_ACTION_MAX_FEEDRATE_Y:
    case UI_ACTION_MAX_FEEDRATE_Z:
        INCREMENT_MIN_MAX(Printer::maxFeedrate[action - UI_ACTION_MAX_FEEDRATE_X], 1, 1, 1000);
        break;

    case UI_ACTION_STEPS_X:
    case UI_ACTION_STEPS_Y:
    case UI_ACTION_STEPS_Z:
        // Steps per mm in 0.1 steps; updateDerivedParameter recomputes the values based on it.
        INCREMENT_MIN_MAX(Printer::axisStepsPerMM[action - UI_ACTION_STEPS_X], 0.1, 0, 999);
        Printer::updateDerivedParameter();
        break;

    case UI_ACTION_XOFF:
    case UI_ACTION_YOFF: {
        // The offset is edited as shown (negated) and stored negated again.
        float tmp = -Printer::coordinateOffset[action - UI_ACTION_XOFF];
        INCREMENT_MIN_MAX(tmp, 1, -999, 999);
        Printer::coordinateOffset[action - UI_ACTION_XOFF] = -tmp;
    } break;
    case UI_ACTION_ZOFF: {
        float tmp = -Printer::coordinateOffset[Z_AXIS];
        // Z offset in 0.01 mm steps within ±9.99.
        INCREMENT_MIN_MAX(tmp, 0.01, -9.99, 9.99);
        Printer::coordinateOffset[Z_AXIS] = -tmp;
    } break;

    case UI_ACTION_BAUDRATE:
#if EEPROM_MODE != 0
    {
        // Finds the table index of the current baud rate. If it is not listed, the loop stops past
        // the 0 marker, and p -= 2 lands on the highest rate. The increment then moves the index,
        // which is clamped to 0..18.
        int16_t p = 0;
        int32_t rate;
        do {
            rate = pgm_read_dword(&(baudrates[(uint8_t)p]));
            if (rate == baudrate)
                break;
            p++;
        } while (rate != 0);
        if (rate == 0)
            p -= 2;
        p += increment;
        if (p < 0)
            p = 0;
        if (p > static_cast<int16_t>(sizeof(baudrates) / 4) - 2)
            p = sizeof(baudrates) / 4 - 2;
        baudrate = pgm_read_dword(&(baudrates[p]));
    }
#endif
    break;
    case UI_ACTION_SERVOPOS:
#if FEATURE_SERVO > 0 && UI_SERVO_CONTROL > 0
        // Servo pulse in 5 microsecond steps, 500..2500, sent to the servo at once.
        INCREMENT_MIN_MAX(servoPosition, 5, 500, 2500);
        HAL::servoMicroseconds(UI_SERVO_CONTROL - 1, servoPosition, 500);
#endif
        break;
    case UI_ACTION_PID_PGAIN:
        INCREMENT_MIN_MAX(currHeaterForSetup->pidPGain, 0.1, 0, 200);
        break;
    case UI_ACTION_PID_IGAIN:
        INCREMENT_MIN_MAX(currHeaterForSetup->pidIGain, 0.01, 0, 100);
        if (&Extruder::current->tempControl == currHeaterForSetup)
            Extruder::selectExtruderById(Extruder::current->id);
        break;
    case UI_ACTION_PID_DGAIN:
        INCREMENT_MIN_MAX(currHeaterForSetup->pidDGain, 0.1, 0, 200);
        break;
    case UI_ACTION_DRIVE_MIN:
        INCREMENT_MIN_MAX(currHeaterForSetup->pidDriveMin, 1, 1, 255);
        break;
    case UI_ACTION_DRIVE_MAX:
        INCREMENT_MIN_MAX(currHeaterForSetup->pidDriveMax, 1, 1, 255);
        break;
    case UI_ACTION_PID_MAX:
        INCREMENT_MIN_MAX(currHeaterForSetup->pidMax, 1, 1, 255);
        break;
    case UI_ACTION_X_OFFSET:
        // Offsets are stored in steps; one click is steps per mm / 100 (about 0.01 mm) but at
        // least 1 step. Re-selecting the extruder applies the new offset.
        INCREMENT_MIN_MAX(Extruder::current->xOffset, RMath::max(static_cast<int32_t>(1), static_cast<int32_t>(Printer::axisStepsPerMM[X_AXIS] / 100)), -9999999, 9999999);
        Extruder::selectExtruderById(Extruder::current->id);
        break;
    case UI_ACTION_Y_OFFSET:
        INCREMENT_MIN_MAX(Extruder::current->yOffset, RMath::max(static_cast<int32_t>(1), static_cast<int32_t>(Printer::axisStepsPerMM[Y_AXIS] / 100)), -9999999, 9999999);
        Extruder::selectExtruderById(Extruder::current->id);
        break;
    case UI_ACTION_Z_OFFSET:
        INCREMENT_MIN_MAX(Extruder::current->zOffset, RMath::max(static_cast<int32_t>(1), static_cast<int32_t>(Printer::axisStepsPerMM[Z_AXIS] / 100)), -9999999, 9999999);
        Extruder::selectExtruderById(Extruder::current->id);
        break;
    case UI_ACTION_EXTR_STEPS:
        INCREMENT_MIN_MAX(Extruder::current->stepsPerMM, 0.1, 1, 99999);
        Extruder::selectExtruderById(Extruder::current->id);
        break;
    case UI_ACTION_EXTR_ACCELERATION:
        INCREMENT_MIN_MAX(Extruder::current->maxAcceleration, 10, 10, 99999);
        Extruder::selectExtruderById(Extruder::current->id);
        break;
    case UI_ACTION_EXTR_MAX_FEEDRATE:
        INCREMENT_MIN_MAX(Extruder::current->maxFeedrate, 1, 1, 999);
        Extruder::selectExtruderById(Extruder::current->id);
        break;
    case UI_ACTION_EXTR_START_FEEDRATE:
        INCREMENT_MIN_MAX(Extruder::current->maxStartFeedrate, 1, 1, 999);
        Extruder::selectExtruderById(Extruder::current->id);
        break;
    case UI_ACTION_EXTR_HEATMANAGER:
        // Heat manager 0..3; the mode bits then show PID entries only for 1 and deadtime entries
        // only for 3.
        INCREMENT_MIN_MAX(currHeaterForSetup->heatManager, 1, 0, 3);
        Printer::setMenuMode(MENU_MODE_FULL_PID, currHeaterForSetup->heatManager == 1); // show PIDS only with PID controller selected
        Printer::setMenuMode(MENU_MODE_DEADTIME, currHeaterForSetup->heatManager == 3);
        break;
    case UI_ACTION_EXTR_WATCH_PERIOD:
        INCREMENT_MIN_MAX(Extruder::current->watchPeriod, 1, 0, 999);
        break;
#if RETRACT_DURING_HEATUP
    case UI_ACTION_EXTR_WAIT_RETRACT_TEMP:
        INCREMENT_MIN_MAX(Extruder::current->waitRetractTemperature, 1, 100, UI_SET_MAX_EXTRUDER_TEMP);
        break;
    case UI_ACTION_EXTR_WAIT_RETRACT_UNITS:
        INCREMENT_MIN_MAX(Extruder::current->waitRetractUnits, 1, 0, 99);
        break;
#endif
#if USE_ADVANCE
#if ENABLE_QUADRATIC_ADVANCE
    case UI_ACTION_ADVANCE_K:
        INCREMENT_MIN_MAX(Extruder::current->advanceK, 1, 0, 200);
        break;
#endif
    case UI_ACTION_ADVANCE_L:
        INCREMENT_MIN_MAX(Extruder::current->advanceL, 1, 0, 600);
        break;
#endif
#if FEATURE_AUTOLEVEL
    // Turning the encoder on the autolevel confirmation cancels it.
    case UI_ACTION_AUTOLEVEL2:
        popMenu(true);
        break;
#endif
#if DISTORTION_CORRECTION
    case UI_ACTION_MEASURE_DISTORTION2:
        popMenu(true);
        break;
#endif
    default:
        EVENT_UI_NEXTPREVIOUS(action, allowMoves, increment);
        break;
    }
#if UI_AUTORETURN_TO_MENU_AFTER != 0
    // Every handled turn moves the auto-return deadline on.
    ui_autoreturn_time = HAL::timeInMilliseconds() + UI_AUTORETURN_TO_MENU_AFTER;
#endif
#endif
    return true;
}

#if UI_BED_COATING
// Applies a bed coating thickness. The probe offset is written to EEPROM only when it changed,
// then zBedOffset is set and a message shown. The machine then homes all axes, which blocks, and
// the display returns to the top page with the ready status.
void UIDisplay::menuAdjustHeight(const UIMenu* men, float offset) {
#if EEPROM_MODE != 0
    //If there is something to change
    if (EEPROM::zProbeZOffset() != offset) {
        HAL::eprSetFloat(EPR_Z_PROBE_Z_OFFSET, offset);
        EEPROM::storeDataIntoEEPROM(false);
    }
#endif
    Printer::zBedOffset = offset;
    //Display message
    pushMenu(men, false);
    BEEP_SHORT;
    Printer::homeAxis(true, true, true);
    Commands::printCurrentPosition();
    menuLevel = 0;
    activeAction = 0;
    UI_STATUS_UPD_F(Com::translatedF(UI_TEXT_PRINTER_READY_ID));
}
#endif

// Called when editing ends. Preheat temperatures are written to EEPROM with the checksum updated,
// and the custom coating is applied through menuAdjustHeight. A hook may take over any action.
void UIDisplay::finishAction(unsigned int action) {
    if (EVENT_UI_FINISH_ACTION(action))
        return;
    switch (action) {
#if UI_BED_COATING
    case UI_ACTION_COATING_CUSTOM:
        menuAdjustHeight(&ui_menu_coating_custom, Printer::zBedOffset);
        break;
#endif
#if EEPROM_MODE != 0
    case UI_ACTION_BED_PREHEAT:
#if HAVE_HEATED_BED
    {
        HAL::eprSetInt16(EPR_BED_PREHEAT_TEMP, heatedBedController.preheatTemperature);
        EEPROM::updateChecksum();
    }
#endif
    break;
    case UI_ACTION_EXT0_PREHEAT:
    case UI_ACTION_EXT1_PREHEAT:
    case UI_ACTION_EXT2_PREHEAT:
    case UI_ACTION_EXT3_PREHEAT:
    case UI_ACTION_EXT4_PREHEAT:
    case UI_ACTION_EXT5_PREHEAT: {
        int i = action - UI_ACTION_EXT0_PREHEAT;
        // Each extruder's EEPROM block starts at EEPROM_EXTRUDER_OFFSET plus index times
        // EEPROM_EXTRUDER_LENGTH; the preheat field is read at a fixed offset inside it.
        int o = i * EEPROM_EXTRUDER_LENGTH + EEPROM_EXTRUDER_OFFSET;
        Extruder* e = &extruder[i];
        HAL::eprSetInt16(o + EPR_EXTRUDER_PREHEAT, e->tempControl.preheatTemperature);
        EEPROM::updateChecksum();
    } break;
#endif
    }
}
// Actions are events from user input. Depending on the current state, each
// action can behave differently. Other actions do always the same like home, disable extruder etc.
int UIDisplay::executeAction(unsigned int action, bool allowMoves) {
    // Runs one action code. The TOPMENU flag first drops to level 0, then the flag bits above 8191
    // are masked off. Codes 2000..2999 only set a status text. The result is 0, or the action code
    // when it needs moves that allowMoves forbids; slowAction keeps that as delayedAction and runs
    // it later. The page is refreshed at the end, except where a case returns early.
    int ret = 0;
#if UI_HAS_KEYS == 1
    if (action & UI_ACTION_TOPMENU) { // Go to start menu
        menuLevel = 0;
    }
    // 8191 keeps the low 13 bits, the action number.
    action &= 8191; // strip out higher level flags
    if (action >= 2000 && action < 3000) {
        setStatusP(Com::translatedF(UI_TEXT_STRING_ACTION_ID));
    } else if (!EVENT_UI_OVERRIDE_EXECUTE(action, allowMoves))
        switch (action) {
        case UI_ACTION_OK:
            ret = okAction(allowMoves);
            break;
        case UI_ACTION_BACK:
            // Back is ignored while a wizard is open; the wizard must be finished.
            if (uid.isWizardActive())
                break; // wizards can not exit before finished
            popMenu(false);
            break;
        case UI_ACTION_MESSAGE:
            popMenu(true);
            break;
        case UI_ACTION_NEXT:
            // A refused move is passed back so it can be retried when moves are allowed.
            if (!nextPreviousAction(1, allowMoves))
                ret = UI_ACTION_NEXT;
            break;
        case UI_ACTION_PREVIOUS:
            if (!nextPreviousAction(-1, allowMoves))
                ret = UI_ACTION_PREVIOUS;
            break;
        case UI_ACTION_MENU_UP:
            if (menuLevel > 0)
                menuLevel--;
            break;
        case UI_ACTION_TOP_MENU:
            menuLevel = 0;
            break;
        case UI_ACTION_EMERGENCY_STOP:
            Commands::emergencyStop();
            break;
        case UI_ACTION_HOME_ALL:
            if (!allowMoves)
                return UI_ACTION_HOME_ALL;
            // A homing message stays up during the blocking homing move and is popped afterwards.
            uid.pushMenu(&ui_msg_homing, true);
            Printer::homeAxis(true, true, true);
            Commands::printCurrentPosition();
            uid.popMenu(true);
            break;
        case UI_ACTION_HOME_X:
            if (!allowMoves)
                return UI_ACTION_HOME_X;
            uid.pushMenu(&ui_msg_homing, true);
            Printer::homeAxis(true, false, false);
            Commands::printCurrentPosition();
            uid.popMenu(true);
            break;
        case UI_ACTION_HOME_Y:
            if (!allowMoves)
                return UI_ACTION_HOME_Y;
            uid.pushMenu(&ui_msg_homing, true);
            Printer::homeAxis(false, true, false);
            Commands::printCurrentPosition();
            uid.popMenu(true);
            break;
        case UI_ACTION_HOME_Z:
            if (!allowMoves)
                return UI_ACTION_HOME_Z;
            uid.pushMenu(&ui_msg_homing, true);
            Printer::homeAxis(false, false, true);
            Commands::printCurrentPosition();
            uid.popMenu(true);
            break;
        case UI_ACTION_SET_ORIGIN:
            if (!allowMoves)
                return UI_ACTION_SET_ORIGIN;
            // The current position becomes the origin: the origin is set to the negated position.
            Printer::setOrigin(-Printer::currentPosition[X_AXIS], -Printer::currentPosition[Y_AXIS], -Printer::currentPosition[Z_AXIS]);
            break;
        case UI_ACTION_TOGGLE_JAMCONTROL:
            Printer::setJamcontrolDisabled(!Printer::isJamcontrolDisabled());
            break;
        case UI_ACTION_DEBUG_ECHO:
            Printer::toggleEcho();
            break;
        case UI_ACTION_DEBUG_INFO:
            Printer::toggleInfo();
            break;
        case UI_ACTION_DEBUG_ERROR:
            Printer::toggleErrors();
            break;
        case UI_ACTION_DEBUG_ENDSTOP:
            Printer::toggleEndStop();
            break;
        case UI_ACTION_DEBUG_DRYRUN:
            Printer::toggleDryRun();
            // Dry run turns all heaters off, since no material is extruded.
            if (Printer::debugDryrun()) { // simulate movements without printing
                for (int i = 0; i < NUM_EXTRUDER; i++)
                    Extruder::setTemperatureForExtruder(0, i);
#if HAVE_HEATED_BED
                Extruder::setHeatedBedTemperature(0);
#endif
            }
            break;
        case UI_ACTION_POWER:
#if PS_ON_PIN >= 0 // avoid compiler errors when the power supply pin is disabled
        {
            // Only M is filled in; M81 turns power off when it is on, M80 turns it on.
            GCode gc; //not fully initialized but processMCode only needs M set for commands 80/81
            gc.M = Printer::isPowerOn() ? 81 : 80;
            Commands::processMCode(&gc);
        }
#endif
        break;
#if CASE_LIGHTS_PIN >= 0
        case UI_ACTION_LIGHTS_ONOFF:
            Printer::lightOn = !Printer::lightOn;
            WRITE(CASE_LIGHTS_PIN, Printer::lightOn);
#ifdef CASE_LIGHTS2_PIN
            TOGGLE(CASE_LIGHTS2_PIN);
#endif
            Printer::reportCaseLightStatus();
            UI_STATUS_F(Com::translatedF(UI_TEXT_LIGHTS_ONOFF_ID));
            break;
#endif
        case UI_ACTION_PREHEAT_SINGLE:
            UI_STATUS_F(Com::translatedF(UI_TEXT_PREHEAT_SINGLE_ID));
#if NUM_EXTRUDER > 0
            Extruder::setTemperatureForExtruder(extruder[0].tempControl.preheatTemperature, 0);
#endif
#if HAVE_HEATED_BED
            Extruder::setHeatedBedTemperature(heatedBedController.preheatTemperature);
#endif
            break;
        case UI_ACTION_PREHEAT_ALL:
            UI_STATUS_F(Com::translatedF(UI_TEXT_PREHEAT_ALL_ID));
#if NUM_EXTRUDER > 0
            for (fast8_t i = 0; i < NUM_EXTRUDER; i++)
                Extruder::setTemperatureForExtruder(extruder[i].tempControl.preheatTemperature, i);
#endif
#if HAVE_HEATED_BED
            Extruder::setHeatedBedTemperature(heatedBedController.preheatTemperature);
#endif
            break;
        case UI_ACTION_COOLDOWN:
            UI_STATUS_F(Com::translatedF(UI_TEXT_COOLDOWN_ID));
#if NUM_EXTRUDER > 0
            for (int i = 0; i < NUM_EXTRUDER; i++)
                Extruder::setTemperatureForExtruder(0, i);
#endif
#if HAVE_HEATED_BED
            Extruder::setHeatedBedTemperature(0);
#endif
            break;
        case UI_ACTION_HEATED_BED_OFF:
#if HAVE_HEATED_BED
            Extruder::setHeatedBedTemperature(0);
#endif
            break;
        case UI_ACTION_EXTRUDER0_OFF:
#if NUM_EXTRUDER > 1
        case UI_ACTION_EXTRUDER1_OFF:
#endif
#if NUM_EXTRUDER > 2
        case UI_ACTION_EXTRUDER2_OFF:
#endif
#if NUM_EXTRUDER > 3
        case UI_ACTION_EXTRUDER3_OFF:
#endif
#if NUM_EXTRUDER > 4
        case UI_ACTION_EXTRUDER4_OFF:
#endif
#if NUM_EXTRUDER > 5
        case UI_ACTION_EXTRUDER5_OFF:
#endif
            Extruder::setTemperatureForExtruder(0, action - UI_ACTION_EXTRUDER0_OFF);
            break;
        case UI_ACTION_DISABLE_STEPPER:
            Printer::kill(true);
            break;
        case UI_ACTION_RESET_EXTRUDER:
            Printer::currentPositionSteps[E_AXIS] = 0;
            break;
        case UI_ACTION_EXTRUDER_RELATIVE:
            Printer::relativeExtruderCoordinateMode = !Printer::relativeExtruderCoordinateMode;
            break;
        case UI_ACTION_SELECT_EXTRUDER0:
#if NUM_EXTRUDER > 1
        case UI_ACTION_SELECT_EXTRUDER1:
#endif
#if NUM_EXTRUDER > 2
        case UI_ACTION_SELECT_EXTRUDER2:
#endif
#if NUM_EXTRUDER > 3
        case UI_ACTION_SELECT_EXTRUDER3:
#endif
#if NUM_EXTRUDER > 4
        case UI_ACTION_SELECT_EXTRUDER4:
#endif
#if NUM_EXTRUDER > 5
        case UI_ACTION_SELECT_EXTRUDER5:
#endif
            if (!allowMoves)
                return action;
            Extruder::selectExtruderById(static_cast<uint8_t>(action - UI_ACTION_SELECT_EXTRUDER0));
            currHeaterForSetup = &(Extruder::current->tempControl);
            Printer::setMenuMode(MENU_MODE_FULL_PID, currHeaterForSetup->heatManager == 1);
            Printer::setMenuMode(MENU_MODE_DEADTIME, currHeaterForSetup->heatManager == 3);
            break;
#if FEATURE_DITTO_PRINTING
        case UI_DITTO_0:
        case UI_DITTO_1:
        case UI_DITTO_2:
        case UI_DITTO_3:
#if DUAL_X_AXIS
            Extruder::dittoMode = 0;
            Extruder::selectExtruderById(0);
            Printer::homeXAxis();
            if (action - UI_DITTO_0 > 0) {
#if LAZY_DUAL_X_AXIS
                PrintLine::moveRelativeDistanceInSteps(-Extruder::current->xOffset, 0, 0, 0, EXTRUDER_SWITCH_XY_SPEED, true, true);
#endif
                Extruder::current = &extruder[1];
                PrintLine::moveRelativeDistanceInSteps(-Extruder::current->xOffset + static_cast<int32_t>(Printer::xLength * 0.5 * Printer::axisStepsPerMM[X_AXIS]), 0, 0, 0, EXTRUDER_SWITCH_XY_SPEED, true, true);
                Printer::currentPositionSteps[X_AXIS] = Printer::xMinSteps;
                Extruder::current = &extruder[0];
                Extruder::dittoMode = 1;
            }
#else
            Extruder::dittoMode = action - UI_DITTO_0;
#endif

            Extruder::dittoMode = action - UI_DITTO_0;
            break;
#endif
#if EEPROM_MODE != 0
        case UI_ACTION_STORE_EEPROM:
            EEPROM::storeDataIntoEEPROM(false);
            pushMenu(&ui_menu_eeprom_saved, false);
            BEEP_LONG;
            break;
        case UI_ACTION_LOAD_EEPROM:
            EEPROM::readDataFromEEPROM(true);
            Extruder::selectExtruderById(Extruder::current->id);
            pushMenu(&ui_menu_eeprom_loaded, false);
            BEEP_LONG;
            break;
        case UI_ACTION_RESET_EEPROM:
            EEPROM::restoreEEPROMSettingsFromConfiguration();
            EEPROM::storeDataIntoEEPROM(false);
            pushMenu(&ui_menu_eeprom_reset, false);
            BEEP_LONG;
            break;
#endif
#if SDSUPPORT
        case UI_ACTION_SD_DELETE:
            if (sd.sdactive) {
                pushMenu(&ui_menu_sd_fileselector, false);
            } else {
                UI_ERROR_P(Com::translatedF(UI_TEXT_NOSDCARD_ID));
            }
            break;
        case UI_ACTION_SD_PRINT:
            if (sd.sdactive) {
                pushMenu(&ui_menu_sd_fileselector, false);
            }
            break;
        case UI_ACTION_SD_PAUSE:
            if (!allowMoves)
                ret = UI_ACTION_SD_PAUSE;
            else
                sd.pausePrint(true);
            break;
        case UI_ACTION_SD_CONTINUE:
            if (!allowMoves)
                ret = UI_ACTION_SD_CONTINUE;
            else
                sd.continuePrint(true);
            break;
        case UI_ACTION_SD_PRI_PAU_CONT:
            if (!allowMoves)
                ret = UI_ACTION_SD_PRI_PAU_CONT;
            else {
                if (Printer::isMenuMode(MENU_MODE_SD_PRINTING + MENU_MODE_PAUSED))
                    sd.continuePrint(true);
                else if (Printer::isMenuMode(MENU_MODE_SD_PRINTING))
                    sd.pausePrint(true);
                else if (sd.sdactive)
                    pushMenu(&ui_menu_sd_fileselector, false);
            }
            break;
        case UI_ACTION_SD_STOP:
            if (!allowMoves)
                ret = UI_ACTION_SD_STOP;
            else
                sd.stopPrint();
            break;
        case UI_ACTION_SD_UNMOUNT:
            sd.unmount();
            break;
        case UI_ACTION_SD_MOUNT:
            sd.mount();
            break;
        case UI_ACTION_MENU_SDCARD:
            pushMenu(&ui_menu_sd, false);
            break;
#endif
        case UI_ACTION_STOP:
            pushMenu(&ui_menu_askstop, true);
            break;
        case UI_ACTION_STOP_CONFIRMED:
            Printer::stopPrint();
            break;
        case UI_ACTION_CONTINUE:
            Printer::continuePrint();
            break;
#if FAN_PIN > -1 && FEATURE_FAN_CONTROL
        case UI_ACTION_FAN_OFF:
        case UI_ACTION_FAN_25:
        case UI_ACTION_FAN_50:
        case UI_ACTION_FAN_75:
            // Fan steps follow the action order: (action - UI_ACTION_FAN_OFF) * 64 gives 0, 64,
            // 128 and 192; full is 255.
            Commands::setFanSpeed((action - UI_ACTION_FAN_OFF) * 64, true);
            break;
        case UI_ACTION_FAN_FULL:
            Commands::setFanSpeed(255, true);
            break;
        case UI_ACTION_FAN_SUSPEND: {
            // Static, so the speed before suspending survives between calls; starts at full speed.
            static uint8_t lastFanSpeed = 255;
            if (Printer::getFanSpeed() == 0)
                Commands::setFanSpeed(lastFanSpeed, true);
            else {
                lastFanSpeed = Printer::getFanSpeed();
                Commands::setFanSpeed(0, true);
            }
        } break;
        case UI_ACTION_IGNORE_M106:
            // Toggles whether M106 fan commands are ignored.
            Printer::flag2 ^= PRINTER_FLAG2_IGNORE_M106_COMMAND;
            break;
#endif
        case UI_ACTION_MENU_XPOS:
            pushMenu(&ui_menu_xpos, false);
            break;
        case UI_ACTION_MENU_YPOS:
            pushMenu(&ui_menu_ypos, false);
            break;
        case UI_ACTION_MENU_ZPOS:
            pushMenu(&ui_menu_zpos, false);
            break;
        case UI_ACTION_MENU_XPOSFAST:
            pushMenu(&ui_menu_xpos_fast, false);
            break;
        case UI_ACTION_MENU_YPOSFAST:
            pushMenu(&ui_menu_ypos_fast, false);
            break;
        case UI_ACTION_MENU_ZPOSFAST:
            pushMenu(&ui_menu_zpos_fast, false);
            break;
        case UI_ACTION_MENU_QUICKSETTINGS:
            pushMenu(&ui_menu_quick, false);
            break;
        case UI_ACTION_MENU_EXTRUDER:
            pushMenu(&ui_menu_extruder, false);
            break;
        case UI_ACTION_MENU_POSITIONS:
            pushMenu(&ui_menu_positions, false);
            break;
#ifdef UI_USERMENU1
        case UI_ACTION_SHOW_USERMENU1:
            pushMenu(&UI_USERMENU1, false);
            break;
#endif
#ifdef UI_USERMENU2
        case UI_ACTION_SHOW_USERMENU2:
            pushMenu(&UI_USERMENU2, false);
            break;
#endif
#ifdef UI_USERMENU3
        case UI_ACTION_SHOW_USERMENU3:
            pushMenu(&UI_USERMENU3, false);
            break;
#endif
#ifdef UI_USERMENU4
        case UI_ACTION_SHOW_USERMENU4:
            pushMenu(&UI_USERMENU4, false);
            break;
#endif
#ifdef UI_USERMENU5
        case UI_ACTION_SHOW_USERMENU5:
            pushMenu(&UI_USERMENU5, false);
            break;
#endif
#ifdef UI_USERMENU6
        case UI_ACTION_SHOW_USERMENU6:
            pushMenu(&UI_USERMENU6, false);
            break;
#endif
#ifdef UI_USERMENU7
        case UI_ACTION_SHOW_USERMENU7:
            pushMenu(&UI_USERMENU7, false);
            break;
#endif
#ifdef UI_USERMENU8
        case UI_ACTION_SHOW_USERMENU8:
            pushMenu(&UI_USERMENU8, false);
            break;
#endif
#ifdef UI_USERMENU9
        case UI_ACTION_SHOW_USERMENU9:
            pushMenu(&UI_USERMENU9, false);
            break;
#endif
#ifdef UI_USERMENU10
        case UI_ACTION_SHOW_USERMENU10:
            pushMenu(&UI_USERMENU10, false);
            break;
#endif
#if FEATURE_RETRACTION
        case UI_ACTION_WIZARD_FILAMENTCHANGE: {
            popMenu(false);
            // A blocked command queue means a filament change is already in progress, so the
            // request is ignored.
            if (Printer::isBlockingReceive())
                break;
            Printer::setJamcontrolDisabled(true);
            Com::printFLN(PSTR("important: Filament change required!"));
            Printer::setBlockingReceive(true);
            BEEP_LONG;
            pushMenu(&ui_wiz_filamentchange, true);
            Printer::resetWizardStack();
            // E position and the X, Y, Z offsets are pushed in this order; the finish step in
            // okAction pops them in reverse.
            Printer::pushWizardVar(Printer::currentPositionSteps[E_AXIS]);
            Printer::pushWizardVar(Printer::coordinateOffset[X_AXIS]);
            Printer::pushWizardVar(Printer::coordinateOffset[Y_AXIS]);
            Printer::pushWizardVar(Printer::coordinateOffset[Z_AXIS]);
            // While an SD print is paused its position is already kept, so it is only saved here
            // otherwise.
            if (!Printer::isMenuMode(MENU_MODE_SD_PRINTING + MENU_MODE_PAUSED)) {
                Printer::MemoryPosition();
            }
            Extruder::current->retractDistance(FILAMENTCHANGE_SHORTRETRACT);
            // E restarts at 0 after the short retract, so parking and the long retract count from
            // zero; the old E value comes back from the wizard stack on finish.
            Printer::currentPositionSteps[E_AXIS] = 0;
            Printer::moveToParkPosition(false);
            Extruder::current->retractDistance(FILAMENTCHANGE_LONGRETRACT);
            Extruder::current->disableCurrentExtruderMotor();
        } break;
#if EXTRUDER_JAM_CONTROL
        case UI_ACTION_WIZARD_JAM_EOF: {
            // Jam at end of filament: same saving as filament change, but it waits for all moves
            // and pauses the extruders before showing the reheat screen.
            Printer::setJamcontrolDisabled(true);
            Printer::setBlockingReceive(true);
            Printer::resetWizardStack();
            Printer::pushWizardVar(Printer::currentPositionSteps[E_AXIS]);
            Printer::pushWizardVar(Printer::coordinateOffset[X_AXIS]);
            Printer::pushWizardVar(Printer::coordinateOffset[Y_AXIS]);
            Printer::pushWizardVar(Printer::coordinateOffset[Z_AXIS]);
            Printer::MemoryPosition();
            Extruder::current->retractDistance(FILAMENTCHANGE_SHORTRETRACT);
            Printer::currentPositionSteps[E_AXIS] = 0;
            Printer::moveToParkPosition(false);
            //Extruder::current->retractDistance(FILAMENTCHANGE_LONGRETRACT);
            Commands::waitUntilEndOfAllMoves();
            Extruder::pauseExtruders(false);
#if FILAMENTCHANGE_REHOME
            Printer::disableXStepper();
            Printer::disableYStepper();
#if Z_HOME_DIR > 0 && FILAMENTCHANGE_REHOME == 2
            Printer::disableZStepper();
#endif
#endif
            pushMenu(&ui_wiz_jamreheat, true);
        } break;
#endif // EXTRUDER_JAM_CONTROL
#endif // FEATURE_RETRACTION
        case UI_ACTION_X_UP:
        case UI_ACTION_X_DOWN:
            if (!allowMoves)
                return action;
            // Single key moves are 1 mm at homing feedrate.
            PrintLine::moveRelativeDistanceInStepsReal(((action == UI_ACTION_X_UP) ? 1.0 : -1.0) * Printer::axisStepsPerMM[X_AXIS], 0, 0, 0, Printer::homingFeedrate[X_AXIS], false, false);
            break;
        case UI_ACTION_Y_UP:
        case UI_ACTION_Y_DOWN:
            if (!allowMoves)
                return action;
            PrintLine::moveRelativeDistanceInStepsReal(0, ((action == UI_ACTION_Y_UP) ? 1.0 : -1.0) * Printer::axisStepsPerMM[Y_AXIS], 0, 0, Printer::homingFeedrate[Y_AXIS], false, false);
            break;
        case UI_ACTION_Z_UP:
        case UI_ACTION_Z_DOWN:
            if (!allowMoves)
                return action;
            PrintLine::moveRelativeDistanceInStepsReal(0, 0, ((action == UI_ACTION_Z_UP) ? 1.0 : -1.0) * Printer::axisStepsPerMM[Z_AXIS], 0, Printer::homingFeedrate[Z_AXIS], false, false);
            break;
        case UI_ACTION_EXTRUDER_UP:
        case UI_ACTION_EXTRUDER_DOWN:
            if (!allowMoves)
                return action;
            PrintLine::moveRelativeDistanceInStepsReal(0, 0, 0, ((action == UI_ACTION_EXTRUDER_UP) ? 1.0 : -1.0) * Printer::axisStepsPerMM[E_AXIS], UI_SET_EXTRUDER_FEEDRATE, false, false);
            break;
        case UI_ACTION_EXTRUDER_TEMP_UP: {
            int tmp = (int)(Extruder::current->tempControl.targetTemperatureC) + 1;
            // tmp 1 means the target was off; one step up jumps straight to the minimum.
            if (tmp == 1)
                tmp = UI_SET_MIN_EXTRUDER_TEMP;
            else if (tmp > UI_SET_MAX_EXTRUDER_TEMP)
                tmp = UI_SET_MAX_EXTRUDER_TEMP;
            Extruder::setTemperatureForExtruder(tmp, Extruder::current->id);
        } break;
        case UI_ACTION_EXTRUDER_TEMP_DOWN: {
            int tmp = (int)(Extruder::current->tempControl.targetTemperatureC) - 1;
            // Going below the minimum switches the heater off.
            if (tmp < UI_SET_MIN_EXTRUDER_TEMP)
                tmp = 0;
            Extruder::setTemperatureForExtruder(tmp, Extruder::current->id);
        } break;
        case UI_ACTION_HEATED_BED_UP:
#if HAVE_HEATED_BED
        {
            int tmp = (int)heatedBedController.targetTemperatureC + 1;
            if (tmp == 1)
                tmp = UI_SET_MIN_HEATED_BED_TEMP;
            else if (tmp > UI_SET_MAX_HEATED_BED_TEMP)
                tmp = UI_SET_MAX_HEATED_BED_TEMP;
            Extruder::setHeatedBedTemperature(tmp);
        }
#endif
        break;
#if MAX_HARDWARE_ENDSTOP_Z
        case UI_ACTION_SET_MEASURED_ORIGIN: {
            Printer::updateCurrentPosition();
            // The current Z becomes 0 and the Z length shrinks by it, so the measured height is
            // stored and saved to EEPROM.
            Printer::zLength -= Printer::currentPosition[Z_AXIS];
            Printer::currentPositionSteps[Z_AXIS] = 0;
            Printer::updateDerivedParameter();
#if NONLINEAR_SYSTEM
            transformCartesianStepsToDeltaSteps(Printer::currentPositionSteps, Printer::currentNonlinearPositionSteps);
#endif
            Printer::updateCurrentPosition(true);
            Com::printFLN(Com::tZProbePrinterHeight, Printer::zLength);
#if EEPROM_MODE != 0
            EEPROM::storeDataIntoEEPROM(false);
            Com::printFLN(Com::tEEPROMUpdated);
#endif
            Commands::printCurrentPosition();
        } break;
#endif
        case UI_ACTION_SET_P1:
#if SOFTWARE_LEVELING
            for (uint8_t i = 0; i < 3; i++) {
                Printer::levelingP1[i] = Printer::currentPositionSteps[i];
            }
#endif
            break;
        case UI_ACTION_SET_P2:
#if SOFTWARE_LEVELING
            for (uint8_t i = 0; i < 3; i++) {
                Printer::levelingP2[i] = Printer::currentPositionSteps[i];
            }
#endif
            break;
        case UI_ACTION_SET_P3:
#if SOFTWARE_LEVELING
            for (uint8_t i = 0; i < 3; i++) {
                Printer::levelingP3[i] = Printer::currentPositionSteps[i];
            }
#endif
            break;
        case UI_ACTION_CALC_LEVEL:
#if SOFTWARE_LEVELING
            int32_t factors[4];
            PrintLine::calculatePlane(factors, Printer::levelingP1, Printer::levelingP2, Printer::levelingP3);
            Com::printFLN(Com::tLevelingCalc);
            Com::printFLN(Com::tTower1, PrintLine::calcZOffset(factors, Printer::deltaAPosXSteps, Printer::deltaAPosYSteps) * Printer::invAxisStepsPerMM[Z_AXIS]);
            Com::printFLN(Com::tTower2, PrintLine::calcZOffset(factors, Printer::deltaBPosXSteps, Printer::deltaBPosYSteps) * Printer::invAxisStepsPerMM[Z_AXIS]);
            Com::printFLN(Com::tTower3, PrintLine::calcZOffset(factors, Printer::deltaCPosXSteps, Printer::deltaCPosYSteps) * Printer::invAxisStepsPerMM[Z_AXIS]);
#endif
            break;
#if FEATURE_Z_PROBE
        case UI_ACTION_MEASURE_ZPROBE_HEIGHT:
            // The current Z starts the measurement in wizard slot 0; the encoder then adjusts it
            // in 0.01 mm steps.
            Printer::wizardStackPos = 0;
            Printer::wizardStack[0].f = Printer::currentPosition[Z_AXIS];
            uid.pushMenu(&ui_menu_mzp, true);
            break;
        case UI_ACTION_MEASURE_ZPROBE_HEIGHT2:
            Printer::measureZProbeHeight(Printer::wizardStack[0].f);
            uid.popMenu(true);
            break;
#endif
        case UI_ACTION_HEATED_BED_DOWN:
#if HAVE_HEATED_BED
        {
            int tmp = (int)heatedBedController.targetTemperatureC - 1;
            if (tmp < UI_SET_MIN_HEATED_BED_TEMP)
                tmp = 0;
            Extruder::setHeatedBedTemperature(tmp);
        }
#endif
        break;
        case UI_ACTION_FAN_UP:
            // Fan keys change speed by 32 out of 255 per press.
            Commands::setFanSpeed(Printer::getFanSpeed() + 32, true);
            break;
        case UI_ACTION_FAN_DOWN:
            Commands::setFanSpeed(Printer::getFanSpeed() - 32, true);
            break;
        case UI_ACTION_KILL:
            Commands::emergencyStop();
            break;
        case UI_ACTION_RESET:
            HAL::resetHardware();
            break;
        case UI_ACTION_PAUSE:
            Printer::pausePrint();
            //Com::printFLN(PSTR("RequestPause:"));
            break;
#if UI_BED_COATING
        case UI_ACTION_NOCOATING:
            menuAdjustHeight(&ui_menu_nocoating_action, 0);
            break;
        case UI_ACTION_BUILDTAK:
            menuAdjustHeight(&ui_menu_buildtak_action, 0.4);
            break;
        case UI_ACTION_KAPTON:
            menuAdjustHeight(&ui_menu_kapton_action, 0.04);
            break;
        case UI_ACTION_GLUESTICK:
            menuAdjustHeight(&ui_menu_gluestick_action, 0.04);
            break;
        case UI_ACTION_BLUETAPE:
            menuAdjustHeight(&ui_menu_bluetape_action, 0.15);
            break;
        case UI_ACTION_PETTAPE:
            menuAdjustHeight(&ui_menu_pettape_action, 0.09);
            break;
#endif
#if FEATURE_AUTOLEVEL
        case UI_ACTION_AUTOLEVEL_ONOFF:
            Printer::setAutolevelActive(!Printer::isAutolevelActive());
            break;
#endif
#ifdef DEBUG_PRINT
        case UI_ACTION_WRITE_DEBUG:
            Com::printF(PSTR("Buf. Read Idx:"), (int)GCode::bufferReadIndex);
            Com::printF(PSTR(" Buf. Write Idx:"), (int)GCode::bufferWriteIndex);
            Com::printF(PSTR(" Comment:"), (int)GCode::commentDetected);
            Com::printF(PSTR(" Buf. Len:"), (int)GCode::bufferLength);
            Com::printF(PSTR(" Wait resend:"), (int)GCode::waitingForResend);
            Com::printFLN(PSTR(" Recv. Write Pos:"), (int)GCode::commandsReceivingWritePosition);
            //Com::printF(PSTR("Min. XY Speed:"),Printer::minimumSpeed);
            //Com::printF(PSTR(" Min. Z Speed:"),Printer::minimumZSpeed);
            Com::printF(PSTR(" Buffer:"), PrintLine::linesCount);
            Com::printF(PSTR(" Lines pos:"), (int)PrintLine::linesPos);
            Com::printFLN(PSTR(" Write Pos:"), (int)PrintLine::linesWritePos);
            Com::printFLN(PSTR("Wait loop:"), debugWaitLoop);
            Com::printF(PSTR("sd mode:"), (int)sd.sdmode);
            Com::printF(PSTR(" pos:"), sd.sdpos);
            Com::printFLN(PSTR(" of "), sd.filesize);
            break;
#endif
        case UI_ACTION_TEMP_DEFECT:
            Printer::setAnyTempsensorDefect();
            break;
        case UI_ACTION_LANGUAGE_EN:
        case UI_ACTION_LANGUAGE_DE:
        case UI_ACTION_LANGUAGE_NL:
        case UI_ACTION_LANGUAGE_PT:
        case UI_ACTION_LANGUAGE_IT:
        case UI_ACTION_LANGUAGE_ES:
        case UI_ACTION_LANGUAGE_SE:
        case UI_ACTION_LANGUAGE_FR:
        case UI_ACTION_LANGUAGE_CZ:
        case UI_ACTION_LANGUAGE_PL:
        case UI_ACTION_LANGUAGE_TR:
        case UI_ACTION_LANGUAGE_FI:
        case UI_ACTION_LANGUAGE_RU:
            // Language index is the distance from UI_ACTION_LANGUAGE_EN, so these action codes
            // must stay consecutive; the choice is saved to EEPROM.
            Com::selectLanguage(action - UI_ACTION_LANGUAGE_EN);
#if EEPROM_MODE != 0
            EEPROM::storeDataIntoEEPROM(0); // remember for next start
#endif
            break;
#if FEATURE_AUTOLEVEL
        case UI_ACTION_AUTOLEVEL:
            uid.pushMenu(&ui_msg_clearbed1, true);
            break;
#endif
#if DISTORTION_CORRECTION
        case UI_ACTION_MEASURE_DISTORTION:
            uid.pushMenu(&ui_msg_clearbed2, true);
            break;
        case UI_ACTION_TOGGLE_DISTORTION:
            if (Printer::distortion.isEnabled())
                Printer::distortion.disable(true);
            else
                Printer::distortion.enable(true);
            break;
#endif
        default:
            EVENT_UI_EXECUTE(action, allowMoves);
            break;
        }
    // Actions that return early when moves are refused skip this refresh and the auto-return
    // update.
    refreshPage();
#if UI_AUTORETURN_TO_MENU_AFTER != 0
    ui_autoreturn_time = HAL::timeInMilliseconds() + UI_AUTORETURN_TO_MENU_AFTER;
#endif
#endif
    return ret;
}
// Medium-rate tick; it only polls an I2C encoder when one is configured.
void UIDisplay::mediumAction() {
#if UI_HAS_I2C_ENCODER > 0
    uiCheckSlowEncoder();
#endif
}

// Gets calls from main thread only
void UIDisplay::slowAction(bool allowMoves) {
    // Main loop tick. It runs a held-back action when moves are allowed, scans the slow keys,
    // turns encoder movement into nextPreviousAction, runs new key presses after debounce and
    // repeats held keys faster and faster. It also handles auto-return, top-page switching and
    // refresh timing. flags is shared with fastAction in the interrupt, so it is only changed with
    // interrupts blocked.
    millis_t time = HAL::timeInMilliseconds();
    uint8_t refresh = 0;
#if UI_HAS_KEYS == 1 || defined(HAS_USER_KEYS)
    // delayed action open?
    if (allowMoves && delayedAction != 0) {
        // Held-back actions run first and the slot is cleared, so a new one can be stored below.
        executeAction(delayedAction, true);
        delayedAction = 0;
    }

    // Update key buffer
    InterruptProtectedBlock noInts;
    // Slow keys are scanned only when fastAction has no new key and no scan is running.
    // KEY_TEST_RUNNING keeps fastAction from scanning at the same time.
    if ((flags & (UI_FLAG_FAST_KEY_ACTION + UI_FLAG_KEY_TEST_RUNNING)) == 0) {
        flags |= UI_FLAG_KEY_TEST_RUNNING;
        noInts.unprotect();
#if defined(UI_I2C_HOTEND_LED) || defined(UI_I2C_HEATBED_LED) || defined(UI_I2C_FAN_LED)
        {
            // check temps and set appropriate leds
            int led = 0;
#if NUM_EXTRUDER > 0 && defined(UI_I2C_HOTEND_LED)
            led |= (tempController[Extruder::current->id]->targetTemperatureC > 0 ? UI_I2C_HOTEND_LED : 0);
#endif
#if HAVE_HEATED_BED && defined(UI_I2C_HEATBED_LED)
            led |= (heatedBedController.targetTemperatureC > 0 ? UI_I2C_HEATBED_LED : 0);
#endif
#if FAN_PIN >= 0 && defined(UI_I2C_FAN_LED)
            led |= (Printer::getFanSpeed() > 0 ? UI_I2C_FAN_LED : 0);
#endif
            // update the leds
            uid.outputMask = ~led & (UI_I2C_HEATBED_LED | UI_I2C_HOTEND_LED | UI_I2C_FAN_LED);
        }
#endif
        uint16_t nextAction = 0;
        EVENT_CHECK_SLOW_KEYS(nextAction);
        uiCheckSlowKeys(nextAction);
#ifdef HAS_USER_KEYS
        ui_check_Ukeys(nextAction);
#endif
        // A changed key result records its start time for debounce and marks that the slow scan
        // found it.
        if (lastButtonAction != nextAction) {
            lastButtonStart = time;
            lastButtonAction = nextAction;
            noInts.protect();
            flags |= UI_FLAG_SLOW_KEY_ACTION; // Mark slow action
        }
        noInts.protect();
        flags &= ~UI_FLAG_KEY_TEST_RUNNING;
    }
    noInts.protect();
    if ((flags & UI_FLAG_SLOW_ACTION_RUNNING) == 0) {
        flags |= UI_FLAG_SLOW_ACTION_RUNNING;
        // Reset click encoder
        noInts.protect();
        // The encoder count is read and cleared with interrupts blocked, so no step from the
        // interrupt is lost between the two.
        int16_t encodeChange = encoderPos;
        encoderPos = 0;
        noInts.unprotect();
        int newAction;
        if (encodeChange) { // encoder changed
            Com::writeToAll = true;
            nextPreviousAction(encodeChange, allowMoves);
            BEEP_SHORT
            refresh = 1;
        }
        if (lastAction != lastButtonAction) {
            // Key released: a status text from the 2000..2999 range is cleared, and both key flags
            // are reset.
            if (lastButtonAction == 0) {
                if (lastAction >= 2000 && lastAction < 3000)
                    statusMsg[0] = 0;
                lastAction = 0;
                noInts.protect();
                flags &= ~(UI_FLAG_FAST_KEY_ACTION + UI_FLAG_SLOW_KEY_ACTION);
            } else if (time - lastButtonStart > UI_KEY_BOUNCETIME) { // New key pressed
                lastAction = lastButtonAction;
                BEEP_SHORT
                Com::writeToAll = true;
                if ((newAction = executeAction(lastAction, allowMoves)) == 0) {
                    nextRepeat = time + UI_KEY_FIRST_REPEAT;
                    repeatDuration = UI_KEY_FIRST_REPEAT;
                } else {
                    if (delayedAction == 0)
                        delayedAction = newAction;
                }
            }
        } else if (lastAction < 1000 && lastAction) { // Repeatable key
            // The difference is unsigned: before nextRepeat it wraps to a huge value, so the test
            // passes only once nextRepeat is reached and for 10 s after.
            if (time - nextRepeat < 10000) {
                if (delayedAction == 0)
                    delayedAction = executeAction(lastAction, allowMoves);
                else
                    executeAction(lastAction, allowMoves);
                repeatDuration -= UI_KEY_REDUCE_REPEAT;
                if (repeatDuration < UI_KEY_MIN_REPEAT)
                    repeatDuration = UI_KEY_MIN_REPEAT;
                nextRepeat = time + repeatDuration;
                BEEP_SHORT
            }
        }
        noInts.protect();
        flags &= ~UI_FLAG_SLOW_ACTION_RUNNING;
    }
    noInts.unprotect();
#endif
#if UI_AUTORETURN_TO_MENU_AFTER != 0
    // Past the deadline, any non-sticky menu goes back to the top page and editing is dropped.
    if (menuLevel > 0 && ui_autoreturn_time < time && !uid.isSticky()) { // Go to top menu after x seconds
        lastSwitch = time;
        menuLevel = 0;
        activeAction = 0;
    }
#endif
    if (uid.isWizardActive())
        previousMillisCmd = HAL::timeInMilliseconds(); // prevent stepper/heater disable from timeout during active wizard
    // At the top level, after 4 s of uptime, pages change every UI_PAGES_DURATION ms and otherwise
    // refresh every second; menus refresh every 800 ms.
    if (menuLevel == 0 && time > 4000) {               // Top menu refresh/switch
        if (time - lastSwitch > UI_PAGES_DURATION) {
            lastSwitch = time;
#if !defined(UI_DISABLE_AUTO_PAGESWITCH) || !UI_DISABLE_AUTO_PAGESWITCH
            menuPos[0]++;
            if (menuPos[0] >= UI_NUM_PAGES)
                menuPos[0] = 0;
#endif
            refresh = 1;
        } else if (time - lastRefresh >= 1000)
            refresh = 1;
    } else if (time - lastRefresh >= 800) {
        //UIMenu *men = (UIMenu*)menu[menuLevel];
        //uint8_t mtype = pgm_read_byte((void*)&(men->menuType));
        //if(mtype!=1)
        refresh = 1;
    }
    if (refresh) { // does lcd need a refresh?
#if defined(TRY_AUTOREPAIR_LCD_ERRORS)
#if defined(HAS_AUTOREPAIR)
        repairLCD();
#else
#error TRY_AUTOREPAIR_LCD_ERRORS is not supported for your display type!
#endif
#endif

        // Deeper menus and automount scroll long lines one column per refresh; when shift +
        // UI_COLS passes MAX_COLS + 1 it goes back to -2, giving two still frames before scrolling
        // again.
        if (menuLevel > 1 || Printer::isAutomount()) {
            shift++;
            if (shift + UI_COLS > MAX_COLS + 1)
                shift = -2;
        } else
            shift = -2;

        // lastRefresh is set after drawing, so the next interval counts from the end of this
        // refresh.
        refreshPage();
        lastRefresh = time;
    }
}

// Gets called from inside an interrupt with interrupts allowed!
void UIDisplay::fastAction() {
#if UI_HAS_KEYS == 1
    // Check keys
    InterruptProtectedBlock noInts;
    // Runs in the interrupt: fast keys are scanned unless the slow scan is running or a slow key
    // is waiting. A changed result records its time and sets FAST_KEY_ACTION, and slowAction then
    // runs it, so no action runs inside the interrupt.
    if ((flags & (UI_FLAG_KEY_TEST_RUNNING + UI_FLAG_SLOW_KEY_ACTION)) == 0) {
        flags |= UI_FLAG_KEY_TEST_RUNNING;
        uint16_t nextAction = 0;
        EVENT_CHECK_FAST_KEYS(nextAction);
        uiCheckKeys(nextAction);
        //        ui_check_Ukeys(nextAction);
        if (lastButtonAction != nextAction) {
            lastButtonStart = HAL::timeInMilliseconds();
            lastButtonAction = nextAction;
            flags |= UI_FLAG_FAST_KEY_ACTION;
        }
        flags &= ~UI_FLAG_KEY_TEST_RUNNING;
    }
#endif
}

#if defined(UI_REVERSE_ENCODER) && UI_REVERSE_ENCODER == 1
#if UI_ENCODER_SPEED == 0
// The encoder table is chosen at compile time by direction (UI_REVERSE_ENCODER) and speed
// (UI_ENCODER_SPEED); exactly one definition is compiled.
const int8_t encoder_table[16] PROGMEM = { 0, -1, 1, 0, 1, 0, 0, -1, -1, 0, 0, 1, 0, 1, -1, 0 }; // Full speed
#elif UI_ENCODER_SPEED == 1
const int8_t encoder_table[16] PROGMEM = { 0, 0, 1, 0, 0, 0, 0, -1, -1, 0, 0, 0, 0, 1, 0, 0 }; // Half speed
#else
const int8_t encoder_table[16] PROGMEM = { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0 }; // Quart speed
#endif
#else
#if UI_ENCODER_SPEED == 0
const int8_t encoder_table[16] PROGMEM = { 0, 1, -1, 0, -1, 0, 0, 1, 1, 0, 0, -1, 0, -1, 1, 0 }; // Full speed
#elif UI_ENCODER_SPEED == 1
const int8_t encoder_table[16] PROGMEM = { 0, 0, -1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, -1, 0, 0 }; // Half speed
#else
//const int8_t encoder_table[16] PROGMEM = {0,0,0,0,0,0,0,0,1,0,0,0,0,-1,0,0}; // Quart speed
//const int8_t encoder_table[16] PROGMEM = {0,1,0,0,-1,0,0,0,0,0,0,0,0,0,0,0}; // Quart speed
const int8_t encoder_table[16] PROGMEM = { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0 }; // Quart speed
#endif
#endif
#endif

#if defined(CUSTOM_EVENTS)
#include "CustomEventsImpl.h"
#endif
