/*
 * Build-time string macros for the WiFi network name, password, certificate fingerprint and API
 * key.
 */
#ifndef KEYS_H
#define KEYS_H

#define ssidKey "YOURSSID"
#define passwordKey "YOURPASSWORD"
#define fingerprintKey "YOURFINGERPRINT"
#define apiKey "YOURAPIKEY"

#endif
