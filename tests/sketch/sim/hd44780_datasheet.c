/* The address counter and Clear display of simavr 1.6's HD44780 model, as the controller's data sheet has
 * them. CMake puts this file into the model's hd44780.c in place of its own two functions, and moves character
 * RAM to vram[128 + address], off display RAM (which the model indexes by DDRAM address, 0x00-0x67 on two
 * lines); the model kept character RAM at vram[64 + address], on top of line 2.
 *
 * Data sheet: the address counter moves by one after each write, within character RAM (6 address bits) or
 * within display RAM (0x00-0x4F on one line; 0x00-0x27 and 0x40-0x67 on two, line 1's end running on to
 * line 2's start and line 2's end to line 1's start). Clear display writes spaces to all of display RAM,
 * sets the address counter to DDRAM address 0 and sets I/D (increment); character RAM is left as it is.
 * The reset at power-on (the data sheet's "Initializing by Internal Reset Circuit") clears the display and
 * leaves the 8-bit interface, one line, the 5 x 8 font, the display off and increment; on a 4-bit bus DB0-DB3
 * are left open and read high. The model started in the 4-bit interface: a sketch that never starts the
 * display would have had its bytes taken whole. */

enum { kDatasheetCgram = 128 };

static void
hd44780_kick_cursor(hd44780_t *b)
{
	int up = hd44780_get_flag(b, HD44780_FLAG_I_D);
	int at = b->cursor;
	if (at >= kDatasheetCgram) {
		at = kDatasheetCgram + ((at - kDatasheetCgram + (up ? 1 : -1)) & 0x3f);
	} else if (hd44780_get_flag(b, HD44780_FLAG_N)) {
		if (up)
			at = at == 0x27 ? 0x40 : at == 0x67 ? 0x00 : at + 1;
		else
			at = at == 0x40 ? 0x27 : at == 0x00 ? 0x67 : at - 1;
	} else {
		if (up)
			at = at >= 0x4f ? 0x00 : at + 1;
		else
			at = at == 0x00 ? 0x4f : at - 1;
	}
	b->cursor = at;
	hd44780_set_flag(b, HD44780_FLAG_DIRTY, 1);
	avr_raise_irq(b->irq + IRQ_HD44780_ADDR, b->cursor);
}

static void
_hd44780_clear_screen(hd44780_t *b)
{
	memset(b->vram, ' ', kDatasheetCgram);
	b->cursor = 0;
	hd44780_set_flag(b, HD44780_FLAG_I_D, 1);
	hd44780_set_flag(b, HD44780_FLAG_DIRTY, 1);
	avr_raise_irq(b->irq + IRQ_HD44780_ADDR, b->cursor);
}

static void
hd44780_power_on(hd44780_t *b)
{
	hd44780_set_flag(b, HD44780_FLAG_D_L, 1); /* 1: the 8-bit interface, as the model reads it */
	b->pinstate |= 0xfu << IRQ_HD44780_D0;
}
