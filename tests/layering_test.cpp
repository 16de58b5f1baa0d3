// The one-way layering of src/: every include of every source file is read,
// and a file may include only headers of its own layer or of layers before
// it. The program's entry point may include anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zd {
namespace {

namespace fs = std::filesystem;

// The layers in order; a layer may use those of a lower rank. Layers of the
// same rank are peers and may not use each other.
struct Layer {
  std::string_view folder;
  int rank;
};

constexpr std::array<Layer, 7> kLayers = {{
    {"platform", 0},
    {"text", 1},
    {"filter", 2},
    {"deck", 3},
    {"views", 4},
    {"screens", 5},
    {"cli", 5},
}};

// Files directly in src/ start one side of the program or the other.
constexpr int kEntryPointRank = 99;

std::optional<Layer> LayerOf(std::string_view folder) {
  for (const Layer& layer : kLayers) {
    if (layer.folder == folder) return layer;
  }
  return std::nullopt;
}

std::string_view FirstComponent(std::string_view path) { return path.substr(0, path.find('/')); }

// One include that breaks the layering, as the failure names it.
struct Violation {
  std::string file;  // relative to src/
  int line_number;
  std::string line;
  std::string reason;
};

std::string Describe(const Violation& v) {
  return "src/" + v.file + ":" + std::to_string(v.line_number) + ": " + v.line + "\n    " +
         v.reason;
}

// The includes of one file of src/ (named relative to src/) that its layer
// may not make. A header named by a path whose first folder is no layer is
// taken for a system or library header when it is in angle brackets, and
// counts as a violation in quotes, where only the program's own headers are.
std::vector<Violation> CheckIncludes(const std::string& file, const std::string& text) {
  std::vector<Violation> found;
  const bool in_folder = file.find('/') != std::string::npos;
  const std::optional<Layer> own =
      in_folder ? LayerOf(FirstComponent(file)) : Layer{"", kEntryPointRank};
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]*)[>"])");
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    std::smatch match;
    if (!std::regex_search(line, match, kInclude)) continue;
    const bool quoted = match[1] == "\"";
    const std::string target = match[2];
    const std::optional<Layer> used = LayerOf(FirstComponent(target));
    std::string reason;
    if (!own) {
      reason = "the file is in no layer";
    } else if (!used) {
      if (quoted) reason = "\"" + target + "\" is in no layer";
    } else if (own->rank == kEntryPointRank || used->folder == own->folder) {
      continue;
    } else if (used->rank == own->rank) {
      reason = std::string(own->folder) + " and " + std::string(used->folder) +
               " are peers and may not include each other";
    } else if (used->rank > own->rank) {
      reason = std::string(own->folder) + " may not include " + std::string(used->folder) +
               ", a layer after it";
    }
    if (!reason.empty()) found.push_back({file, number, line, reason});
  }
  return found;
}

TEST(LayeringRule, AllowsEarlierLayersAndRefusesLaterOnesAndPeers) {
  struct Case {
    std::string file;
    std::string include;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"filter/x.cpp", "#include \"filter/design_data.h\"", true},
      {"filter/x.cpp", "#include \"text/number_text.h\"", true},
      {"filter/x.cpp", "#include \"platform/console.h\"", true},
      {"filter/x.cpp", "#include <cmath>", true},
      {"screens/x.cpp", "  #  include \"deck/deck_writer.h\"  // why", true},
      {"cli/x.cpp", "#include \"deck/deck_writer.h\"", true},
      {"cli/x.cpp", "#include \"views/response_plot.h\"", true},
      {"screens/x.cpp", "#include \"views/si_format.h\"", true},
      {"views/x.cpp", "#include \"deck/deck_writer.h\"", true},
      {"views/x.cpp", "#include \"cli/command_line.h\"", false},
      {"views/x.cpp", "#include \"screens/session.h\"", false},
      {"main.cpp", "#include \"screens/main_menu.h\"", true},
      {"main.cpp", "#include \"cli/command_line.h\"", true},
      {"filter/x.cpp", "#include \"screens/session.h\"", false},
      {"filter/x.h", "#include <deck/deck_writer.h>", false},
      {"platform/x.cpp", "#include \"text/text_target.h\"", false},
      {"deck/x.cpp", "#include \"screens/placed_lines.h\"", false},
      {"screens/x.cpp", "#include \"cli/command_line.h\"", false},
      {"cli/x.cpp", "#include \"screens/session.h\"", false},
      {"text/x.cpp", "#include \"session.h\"", false},
      {"misc/x.cpp", "#include \"platform/console.h\"", false},
  };
  for (const Case& c : cases) {
    const std::vector<Violation> found =
        CheckIncludes(c.file, "// first line\n" + c.include + "\n");
    EXPECT_EQ(found.empty(), c.allowed) << c.file << ": " << c.include;
    if (!found.empty()) {
      EXPECT_EQ(found[0].line_number, 2);
      EXPECT_EQ(found[0].line, c.include);
    }
  }
}

TEST(Layering, EveryIncludeOfTheSourcesKeepsToTheOrderOfTheLayers) {
  const fs::path source = ZANDRIFT_SOURCE_DIR;
  ASSERT_TRUE(fs::is_directory(source)) << source;
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
      files.push_back(entry.path().lexically_relative(source).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  // Every layer up to the screens has sources, so the walk saw the real tree.
  for (std::string_view folder : {"platform", "text", "filter", "deck", "screens"}) {
    EXPECT_TRUE(std::any_of(files.begin(), files.end(),
                            [&](const std::string& f) { return FirstComponent(f) == folder; }))
        << "no sources in src/" << folder;
  }
  for (const std::string& file : files) {
    std::ifstream in(source / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    for (const Violation& v : CheckIncludes(file, text.str())) ADD_FAILURE() << Describe(v);
  }
}

}  // namespace
}  // namespace zd
