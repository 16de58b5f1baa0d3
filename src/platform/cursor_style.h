// The cursor's shape on terminals that can set it (the Ss and Se capabilities
// of terminfo, DECSCUSR on xterm-like terminals): a steady block or a steady
// underline while the program runs, and the terminal's own shape again on
// every way out.
#pragma once

#include <string>
#include <string_view>

namespace zd {

// Need curses started on the terminal. Empty where the terminal has no Ss.
std::string SteadyCursorBytes(bool block);
// Se, or Ss with 0 (the terminal's default) where Se is missing.
std::string CursorStyleResetBytes();

// Writes bytes straight to the terminal; curses must have nothing pending.
void WriteToTerminal(std::string_view bytes);

}  // namespace zd
