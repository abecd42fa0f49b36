/* A PCF8574 I/O expander on the simulated Uno's I2C bus (simavr's TWI) in front of the HD44780 model, wired
 * as the common backpack is: P0 RS, P1 R/W, P2 E, P3 the backlight's transistor, P4-P7 D4-D7. Shared by the
 * simulation hosts.
 *
 * From the PCF8574 data sheet (Philips, 1997 Apr 02): the address is 0100 A2 A1 A0 (0x20-0x27; 0x38-0x3F for
 * the PCF8574A); the port is all high after power-on; a write acknowledges the address and every data byte
 * and puts each byte on the port at its acknowledge; a read returns the port's pins (a pin written high is a
 * weak pull-up that anything driving it low reads through). On the backpack, P3 drives the base of the
 * backlight's transistor, which holds that pin low when it is written high.
 *
 * The TWI of simavr 1.6 takes 9 of its microseconds per byte whatever the bus clock is set to: bus time in
 * the simulation is that of a bus near 1 MHz, never that of the PCF8574's 100 kHz. */
#ifndef PCF8574_BACKPACK_H
#define PCF8574_BACKPACK_H

#include <avr_twi.h>
#include <sim_avr.h>
#include <sim_irq.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "hd44780.h"

enum { kBackpackRs = 0x01, kBackpackRw = 0x02, kBackpackE = 0x04, kBackpackLight = 0x08 };

typedef struct {
    avr_t* avr;
    avr_irq_t* irq; /* TWI_IRQ_INPUT and TWI_IRQ_OUTPUT, as simavr's TWI peers have them */
    hd44780_t* lcd;
    uint8_t address;         /* 7 bits */
    int present;             /* 0: unplugged, nothing answers at the address */
    int selected;            /* addressed since the last start: 1 write, 2 read */
    uint8_t port;            /* what was last written to the port */
    unsigned long writes;    /* bytes put on the port */
    unsigned long lastWrite; /* when the last one was, in simulated microseconds */
    FILE* log;               /* each byte put on the port: "bus MICROSECONDS HEX", or NULL */
    int driving;             /* set while the port drives the model's pins, whose changes are then ours */
    uint8_t lcdData;         /* D4-D7 as the controller last drove them (a read), in P4-P7's places */
} pcf8574_backpack_t;

static inline unsigned long BackpackMicroseconds(avr_t* avr) {
    return (unsigned long)(avr->cycle / (avr->frequency / 1000000));
}

/* The port's bits on the display's pins: the data and RS, R/W first, E last, so that a byte that raises E
 * with new data gives the controller the new data (the model acts a cycle after E rises). */
static inline void BackpackDrive(pcf8574_backpack_t* p) {
    uint8_t value = p->port;
    p->driving = 1;
    avr_raise_irq(p->lcd->irq + IRQ_HD44780_RS, (value & kBackpackRs) != 0);
    avr_raise_irq(p->lcd->irq + IRQ_HD44780_RW, (value & kBackpackRw) != 0);
    for (int i = 0; i < 4; ++i)
        avr_raise_irq(p->lcd->irq + IRQ_HD44780_D4 + i, (value >> (4 + i)) & 1);
    avr_raise_irq(p->lcd->irq + IRQ_HD44780_E, (value & kBackpackE) != 0);
    p->driving = 0;
}

/* The controller drives D4-D7 while R/W and E are high (a read of its status or RAM). */
static inline void BackpackOnDisplayPin(struct avr_irq_t* irq, uint32_t value, void* param) {
    pcf8574_backpack_t* p = (pcf8574_backpack_t*)param;
    if (p->driving)
        return;
    uint8_t bit = (uint8_t)(0x10 << (irq->irq - IRQ_HD44780_D4));
    p->lcdData = value ? (p->lcdData | bit) : (p->lcdData & (uint8_t)~bit);
}

/* What a read of the port gives: a pin written low reads low; one written high reads what drives it, the
 * controller's data pins during its read, and the backlight transistor's base low. */
static inline uint8_t BackpackPins(const pcf8574_backpack_t* p) {
    uint8_t pins = p->port & (uint8_t)~kBackpackLight;
    if ((p->port & kBackpackRw) && (p->port & kBackpackE))
        pins = (uint8_t)((pins & 0x0f) | (p->port & p->lcdData & 0xf0));
    return pins;
}

static inline void BackpackOnBus(struct avr_irq_t* irq, uint32_t value, void* param) {
    (void)irq;
    pcf8574_backpack_t* p = (pcf8574_backpack_t*)param;
    avr_twi_msg_irq_t message;
    message.u.v = value;
    if (message.u.twi.msg & TWI_COND_STOP)
        p->selected = 0;
    if (message.u.twi.msg & TWI_COND_START) {
        p->selected = 0;
        if (p->present && (message.u.twi.addr >> 1) == p->address) {
            p->selected = (message.u.twi.addr & 1) ? 2 : 1;
            if (p->log)
                fprintf(p->log, "start %lu\n", BackpackMicroseconds(p->avr));
            avr_raise_irq(p->irq + TWI_IRQ_INPUT, avr_twi_irq_msg(TWI_COND_ACK, message.u.twi.addr, 1));
        }
        return;
    }
    if (p->selected == 1 && (message.u.twi.msg & TWI_COND_WRITE)) {
        avr_raise_irq(p->irq + TWI_IRQ_INPUT, avr_twi_irq_msg(TWI_COND_ACK, message.u.twi.addr, 1));
        p->port = message.u.twi.data;
        ++p->writes;
        p->lastWrite = BackpackMicroseconds(p->avr);
        if (p->log)
            fprintf(p->log, "bus %lu %02x\n", p->lastWrite, p->port);
        BackpackDrive(p);
    } else if (p->selected == 2 && (message.u.twi.msg & TWI_COND_READ)) {
        const uint8_t pins = BackpackPins(p);
        if (p->log)
            fprintf(p->log, "read %lu %02x\n", BackpackMicroseconds(p->avr), pins);
        avr_raise_irq(p->irq + TWI_IRQ_INPUT, avr_twi_irq_msg(TWI_COND_READ, message.u.twi.addr, pins));
    }
}

/* The backpack at a 7-bit address on the Uno's bus (TWI 0), driving the model. */
static inline void BackpackInit(avr_t* avr, pcf8574_backpack_t* p, hd44780_t* lcd, uint8_t address,
                                FILE* log) {
    static const char* names[2] = {[TWI_IRQ_INPUT] = "8>pcf8574.out", [TWI_IRQ_OUTPUT] = "32<pcf8574.in"};
    memset(p, 0, sizeof *p);
    p->avr = avr;
    p->lcd = lcd;
    p->address = address;
    p->present = 1;
    p->port = 0xff;
    p->log = log;
    p->irq = avr_alloc_irq(&avr->irq_pool, 0, 2, names);
    avr_irq_register_notify(p->irq + TWI_IRQ_OUTPUT, BackpackOnBus, p);
    for (int i = 0; i < 4; ++i)
        avr_irq_register_notify(lcd->irq + IRQ_HD44780_D4 + i, BackpackOnDisplayPin, p);
    avr_connect_irq(avr_io_getirq(avr, AVR_IOCTL_TWI_GETIRQ(0), TWI_IRQ_OUTPUT), p->irq + TWI_IRQ_OUTPUT);
    avr_connect_irq(p->irq + TWI_IRQ_INPUT, avr_io_getirq(avr, AVR_IOCTL_TWI_GETIRQ(0), TWI_IRQ_INPUT));
    /* The port is high from power-on, but the model sees it only from the first write: it starts in the
     * 4-bit interface (the chip in the 8-bit one), where E raised alone would shift its nibbles. */
}

/* "0x27" or "none"; -1 for anything else. */
static inline int BackpackAddress(const char* text) {
    if (strcmp(text, "none") == 0)
        return 0;
    char* end = NULL;
    long value = strtol(text, &end, 16);
    return *end == 0 && value >= 0x08 && value <= 0x77 ? (int)value : -1;
}

#endif
