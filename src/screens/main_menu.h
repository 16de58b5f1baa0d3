// The program's life: the main menu loop and the dispatch of its keys.
#pragma once

#include <string_view>

namespace zd {

struct Session;

// Clears the screen once and runs the menu loop. Never returns: the program
// ends by throwing ProgramExit.
[[noreturn]] void RunProgram(Session& session);
[[noreturn]] void RunMainMenu(Session& session);
void DispatchMenuKey(Session& session, std::string_view key);
// Three short rising tones; returns as soon as they are queued.
void PlayInvalidKeyTones(Session& session);

}  // namespace zd
