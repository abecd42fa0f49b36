// One line of text as the character codes an HD44780 shows: the custom characters' slots, the codes of
// its character ROM, and the escapes that name either. Shared by render, show, sketch and live.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The controller's character generator ROMs: A00 (Japanese standard, on most modules), A02 (European).
enum class TCharacterRom { A00, A02 };

// The codes of one line of text: \0 to \7 (and \x08 to \x0f, which show the same slots) for the custom
// characters, \xNN for any code, \\ for a backslash; every other character as the chosen ROM has it.
// Returns false, with a message that names the character and its column (from 1), when the ROM lacks one
// or an escape is damaged; codes is then left empty.
bool TextToCodes(std::string_view text, TCharacterRom rom, std::vector<std::uint8_t>& codes,
                 std::string& error);
