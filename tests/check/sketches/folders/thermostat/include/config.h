/*
 * Macros for the icon tables: ICON_COUNT sizes the table and bounds setup()'s loading loop, ROWS
 * turns eight arguments into a brace list, and FLAME_ROWS is one.
 */
#pragma once

#define ICON_COUNT 2
#define ROWS(a, b, c, d, e, f, g, h) {a, b, c, d, e, f, g, h}
#define FLAME_ROWS {4, 4, 10, 10, 17, 17, 14, 0}
