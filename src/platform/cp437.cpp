// The code page 437 glyph table and its reverse for typed characters.
#include "platform/cp437.h"

#include <array>
#include <utility>

#include "platform/utf8.h"

namespace zd {
namespace {

constexpr std::array<char32_t, 256> kGlyphs = {
    // 0x00 - 0x1F: the glyphs the PC shows for the control bytes
    U' ',
    U'☺',
    U'☻',
    U'♥',
    U'♦',
    U'♣',
    U'♠',
    U'•',
    U'◘',
    U'○',
    U'◙',
    U'♂',
    U'♀',
    U'♪',
    U'♫',
    U'☼',
    U'►',
    U'◄',
    U'↕',
    U'‼',
    U'¶',
    U'§',
    U'▬',
    U'↨',
    U'↑',
    U'↓',
    U'→',
    U'←',
    U'∟',
    U'↔',
    U'▲',
    U'▼',
    // 0x20 - 0x7F: ASCII, with the house glyph for 0x7F
    U' ',
    U'!',
    U'"',
    U'#',
    U'$',
    U'%',
    U'&',
    U'\'',
    U'(',
    U')',
    U'*',
    U'+',
    U',',
    U'-',
    U'.',
    U'/',
    U'0',
    U'1',
    U'2',
    U'3',
    U'4',
    U'5',
    U'6',
    U'7',
    U'8',
    U'9',
    U':',
    U';',
    U'<',
    U'=',
    U'>',
    U'?',
    U'@',
    U'A',
    U'B',
    U'C',
    U'D',
    U'E',
    U'F',
    U'G',
    U'H',
    U'I',
    U'J',
    U'K',
    U'L',
    U'M',
    U'N',
    U'O',
    U'P',
    U'Q',
    U'R',
    U'S',
    U'T',
    U'U',
    U'V',
    U'W',
    U'X',
    U'Y',
    U'Z',
    U'[',
    U'\\',
    U']',
    U'^',
    U'_',
    U'`',
    U'a',
    U'b',
    U'c',
    U'd',
    U'e',
    U'f',
    U'g',
    U'h',
    U'i',
    U'j',
    U'k',
    U'l',
    U'm',
    U'n',
    U'o',
    U'p',
    U'q',
    U'r',
    U's',
    U't',
    U'u',
    U'v',
    U'w',
    U'x',
    U'y',
    U'z',
    U'{',
    U'|',
    U'}',
    U'~',
    U'⌂',
    // 0x80 - 0xFF
    U'Ç',
    U'ü',
    U'é',
    U'â',
    U'ä',
    U'à',
    U'å',
    U'ç',
    U'ê',
    U'ë',
    U'è',
    U'ï',
    U'î',
    U'ì',
    U'Ä',
    U'Å',
    U'É',
    U'æ',
    U'Æ',
    U'ô',
    U'ö',
    U'ò',
    U'û',
    U'ù',
    U'ÿ',
    U'Ö',
    U'Ü',
    U'¢',
    U'£',
    U'¥',
    U'₧',
    U'ƒ',
    U'á',
    U'í',
    U'ó',
    U'ú',
    U'ñ',
    U'Ñ',
    U'ª',
    U'º',
    U'¿',
    U'⌐',
    U'¬',
    U'½',
    U'¼',
    U'¡',
    U'«',
    U'»',
    U'░',
    U'▒',
    U'▓',
    U'│',
    U'┤',
    U'╡',
    U'╢',
    U'╖',
    U'╕',
    U'╣',
    U'║',
    U'╗',
    U'╝',
    U'╜',
    U'╛',
    U'┐',
    U'└',
    U'┴',
    U'┬',
    U'├',
    U'─',
    U'┼',
    U'╞',
    U'╟',
    U'╚',
    U'╔',
    U'╩',
    U'╦',
    U'╠',
    U'═',
    U'╬',
    U'╧',
    U'╨',
    U'╤',
    U'╥',
    U'╙',
    U'╘',
    U'╒',
    U'╓',
    U'╫',
    U'╪',
    U'┘',
    U'┌',
    U'█',
    U'▄',
    U'▌',
    U'▐',
    U'▀',
    U'α',
    U'ß',
    U'Γ',
    U'π',
    U'Σ',
    U'σ',
    U'µ',
    U'τ',
    U'Φ',
    U'Θ',
    U'Ω',
    U'δ',
    U'∞',
    U'φ',
    U'ε',
    U'∩',
    U'≡',
    U'±',
    U'≥',
    U'≤',
    U'⌠',
    U'⌡',
    U'÷',
    U'≈',
    U'°',
    U'∙',
    U'·',
    U'√',
    U'ⁿ',
    U'²',
    U'■',
    U'\u00A0',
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

std::string Cp437FromSystemName(std::string_view utf8) {
  std::string shown;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = Utf8SequenceLength(lead);
    char32_t code_point = lead;  // a byte outside UTF-8 counts as Latin-1
    std::size_t taken = 1;
    if (length > 1 && i + length <= utf8.size()) {
      char32_t decoded = Utf8LeadBits(lead, length);
      std::size_t k = 1;
      for (; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(utf8[i + k]);
        if (!Utf8ContinuationFits(lead, k, byte)) break;
        decoded = (decoded << 6) | (byte & 0x3F);
      }
      if (k == length) {
        code_point = decoded;
        taken = length;
      }
    }
    const int byte =
        code_point < 0x80 ? static_cast<int>(code_point) : Cp437FromUnicode(code_point);
    shown.push_back(byte < 0 ? kNameStandIn : static_cast<char>(byte));
    i += taken;
  }
  return shown;
}

std::string SystemNameFromCp437(std::string_view cp437) {
  std::string name;
  for (const char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      name.push_back(c);
    } else {
      AppendUtf8(name, UnicodeFromCp437(byte));
    }
  }
  return name;
}

}  // namespace zd
