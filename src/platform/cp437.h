// Code page 437, the character set of the console buffer, and its mapping to
// Unicode for the terminal: every byte, control bytes included, is a glyph.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zd {

// The code point the terminal shows for a console byte. Byte 0 shows as a
// blank, byte 255 as a no-break space.
char32_t UnicodeFromCp437(std::uint8_t byte);

// The console byte for a typed character, or -1 when code page 437 has none.
// ASCII maps to itself; a few look-alike code points (Greek beta, the ohm
// sign, mu, the element-of sign) map to the glyphs code page 437 uses for them.
int Cp437FromUnicode(char32_t code_point);

// What the console shows for a character code page 437 lacks, in a file name:
// a character that can be typed, so such a name can still be opened through
// the case-insensitive match of the listing.
constexpr char kNameStandIn = '?';

// A file name of the file system (UTF-8) as the console shows it: each
// character as its code page 437 byte, one the code page lacks as
// kNameStandIn, a byte that is not UTF-8 read as Latin-1.
std::string Cp437FromSystemName(std::string_view utf8);
// A name typed on the console (code page 437) in the file system's UTF-8;
// ASCII and control bytes stay as they are.
std::string SystemNameFromCp437(std::string_view cp437);

}  // namespace zd
