// Greenhouse monitor: the status line shows a thermometer and a drop; the alarm screen gives its bell and
// fan slots of their own, so the status icons stay as they are.
#include <Wire.h>
#include <LiquidCrystal_I2C.h>

LiquidCrystal_I2C lcd(0x27, 16, 2);

const byte kThermometerSlot = 0;
const byte kDropSlot = 1;

byte thermometer[8] = {0x04, 0x0a, 0x0a, 0x0e, 0x0e, 0x1f, 0x1f, 0x0e};
byte drop[8] = {0x04, 0x04, 0x0a, 0x0a, 0x11, 0x11, 0x11, 0x0e};
byte bell[8] = {0x04, 0x0e, 0x0e, 0x0e, 0x1f, 0x00, 0x04, 0x00};
byte fan[8] = {0x00, 0x19, 0x0b, 0x04, 0x1a, 0x13, 0x00, 0x00};

int temperature = 21;
int humidity = 40;

void showStatus() {
  lcd.setCursor(0, 0);
  lcd.write(kThermometerSlot);
  lcd.print(temperature);
  lcd.print("C");
  lcd.setCursor(8, 0);
  lcd.write(kDropSlot);
  lcd.print(humidity);
  lcd.print("%");
}

void showAlarm() {
  lcd.createChar(2, bell);
  lcd.createChar(3, fan);
  lcd.setCursor(0, 1);
  lcd.print("\x03 on ");
  lcd.write(byte(2));
}

void setup() {
  lcd.init();
  lcd.backlight();
  lcd.createChar(kThermometerSlot, thermometer);
  lcd.createChar(kDropSlot, drop);
  showStatus();
}

void loop() {
  delay(5000);
  showAlarm();
  delay(2000);
  lcd.clear();
  lcd.createChar(kThermometerSlot, thermometer);
  lcd.createChar(kDropSlot, drop);
  showStatus();
}
