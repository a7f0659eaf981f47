/*
 * Checks the lookup that fills in a record's genre name from its genre number, at both ends of the
 * named range and just outside it.
 */
#include <gtest/gtest.h>

#include "tags/tag_lib.h"

namespace {

std::string genre_name(int number) {
  tags::TagInfo info{};
  info.genre_number = number;
  tags::tag_lib_genre_name(&info);
  return std::string(info.genre_name, strnlen(info.genre_name, sizeof info.genre_name));
}

TEST(GenreName, GivesTagLibsStandardNamesAndNothingPast191) {
  EXPECT_EQ(genre_name(0), "Blues");
  EXPECT_EQ(genre_name(146), "Jpop");
  EXPECT_EQ(genre_name(191), "Psybient");
  EXPECT_EQ(genre_name(192), "");
  EXPECT_EQ(genre_name(255), "");
  EXPECT_EQ(genre_name(-1), "");
}

}  // namespace
