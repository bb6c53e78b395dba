#include "framework/core/WQX_Bytes.h"

#include <gtest/gtest.h>

#include "kvl/testing/TempFolder.h"

namespace {

using KVL::testing::TempFolder;

std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

std::vector<uint8_t> Hex(std::string_view hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

TEST(WQX_BytesTest, EnciphersAsStandardDesCbcWithTheKeyAsVector) {
  // Reference cipher texts from another DES-CBC implementation with PKCS#7 padding.
  struct Case {
    const char *key, *plain, *cipher;
  } cases[] = {
      {"abcdefgh", "hello", "0c639a1c336e466f"},
      {"abcdefgh", "12345678", "26851b1f1f2d884de05d1df99fbea6ff"},
      {"abcdefg\xc3\xa9", "hello", "7696d049c4a31004"},  // a character outside ASCII is '?'
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> cipher, plain;
    ASSERT_TRUE(WQX_Bytes::BytesDESEncrypt(Bytes(c.plain), c.key, cipher))
        << WQX_Bytes::ErrorMessage();
    EXPECT_EQ(cipher, Hex(c.cipher));
    ASSERT_TRUE(WQX_Bytes::BytesDESDecrypt(cipher, c.key, plain));
    EXPECT_EQ(plain, Bytes(c.plain));
    EXPECT_EQ(WQX_Bytes::ErrorMessage(), "");
  }
}

TEST(WQX_BytesTest, CipherTextLengthIsTheNextWholeBlock) {
  for (size_t n : {1u, 7u, 8u, 9u, 16u, 1000u}) {
    std::vector<uint8_t> plain(n, 0x5A), cipher, back;
    ASSERT_TRUE(WQX_Bytes::BytesDESEncrypt(plain, "k3y-k3y!", cipher));
    EXPECT_EQ(cipher.size(), 8 * (n / 8 + 1));
    ASSERT_TRUE(WQX_Bytes::BytesDESDecrypt(cipher, "k3y-k3y!", back));
    EXPECT_EQ(back, plain);
  }
}

TEST(WQX_BytesTest, BadRequestsFailAndKeepTheOutput) {
  struct Case {
    std::vector<uint8_t> input;
    const char* key;
  } cases[] = {
      {{}, "abcdefgh"}, {Bytes("x"), "abcdefg"}, {Bytes("x"), "abcdefghi"}, {Bytes("x"), ""}};
  for (const Case& c : cases) {
    std::vector<uint8_t> output{1, 2, 3};
    EXPECT_FALSE(WQX_Bytes::BytesDESEncrypt(c.input, c.key, output));
    EXPECT_EQ(WQX_Bytes::ErrorMessage(), "Invalid input or key!");
    EXPECT_FALSE(WQX_Bytes::BytesDESDecrypt(c.input, c.key, output));
    EXPECT_EQ(WQX_Bytes::ErrorMessage(), "Invalid input or key!");
    EXPECT_EQ(output, (std::vector<uint8_t>{1, 2, 3}));
  }
}

TEST(WQX_BytesTest, DecipheringDamagedTextOrWithTheWrongKeyFails) {
  std::vector<uint8_t> cipher, output{7};
  ASSERT_TRUE(WQX_Bytes::BytesDESEncrypt(Bytes("a save file"), "abcdefgh", cipher));
  EXPECT_FALSE(WQX_Bytes::BytesDESDecrypt(cipher, "abcdefgz", output));
  EXPECT_NE(WQX_Bytes::ErrorMessage().find("padding"), std::string::npos)
      << WQX_Bytes::ErrorMessage();
  EXPECT_FALSE(WQX_Bytes::BytesDESDecrypt(std::vector<uint8_t>(9, 0), "abcdefgh", output));
  EXPECT_FALSE(WQX_Bytes::ErrorMessage().empty());
  // Weak keys are refused by the cipher itself.
  EXPECT_FALSE(WQX_Bytes::BytesDESEncrypt(Bytes("x"), "\x01\x01\x01\x01\x01\x01\x01\x01", output));
  EXPECT_FALSE(WQX_Bytes::ErrorMessage().empty());
  EXPECT_EQ(output, std::vector<uint8_t>{7});
}

TEST(WQX_BytesTest, BytesToFileReplacesAndEnciphersOnlyWhenItCan) {
  TempFolder dir;
  const std::string file = dir / "new/folder/data.bytes";
  ASSERT_TRUE(WQX_Bytes::BytesToFile(file, Bytes("longer first content")));
  ASSERT_TRUE(WQX_Bytes::BytesToFile(file, Bytes("short")));
  EXPECT_EQ(TempFolder::ReadText(file), "short");

  EXPECT_FALSE(WQX_Bytes::BytesToFileDESEncrypt(file, "7chars!", Bytes("x")));
  EXPECT_EQ(WQX_Bytes::ErrorMessage(), "Invalid input or key!");
  EXPECT_EQ(TempFolder::ReadText(file), "short");

  ASSERT_TRUE(WQX_Bytes::BytesToFileDESEncrypt(file, "abcdefgh", Bytes("hello")));
  EXPECT_EQ(TempFolder::Read(file), Hex("0c639a1c336e466f"));

  TempFolder::WriteText(dir / "plain", "x");
  EXPECT_FALSE(WQX_Bytes::BytesToFile(dir / "plain/x/y", Bytes("x")));
  EXPECT_FALSE(WQX_Bytes::ErrorMessage().empty());
}

TEST(WQX_BytesTest, CeilPowOf2) {
  struct Case {
    int32_t value, expected;
  } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {64, 64}, {65, 128}, {1 << 30, 1 << 30}};
  for (const Case& c : cases) EXPECT_EQ(WQX_Bytes::CeilPowOf2(c.value), c.expected) << c.value;
}

}  // namespace
