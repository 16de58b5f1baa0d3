// The listing of the saved decks in the working directory, and the lookup
// that finds a deck whose name was typed in other upper and lower case.
#pragma once

#include <string>

namespace zd {

struct Session;
class FileSystem;

// Writes, at the cursor in the current colours: the working directory's path;
// the ".CIR" entries (any case, hidden names left out) in 18-column cells,
// four to a line, in the order the directory yields them; a line end; and the
// free space followed by "Bytes free". Without a matching entry only the path
// line is written.
void ShowDirectoryListing(Session& session);

// The file system's name to open for the deck file name (code page 437, as
// typed): the name itself in UTF-8 when an entry shows exactly that name, or
// when none or several show it without regard to case; otherwise the one
// entry whose shown name matches it.
std::string DeckFileToOpen(FileSystem& files, const std::string& name);

}  // namespace zd
