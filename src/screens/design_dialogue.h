// The whole interactive design of one filter, from the menu key to the
// optional deck.
#pragma once

#include "filter/design_data.h"

namespace zd {

struct Session;

void RunDesignDialogue(Session& session, FilterFamily family);

}  // namespace zd
