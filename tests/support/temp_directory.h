// A fresh temporary directory, removed with everything in it (and any tmpfs
// mounted in it), for the tests that use the real disk: the POSIX file
// system, the output channel and the end-to-end runs. By default it is also
// the working directory for the life of the object.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace zd::testing {

class TempDirectory {
 public:
  enum class Mode { kEnter, kStayOutside };

  explicit TempDirectory(Mode mode = Mode::kEnter) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zandrift-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    if (mode == Mode::kEnter) {
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  ~TempDirectory() {
    if (!previous_.empty()) std::filesystem::current_path(previous_);
    for (const std::filesystem::path& mount : mounts_) ::umount2(mount.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // Mounts a tmpfs with the given mount options (such as "size=64k") on a new
  // directory Path() / name, unmounted again with this object; false when
  // mounting is not allowed here.
  bool MountTmpfs(const std::string& name, const std::string& options) {
    const std::filesystem::path point = path_ / name;
    std::filesystem::create_directory(point);
    if (::mount("tmpfs", point.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
    mounts_.push_back(point);
    return true;
  }

  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }

  // The names of the entries of a directory, sorted.
  static std::vector<std::string> Names(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path previous_;  // empty unless entered
  std::filesystem::path path_;
  std::vector<std::filesystem::path> mounts_;
};

}  // namespace zd::testing
