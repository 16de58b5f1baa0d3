// Turning what curses reads from the terminal into the keys of the program's
// keyboard: one byte for an ordinary key, code 0 and the PC scan code for an
// extended key.
#pragma once

#include <cwchar>
#include <string>

namespace zd {

// status and ch as wget_wch returns them (OK with a character, KEY_CODE_YES
// with a key code). Empty text for anything the program has no key for,
// KEY_RESIZE included: the terminal session handles that itself.
std::string DecodeCursesKey(int status, wint_t ch);

}  // namespace zd
