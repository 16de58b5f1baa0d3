// The shape of UTF-8: how long the sequence of a lead byte is, which bytes
// may follow it, and the bytes of a code point. Shared by the keyboard and by
// the file names, which both meet UTF-8 from outside.
#pragma once

#include <cstddef>
#include <string>

namespace zd {

// The number of bytes of the UTF-8 sequence that a lead byte starts; 0 for a
// byte that starts none (a continuation byte, C0, C1, F5 ... FF).
std::size_t Utf8SequenceLength(unsigned char lead);

// Whether byte can stand at index (1 ... 3) of the sequence that lead starts:
// no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool Utf8ContinuationFits(unsigned char lead, std::size_t index, unsigned char byte);

// The payload bits of a lead byte of a sequence of the given length.
char32_t Utf8LeadBits(unsigned char lead, std::size_t length);

void AppendUtf8(std::string& text, char32_t code_point);

}  // namespace zd
