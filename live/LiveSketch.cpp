/*
 * Writes an Arduino sketch, as text, that takes framed commands from the serial port and shows
 * them on a character LCD. MakeLiveSketch refuses heights the display or library cannot take, then
 * joins the library's include and object text, Protocol's constants, state and frame handling,
 * Start's display start and bus checks, and setup and loop, in that order. Protocol's text
 * declares CheckDisplay and StartDisplay before its Run and Complete call them, and Start's text
 * defines them afterwards using Protocol's state variables, so the parts must keep this order.
 * ProbedAddress and LibraryNumber supply constants the greeting reports.
 */
#include "live/LiveSketch.h"

#include "arduino/LcdLibraries.h"
#include "display/Controller.h"
#include "glyphs/Glyph.h"
#include "live/LiveProtocol.h"

#include <string>

namespace {

std::string Number(int value) {
    return std::to_string(value);
}

// Two upper-case hex digits of the low byte after "0x": 39 gives "0x27", and bits above the low
// eight are dropped.
std::string Hex(int value) {
    const char* digits = "0123456789ABCDEF";
    return std::string("0x") + digits[(value >> 4) & 15] + digits[value & 15];
}

// The library's place among those glyphkiln-cli sketch writes for, which the greeting names it by.
int LibraryNumber(TLcdLibraryId library) {
    // Searches the sketch libraries in order; a library not among them also gets 0, the same
    // number as the first one.
    const auto libraries = SketchLibraries();
    for (std::size_t i = 0; i < libraries.size(); ++i)
        if (libraries[i]->Id == library)
            return static_cast<int>(i);
    return 0;
}

// The I2C address the sketch asks for its display: 0 where there is none to ask (parallel wiring, or
// hd44780_I2Cexp finding the backpack itself).
int ProbedAddress(const TSketchOptions& options) {
    if (options.Library == TLcdLibraryId::LiquidCrystal)
        return 0;
    // hd44780 without an address gives 0, so the sketch's displayAddress starts at 0, CheckDisplay
    // skips asking, and the start searches the expander range after the library's begin.
    if (options.Library == TLcdLibraryId::Hd44780)
        return options.Address.value_or(0);
    // Every other I2C library gets kDefaultI2cAddress when no address is given.
    return options.Address.value_or(kDefaultI2cAddress);
}

// The frames' rules in the sketch's C++ (avr-gcc's C++11, no String, no heap): one frame buffer, answered
// as soon as it is whole. Each command is checked in full before it touches the display, so a refused frame
// changes nothing.
std::string Protocol(const TSketchOptions& options, int height) {
    const auto& size = options.Size;
    std::string text;
    text +=
        "// The serial protocol, version " + Number(kLiveProtocolVersion) + ", at " + Number(kLiveBaud) +
        " baud. A frame: 0xA7, type, sequence,\n"
        "// payload length, payload, then the CRC-16 (CCITT: polynomial 0x1021 from 0xFFFF, high byte "
        "first) of\n"
        "// type, sequence, length and payload. Each frame is answered with its sequence: 'A' (done), "
        "'E' and an\n"
        "// error code (nothing changed) or, for 'H', the greeting 'G': version, columns, lines, "
        "character height.\n"
        "// 'L' a slot and 8 rows (16 for 5 x 10) per character loads characters from that slot on; 'W'\n"
        "// line, column and codes writes them; 'C' clears the display. Commands before the first 'H' are\n"
        "// refused: the computer learns that the board has started again and sends everything anew. The\n"
        "// greeting also says which library and I2C address this sketch has, whether the display answers\n"
        "// and, when it does not, which addresses on the bus do.\n";
    text += "const uint8_t kStart = 0xA7;\n";
    text += "const uint8_t kVersion = " + Number(kLiveProtocolVersion) + ";\n";
    text += "const uint8_t kColumns = " + Number(size.Columns) + ";\n";
    text += "const uint8_t kLines = " + Number(size.Rows) + ";\n";
    text += "const uint8_t kHeight = " + Number(height) + ";\n";
    // A 5 x 10 character spans two 8-byte slots, so an 'L' frame carries 16 bytes per character
    // instead of 8.
    text += "const uint8_t kCharacterBytes = " + Number(height == kTallGlyphRows ? 16 : 8) + ";\n";
    text += "const uint8_t kMaxPayload = " + Number(kLiveMaxPayload) + ";\n";
    // Declared unsigned long in the sketch because loop compares it with a difference of millis()
    // values.
    text += "const unsigned long kFrameTimeoutMs = " + Number(kLiveFrameTimeoutMs) + ";\n";
    text += "const uint8_t kLibrary = " + Number(LibraryNumber(options.Library)) + ";\n";
    // ProbedAddress is 0 both for parallel wiring and for hd44780 searching by itself; the
    // trailing comment in the sketch tells which, e.g. LiquidCrystal gives "0x00; // wired to the
    // pins, not on the I2C bus".
    text += "const uint8_t kAddress = " + Hex(ProbedAddress(options)) + ";" +
            (ProbedAddress(options) == 0 ? (options.Library == TLcdLibraryId::LiquidCrystal
                                                ? " // wired to the pins, not on the I2C bus"
                                                : " // the library finds it")
                                         : "") +
            "\n";
    // The frame buffer holds start, type, sequence, length, up to kMaxPayload bytes and two CRC
    // bytes. Settle waits for four bytes, refuses an oversized length, then waits for 6 + length
    // bytes; a bad CRC drops only the start byte so a frame inside it is still found. For 'L',
    // slots counts 8-byte slots: one 5 x 10 character is 17 payload bytes, two slots, starting at
    // an even slot no higher than 6. Reply's buffer fits at most 24 payload bytes, the greeting's
    // size: 8 state bytes then the 16-byte address bitmap.
    text += R"(enum { kChecksum = 1, kLength, kType, kRange, kTruncated, kNotGreeted, kNoDisplay, kBusStuck };
// How the display answered (the greeting's display state).
const uint8_t kDisplayAnswers = 0, kNoAnswer = 1, kLibraryFailed = 2, kBusTimedOut = 3;

uint8_t frame[4 + kMaxPayload + 2]; // the frame being received, from its start byte
uint8_t received = 0;               // its bytes so far
unsigned long lastByteAt = 0;
bool greeted = false;
uint8_t displayAddress = kAddress; // 0 until the library has found it, where it looks for it
uint8_t displayState = kNoAnswer;
int8_t libraryStatus = 0;
uint8_t answering[16]; // a bit for each I2C address that answered the scan
// createChar(uint8_t, uint8_t[]) reads RAM in all four libraries: the rows go through this buffer.
uint8_t rowBuffer[8];
const char kReady[] PROGMEM = "glyphkiln live";

uint8_t CheckDisplay();
void StartDisplay();

uint16_t Checksum(const uint8_t *data, uint8_t size) {
  uint16_t crc = 0xFFFF;
  for (uint8_t i = 0; i < size; ++i) {
    crc ^= (uint16_t)data[i] << 8;
    for (uint8_t bit = 0; bit < 8; ++bit)
      crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
  }
  return crc;
}

void Reply(uint8_t type, uint8_t sequence, const uint8_t *payload, uint8_t length) {
  uint8_t out[4 + 24 + 2];
  out[0] = kStart;
  out[1] = type;
  out[2] = sequence;
  out[3] = length;
  for (uint8_t i = 0; i < length; ++i)
    out[4 + i] = payload[i];
  uint16_t crc = Checksum(out + 1, 3 + length);
  out[4 + length] = crc >> 8;
  out[5 + length] = crc & 0xFF;
  Serial.write(out, 6 + length);
}

void Greet(uint8_t sequence) {
  uint8_t greeting[24] = {kVersion, kColumns, kLines, kHeight, kLibrary, displayAddress, displayState,
                          (uint8_t)libraryStatus};
  for (uint8_t i = 0; i < 16; ++i)
    greeting[8 + i] = answering[i];
  Reply('G', sequence, greeting, 24);
}

void Refuse(uint8_t sequence, uint8_t error) {
  Reply('E', sequence, &error, 1);
}

// Loads slots from the first one on, 8 bytes each (a 5 x 10 character is two).
void LoadSlots(uint8_t slot, const uint8_t *rows, uint8_t slots) {
  for (uint8_t n = 0; n < slots; ++n) {
    for (uint8_t i = 0; i < 8; ++i)
      rowBuffer[i] = rows[8 * n + i];
    lcd.createChar(slot + n, rowBuffer);
  }
}

// Carries out a whole frame whose checksum matched; 0, or the error that refused it.
uint8_t Run(uint8_t type, const uint8_t *payload, uint8_t length) {
  if (type != 'L' && type != 'W' && type != 'C')
    return kType;
  if (!greeted)
    return kNotGreeted;
  if (displayState != kDisplayAnswers)
    return kNoDisplay;
  if (type == 'L') {
    if (length < 1 + kCharacterBytes || (length - 1) % kCharacterBytes != 0)
      return kLength;
    uint8_t slots = (length - 1) / 8;
    // A 5 x 10 character fills two slots: it starts at an even one.
    if (payload[0] + slots > 8 || payload[0] % (kCharacterBytes / 8) != 0)
      return kRange;
    LoadSlots(payload[0], payload + 1, slots);
  } else if (type == 'W') {
    if (length < 2)
      return kLength;
    uint8_t line = payload[0];
    uint8_t column = payload[1];
    if (line >= kLines || column >= kColumns || length - 2 > kColumns - column)
      return kRange;
    // createChar leaves the controller in character RAM: the cursor is set before every write.
    lcd.setCursor(column, line);
    for (uint8_t i = 2; i < length; ++i)
      lcd.write(payload[i]);
  } else {
    if (length != 0)
      return kLength;
    lcd.clear();
  }
  // Told with this frame's answer: a display that went away, or a bus that hung.
  displayState = CheckDisplay();
  if (displayState == kBusTimedOut)
    return kBusStuck;
  return displayState == kDisplayAnswers ? 0 : kNoDisplay;
}

// Carries out a whole frame, or refuses it; false when it was damaged (its checksum does not match).
bool Complete() {
  uint8_t length = frame[3];
  uint16_t crc = ((uint16_t)frame[4 + length] << 8) | frame[5 + length];
  if (Checksum(frame + 1, 3 + length) != crc) {
    Refuse(frame[2], kChecksum);
    return false;
  }
  if (frame[1] == 'H') {
    // A display that did not answer may have been plugged in since: it is started again.
    if (displayState != kDisplayAnswers)
      StartDisplay();
    greeted = true;
    Greet(frame[2]);
  } else {
    uint8_t error = Run(frame[1], frame + 4, length);
    if (error)
      Refuse(frame[2], error);
    else
      Reply('A', frame[2], 0, 0);
  }
  return true;
}

// Drops the first bytes of the buffer and any after them up to the next start byte: the next frame may
// begin inside a damaged one (one cut short takes the start of the next as its own).
void Drop(uint8_t count) {
  uint8_t from = count;
  while (from < received && frame[from] != kStart)
    ++from;
  for (uint8_t i = from; i < received; ++i)
    frame[i - from] = frame[i];
  received -= from;
}

// Acts on what the buffer holds: a length over the limit is refused, a whole frame carried out (or refused
// as damaged), and what is left looked at again.
void Settle() {
  while (received >= 4) {
    if (frame[3] > kMaxPayload) {
      Refuse(frame[2], kLength);
      Drop(1);
      continue;
    }
    uint8_t size = 6 + frame[3];
    if (received < size)
      return;
    Drop(Complete() ? size : 1);
  }
}

)";
    return text;
}

// The display's start with what tells the computer how it went: on the I2C bus, the core's timeout (a stuck
// bus is reported, not waited on for ever), whether anything answers at the address, and a scan of the bus
// when the display does not answer.
std::string Start(const TSketchOptions& options, const TSketchDisplayParts& parts, int busKilohertz) {
    std::string text;
    // Every library but LiquidCrystal reaches the display over I2C.
    const bool i2c = options.Library != TLcdLibraryId::LiquidCrystal;
    if (!i2c) {
        // Parallel wiring gets neither Answers nor ScanBus, so the StartDisplay text below calls
        // them only in its I2C branches.
        text += "uint8_t CheckDisplay() {\n"
                "  return kDisplayAnswers; // wired to the pins: nothing to ask\n"
                "}\n\n";
    } else {
        // Answers sends an empty write and takes an acknowledged end (0) as an answer.
        // CheckDisplay counts displayAddress 0 as answering, and a bus timeout is reported ahead
        // of either result. ScanBus tries 0x08 to 0x77 and only sets bits, e.g. 0x27 sets bit 7 of
        // byte 4, so StartDisplay clears answering before each scan.
        text += R"(bool Answers(uint8_t address) {
  Wire.beginTransmission(address);
  return Wire.endTransmission() == 0;
}

// Whether the display still answers at its address (when it has one), and whether the bus timed out on the
// way.
uint8_t CheckDisplay() {
  bool answers = displayAddress == 0 || Answers(displayAddress);
  if (Wire.getWireTimeoutFlag()) {
    Wire.clearWireTimeoutFlag();
    return kBusTimedOut;
  }
  return answers ? kDisplayAnswers : kNoAnswer;
}

void ScanBus() {
  for (uint8_t address = 0x08; address < 0x78; ++address)
    if (Answers(address))
      answering[address / 8] |= 1 << (address % 8);
}

)";
    }
    // Copied so the library's start can be edited; each replacement below changes only the first
    // match and leaves the text as it is when there is none.
    std::string start = parts.Start;
    // The library's own start stops the sketch where no display answers, before the computer could hear
    // why: its status goes into the greeting instead.
    const std::string stop = "  hd44780::fatalError(status);\n";
    if (const auto at = start.find(stop); at != std::string::npos)
        start.replace(at, stop.size(), "  libraryStatus = status;\n");
    const std::string stopComment = "  // Stops here, blinking the board's LED with the status.\n";
    if (const auto at = start.find(stopComment); at != std::string::npos)
        start.replace(at, stopComment.size(), "  // The computer hears of it in the greeting.\n");
    text += "void StartDisplay() {\n";
    if (i2c) {
        // On I2C the bus is started and the address checked before the library's start, so a
        // missing display or hung bus returns early with the scan filled in. StartDisplay runs
        // again on an 'H' while the display does not answer, so answering, libraryStatus and
        // displayAddress are reset each time. setWireTimeout takes 25000 microseconds and resets
        // the bus when it expires.
        text += "  // The bus first, with the core's timeout: a line held low is reported, not waited on.\n"
                "  Wire.begin();\n"
                "  Wire.setWireTimeout(25000, true);\n"
                "  for (uint8_t i = 0; i < 16; ++i)\n"
                "    answering[i] = 0;\n"
                "  libraryStatus = 0;\n"
                "  displayAddress = kAddress;\n"
                "  displayState = CheckDisplay();\n"
                "  if (displayState != kDisplayAnswers) {\n"
                "    ScanBus();\n"
                "    return;\n"
                "  }\n";
    }
    // The library's edited start follows the early checks, so on I2C it only runs once the bus and
    // address have answered.
    text += start;
    // The clock is set after the library's start, which leaves it at 100 kHz; e.g. 400 writes
    // Wire.setClock(400000L).
    if (i2c && busKilohertz != 100)
        text += "  // The library's start set the bus to 100 kHz, the PCF8574's limit; a PCA8574 takes " +
                Number(busKilohertz) + " kHz.\n  Wire.setClock(" + Number(busKilohertz) + "000L);\n";
    if (i2c) {
        // With no address, displayAddress stays 0 through the library's start; the loop takes the
        // first answering address from 0x20 to 0x27, jumps from 0x28 to 0x38, goes on to 0x3F, and
        // does not run at all when the library failed.
        if (options.Library == TLcdLibraryId::Hd44780 && !options.Address)
            text +=
                "  // hd44780_I2Cexp took the first expander that answers from 0x20 to 0x27, then 0x38 to "
                "0x3F:\n"
                "  // that one is asked whether it still answers.\n"
                "  for (uint8_t address = 0x20; libraryStatus == 0 && displayAddress == 0 && address < "
                "0x40; ++address) {\n"
                "    if (address == 0x28)\n"
                "      address = 0x38;\n"
                "    if (Answers(address))\n"
                "      displayAddress = address;\n"
                "  }\n";
        // A nonzero status from hd44780's begin is reported as kLibraryFailed without asking the
        // bus.
        text += options.Library == TLcdLibraryId::Hd44780
                    ? "  displayState = libraryStatus != 0 ? kLibraryFailed : CheckDisplay();\n"
                    : "  displayState = CheckDisplay();\n";
        text += "  if (displayState != kDisplayAnswers) {\n"
                "    ScanBus();\n"
                "    return;\n"
                "  }\n";
    } else {
        text += "  displayState = kDisplayAnswers;\n";
    }
    // The ready text is read from flash and cut at its NUL or at kColumns characters, whichever
    // comes first.
    text += "  // Ready: a line on the display.\n"
            "  lcd.setCursor(0, 0);\n"
            "  for (uint8_t i = 0; i < kColumns && pgm_read_byte(&kReady[i]); ++i)\n"
            "    lcd.write((uint8_t)pgm_read_byte(&kReady[i]));\n"
            "}\n\n";
    return text;
}

} // namespace

// Returns the sketch text with an empty message, or empty text with the reason it was refused.
TSketch MakeLiveSketch(const TSketchOptions& options, int height, int busKilohertz) {
    const bool tall = height == kTallGlyphRows;
    if (const auto refusal = TallFontLinesRefusal(height, options.Size.Rows); !refusal.empty())
        return {"", refusal};
    const auto& library = LcdLibraryFor(options.Library);
    if (tall && library.TallFont.empty() && library.Command.empty())
        return {"", "5 x 10 characters: " + std::string(library.Name) +
                        " has no way to select the 5 x 10 font (no character size in begin(), no command())"};
    const auto parts = MakeSketchDisplayParts(options, height);
    std::string text;
    text += "// Live characters on a " + Number(options.Size.Columns) + " x " + Number(options.Size.Rows) +
            " character LCD" + (tall ? ", 5 x 10 font" : "") +
            ": shows what glyphkiln-cli live sends over\n"
            "// the serial port. Made by glyphkiln-cli sketch --live. Upload it once, then run on the "
            "computer:\n"
            "//   glyphkiln-cli live FILE... --port PORT\n";
    text += parts.Library;
    text += parts.Object;
    text += Protocol(options, height);
    text += Start(options, parts, busKilohertz);
    // setup opens serial before StartDisplay so the greeting goes out whatever the start did. loop
    // refuses a frame stalled longer than kFrameTimeoutMs with kTruncated, using its sequence once
    // three bytes have arrived and 0 before, and skips bytes outside a frame until a start byte.
    // Settle runs after every received byte, so a frame is handled as soon as it is whole.
    text += "void setup() {\n"
            "  // The serial port first, so that the computer hears how the display's start went.\n"
            "  Serial.begin(" +
            Number(kLiveBaud) +
            ");\n"
            "  StartDisplay();\n"
            "  // The greeting (lost if nothing listens yet: the computer asks for it again).\n"
            "  Greet(0);\n"
            "}\n"
            "\n"
            "void loop() {\n"
            "  // A frame that stops half-way is answered and dropped, so the next one starts afresh.\n"
            "  if (received > 0 && millis() - lastByteAt > kFrameTimeoutMs) {\n"
            "    Refuse(received > 2 ? frame[2] : 0, kTruncated);\n"
            "    received = 0;\n"
            "  }\n"
            "  while (Serial.available() > 0) {\n"
            "    uint8_t next = Serial.read();\n"
            "    lastByteAt = millis();\n"
            "    if (received == 0 && next != kStart)\n"
            "      continue; // noise between frames\n"
            "    frame[received++] = next;\n"
            "    Settle();\n"
            "  }\n"
            "}\n";
    return {text, ""};
}
