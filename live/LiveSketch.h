// The live sketch: starts the display, shows a ready line and then does what glyphkiln-cli live sends it
// over the serial port (the frames of LiveProtocol.h), for the same four libraries as the sketch writer.
#pragma once

#include "sketch/Sketch.h"

// A sketch for characters of the given height (8, or 10 for the 5 x 10 font on a display driven as one
// line), with the I2C bus at busKilohertz (100, which the libraries' start sets, or 400). Fails where
// MakeSketch would for that height: a 5 x 10 font on more than one line, or on a library that cannot
// select it.
TSketch MakeLiveSketch(const TSketchOptions& options, int height, int busKilohertz = 100);
