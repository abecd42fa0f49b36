void loadIcons() {
  lcd.createChar(0, kThermometer);
  lcd.createChar(1, kDrop);
}

void showReading(int celsius, int humidity) {
  lcd.setCursor(0, 0);
  lcd.write(byte(0));
  lcd.print(celsius);
  lcd.write(byte(1));
  lcd.print(humidity);
}
