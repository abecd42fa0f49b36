#pragma once
#include <Arduino.h>
#include "config.h"

// Slots 0-1: the icons, 2: the flame; 3-7: the bar's steps (lib/Bars).
const uint8_t icons[ICON_COUNT][8] PROGMEM = {
    ROWS(4, 10, 10, 10, 14, 31, 31, 14), // thermometer
    ROWS(0, 4, 14, 31, 4, 4, 4, 0),      // arrow up
};

static uint8_t flame[8] = FLAME_ROWS;

// Which dots of a row each step lights: indexed, never loaded.
const uint8_t stepMasks[] = {16, 24, 28, 30, 31};
