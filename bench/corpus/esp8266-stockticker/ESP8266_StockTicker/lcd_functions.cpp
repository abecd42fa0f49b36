/*
 * Draws every screen of the stock ticker on an I2C character LCD at address 0x27: the intro, the
 * connecting animation, the WiFi success screen and one result screen per stock. All routines
 * share the global lcd object and the lcd2004 flag, and each layout branches on that flag to
 * choose 20x4 or 16x2 positions. initLCD must run before displayInitialStartup, which calls
 * lcd.init and loads the glyph slots that later screens print by index. The routines use delay(),
 * so each one blocks until its animation ends.
 */
#include "HardwareSerial.h"
#include "lcd_functions.h"
#include "customChars.h"

#define introDelay 6500 // The delay between the intro sequence and the Initial wifi connection

// Only this flag picks the layout; every screen tests it at run time.
bool lcd2004 = false; // If you are using a 16x2, set this to false.

LiquidCrystal_I2C lcd(0x27, 16, 2);

void initLCD(){
if(lcd2004){
  // Replaces the 16x2 object built above, so this must happen before lcd.init runs in
  // displayInitialStartup.
  lcd = LiquidCrystal_I2C(0x27, 20, 4);
  Serial.println("LCD Setting = 20x4.");
}
else{
  lcd = LiquidCrystal_I2C(0x27, 16, 2);
  Serial.println("LCD Setting = 16x2.");
}
}


// The slot numbers set here are fixed by the rest of the file: 0 and 1 loading bars, 2 check, 3 up
// arrow, 4 down arrow, 5 the decorative glyph, 6 dollar, 7 border.
void createCustomChars(){
  lcd.createChar(0, loadingOne);
  lcd.createChar(1, loadingTwo);
  lcd.createChar(2, check);
  lcd.createChar(3, upArrow);
  lcd.createChar(4, downArrow);
  lcd.createChar(5, funkyChar);
  lcd.createChar(6, newDollar);
  lcd.createChar(7, borderTB);
}

void displayInitialStartup(){
  Serial.println("Init LCD Start.");
  lcd.init();
  lcd.backlight();
  createCustomChars();
  lcd.setCursor(0,0);
  lcd.write(' ');
  lcd.write(' ');
  // The two extra leading spaces center the banner on the 20-column row.
  if(lcd2004){
    lcd.write(' ');
    lcd.write(' ');
  }
  lcd.write(5);
  if(lcd2004){
    lcd.print(" Welcome! ");
  }
  else{
    lcd.print(" Welcome ");
  }
  lcd.write(5);
  delay(2000);
  lcd.setCursor(0,1);
  if(lcd2004){
    lcd.write(' ');
    lcd.write(' ');
  }
  lcd.print("ESP Stock Ticker");
  delay(3000);
  if(lcd2004){
    lcd.setCursor(0,2);
    lcd.write(' ');
    lcd.write(' ');
    lcd.write(' ');
    lcd.write(5);
    lcd.print(" Created By ");
    lcd.write(5);
    delay(1500);
    lcd.setCursor(0,3);
    lcd.write(' ');
    lcd.write(' ');
    lcd.write(2);
    lcd.print("Billups Tillman");
  }
  else{
  lcd.clear();
  delay(1000);
  lcd.setCursor(0,0);
  lcd.write(' ');
  lcd.write(5);
  lcd.print(" Created By ");
  lcd.write(5);
  delay(2500);
  lcd.setCursor(0,1);
  lcd.print("Billups Tillman");
  }
  delay(introDelay);
  Serial.println("Init LCD Complete.");
}

// A negative change shows the down arrow (slot 4); zero or positive shows the up arrow (slot 3).
// String(float) keeps two decimals, so -1.5 prints as "-1.50%".
void displayStockResult(String ticker, float float_pchange, String currentPrice){
    clearResetLCD();
    if(lcd2004) printBorders();
    if (float_pchange < 0){
      lcd.write(6);
      lcd.print(ticker + " ");
      lcd.write(4);
      lcd.write(' ');
      lcd.print(String(float_pchange) + "%");
      // On 20x4 the borders take rows 0 and 3, so the ticker sits on row 1 and the price on row 2.
      if(lcd2004) lcd.setCursor(0,2);
      else lcd.setCursor(0,1);
      lcd.write(6);
      lcd.print(String(currentPrice));
    }else{
      lcd.write(6);
      lcd.print(ticker + " ");
      lcd.write(3);
      lcd.write(' ');
      lcd.print(String(float_pchange) + "%");
      if(lcd2004) lcd.setCursor(0,2);
      else lcd.setCursor(0,1);
      lcd.write(6);
      lcd.print(String(currentPrice));
    }
}

void clearResetLCD(){
  lcd.clear();
  lcd.setCursor(0, 0);
}

void printBorders(){
  lcd.setCursor(0,0);
  // Fills the top and bottom rows with glyph 7, then parks the cursor at column 0 of row 1 so the
  // caller's text starts inside the frame.
  for(int i = 0; i <= 20; i++){
    lcd.write(7);
  }
  lcd.setCursor(0,3);
  for(int i = 0; i <= 20; i++){
    lcd.write(7);
  }
  lcd.setCursor(0,1);
}
void displayReconnectingCycle(){
    clearResetLCD();
    if(lcd2004){
      printBorders();
      lcd.write(' ');
      lcd.write(' ');
    }
    lcd.print("Connecting...");
    // On 20x4 this position is replaced right away by row 2.
    lcd.setCursor(0, 1);
    if(lcd2004){
      lcd.setCursor(0, 2);
      int sent = 0;
      // Fills the row with glyph 0, one cell every 300 ms: 20 cells take 6 s here, 15 cells take
      // 4.5 s on 16x2.
      while (sent < 20){
        lcd.write(0);
        delay(300);
        sent++;
      }
      sent = 0;
      // Each step writes glyph 1 at column sent+1 and puts glyph 0 back at sent-1, so a band two
      // cells wide moves right every 450 ms.
      while (sent < 19){
        if (sent != 0){
          lcd.setCursor(sent-1, 2);
          lcd.write(0);
        }
      lcd.setCursor(sent+1, 2);
      lcd.write(1);
      delay(450);
      sent++;
      }  
    }
    else{
    int sent = 0;
    while (sent < 15){
      lcd.write(0);
      delay(300);
      sent++;
    }
    sent = 0;
    while (sent < 14){
      if (sent != 0){
        lcd.setCursor(sent-1, 1);
        lcd.write(0);
      }
      lcd.setCursor(sent+1, 1);
      lcd.write(1);
      delay(450);
      sent++;
    }
    }
}

void displayWifiSuccess(){
  clearResetLCD();
  if(lcd2004){
    printBorders();
    lcd.write(' ');
    lcd.write(' ');
  }
  lcd.print("WiFi Connected!");
  if(lcd2004){
    lcd.setCursor(0,2);
    lcd.write(' ');
    lcd.write(' ');
  } 
  else lcd.setCursor(0,1);
  // Prints 15 check marks, one every 200 ms, which is 3 s, then waits 0.5 s more.
  int sent = 15;
  while (sent > 0){
    lcd.write(2);
    delay(200);
    sent--;
  }
  delay(500);
}
