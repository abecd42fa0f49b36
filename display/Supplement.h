// The supplementary font: letters and signs the character ROMs lack, drawn in the data sheet's style, and
// letters with marks composed from a base letter and the marks Unicode decomposes them into.
#pragma once

#include "display/DisplayText.h"
#include "glyphs/Glyph.h"

#include <optional>
#include <string>
#include <string_view>

// The character's pattern on a display with this ROM, 8 rows, placed as that ROM places its letters (A02's
// sit one row lower than A00's): drawn whole where the supplement has it; else composed from its canonical
// decomposition, the base letter as the ROM (or the supplement) draws it and each mark from the supplement;
// nullopt when neither gives one.
std::optional<TGlyph> SupplementPattern(char32_t character, TCharacterRom rom);

// The character's canonical decomposition (é gives e and U+0301) as Unicode's data has it; the character
// alone when it has none.
std::u32string CanonicalDecomposition(char32_t character);

// The built-in glyph files of the supplement, for listing and tests: "marks", "latin", "greek", "cyrillic"
// and "signs".
std::string_view SupplementFileText(std::string_view part);
inline constexpr std::string_view kSupplementParts[] = {"marks", "latin", "greek", "cyrillic", "signs"};
