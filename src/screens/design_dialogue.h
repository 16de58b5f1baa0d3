// The whole interactive design of one filter, from the menu key to the
// optional deck.
#pragma once

#include <string_view>

namespace zd {

struct Session;

// kind is the FilterKind: "b" (Butterworth) or "t" (Tchebychev).
void RunDesignDialogue(Session& session, std::string_view kind);

}  // namespace zd
