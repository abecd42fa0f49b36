/*
 * Declares the display shared between files as extern, and the two helpers that load and draw on
 * it.
 */
#pragma once
#include <LiquidCrystal_I2C.h>

extern LiquidCrystal_I2C lcd;

void loadIcons();
void drawBar(LiquidCrystal_I2C& display, int cells);
