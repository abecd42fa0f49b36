// Thermostat panel on a PCF8574 backpack: the flame is loaded by a global object's constructor, which runs
// before setup(), and the frame's corner by a helper that two paths reach before the display is started.
#include <Wire.h>
#include <LiquidCrystal_PCF8574.h>

LiquidCrystal_PCF8574 lcd(0x27);

byte flame[8] = {0x04, 0x04, 0x0a, 0x0a, 0x15, 0x11, 0x0e, 0x00};
byte corner[8] = {0x1f, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10};

class Icons {
public:
  Icons() { lcd.createChar(1, flame); }
};

Icons icons;

void drawFrame() {
  lcd.createChar(2, corner);
}

void splash() {
  drawFrame();
}

void setup() {
  Wire.begin();
  drawFrame();
  splash();
  lcd.begin(16, 2);
  lcd.setBacklight(255);
  lcd.setCursor(0, 0);
  lcd.write(1);
  lcd.write(2);
}

void loop() {}
