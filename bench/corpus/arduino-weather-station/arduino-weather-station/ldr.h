
//LDR Pin
#define LDR_PIN A0

// LDR Characteristics
const float GAMMA = 0.7;
// RL10 is multiplied by 1e3 in lux, so it is given in kilo-ohms.
const float RL10 = 50;

namespace data {
  namespace calculation {
    // Declaration of the Variables
    int analogValue;

    void readLDR(){
      analogValue = analogRead(LDR_PIN);
    }

    // Takes a fresh ADC sample on every call and maps 0 to 1023 onto a 5 V range: a reading of 512
    // gives 2.5 V.
    float voltage(){
      readLDR();
      return analogValue / 1024. * 5;
    }

    // Calls voltage twice, so numerator and denominator can come from two different samples; at
    // 2.5 V the result is 2000*2.5/0.5 = 10000 ohms.
    float resistance(){
      return 2000 * voltage() / (1 - voltage() / 5);
    }

    // Inverts the resistance-to-light power law, lux = (RL10*1000*10^GAMMA / R)^(1/GAMMA), taking
    // new samples through resistance.
    float lux(){
      return pow(RL10 * 1e3 * pow(10, GAMMA) / resistance(), (1 / GAMMA));
    }
  }
}

namespace ldr = data::calculation;

void ldr_test(){
  //ldr::readLDR();
  ldr::voltage();
  ldr::resistance();
  float lux_value = ldr::lux(); // Call the function and store the result
  Serial.print("Lux: ");
  Serial.println(lux_value); // Print the result
  delay(1000);
}

// Each printed value comes from its own new samples, so the three lines need not agree exactly.
void serialLDR(){
  Serial.print("Voltage: ");
  Serial.print(ldr::voltage());
  Serial.println(" V");

  Serial.print("Resistance: ");
  Serial.print(ldr::resistance());
  Serial.println(" Ohm");

  Serial.print("Lux: ");
  Serial.print(ldr::lux());
  Serial.println(" lux");

  delay(500);
}
