// The editing keys and the limits of the echoed line input.
#include "platform/line_input.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "support/scripted_keyboard.h"

namespace zd {
namespace {

using testing::ScriptedKeyboard;

struct EditCase {
  const char* name;
  std::vector<std::string> keys;
  std::string line;
};

TEST(LineInput, EditingKeys) {
  const std::string left = ExtendedKey(scan::kLeft), right = ExtendedKey(scan::kRight),
                    home = ExtendedKey(scan::kHome), end = ExtendedKey(scan::kEnd),
                    del = ExtendedKey(scan::kDelete), f1 = ExtendedKey(scan::kF1);
  const std::vector<EditCase> cases = {
      {"plain", {"a", "b", "c"}, "abc"},
      {"backspace", {"a", "b", "\b", "c"}, "ac"},
      {"backspace at start", {"\b", "a"}, "a"},
      {"insert after left", {"a", "c", left, "b"}, "abc"},
      {"home and delete", {"x", "a", "b", home, del}, "ab"},
      {"end after home", {"a", home, end, "b"}, "ab"},
      {"right stops at end", {"a", right, right, "b"}, "ab"},
      {"escape empties", {"a", "b", "\x1B", "c"}, "c"},
      {"other extended keys ignored", {"a", f1, "b"}, "ab"},
      {"tab kept", {"1", "\t", "2"}, "1\t2"},
      {"control bytes ignored", {"a", "\x01", "b"}, "ab"},
      {"code page 437 byte kept", {"\xEA"}, "\xEA"},
      {"character outside code page 437 refused", {"5", ExtendedKey(scan::kUnassigned), "0"}, "50"},
      {"alt key refused", {"a", ExtendedKey(16), "b"}, "ab"},
  };
  for (const EditCase& c : cases) {
    Console console;
    ScriptedKeyboard keys;
    for (const auto& k : c.keys) keys.Key(k);
    keys.Enter();
    console.Locate(5, 10);
    EXPECT_EQ(ReadEchoedLine(console, keys), c.line) << c.name;
    // The echo shows the final line and nothing of what was deleted.
    std::string shown = console.RowText(5, 10, 9 + static_cast<int>(c.line.size()) + 2);
    EXPECT_EQ(shown, c.line + "  ") << c.name;
  }
}

// A keyboard that notes whether the cursor showed at every wait.
class WatchingKeyboard : public ScriptedKeyboard {
 public:
  explicit WatchingKeyboard(const Console& console) : console_(console) {}
  std::string WaitKey() override {
    all_waits_showed_cursor_ = all_waits_showed_cursor_ && console_.CursorVisible();
    return ScriptedKeyboard::WaitKey();
  }
  bool AllWaitsShowedTheCursor() const { return all_waits_showed_cursor_; }

 private:
  const Console& console_;
  bool all_waits_showed_cursor_ = true;
};

TEST(LineInput, ShowsTheCursorWhileTypingAndLeavesItAsFound) {
  for (bool visible_before : {false, true}) {
    Console console;
    WatchingKeyboard keys(console);
    keys.Type("ab").Enter();
    console.SetCursorVisible(visible_before);
    EXPECT_EQ(ReadEchoedLine(console, keys), "ab");
    EXPECT_TRUE(keys.AllWaitsShowedTheCursor());
    EXPECT_EQ(console.CursorVisible(), visible_before);
  }
}

TEST(LineInput, StopsAtTheRightEdgeWithoutWrapping) {
  Console console;
  ScriptedKeyboard keys;
  keys.Type(std::string(30, 'w')).Enter();
  console.Locate(25, 60);
  EXPECT_EQ(ReadEchoedLine(console, keys), std::string(20, 'w'));
  EXPECT_EQ(console.Row(), 25);
  EXPECT_EQ(console.Column(), 80);
  EXPECT_EQ(console.RowText(25, 60, 79), std::string(20, 'w'));
  EXPECT_EQ(console.RowText(24, 1), std::string(80, ' '));  // nothing scrolled
}

}  // namespace
}  // namespace zd
