// The glyph file: a set of named glyphs drawn in plain text, one row of 5 cells per line.
//
//   ; comment lines start with ';' or '//'; blank lines are free
//   glyph heart
//   .....
//   .#.#.
//   #####
//   ...
//
// '#' is a lit dot and '.' an unlit one; every glyph has 8 rows (or all have 10). After the name a glyph
// may say which character it draws, as the character or its number ("glyph z_dot ż", "glyph z_dot U+017C"),
// for text that uses it; one glyph of a file draws a character. UTF-8, with or without a byte-order mark,
// LF, CR LF or CR line ends; blanks around a line are ignored.
#pragma once

#include "glyphs/Glyph.h"

#include <optional>
#include <string>
#include <string_view>

TReadResult ReadGlyphFile(std::string_view text, const std::string& fileName);

// The canonical form: a comment line, then each glyph after a blank line. Reading it gives the same set,
// and writing that again gives the same bytes.
std::string WriteGlyphFile(const TGlyphSet& set);

// True when text looks like a glyph file rather than C source: its first line that is not blank or a
// comment is "glyph NAME".
bool LooksLikeGlyphFile(std::string_view text);
// The same for the start of a text whose rest is still to come (complete false): nullopt while it holds
// only blank and comment lines, and an unfinished last line, so that nothing tells yet.
std::optional<bool> GlyphFileStart(std::string_view text, bool complete);
