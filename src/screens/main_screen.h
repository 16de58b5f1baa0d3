// The main screen: the title box and the menu bar.
#pragma once

namespace zd {

struct Session;

void ShowTitleScreen(Session& session);
void ShowMenuBar(Session& session);

}  // namespace zd
