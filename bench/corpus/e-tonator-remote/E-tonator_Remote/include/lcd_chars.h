/*
 * Maps the play, pause and back-to-start custom LCD glyphs to character slots 0 to 2, and declares
 * their 8-row bitmaps, which are defined elsewhere.
 */
#include <Arduino.h>

#define LCD_CHAR_PLAY 0
#define LCD_CHAR_PAUSE 1
#define LCD_CHAR_BACK_T_S 2



// custom chars
extern byte LCD_CHAR_pause[8];

extern byte LCD_CHAR_play[8];

extern byte LCD_CHAR_back_to_start[8];
