/*
 * Checks the temporary name's place and form, its length limit, and that equal paths give equal
 * names.
 */
#include "taglib/temp_name.h"

#include <gtest/gtest.h>

namespace {

TEST(TempName, IsAHiddenNameBesideTheFileThatSaysWhatItIs) {
  EXPECT_EQ(taglib::temp_path_for("/music/a b/Track01.mp3"), "/music/a b/.Track01.mp3.tunaro-tmp");
  EXPECT_EQ(taglib::temp_path_for("Track01.mp3"), ".Track01.mp3.tunaro-tmp");
}

TEST(TempName, TooLongANameGetsAFixedOneThatIsTheSameEveryTime) {
  const std::string name(250, 'n');
  const std::string temp = taglib::temp_path_for("/music/" + name);
  EXPECT_EQ(temp.rfind("/music/.", 0), 0u);
  // "/music/" is 7 characters. Dot, name and suffix would make 1 + 250 + 11 = 262, over the 255
  // allowed here.
  EXPECT_LE(temp.size() - 7, 255u);
  EXPECT_EQ(temp.substr(temp.size() - 11), ".tunaro-tmp");
  EXPECT_EQ(taglib::temp_path_for("/music/" + name), temp);
  EXPECT_NE(taglib::temp_path_for("/music/" + name + "x"), temp);
}

}  // namespace
