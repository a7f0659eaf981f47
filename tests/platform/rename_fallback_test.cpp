#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "support/injected_faults.h"
#include "platform/rename.h"
#include "support/files.h"

namespace {

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

// What the file system answers to the rename that refuses an existing name, then to a hard
// link; which steps are reached, and whether renaming to a free name works. Renaming onto an
// existing name must fail in every case, both files as they were.
struct FallbackCase {
  const char* name;
  int rename_error, link_error;
  int link_tries;  // how often the hard link is tried, for the two renames of a case
  bool renames;
};

void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class RenameFallback : public testing::TestWithParam<FallbackCase> {};

TEST_P(RenameFallback, TriesEachFormInTurnAndNeverReplaces) {
  const FallbackCase& c = GetParam();
  TempDir dir;
  write_file(dir / "a", "first");
  write_file(dir / "b", "second");
  const testing_support::InjectedFault no_rename(testing_support::Step::rename_no_replace, [&](std::int64_t) { return c.rename_error; });
  const testing_support::InjectedFault no_link(testing_support::Step::link, [&](std::int64_t) { return c.link_error; });

  EXPECT_NE(platform::rename_no_replace(dir / "a", dir / "b"), platform::FileFault::none);
  EXPECT_EQ(read_file(dir / "a"), "first");
  EXPECT_EQ(read_file(dir / "b"), "second");

  EXPECT_EQ(platform::rename_no_replace(dir / "a", dir / "c") == platform::FileFault::none, c.renames);
  EXPECT_EQ(access((dir / "a").c_str(), F_OK) == 0, !c.renames);
  EXPECT_EQ(access((dir / "c").c_str(), F_OK) == 0, c.renames);
  EXPECT_EQ(no_rename.hits(), 2);
  EXPECT_EQ(no_link.hits(), c.link_tries);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenameFallback,
    testing::Values(FallbackCase{"RenameNoReplaceWorks", 0, 0, 0, true},
                    FallbackCase{"NoRenameNoReplace", EINVAL, 0, 2, true},
                    // FAT and exFAT through FUSE: EINVAL, then EPERM for the link.
                    FallbackCase{"NeitherRenameNoReplaceNorHardLinks", EINVAL, EPERM, 2, true},
                    FallbackCase{"RenameRefusedForAnotherReason", EACCES, 0, 0, false},
                    FallbackCase{"LinkFailsForAnotherReason", EINVAL, EIO, 2, false}),
    [](const testing::TestParamInfo<FallbackCase>& p) { return std::string(p.param.name); });

}  // namespace
