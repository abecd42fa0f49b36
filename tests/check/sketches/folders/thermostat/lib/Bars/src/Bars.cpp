/*
 * Loads five bar steps into slots 3 to 7 and draws a bar from them; main.cpp calls load() after
 * init(). draw() writes slot 7 for every full five dots, then slot 2 + remainder for any partial
 * cell.
 */
#include "Bars.h"

static uint8_t step1[8] = {16, 16, 16, 16, 16, 16, 16, 16};
static uint8_t step2[8] = {24, 24, 24, 24, 24, 24, 24, 24};
static uint8_t step3[8] = {28, 28, 28, 28, 28, 28, 28, 28};
static uint8_t step4[8] = {30, 30, 30, 30, 30, 30, 30, 30};
static uint8_t step5[8] = {31, 31, 31, 31, 31, 31, 31, 31};

void Bars::load() {
    lcd_.createChar(3, step1);
    lcd_.createChar(4, step2);
    lcd_.createChar(5, step3);
    lcd_.createChar(6, step4);
    lcd_.createChar(7, step5);
}

// For dots = 12: two slot-7 cells use up 10 dots, then the remaining 2 write slot 4, the second
// step.
void Bars::draw(uint8_t column, uint8_t row, uint8_t dots) {
    lcd_.setCursor(column, row);
    for (; dots >= 5; dots -= 5)
        lcd_.write(byte(7));
    if (dots > 0)
        lcd_.write(byte(2 + dots));
}
