// The deck listing and the case-insensitive deck lookup.
//
// Host file names may be longer than the 8 + 3 cell and may use lower case;
// such names are listed whole and matched without regard to case, so a deck
// copied in from elsewhere as "butter3.cir" is listed and shown like one the
// program wrote. Names on disk are UTF-8 and the console's are code page
// 437: the listing shows each name in the code page (a character it lacks as
// a stand-in), and a typed name is matched against what the listing shows.
#include "screens/directory_listing.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "text/letter_case.h"
#include "text/text_writer.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/file_system.h"
#include "deck/deck_writer.h"
#include "screens/session.h"

namespace zd {
namespace {

constexpr std::size_t kCellWidth = 18;
constexpr std::size_t kBaseNameWidth = 8;
constexpr std::size_t kExtensionWidth = 4;  // the dot and three letters
constexpr std::string_view kFileMark = "      ";
constexpr std::string_view kDirectoryMark = "<DIR> ";

bool IsListedDeck(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.size() >= kDeckExtension.size() &&
         EqualIgnoringCase(name.substr(name.size() - kDeckExtension.size()), kDeckExtension);
}

std::string PaddedTo(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// Base name and extension each fill their part of the cell; a longer part is
// kept whole, and the cell then grows by whole cells.
std::string DirectoryCell(const DirectoryEntry& entry) {
  const std::string name = Cp437FromSystemName(entry.name);
  const std::size_t dot = std::min(name.rfind('.'), name.size());
  std::string cell =
      PaddedTo(name.substr(0, dot), kBaseNameWidth) + PaddedTo(name.substr(dot), kExtensionWidth);
  cell += entry.is_directory ? kDirectoryMark : kFileMark;
  return PaddedTo(cell, (cell.size() + kCellWidth - 1) / kCellWidth * kCellWidth);
}

}  // namespace

void ShowDirectoryListing(Session& session) {
  TextTarget& screen = session.screen;
  WriteText(screen, Cp437FromSystemName(session.files.CurrentDirectory()));
  EndLine(screen);

  bool any = false;
  for (const DirectoryEntry& entry : session.files.ListCurrentDirectory()) {
    if (!IsListedDeck(entry.name)) continue;
    any = true;
    WriteText(screen, DirectoryCell(entry));
    if (screen.Column() - 1 + static_cast<int>(kCellWidth) >= kScreenColumns) EndLine(screen);
  }
  if (!any) return;
  EndLine(screen);

  constexpr std::uint64_t kLargest = std::numeric_limits<std::int64_t>::max();
  WriteNumber(screen, static_cast<std::int64_t>(std::min(session.files.FreeSpace(), kLargest)));
  WriteText(screen, "Bytes free");
  EndLine(screen);
}

std::string DeckFileToOpen(FileSystem& files, const std::string& name) {
  std::optional<std::string> match;
  bool several = false;
  // An entry of exactly this name is one of the matches, so with any other
  // match the name stays as it is.
  for (const DirectoryEntry& entry : files.ListCurrentDirectory()) {
    if (!EqualIgnoringCase(Cp437FromSystemName(entry.name), name)) continue;
    several = several || match.has_value();
    match = entry.name;
  }
  return match && !several ? *match : SystemNameFromCp437(name);
}

}  // namespace zd
