/* The wiring of the generated LiquidCrystal sketches on a simulated Uno: RS 12, E 11, D4-D7 on 5, 4, 3, 2,
 * R/W to ground. Shared by the simulation hosts. */
#ifndef UNO_LCD_H
#define UNO_LCD_H

#include <avr_ioport.h>
#include <sim_avr.h>
#include <sim_elf.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "hd44780.h"

/* Bytes written as two hex digits each, up to the end of the text or of its line: how many, or -1 for text
 * that is not that or holds more than capacity. */
static inline int ParseHex(const char* text, uint8_t* out, int capacity) {
    int count = 0;
    size_t length = strcspn(text, "\r\n");
    if (length % 2 != 0)
        return -1;
    for (size_t i = 0; i < length; i += 2) {
        char pair[3] = {text[i], text[i + 1], 0};
        char* end = NULL;
        long value = strtol(pair, &end, 16);
        if (*end != 0 || count == capacity)
            return -1;
        out[count++] = (uint8_t)value;
    }
    return count;
}

/* Uno pin to the simulated port pin. */
static inline avr_irq_t* UnoPin(avr_t* avr, int pin) {
    char port = pin < 8 ? 'D' : 'B';
    return avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ(port), pin < 8 ? pin : pin - 8);
}

/* An Uno (ATmega328P at 16 MHz) running the firmware of an ELF file; NULL after saying why on stderr,
 * each message starting with `host`. */
static inline avr_t* StartUno(const char* elf, const char* host) {
    /* Static: simavr offers no way to free what it reads into it, which stays reachable this way. */
    static elf_firmware_t firmware;
    if (elf_read_firmware(elf, &firmware) != 0) {
        fprintf(stderr, "%s: cannot read %s\n", host, elf);
        return NULL;
    }
    strcpy(firmware.mmcu, "atmega328p");
    firmware.frequency = 16000000;
    avr_t* avr = avr_make_mcu_by_name(firmware.mmcu);
    if (!avr || avr_init(avr) != 0) {
        fprintf(stderr, "%s: no atmega328p in this simavr\n", host);
        return NULL;
    }
    avr_load_firmware(avr, &firmware);
    return avr;
}

static inline void WireLiquidCrystal(avr_t* avr, hd44780_t* lcd) {
    avr_connect_irq(UnoPin(avr, 12), lcd->irq + IRQ_HD44780_RS);
    avr_connect_irq(UnoPin(avr, 11), lcd->irq + IRQ_HD44780_E);
    avr_connect_irq(UnoPin(avr, 5), lcd->irq + IRQ_HD44780_D4);
    avr_connect_irq(UnoPin(avr, 4), lcd->irq + IRQ_HD44780_D5);
    avr_connect_irq(UnoPin(avr, 3), lcd->irq + IRQ_HD44780_D6);
    avr_connect_irq(UnoPin(avr, 2), lcd->irq + IRQ_HD44780_D7);
}

#endif
