// Code page 437, the character set of the console buffer, and its mapping to
// Unicode for the terminal: every byte, control bytes included, is a glyph.
#pragma once

#include <cstdint>

namespace zd {

// The code point the terminal shows for a console byte. Byte 0 shows as a
// blank, byte 255 as a no-break space.
char32_t UnicodeFromCp437(std::uint8_t byte);

// The console byte for a typed character, or -1 when code page 437 has none.
// ASCII maps to itself; a few look-alike code points (Greek beta, the ohm
// sign, mu, the element-of sign) map to the glyphs code page 437 uses for them.
int Cp437FromUnicode(char32_t code_point);

}  // namespace zd
