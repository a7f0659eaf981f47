#pragma once
// A small file system image, made and mounted for a test (Linux, as root); unmounted and its
// loop devices freed when the object goes.

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include <cstdlib>
#include <string>

#include "support/files.h"

namespace testing_support {

class ImageMount {
 public:
  ImageMount() { ::mkdir(folder.c_str(), 0755); }
  ~ImageMount() {
    if (!mounted_) return;
    // The driver may still be writing back; a lazy unmount never leaves the folder busy.
    if (::umount(folder.c_str()) != 0) ::umount2(folder.c_str(), MNT_DETACH);
    run("for d in $(losetup -j '" + image + "' | cut -d: -f1); do losetup -d $d; done");
  }
  ImageMount(const ImageMount&) = delete;
  ImageMount& operator=(const ImageMount&) = delete;

  // Makes an image of `size` (truncate's units) with the `make` command and mounts it with
  // `mount`; both see the image as $IMG and the folder as $DIR. Returns why it could not,
  // for the test to skip with, or nothing.
  std::string make_and_mount(const std::string& kind, const std::string& size, const std::string& make,
                             const std::string& mount) {
    if (geteuid() != 0) return "mounting an image needs root";
    const std::string vars = "IMG='" + image + "' DIR='" + folder + "'; ";
    if (!run(vars + "truncate -s " + size + " \"$IMG\" && " + make))
      return "cannot make a " + kind + " image (scripts/bootstrap installs the tools)";
    if (!run(vars + mount)) return "cannot mount a " + kind + " image here";
    mounted_ = true;
    return {};
  }

 private:
  static bool run(const std::string& command) {
    return std::system(("{ " + command + "; } >/dev/null 2>&1").c_str()) == 0;
  }

  TempDir work_;

 public:
  const std::string image = work_ / "image";
  const std::string folder = work_ / "mnt";

 private:
  bool mounted_ = false;
};

// The file systems of USB sticks and SD cards as older systems mount them, through FUSE: no
// swap of two names, no RENAME_NOREPLACE, time stamps too coarse to show a write made a moment
// after another (FAT, exFAT), and no permissions.
struct FuseKind {
  const char* name;
  const char* make;   // makes the image at $IMG
  const char* mount;  // mounts $IMG at $DIR (a loop device, where the driver wants a block device)
};

inline constexpr std::array<FuseKind, 3> fuse_kinds{{
    {"Fat", "mkfs.vfat \"$IMG\"", "fusefat -o rw+ \"$IMG\" \"$DIR\""},
    {"ExFat", "mkfs.exfat \"$IMG\"", "mount.exfat-fuse \"$(losetup -f --show \"$IMG\")\" \"$DIR\""},
    {"Ntfs", "mkntfs -F -Q \"$IMG\"", "ntfs-3g \"$IMG\" \"$DIR\""},
}};

// Why no FUSE file system can be mounted here, or nothing.
inline std::string fuse_unavailable() {
  if (::access("/dev/fuse", R_OK | W_OK) != 0) return "no /dev/fuse here: FUSE mounts are not possible";
  return {};
}

}  // namespace testing_support
