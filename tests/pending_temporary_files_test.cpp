// The record of the temporary files that the signal rescue removes.
#include "platform/pending_temporary_files.h"

#include <gtest/gtest.h>
#include <limits.h>

#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace zd {
namespace {

using testing::TempDirectory;

TEST(PendingTemporaryFiles, RemovesWhatIsRememberedAndNothingForgottenOrUnrecorded) {
  TempDirectory directory;
  std::vector<int> slots;
  for (int i = 0; i < kPendingTemporarySlots; ++i) {
    const std::string name = ".T" + std::to_string(i);
    TempDirectory::Write(name, "x");
    slots.push_back(RememberTemporaryFile(name));
    ASSERT_GE(slots.back(), 0) << name;
  }
  // Every slot is taken: one more is not remembered, and stays on a signal.
  TempDirectory::Write(".UNRECORDED", "x");
  EXPECT_EQ(RememberTemporaryFile(".UNRECORDED"), -1);
  EXPECT_EQ(RememberTemporaryFile(std::string(PATH_MAX, 'a')), -1);
  // A forgotten file (renamed into place, say) is left to its new owner, and
  // its slot serves the next file.
  ForgetTemporaryFile(slots[0]);
  TempDirectory::Write(".LATER", "x");
  EXPECT_GE(RememberTemporaryFile(".LATER"), 0);

  RemovePendingTemporaryFiles();
  EXPECT_EQ(TempDirectory::Names(directory.Path()),
            (std::vector<std::string>{".T0", ".UNRECORDED"}));
  for (int slot = 0; slot < kPendingTemporarySlots; ++slot) ForgetTemporaryFile(slot);
}

}  // namespace
}  // namespace zd
