/* Runs a screens sketch (glyphkiln-cli plan --sketch) on a simulated Uno with the data sheet's HD44780 wired
 * as the LiquidCrystal sketches wire it, and checks two things:
 *  - after each change of screen, display RAM and the slots the screen uses hold what the plan says;
 *  - no slot of character RAM changes while a visible cell of the display shows it (every write of
 *    character RAM is traced against display RAM at that moment).
 *
 * Usage: screens_sim FIRMWARE.elf COLUMNS LINES SECONDS EXPECTED
 *   SECONDS   how long the sketch shows each screen (the screens change every SECONDS from setup() on)
 *   EXPECTED  a file of screens in the order shown, each:
 *               screen NAME
 *               line HEX        (one per display line: its codes, two hex digits a byte)
 *               slot N HEX      (one per slot the screen uses: its 8 rows)
 *             The screens are followed through two rounds; the second shows the slots kept between screens.
 * Exit status 0 when everything holds, 1 otherwise (each fault on standard error), 2 on bad use. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <avr_ioport.h>
#include <sim_avr.h>
#include <sim_elf.h>

#include "UnoLcd.h"

enum { kCgramInVram = 128, kCgramSize = 64, kMaxScreens = 64, kMaxLines = 4, kMaxColumns = 40 };

typedef struct {
    char name[64];
    int lines;
    uint8_t text[kMaxLines][kMaxColumns];
    int used[8];
    uint8_t rows[8][8];
} TScreen;

static const int kLineStart[kMaxLines] = {0x00, 0x40, 0x14, 0x54};

static int ReadExpected(const char *path, TScreen *screens, int columns) {
    FILE *file = fopen(path, "r");
    if (!file)
        return -1;
    char line[512];
    int count = 0;
    while (fgets(line, sizeof line, file)) {
        TScreen *screen = count > 0 ? &screens[count - 1] : NULL;
        int slot = 0;
        int offset = 0;
        if (strncmp(line, "screen ", 7) == 0 && count < kMaxScreens) {
            screen = &screens[count++];
            memset(screen, 0, sizeof *screen);
            snprintf(screen->name, sizeof screen->name, "%.*s", (int)strcspn(line + 7, "\r\n"), line + 7);
        } else if (screen && strncmp(line, "line ", 5) == 0 && screen->lines < kMaxLines) {
            if (ParseHex(line + 5, screen->text[screen->lines++], kMaxColumns) != columns)
                count = -1;
        } else if (screen && sscanf(line, "slot %d %n", &slot, &offset) == 1 && slot >= 0 && slot < 8 &&
                   offset > 0) {
            screen->used[slot] = 1;
            if (ParseHex(line + offset, screen->rows[slot], 8) != 8)
                count = -1;
        } else if (line[0] != '\n') {
            count = -1;
        }
        if (count < 0)
            break;
    }
    fclose(file);
    return count;
}

int main(int argc, char **argv) {
    if (argc != 6) {
        fprintf(stderr, "usage: screens_sim FIRMWARE.elf COLUMNS LINES SECONDS EXPECTED\n");
        return 2;
    }
    int columns = atoi(argv[2]);
    int lines = atoi(argv[3]);
    int seconds = atoi(argv[4]);
    static TScreen screens[kMaxScreens];
    int count = ReadExpected(argv[5], screens, columns);
    if (columns < 1 || columns > kMaxColumns || lines < 1 || lines > kMaxLines || seconds < 1 || count <= 0) {
        fprintf(stderr, "screens_sim: bad arguments or expectations\n");
        return 2;
    }
    avr_t *avr = StartUno(argv[1], "screens_sim");
    if (!avr)
        return 2;
    hd44780_t lcd;
    hd44780_init(avr, &lcd, columns, lines);
    WireLiquidCrystal(avr, &lcd);

    int failures = 0;
    uint8_t cgram[kCgramSize];
    memcpy(cgram, lcd.vram + kCgramInVram, kCgramSize);
    /* Screen k is sampled half-way through its time: setup() shows the first within half a second. */
    for (int k = 0; k < 2 * count && failures < 20; ++k) {
        const avr_cycle_count_t sample = avr->frequency * (avr_cycle_count_t)(2 * k * seconds + 1) / 2;
        int state = cpu_Running;
        while (avr->cycle < sample && state != cpu_Done && state != cpu_Crashed) {
            state = avr_run(avr);
            if (memcmp(cgram, lcd.vram + kCgramInVram, kCgramSize) == 0)
                continue;
            for (int address = 0; address < kCgramSize; ++address) {
                if (cgram[address] == lcd.vram[kCgramInVram + address])
                    continue;
                const int slot = address / 8;
                for (int line = 0; line < lines; ++line) {
                    for (int column = 0; column < columns; ++column) {
                        const uint8_t shown = lcd.vram[kLineStart[line] + column];
                        if (shown < 16 && (shown & 7) == slot) {
                            fprintf(stderr, "slot %d rewritten while line %d, column %d shows it (%.3f s)\n", slot,
                                    line + 1, column + 1, (double)avr->cycle / avr->frequency);
                            ++failures;
                        }
                    }
                }
            }
            memcpy(cgram, lcd.vram + kCgramInVram, kCgramSize);
        }
        if (state == cpu_Crashed) {
            fprintf(stderr, "screens_sim: the firmware crashed\n");
            return 1;
        }
        const TScreen *screen = &screens[k % count];
        for (int line = 0; line < screen->lines && line < lines; ++line) {
            for (int column = 0; column < columns; ++column) {
                const uint8_t shown = lcd.vram[kLineStart[line] + column];
                if (shown != screen->text[line][column]) {
                    fprintf(stderr, "screen '%s' (round %d): line %d, column %d shows 0x%02x, expected 0x%02x\n",
                            screen->name, k / count + 1, line + 1, column + 1, shown, screen->text[line][column]);
                    ++failures;
                }
            }
        }
        for (int slot = 0; slot < 8; ++slot) {
            if (screen->used[slot] && memcmp(lcd.vram + kCgramInVram + 8 * slot, screen->rows[slot], 8) != 0) {
                fprintf(stderr, "screen '%s' (round %d): slot %d does not hold its character\n", screen->name,
                        k / count + 1, slot);
                ++failures;
            }
        }
    }
    if (failures == 0)
        fprintf(stderr, "screens_sim: %d screens twice round, each as planned; no slot rewritten while shown\n",
                count);
    avr_terminate(avr);
    return failures == 0 ? 0 : 1;
}
