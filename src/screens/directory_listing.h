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

// The name to open for the deck file name: the name itself when an entry has
// exactly that name, or when none or several match it without regard to case;
// otherwise the one entry that matches it.
std::string DeckFileToOpen(FileSystem& files, const std::string& name);

}  // namespace zd
