#include "sjis/hankaku.h"

#include <array>
#include <cstddef>

#include "sjis/lead_byte.h"

namespace sjis {
namespace {

using Byte = unsigned char;

// 0x2D stands for "none": a kana of 0x2D has no half-width form and stays two bytes,
// a mark of 0x2D means the kana is written without a sound mark.
constexpr Byte none = 0x2D;

// Row 0x83, second bytes 0x40-0x96: the half-width kana of each full-width katakana.
constexpr std::array<Byte, 87> hankaku_kana = {
    0xA7, 0xB1, 0xA8, 0xB2, 0xA9, 0xB3, 0xAA, 0xB4, 0xAB, 0xB5, 0xB6, 0xB6, 0xB7, 0xB7, 0xB8, 0xB8,  // 0x40
    0xB9, 0xB9, 0xBA, 0xBA, 0xBB, 0xBB, 0xBC, 0xBC, 0xBD, 0xBD, 0xBE, 0xBE, 0xBF, 0xBF, 0xC0, 0xC0,  // 0x50
    0xC1, 0xC1, 0xAF, 0xC2, 0xC2, 0xC3, 0xC3, 0xC4, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCA,  // 0x60
    0xCA, 0xCB, 0xCB, 0xCB, 0xCC, 0xCC, 0xCC, 0xCD, 0xCD, 0xCD, 0xCE, 0xCE, 0xCE, 0xCF, 0xD0, none,  // 0x70
    0xD1, 0xD2, 0xD3, 0xAC, 0xD4, 0xAD, 0xD5, 0xAE, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, none, 0xDC,  // 0x80
    none, none, 0xA6, 0xDD, 0xB3, none, none,                                                        // 0x90
};

// The sound mark written after the kana: 0xDE voiced, 0xDF semi-voiced.
constexpr std::array<Byte, 87> hankaku_mark = {
    none, none, none, none, none, none, none, none, none, none, none, 0xDE, none, 0xDE, none, 0xDE,  // 0x40
    none, 0xDE, none, 0xDE, none, 0xDE, none, 0xDE, none, 0xDE, none, 0xDE, none, 0xDE, none, 0xDE,  // 0x50
    none, 0xDE, none, none, 0xDE, none, 0xDE, none, 0xDE, none, none, none, none, none, none, 0xDE,  // 0x60
    0xDF, none, 0xDE, 0xDF, none, 0xDE, 0xDF, none, 0xDE, 0xDF, none, 0xDE, 0xDF, none, none, none,  // 0x70
    none, none, none, none, none, none, none, none, none, none, none, none, none, none, none, none,  // 0x80
    none, none, none, none, 0xDE, none, none,                                                        // 0x90
};

// Row 0x81: the result byte of each converted punctuation mark, 0 where the mark stays.
constexpr std::array<Byte, 256> make_hankaku_punct() {
  std::array<Byte, 256> t{};
  t[0x40] = 0x20;  // ideographic space
  t[0x41] = 0xA4;  // 、
  t[0x42] = 0xA1;  // 。
  t[0x43] = 0x2C;  // ，
  t[0x44] = 0x2E;  // ．
  t[0x45] = 0xA5;  // ・
  t[0x46] = 0x3A;  // ：
  t[0x47] = 0x3B;  // ；
  t[0x48] = 0x3F;  // ？
  t[0x49] = 0x21;  // ！
  t[0x4D] = 0x60;  // ｀
  t[0x4F] = 0x5E;  // ＾
  t[0x50] = 0x7E;  // ￣
  t[0x51] = 0x5F;  // ＿
  t[0x5B] = 0xB0;  // ー
  t[0x5E] = 0x2F;  // ／
  t[0x62] = 0x7C;  // ｜
  t[0x66] = 0x27;  // ’
  t[0x68] = 0x22;  // ”
  t[0x69] = 0x28;  // （
  t[0x6A] = 0x29;  // ）
  t[0x6F] = 0x7B;  // ｛
  t[0x70] = 0x7D;  // ｝
  t[0x75] = 0xA2;  // 「
  t[0x76] = 0xA3;  // 」
  t[0x7B] = 0x2B;  // ＋
  t[0x7C] = 0x2D;  // －
  t[0x81] = 0x3D;  // ＝
  t[0x83] = 0x3C;  // ＜
  t[0x84] = 0x3E;  // ＞
  t[0x8F] = 0x5C;  // ￥
  t[0x90] = 0x24;  // ＄
  t[0x93] = 0x25;  // ％
  t[0x94] = 0x23;  // ＃
  t[0x95] = 0x26;  // ＆
  t[0x96] = 0x2A;  // ＊
  t[0x97] = 0x40;  // ＠
  return t;
}
constexpr std::array<Byte, 256> hankaku_punct = make_hankaku_punct();

// Returns the length of the converted text. Every step reads its bytes before it
// writes and writes no more than it read, so w never overtakes r.
std::size_t convert(char* text) noexcept {
  std::size_t r = 0;
  std::size_t w = 0;
  for (;;) {
    const Byte c = static_cast<Byte>(text[r]);
    if (c == 0) break;
    if (!is_lead_byte(c)) {
      text[w++] = static_cast<char>(c);
      ++r;
      continue;
    }
    // A lead byte standing last takes the terminator as its second byte: t is 0 then
    // and matches no converted range, so the pair is copied and the pass ends.
    const Byte t = static_cast<Byte>(text[r + 1]);
    if (c == 0x82 && t >= 0x4F && t <= 0x9A) {
      // Second bytes skip 0x7F, so those above it stand one further from their ASCII byte.
      text[w++] = static_cast<char>(t < 0x80 ? t - 0x1F : t - 0x20);
    } else if (c == 0x83 && t >= 0x40 && t <= 0x96 && hankaku_kana[t - 0x40] != none) {
      text[w++] = static_cast<char>(hankaku_kana[t - 0x40]);
      if (hankaku_mark[t - 0x40] != none) text[w++] = static_cast<char>(hankaku_mark[t - 0x40]);
    } else if (c == 0x81 && hankaku_punct[t] != 0) {
      text[w++] = static_cast<char>(hankaku_punct[t]);
    } else {
      text[w++] = static_cast<char>(c);
      text[w++] = static_cast<char>(t);
      if (t == 0) return w - 1;
    }
    r += 2;
  }
  text[w] = '\0';
  return w;
}

}  // namespace

void to_hankaku(char* text) noexcept { convert(text); }

void to_hankaku(std::string& text) noexcept {
  // data() of a std::string is NUL-terminated, and convert() writes nothing but a NUL there.
  text.resize(convert(text.data()));
}

}  // namespace sjis
