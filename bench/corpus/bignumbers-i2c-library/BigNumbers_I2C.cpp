/*
 * Draws large digits on a character LCD over I2C, each digit three columns wide and two rows tall,
 * built from eight custom glyphs loaded by begin. The print methods share _currIndex as a column
 * cursor: each helper sets it to its start column and advances it by the width it drew, so callers
 * pass _currIndex to chain pieces left to right. _prevLength remembers how many digits the last
 * printInt or printFloat drew, so a shorter value can blank the leftover cells.
 */
#include "BigNumbers_I2C.h"

BigNumbers_I2C::BigNumbers_I2C(LiquidCrystal_I2C *lcd)
    : _lcd(lcd),
      _currIndex(0),
      _decimalPoint(DEFAULT_DECIMAL_PRECISION) {};

// Must run before any print call, because the digit and sign helpers write character codes 0 to 7,
// which show these glyphs only once loaded; with a null LCD pointer it does nothing.
void BigNumbers_I2C::begin(void)
{
    if (!_lcd)
        return;
    // Load custom characters into CGRAM
    _lcd->createChar(0, leftSide);
    _lcd->createChar(1, upperBar);
    _lcd->createChar(2, rightSide);
    _lcd->createChar(3, leftEnd);
    _lcd->createChar(4, lowerBar);
    _lcd->createChar(5, rightEnd);
    _lcd->createChar(6, middleBar);
    _lcd->createChar(7, lowerEnd);
}

// Blanks a 3 by 2 cell at startX, then leaves _currIndex three columns to the left of startX
// rather than after the cleared cell.
void BigNumbers_I2C::clearDigit(uint8_t startX, uint8_t startY)
{
    _currIndex = startX;
    _lcd->setCursor(startX, startY);
    _lcd->print("   ");
    _lcd->setCursor(startX, startY + 1);
    _lcd->print("   ");
    _currIndex -= 3;
}

// Each case writes three codes on the top row and three on the row below, with 0xFE in the unlit
// cells. A digit above 9 matches no case and draws nothing, yet _currIndex still advances by 3.
void BigNumbers_I2C::printDigit(uint8_t digit, uint8_t startX, uint8_t startY)
{
    _currIndex = startX;
    switch (digit)
    {
    case 0:
        _lcd->setCursor(startX, startY);
        _lcd->write(0);
        _lcd->write(1);
        _lcd->write(2);
        _lcd->setCursor(startX, startY + 1);
        _lcd->write(0);
        _lcd->write(4);
        _lcd->write(2);
        break;
    case 1:
        _lcd->setCursor(startX, startY);
        _lcd->write(0XFE);
        _lcd->write(0XFE);
        _lcd->write(2);
        _lcd->setCursor(startX, startY + 1);
        _lcd->write(0XFE);
        _lcd->write(0XFE);
        _lcd->write(2);
        break;
    case 2:
        _lcd->setCursor(startX, startY);
        _lcd->write(3);
        _lcd->write(6);
        _lcd->write(2);
        _lcd->setCursor(startX, startY + 1);
        _lcd->write(0);
        _lcd->write(4);
        _lcd->write(4);
        break;
    case 3:
        _lcd->setCursor(startX, startY);
        _lcd->write(3);
        _lcd->write(6);
        _lcd->write(2);
        _lcd->setCursor(startX, startY + 1);
        _lcd->write(7);
        _lcd->write(4);
        _lcd->write(2);
        break;
    case 4:
        _lcd->setCursor(startX, startY);
        _lcd->write(0);
        _lcd->write(4);
        _lcd->write(2);
        _lcd->setCursor(startX, startY + 1);
        _lcd->write(0xFE);
        _lcd->write(0xFE);
        _lcd->write(2);
        break;
    case 5:
        _lcd->setCursor(startX, startY);
        _lcd->write(0);
        _lcd->write(6);
        _lcd->write(5);
        _lcd->setCursor(startX, startY + 1);
        _lcd->write(7);
        _lcd->write(4);
        _lcd->write(2);
        break;
    case 6:
        _lcd->setCursor(startX, startY);
        _lcd->write(0);
        _lcd->write(6);
        _lcd->write(5);
        _lcd->setCursor(startX, startY + 1);
        _lcd->write(0);
        _lcd->write(4);
        _lcd->write(2);
        break;
    case 7:
        _lcd->setCursor(startX, startY);
        _lcd->write(1);
        _lcd->write(1);
        _lcd->write(2);
        _lcd->setCursor(startX, startY + 1);
        _lcd->write(0XFE);
        _lcd->write(0XFE);
        _lcd->write(2);
        break;
    case 8:
        _lcd->setCursor(startX, startY);
        _lcd->write(0);
        _lcd->write(6);
        _lcd->write(2);
        _lcd->setCursor(startX, startY + 1);
        _lcd->write(0);
        _lcd->write(4);
        _lcd->write(2);
        break;
    case 9:
        _lcd->setCursor(startX, startY);
        _lcd->write(0);
        _lcd->write(6);
        _lcd->write(2);
        _lcd->setCursor(startX, startY + 1);
        _lcd->write(7);
        _lcd->write(4);
        _lcd->write(2);
        break;
    }
    _currIndex += 3;
}

// Takes one column, glyph 4 on the top row and a space below, then advances _currIndex by one.
void BigNumbers_I2C::printNegativeSign(uint8_t startX, uint8_t startY)
{
    _currIndex = startX;
    _lcd->setCursor(_currIndex, startY);
    _lcd->write(4);
    _lcd->setCursor(_currIndex, startY + 1);
    _lcd->write(' ');
    ++_currIndex;
}

// One column with a dot on the lower row only.
void BigNumbers_I2C::printDot(uint8_t startX, uint8_t startY)
{
    _currIndex = startX;
    _lcd->setCursor(_currIndex, startY);
    _lcd->write(' ');
    _lcd->setCursor(_currIndex, startY + 1);
    _lcd->print('.');
    ++_currIndex;
}

// One column with a dot on each row.
void BigNumbers_I2C::printColon(uint8_t startX, uint8_t startY)
{
    _currIndex = startX;
    _lcd->setCursor(_currIndex, startY);
    _lcd->write('.');
    _lcd->setCursor(_currIndex, startY + 1);
    _lcd->print('.');
    ++_currIndex;
}

void BigNumbers_I2C::printInt(int value, uint8_t startX, uint8_t startY)
{
    _currIndex = startX;
    if (value < 0)
    {
        printNegativeSign(_currIndex, startY);
        value = -value;
    }
    uint8_t digits[5] = {0};
    // Digit count comes from log10, with zero special-cased since log10(0) is undefined; 407 gives
    // about 2.61, so length 3. Values needing more than five digits are not drawn, though a minus
    // sign may already be.
    uint8_t length = (value == 0) ? 1 : static_cast<uint8_t>(log10(value) + 1);
    if (length > 5)
        return;
    // Fills digits from the last slot backwards so digits[0] is the most significant: 1234 becomes
    // {1,2,3,4}, printed at startX, +3, +6 and +9, leaving _currIndex at startX+12.
    for (int8_t i = length - 1; i > 0; --i)
    {
        digits[i] = value % 10;
        value /= 10;
    }
    digits[0] = value % 10;
    // Print
    for (uint8_t j = 0; j < length; ++j)
    {
        printDigit(digits[j], _currIndex, startY);
    }
    // Clear if value is shorter than previous
    if (_prevLength > length)
    {
        // Runs one clearDigit per digit by which this value is shorter than the previous one,
        // starting at the column after the last drawn digit.
        while (_prevLength != length)
        {
            clearDigit(_currIndex, startY);
            --_prevLength;
        }
    }
    _prevLength = length;
}

void BigNumbers_I2C::printInt(int value)
{
    printInt(value, DEFAULT_START_X, DEFAULT_START_Y);
}

void BigNumbers_I2C::printFloat(float value, uint8_t startX, uint8_t startY)
{
    _currIndex = startX;
    if (value < 0)
    {
        printNegativeSign(startX, startY);
        value = -value;
    }
    // Extract integer and fractional parts
    uint8_t arrInt[3] = {0};
    uint8_t arrFrac[2] = {0};
    // The fraction is truncated, not rounded, to two digits: 3.14159 gives intPart 3 and fracPart
    // 14, drawn as 3, dot, 1, 4.
    uint16_t intPart = static_cast<uint16_t>(value);
    uint8_t fracPart = static_cast<uint8_t>((value - static_cast<float>(intPart)) * 100);
    uint8_t intLength = (intPart == 0) ? 1 : static_cast<uint8_t>(log10(intPart) + 1);
    uint8_t fracLength = 2;
    for (int8_t i = intLength - 1; i > 0; --i)
    {
        arrInt[i] = static_cast<uint8_t>(intPart % 10);
        intPart /= 10;
    }
    arrInt[0] = static_cast<uint8_t>(intPart % 10);
    for (int8_t i = fracLength - 1; i > 0; --i)
    {
        arrFrac[i] = fracPart % 10;
        fracPart /= 10;
    }
    arrFrac[0] = fracPart % 10;
    // Print integer part
    for (int8_t i = 0; i < intLength; ++i)
    {
        printDigit(arrInt[i], _currIndex, startY);
    }
    // Print decimal point
    printDot(_currIndex, startY);
    // Print fractional part
    for (int8_t i = 0; i < fracLength; ++i)
    {
        printDigit(arrFrac[i], _currIndex, startY);
    }
    // _prevLength here counts integer plus fraction digits, the same unit printInt uses, without
    // the dot column.
    if (_prevLength > intLength + fracLength)
    {
        while (_prevLength != intLength + fracLength)
        {
            clearDigit(_currIndex, startY);
            --_prevLength;
        }
    }
    _prevLength = intLength + fracLength;
}

void BigNumbers_I2C::printFloat(float value)
{
    printFloat(value, DEFAULT_START_X, DEFAULT_START_Y);
}

void BigNumbers_I2C::printDouble(double value, uint8_t startX, uint8_t startY)
{
    // Narrows to float, so the extra precision of double is dropped before drawing.
    printFloat(static_cast<float>(value), startX, startY);
}

void BigNumbers_I2C::printDouble(double value)
{
    printDouble(value, DEFAULT_START_X, DEFAULT_START_Y);
}

void BigNumbers_I2C::printTime(uint8_t hour, uint8_t minute, uint8_t startX, uint8_t startY)
{
    _currIndex = startX;

    // Print leading zero if hour is single digit
    if (hour < 10)
        printDigit(0, _currIndex, startY);

    // printInt starts at the column left by the optional zero, so 9:05 draws 0, 9, colon, 0, 5 in
    // sequence; each printInt call also updates _prevLength.
    printInt(hour, _currIndex, startY);

    // Print ':'
    printColon(_currIndex, startY);

    // Print leading zero if minute is single digit
    if (minute < 10)
        printDigit(0, _currIndex, startY);
    
    printInt(minute, _currIndex, startY);
}

void BigNumbers_I2C::printTime(uint8_t hour, uint8_t minute)
{
    _printTime(hour, minute, DEFAULT_START_X, DEFAULT_START_Y);
}

void BigNumbers_I2C::clearAll(uint8_t startX, uint8_t startY)
{
    for (int i = startX; i <= _currIndex; ++i)
    {
        _lcd->setCursor(startX, startY);
        _lcd->print(" "); 
        _lcd->setCursor(startX, startY + 1);
        _lcd->print(" ");
    }
}
