#include "sjis/hankaku.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sjis/encoding.h"

namespace {

std::string sj(std::string_view utf8) {
  const auto bytes = sjis::from_utf8(utf8);
  EXPECT_TRUE(bytes) << utf8;
  return bytes.value_or("");
}

std::string hankaku(std::string text) {
  sjis::to_hankaku(text);
  return text;
}

// A heap block of exactly these bytes, so that AddressSanitizer sees any read past them.
struct Buffer {
  explicit Buffer(std::string_view bytes) : size(bytes.size()), data(new char[bytes.size()]) {
    std::memcpy(data.get(), bytes.data(), size);
  }
  std::string_view view() const { return {data.get(), size}; }
  std::size_t size;
  std::unique_ptr<char[]> data;
};

// The one code point of a UTF-8 text of one character, or 0.
char32_t single_code_point(std::string_view u) {
  const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(u[i])); };
  if (u.size() == 1 && b(0) < 0x80) return b(0);
  if (u.size() == 2 && (b(0) & 0xE0) == 0xC0) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
  if (u.size() == 3 && (b(0) & 0xF0) == 0xE0) return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
  return 0;
}

// Converts row,t followed by 'z' for every second byte t and checks each against
// expected(pair): the bytes the pair becomes, or nullopt when it must stay as it is.
// Returns how many pairs were expected to change.
int walk_row(unsigned char row, const std::function<std::optional<std::string>(const std::string&)>& expected) {
  int converted = 0;
  for (int t = 0x01; t <= 0xFF; ++t) {
    const std::string pair{static_cast<char>(row), static_cast<char>(t)};
    const std::optional<std::string> want = expected(pair);
    if (want) ++converted;
    Buffer buf(pair + "z" + '\0');
    sjis::to_hankaku(buf.data.get());
    EXPECT_STREQ(buf.data.get(), (want.value_or(pair) + "z").c_str()) << std::hex << "row " << int{row} << " t " << t;
  }
  return converted;
}

// The expected results stated as characters, looked up by what the pair decodes to.
std::function<std::optional<std::string>(const std::string&)> by_character(
    const std::map<std::string, std::string>& table) {
  return [&table](const std::string& pair) -> std::optional<std::string> {
    const auto decoded = sjis::to_utf8(pair);
    if (!decoded) return std::nullopt;
    const auto it = table.find(*decoded);
    if (it == table.end()) return std::nullopt;
    return sj(it->second);
  };
}

TEST(ToHankaku, Row81ConvertsTheThirtySevenPunctuationMarksOnly) {
  const std::map<std::string, std::string> punctuation = {
      {"　", " "}, {"、", "､"}, {"。", "｡"}, {"，", ","}, {"．", "."}, {"・", "･"}, {"：", ":"}, {"；", ";"},
      {"？", "?"}, {"！", "!"}, {"｀", "`"}, {"＾", "^"}, {"￣", "~"}, {"＿", "_"}, {"ー", "ｰ"}, {"／", "/"},
      {"｜", "|"}, {"’", "'"}, {"”", "\""}, {"（", "("}, {"）", ")"}, {"｛", "{"}, {"｝", "}"}, {"「", "｢"},
      {"」", "｣"}, {"＋", "+"}, {"－", "-"}, {"＝", "="}, {"＜", "<"}, {"＞", ">"}, {"￥", "\\"}, {"＄", "$"},
      {"％", "%"}, {"＃", "#"}, {"＆", "&"}, {"＊", "*"}, {"＠", "@"},
  };
  ASSERT_EQ(punctuation.size(), 37u);
  EXPECT_EQ(walk_row(0x81, by_character(punctuation)), 37);
}

TEST(ToHankaku, Row82TurnsDigitsLettersAndTheGapsBetweenThemIntoAscii) {
  const auto expected = [](const std::string& pair) -> std::optional<std::string> {
    // The positions between the groups hold no character and follow the same arithmetic.
    static const std::map<int, char> gaps = {
        {0x59, ':'}, {0x5A, ';'}, {0x5B, '<'}, {0x5C, '='}, {0x5D, '>'}, {0x5E, '?'}, {0x5F, '@'},
        {0x7A, '['}, {0x7B, '\\'}, {0x7C, ']'}, {0x7D, '^'}, {0x7E, '_'}, {0x7F, '`'}, {0x80, '`'},
    };
    if (const auto it = gaps.find(static_cast<unsigned char>(pair[1])); it != gaps.end()) return std::string(1, it->second);
    // ０-９, Ａ-Ｚ and ａ-ｚ are the full-width forms, whose ASCII twins lie 0xFEE0 below them.
    const auto decoded = sjis::to_utf8(pair);
    if (!decoded) return std::nullopt;
    const char32_t cp = single_code_point(*decoded);
    if (cp < 0xFF01 || cp > 0xFF5E) return std::nullopt;
    return std::string(1, static_cast<char>(cp - 0xFEE0));
  };
  EXPECT_EQ(walk_row(0x82, expected), 10 + 26 + 26 + 14);
}

TEST(ToHankaku, Row83TurnsKatakanaIntoHalfWidthWithSoundMarks) {
  // ヮ ヰ ヱ ヵ ヶ have no half-width form and are absent, as is every other character of the row.
  const std::map<std::string, std::string> katakana = {
      {"ァ", "ｧ"}, {"ア", "ｱ"}, {"ィ", "ｨ"}, {"イ", "ｲ"}, {"ゥ", "ｩ"}, {"ウ", "ｳ"}, {"ェ", "ｪ"}, {"エ", "ｴ"},
      {"ォ", "ｫ"}, {"オ", "ｵ"}, {"カ", "ｶ"}, {"ガ", "ｶﾞ"}, {"キ", "ｷ"}, {"ギ", "ｷﾞ"}, {"ク", "ｸ"}, {"グ", "ｸﾞ"},
      {"ケ", "ｹ"}, {"ゲ", "ｹﾞ"}, {"コ", "ｺ"}, {"ゴ", "ｺﾞ"}, {"サ", "ｻ"}, {"ザ", "ｻﾞ"}, {"シ", "ｼ"}, {"ジ", "ｼﾞ"},
      {"ス", "ｽ"}, {"ズ", "ｽﾞ"}, {"セ", "ｾ"}, {"ゼ", "ｾﾞ"}, {"ソ", "ｿ"}, {"ゾ", "ｿﾞ"}, {"タ", "ﾀ"}, {"ダ", "ﾀﾞ"},
      {"チ", "ﾁ"}, {"ヂ", "ﾁﾞ"}, {"ッ", "ｯ"}, {"ツ", "ﾂ"}, {"ヅ", "ﾂﾞ"}, {"テ", "ﾃ"}, {"デ", "ﾃﾞ"}, {"ト", "ﾄ"},
      {"ド", "ﾄﾞ"}, {"ナ", "ﾅ"}, {"ニ", "ﾆ"}, {"ヌ", "ﾇ"}, {"ネ", "ﾈ"}, {"ノ", "ﾉ"}, {"ハ", "ﾊ"}, {"バ", "ﾊﾞ"},
      {"パ", "ﾊﾟ"}, {"ヒ", "ﾋ"}, {"ビ", "ﾋﾞ"}, {"ピ", "ﾋﾟ"}, {"フ", "ﾌ"}, {"ブ", "ﾌﾞ"}, {"プ", "ﾌﾟ"}, {"ヘ", "ﾍ"},
      {"ベ", "ﾍﾞ"}, {"ペ", "ﾍﾟ"}, {"ホ", "ﾎ"}, {"ボ", "ﾎﾞ"}, {"ポ", "ﾎﾟ"}, {"マ", "ﾏ"}, {"ミ", "ﾐ"}, {"ム", "ﾑ"},
      {"メ", "ﾒ"}, {"モ", "ﾓ"}, {"ャ", "ｬ"}, {"ヤ", "ﾔ"}, {"ュ", "ｭ"}, {"ユ", "ﾕ"}, {"ョ", "ｮ"}, {"ヨ", "ﾖ"},
      {"ラ", "ﾗ"}, {"リ", "ﾘ"}, {"ル", "ﾙ"}, {"レ", "ﾚ"}, {"ロ", "ﾛ"}, {"ワ", "ﾜ"}, {"ヲ", "ｦ"}, {"ン", "ﾝ"},
      {"ヴ", "ｳﾞ"},
  };
  EXPECT_EQ(walk_row(0x83, by_character(katakana)), 87 - 5 - 1);
}

TEST(ToHankaku, OtherRowsStayEvenWithSecondBytesThatConvertElsewhere) {
  for (const int row : {0x80, 0x84, 0x9F, 0xE0, 0xFC, 0xFD, 0xFF}) {
    for (const int t : {0x40, 0x4F, 0x5B, 0x60, 0x81, 0x8F, 0x96}) {
      const std::string pair{static_cast<char>(row), static_cast<char>(t)};
      EXPECT_EQ(hankaku(pair), pair) << std::hex << row << ' ' << t;
    }
  }
}

TEST(ToHankaku, SecondBytesThatLookLikeLeadBytesNeverStartACharacter) {
  // Each kanji's second byte is 0x81, 0x82 or 0x83, and the byte after it would
  // complete a converted pair for a walker that lost the boundary.
  const std::string text = sj("烽`焜@焉@奄`戟@");
  EXPECT_EQ(hankaku(text), text);
  EXPECT_EQ(hankaku(sj("表示ＡＢ")), sj("表示AB"));  // 表 ends in 0x5C
  // 0x80 and 0xFD-0xFF start a character too, though no character of the code page does.
  const std::string undefined = "\x80\x82\x60\xFD\x83\x40\xFE\x81\x40\xFF\x82\x81";
  EXPECT_EQ(hankaku(undefined), undefined);
}

TEST(ToHankaku, MixedTextConvertsOnlyWhatHasAHalfWidthForm) {
  EXPECT_EQ(hankaku(sj("「ガンダム」ＶＳ　ｺﾞｼﾞﾗ！")), sj("｢ｶﾞﾝﾀﾞﾑ｣VS ｺﾞｼﾞﾗ!"));
  EXPECT_EQ(hankaku(sj("“引用”ひらがな￥＼")), sj("“引用\"ひらがな\\＼"));
  EXPECT_EQ(hankaku(sj("ヮヰヱヵヶ")), sj("ヮヰヱヵヶ"));
}

TEST(ToHankaku, AlreadyHalfWidthTextIsUnchanged) {
  const std::string text = "ABC xyz 0123 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~\x7F\xA0\xA1\xB1\xB2\xB3\xDE\xDF";
  EXPECT_EQ(hankaku(text), text);
  EXPECT_EQ(hankaku(""), "");
}

TEST(ToHankaku, ShortensInPlaceAndLeavesTheBytesAfterTheNewTerminator) {
  const std::string original = sj("ＡＢＣ１２３") + '\0' + "\x82\x60tail";
  Buffer buf(original);
  sjis::to_hankaku(buf.data.get());
  EXPECT_EQ(buf.view().substr(0, 7), std::string_view("ABC123\0", 7));
  EXPECT_EQ(buf.view().substr(7), std::string_view(original).substr(7));
}

TEST(ToHankaku, ALeadByteJustBeforeTheTerminatorTakesItAndEndsThePass) {
  // A walker that stepped over the terminator would convert the pair behind it.
  for (const std::string_view text : {std::string_view("A\x82\0\x82\x60", 5), std::string_view("\x83\0\x83\x40", 4),
                                      std::string_view("\x81\0", 2)}) {
    Buffer buf(text);
    sjis::to_hankaku(buf.data.get());
    EXPECT_EQ(buf.view(), text);
  }
}

TEST(ToHankaku, StringOverloadStopsAtTheFirstNulAndShortensTheString) {
  EXPECT_EQ(hankaku(sj("ＡＢ") + '\0' + sj("ＣＤ")), "AB");
  EXPECT_EQ(hankaku("A\x82"), "A\x82");
  EXPECT_EQ(hankaku(sj("ガ")), "\xB6\xDE");
}

}  // namespace
