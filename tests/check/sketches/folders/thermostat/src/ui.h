/*
 * Declares the two drawing functions that ui.cpp defines and main.cpp calls.
 */
#pragma once
#include <stdint.h>

void showHeading();
void showTemperature(int degrees);
