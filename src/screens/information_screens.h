// The two screens of constant text: the About box and the Tech-Note.
#pragma once

namespace zd {

struct Session;

void ShowAboutBox(Session& session);
void ShowTechNote(Session& session);

}  // namespace zd
