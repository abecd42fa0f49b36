// The ROM's patterns as the fitting core's free tiles: every code the data sheet fills, the space first.
#pragma once

#include "display/DisplayText.h"
#include "fit/Fit.h"

#include <vector>

std::vector<TRomTile> RomTiles(TCharacterRom rom);
