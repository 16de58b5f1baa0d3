// Menu key L: the directory of saved decks and the viewer that shows one.
#pragma once

#include <string>

namespace zd {

struct Session;

// Lists the decks of the working directory, asks for a name and shows the
// file "<name>.CIR" line by line, then waits for a key. The typed name is
// stored in deck_file_name as typed and ".CIR" appended; an empty answer
// returns at once. The open, each line read and the close are steps of a
// guarded stretch: a missing deck goes to the run-time error handler, which
// asks for another name, stores it in deck_file_name and repeats the open;
// Escape at that prompt returns at once, without the key wait.
void ShowCircuitDirectory(Session& session, std::string& deck_file_name);

}  // namespace zd
