/* The wiring of the generated LiquidCrystal sketches on a simulated Uno: RS 12, E 11, D4-D7 on 5, 4, 3, 2,
 * R/W to ground. Shared by the simulation hosts. */
#ifndef UNO_LCD_H
#define UNO_LCD_H

#include <avr_ioport.h>
#include <sim_avr.h>

#include "hd44780.h"

/* Uno pin to the simulated port pin. */
static inline avr_irq_t* UnoPin(avr_t* avr, int pin) {
    char port = pin < 8 ? 'D' : 'B';
    return avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ(port), pin < 8 ? pin : pin - 8);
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
