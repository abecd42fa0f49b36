/* Runs an Uno firmware on simavr with simavr's HD44780 model wired as the generated LiquidCrystal sketch
 * wires it (RS 12, E 11, D4-D7 on 5, 4, 3, 2; R/W to ground), then checks the controller's character RAM,
 * its display RAM and its font and line settings.
 *
 * Usage: lcd_sim [--backpack ADDRESS] FIRMWARE.elf ROWS FONT CGRAM LINE1 [LINE2]
 *   ADDRESS  the display sits behind a PCF8574 backpack at this I2C address (0x27) instead of the pins
 *   ROWS   display lines the sketch starts (1 or 2), FONT 8 or 10
 *   CGRAM  expected character RAM from address 0, two hex digits a byte
 *   LINE1  expected codes at the start of line 1, two hex digits a byte; the rest of display RAM is blank
 *   LINE2  expected codes at the start of line 2 (DDRAM address 0x40), when given
 * Exit status 0 when everything matches, 1 otherwise (each difference on standard error), 2 on bad use.
 * With LCD_SIM_DUMP=FILE set, the RAM is written to FILE instead of checked (CGRAM and LINE1 are given empty).
 *
 * The model is built patched (hd44780_datasheet.c): display RAM at vram[DDRAM address], character RAM at
 * vram[128 + address]. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <avr_ioport.h>
#include <sim_avr.h>
#include <sim_elf.h>

#include "Pcf8574Backpack.h"
#include "UnoLcd.h"

enum { kColumns = 16, kDisplayRam = 128, kCgramInVram = 128, kCgramSize = 64 };

int main(int argc, char **argv) {
    int backpack = 0;
    if (argc > 2 && strcmp(argv[1], "--backpack") == 0) {
        backpack = BackpackAddress(argv[2]);
        argc -= 2;
        argv += 2;
    }
    if ((argc != 6 && argc != 7) || backpack < 0) {
        fprintf(stderr, "usage: lcd_sim [--backpack ADDRESS] FIRMWARE.elf ROWS FONT CGRAM LINE1 [LINE2]\n");
        return 2;
    }
    int rows = atoi(argv[2]);
    int font = atoi(argv[3]);
    uint8_t cgram[kCgramSize];
    uint8_t line[kColumns];
    int cgramCount = ParseHex(argv[4], cgram, kCgramSize);
    int lineCount = ParseHex(argv[5], line, kColumns);
    uint8_t line2[kColumns];
    int line2Count = argc == 7 ? ParseHex(argv[6], line2, kColumns) : 0;
    if ((rows != 1 && rows != 2) || (font != 8 && font != 10) || cgramCount < 0 || lineCount < 0 || line2Count < 0) {
        fprintf(stderr, "lcd_sim: bad arguments\n");
        return 2;
    }

    avr_t *avr = StartUno(argv[1], "lcd_sim");
    if (!avr)
        return 2;

    hd44780_t lcd;
    hd44780_init(avr, &lcd, kColumns, rows);
    static pcf8574_backpack_t pcf8574;
    if (backpack)
        BackpackInit(avr, &pcf8574, &lcd, (uint8_t)backpack, NULL);
    else
        WireLiquidCrystal(avr, &lcd);

    /* setup() is done well within half a second of simulated time; LiquidCrystal_I2C's begin() waits a
     * second, and its 5 x 10 sketch starts the display twice. */
    const avr_cycle_count_t end = avr->frequency / 2 * (backpack ? 6 : 1);
    int state = cpu_Running;
    while (avr->cycle < end && state != cpu_Done && state != cpu_Crashed)
        state = avr_run(avr);
    if (state == cpu_Crashed) {
        fprintf(stderr, "lcd_sim: the firmware crashed\n");
        return 1;
    }

    /* LCD_SIM_DUMP=FILE: the controller's RAM written out for a caller that draws it (character RAM, then
     * each display line's 40 codes, two hex digits a byte), and only the function set checked. */
    const char *dump = getenv("LCD_SIM_DUMP");
    if (dump) {
        FILE *out = fopen(dump, "w");
        if (!out)
            return 2;
        fprintf(out, "cgram ");
        for (int i = 0; i < kCgramSize; ++i)
            fprintf(out, "%02x", lcd.vram[kCgramInVram + i]);
        for (int line = 0; line < 2; ++line) {
            fprintf(out, "\nline%d ", line + 1);
            for (int i = 0; i < 40; ++i)
                fprintf(out, "%02x", lcd.vram[line * 0x40 + i]);
        }
        fprintf(out, "\n");
        fclose(out);
        int dumpedTwoLines = hd44780_get_flag(&lcd, HD44780_FLAG_N);
        avr_terminate(avr);
        return dumpedTwoLines == (rows == 2) ? 0 : 1;
    }

    int failures = 0;
    for (int i = 0; i < cgramCount; ++i) {
        uint8_t held = lcd.vram[kCgramInVram + i];
        if (held != cgram[i]) {
            fprintf(stderr, "character RAM %02x (code %d, row %d): 0x%02x, expected 0x%02x\n", i,
                    i / (font == 10 ? 16 : 8), i % (font == 10 ? 16 : 8), held, cgram[i]);
            ++failures;
        }
    }
    /* The whole of display RAM: text that lands anywhere but line 1's start is a failure too. */
    for (int i = 0; i < kDisplayRam; ++i) {
        uint8_t shown = lcd.vram[i];
        uint8_t expected = i < lineCount ? line[i] : i >= 0x40 && i < 0x40 + line2Count ? line2[i - 0x40] : ' ';
        if (shown != expected) {
            fprintf(stderr, "display RAM %02x (line %d, column %d): 0x%02x, expected 0x%02x\n", i, i < 0x40 ? 1 : 2,
                    i % 0x40 + 1, shown, expected);
            ++failures;
        }
    }
    int twoLines = hd44780_get_flag(&lcd, HD44780_FLAG_N);
    int tallFont = hd44780_get_flag(&lcd, HD44780_FLAG_F);
    if (twoLines != (rows == 2) || tallFont != (font == 10)) {
        fprintf(stderr, "function set: %s, %s font; expected %s, 5 x %d font\n", twoLines ? "2 lines" : "1 line",
                tallFont ? "5 x 10" : "5 x 8", rows == 2 ? "2 lines" : "1 line", font);
        ++failures;
    }
    if (failures == 0)
        fprintf(stderr, "lcd_sim: character RAM (%d bytes), display RAM and function set as expected\n", cgramCount);
    avr_terminate(avr);
    return failures == 0 ? 0 : 1;
}
