// The code page 437 glyph table and its reverse for typed characters.
#include "platform/cp437.h"

#include <array>
#include <utility>

namespace zd {
namespace {

constexpr std::array<char32_t, 256> kGlyphs = {
    // 0x00 - 0x1F: the glyphs the PC shows for the control bytes
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20 - 0x7F: ASCII, with the house glyph for 0x7F
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80 - 0xFF
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// Code points people type for characters whose code page 437 glyph is drawn
// with a neighbouring code point.
constexpr std::array<std::pair<char32_t, std::uint8_t>, 4> kLookAlikes = {{
    {U'\u03B2', 0xE1},  // GREEK SMALL LETTER BETA -> the sharp-s glyph
    {U'\u2126', 0xEA},  // OHM SIGN -> capital omega
    {U'\u03BC', 0xE6},  // GREEK SMALL LETTER MU -> micro sign
    {U'\u2208', 0xEE},  // ELEMENT OF -> small epsilon
}};

}  // namespace

char32_t UnicodeFromCp437(std::uint8_t byte) { return kGlyphs[byte]; }

int Cp437FromUnicode(char32_t code_point) {
  if (code_point < 0x80) return static_cast<int>(code_point);
  for (int byte = 0; byte < 0x100; ++byte) {
    if (kGlyphs[byte] == code_point) return byte;
  }
  for (const auto& [look_alike, byte] : kLookAlikes) {
    if (look_alike == code_point) return byte;
  }
  return -1;
}

}  // namespace zd
