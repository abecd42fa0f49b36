// The names a sketch for an Arduino board already has once it includes Arduino.h and the libraries the
// generated sketches use: a glyph array of such a name does not compile (PI, DEC, A0, SDA, B101, ...).
#pragma once

#include <string_view>

bool IsReservedName(std::string_view name);
