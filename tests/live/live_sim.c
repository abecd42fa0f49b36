/* Runs the live sketch's Uno firmware on simavr with the patched HD44780 model (wired as the LiquidCrystal
 * sketches wire it, or behind the simulated PCF8574 backpack) and simavr's pty serial part on UART0, until
 * SIGTERM or SIGINT.
 *
 * Usage: live_sim [--backpack ADDRESS|none] FIRMWARE.elf LINES PTY_FILE DUMP_FILE [TRAFFIC_FILE]
 *   ADDRESS       the display behind a PCF8574 backpack at this I2C address (0x27); none: an I2C sketch's
 *                 board with no backpack on its bus
 *   PTY_FILE      gets the pty's name once the board runs (written whole: the test waits for it)
 *   DUMP_FILE     on SIGUSR1: "cgram " and 64 bytes, "ddram " and 128 bytes (two hex digits each), the
 *                 function set ("function 2 lines, 5x8") and "cycle N", written beside and renamed, so a
 *                 reader never sees half of it
 *   TRAFFIC_FILE  each byte on the serial line: "in|out MICROSECONDS HEX" in simulated time, and the
 *                 backpack's transmissions and bytes ("start", "bus", "read": Pcf8574Backpack.h)
 * SIGUSR2 resets the microcontroller, as the reset button does: the display keeps its power and its RAM.
 * SIGHUP unplugs the backpack from the bus (nothing answers at its address) or plugs it back in.
 *
 * simavr's uart_pty_stop can wait for ever on its reader thread: the host ends with _exit. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <avr_uart.h>
#include <parts/uart_pty.h>
#include <sim_avr.h>
#include <sim_elf.h>

#include "Pcf8574Backpack.h"
#include "UnoLcd.h"

enum { kColumns = 16, kCgramInVram = 128, kCgramSize = 64, kDisplayRam = 128 };

static volatile sig_atomic_t dumpWanted = 0;
static volatile sig_atomic_t resetWanted = 0;
static volatile sig_atomic_t quitWanted = 0;
static volatile sig_atomic_t plugWanted = 0;
static FILE* traffic = NULL;
static avr_t* board = NULL;

static void OnSignal(int number) {
    if (number == SIGUSR1)
        dumpWanted = 1;
    else if (number == SIGUSR2)
        resetWanted = 1;
    else if (number == SIGHUP)
        plugWanted = 1;
    else
        quitWanted = 1;
}

static unsigned long Microseconds(void) {
    return (unsigned long)(board->cycle / (board->frequency / 1000000));
}

static void OnByteOut(struct avr_irq_t* irq, uint32_t value, void* param) {
    (void)irq;
    (void)param;
    if (traffic)
        fprintf(traffic, "out %lu %02x\n", Microseconds(), value & 0xff);
}

static void OnByteIn(struct avr_irq_t* irq, uint32_t value, void* param) {
    (void)irq;
    (void)param;
    if (traffic)
        fprintf(traffic, "in %lu %02x\n", Microseconds(), value & 0xff);
}

static int WriteWhole(const char* path, const char* text) {
    char temporary[4096];
    snprintf(temporary, sizeof temporary, "%s.tmp", path);
    FILE* file = fopen(temporary, "w");
    if (!file)
        return -1;
    fputs(text, file);
    if (fclose(file) != 0)
        return -1;
    return rename(temporary, path);
}

static void Dump(const char* path, hd44780_t* lcd, const pcf8574_backpack_t* backpack) {
    char text[1024];
    int at = snprintf(text, sizeof text, "cgram ");
    for (int i = 0; i < kCgramSize; ++i)
        at += snprintf(text + at, sizeof text - at, "%02x", lcd->vram[kCgramInVram + i]);
    at += snprintf(text + at, sizeof text - at, "\nddram ");
    for (int i = 0; i < kDisplayRam; ++i)
        at += snprintf(text + at, sizeof text - at, "%02x", lcd->vram[i]);
    at += snprintf(text + at, sizeof text - at, "\nfunction %d lines, 5x%d\ncycle %llu\n",
                   hd44780_get_flag(lcd, HD44780_FLAG_N) ? 2 : 1,
                   hd44780_get_flag(lcd, HD44780_FLAG_F) ? 10 : 8, (unsigned long long)board->cycle);
    if (backpack)
        snprintf(text + at, sizeof text - at, "backlight %s\nbus %lu\n",
                 backpack->port & kBackpackLight ? "on" : "off", backpack->writes);
    if (traffic)
        fflush(traffic);
    if (WriteWhole(path, text) != 0)
        fprintf(stderr, "live_sim: cannot write %s\n", path);
}

int main(int argc, char** argv) {
    int backpackAddress = -2; /* the parallel wiring */
    if (argc > 2 && strcmp(argv[1], "--backpack") == 0) {
        backpackAddress = BackpackAddress(argv[2]);
        argc -= 2;
        argv += 2;
    }
    if ((argc != 5 && argc != 6) || backpackAddress == -1) {
        fprintf(stderr, "usage: live_sim [--backpack ADDRESS|none] FIRMWARE.elf LINES PTY_FILE DUMP_FILE "
                        "[TRAFFIC_FILE]\n");
        return 2;
    }
    int lines = atoi(argv[2]);
    if (lines != 1 && lines != 2) {
        fprintf(stderr, "live_sim: LINES is 1 or 2\n");
        return 2;
    }
    if (argc == 6 && !(traffic = fopen(argv[5], "w"))) {
        fprintf(stderr, "live_sim: cannot write %s\n", argv[5]);
        return 2;
    }
    board = StartUno(argv[1], "live_sim");
    if (!board)
        return 2;

    static hd44780_t lcd;
    hd44780_init(board, &lcd, kColumns, lines);
    static pcf8574_backpack_t backpack;
    pcf8574_backpack_t* onBus = NULL;
    if (backpackAddress == -2) {
        WireLiquidCrystal(board, &lcd);
    } else if (backpackAddress > 0) {
        BackpackInit(board, &backpack, &lcd, (uint8_t)backpackAddress, traffic);
        onBus = &backpack;
    }

    static uart_pty_t pty;
    uart_pty_init(board, &pty);
    uart_pty_connect(&pty, '0');
    avr_irq_register_notify(avr_io_getirq(board, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT), OnByteOut,
                            NULL);
    avr_irq_register_notify(avr_io_getirq(board, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT), OnByteIn, NULL);

    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = OnSignal;
    sigaction(SIGUSR1, &action, NULL);
    sigaction(SIGUSR2, &action, NULL);
    sigaction(SIGHUP, &action, NULL);
    sigaction(SIGTERM, &action, NULL);
    sigaction(SIGINT, &action, NULL);

    char name[128];
    snprintf(name, sizeof name, "%s\n", pty.pty.slavename);
    if (WriteWhole(argv[3], name) != 0) {
        fprintf(stderr, "live_sim: cannot write %s\n", argv[3]);
        _exit(2);
    }
    int state = cpu_Running;
    while (!quitWanted && state != cpu_Done && state != cpu_Crashed) {
        state = avr_run(board);
        if (dumpWanted) {
            dumpWanted = 0;
            Dump(argv[4], &lcd, onBus);
        }
        if (plugWanted) {
            plugWanted = 0;
            if (onBus)
                onBus->present = !onBus->present;
        }
        if (resetWanted) {
            resetWanted = 0;
            avr_reset(board);
        }
    }
    if (traffic)
        fflush(traffic);
    if (state == cpu_Crashed) {
        fprintf(stderr, "live_sim: the firmware crashed\n");
        _exit(1);
    }
    _exit(0);
}
