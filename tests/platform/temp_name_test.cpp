/*
 * Pins down the name of the temporary file a write makes beside its target, and the reverse check
 * that tells such leftovers from other files. The two must agree: a name made from the pattern has
 * to be recognised by the check.
 */
#include "platform/temp_name.h"

#include <gtest/gtest.h>

namespace {

TEST(TempName, IsAHiddenPatternBesideTheFileThatSaysWhatItIs) {
  EXPECT_EQ(platform::temp_pattern_for("/music/a b/Track01.mp3"), "/music/a b/.Track01.mp3.XXXXXX.tunaro-tmp");
  EXPECT_EQ(platform::temp_pattern_for("Track01.mp3"), ".Track01.mp3.XXXXXX.tunaro-tmp");
}

TEST(TempName, TooLongANameGetsAFixedOneThatIsTheSameEveryTime) {
  const std::string name(240, 'n');
  const std::string temp = platform::temp_pattern_for("/music/" + name);
  EXPECT_EQ(temp.rfind("/music/.", 0), 0u);
  // The folder "/music/" takes 7 bytes. Kept whole, the 240-byte name would need 1 + 240 + 1 + 17
  // = 259 bytes, over the limit of 255.
  EXPECT_LE(temp.size() - 7, 255u);
  EXPECT_EQ(temp.substr(temp.size() - 17), "XXXXXX.tunaro-tmp");
  EXPECT_EQ(platform::temp_pattern_for("/music/" + name), temp);
  EXPECT_NE(platform::temp_pattern_for("/music/" + name + "x"), temp);
  // 24 is 7 for the folder plus 17 for "XXXXXX.tunaro-tmp"; six real characters then take the
  // place of the X's.
  EXPECT_TRUE(platform::is_temp_name_of(temp.substr(7, temp.size() - 24) + "a1B2c3.tunaro-tmp", "/music/" + name));
}

// Only what a write of this very file makes counts as its leftover.
TEST(TempName, RecognisesOnlyTheTemporaryFilesOfThatFile) {
  const std::string path = "/music/Track01.mp3";
  EXPECT_TRUE(platform::is_temp_name_of(".Track01.mp3.a1B2c3.tunaro-tmp", path));
  for (const char* other : {".Track01.mp3.tunaro-tmp", ".Track01.mp3.a1B2c.tunaro-tmp", ".Track011.mp3.a1B2c3.tunaro-tmp",
                            ".Track02.mp3.a1B2c3.tunaro-tmp", "Track01.mp3", ".Track01.mp3.a1B2c3.tunaro-tmpx",
                            ".Track01.mp3.a1.2c3.tunaro-tmp"})
    EXPECT_FALSE(platform::is_temp_name_of(other, path)) << other;
}

}  // namespace
