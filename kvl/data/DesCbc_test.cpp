/*
 * Compares DesCbc with known cipher texts, then covers padding lengths, each failure status and
 * the conversion of key texts. Most tests go through the text-key forms with "abcdefgh"; the ones
 * that need a separate vector or a key in hex call Encrypt and Decrypt directly. Expected bytes
 * are written as hex and turned into vectors or blocks by the small helpers at the top.
 */
#include "kvl/data/DesCbc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KVL {
namespace {

// Reads two digits per byte; an odd digit at the end is ignored.
std::vector<uint8_t> Hex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// The copy has no bound of its own, so the text must hold at most 16 digits; a shorter one leaves
// zero bytes at the end of the block.
DesCbc::Block Block(const std::string& hex) {
  DesCbc::Block block{};
  const auto bytes = Hex(hex);
  std::copy(bytes.begin(), bytes.end(), block.begin());
  return block;
}

TEST(DesCbcTest, MatchesThePublishedCbcExampleBeforePadding) {
  // The CBC example of the DES modes of operation: "Now is the time for all " under
  // 0123456789ABCDEF with vector 1234567890ABCDEF; the padding block follows the three published
  // blocks.
  const auto result = DesCbc::Encrypt(Bytes("Now is the time for all "), Block("0123456789abcdef"),
                                      Block("1234567890abcdef"));
  ASSERT_TRUE(result.Ok());
  // The text is 24 bytes, exactly three blocks, so padding adds a whole fourth one. The assertion
  // also guards the begin() + 24 below.
  ASSERT_EQ(result.bytes.size(), 32u);
  EXPECT_EQ(std::vector<uint8_t>(result.bytes.begin(), result.bytes.begin() + 24),
            Hex("e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6"));
}

struct DataCipherCase {
  std::string plain;
  std::string cipherHex;
};

class DesCbcDataCipherTest : public testing::TestWithParam<DataCipherCase> {};

// The two plain texts cover both padding shapes: 5 bytes filled up to one block, and 8 bytes that
// need a second block. Deciphering starts from the bytes just produced, so it tests the round trip
// as well as the fixed answer.
TEST_P(DesCbcDataCipherTest, EnciphersWithKeyAsVectorAndDeciphersBack) {
  const auto& c = GetParam();
  const auto enciphered = DesCbc::EncryptWithTextKey(Bytes(c.plain), "abcdefgh");
  ASSERT_TRUE(enciphered.Ok()) << enciphered.error;
  EXPECT_EQ(enciphered.bytes, Hex(c.cipherHex));
  const auto deciphered = DesCbc::DecryptWithTextKey(enciphered.bytes, "abcdefgh");
  ASSERT_TRUE(deciphered.Ok()) << deciphered.error;
  EXPECT_EQ(deciphered.bytes, Bytes(c.plain));
}

// Reference cipher texts from an independent DES-CBC implementation with PKCS#7 padding.
INSTANTIATE_TEST_SUITE_P(KnownAnswers, DesCbcDataCipherTest,
                         testing::Values(DataCipherCase{"hello", "0c639a1c336e466f"},
                                         DataCipherCase{"12345678",
                                                        "26851b1f1f2d884de05d1df99fbea6ff"}));

// CBC XORs the vector into the first block, so a zero vector leaves the block as it is and the
// first 8 output bytes are plain DES of the input. The other 8 are the enciphered padding block.
TEST(DesCbcTest, ClassicSingleBlockVectorWithZeroVector) {
  const auto result = DesCbc::Encrypt(Hex("0123456789abcdef"), Block("133457799bbcdff1"),
                                      Block("0000000000000000"));
  ASSERT_TRUE(result.Ok());
  EXPECT_EQ(result.bytes, Hex("85e813540f0ab40577a2a9308f18d27b"));
}

TEST(DesCbcTest, CipherLengthIsWholeBlocksWithAtLeastOneBytePadding) {
  for (size_t n : {0u, 1u, 7u, 8u, 9u, 16u}) {
    const auto result = DesCbc::EncryptWithTextKey(std::vector<uint8_t>(n, 0x41), "abcdefgh");
    ASSERT_TRUE(result.Ok());
    // The division drops the remainder: 7 bytes give 8, while 8 bytes give 16.
    EXPECT_EQ(result.bytes.size(), 8 * (n / 8 + 1)) << n;
  }
}

struct DecryptFailureCase {
  // Becomes the suffix of the generated test name, so it must be unique in the suite and free of
  // blanks and punctuation.
  const char* name;
  std::vector<uint8_t> cipher;
  std::string key;
  DesCbc::Status status;
};

class DesCbcDecryptFailureTest : public testing::TestWithParam<DecryptFailureCase> {};

TEST_P(DesCbcDecryptFailureTest, FailsWithAReasonAndNoBytes) {
  const auto& c = GetParam();
  const auto result = DesCbc::DecryptWithTextKey(c.cipher, c.key);
  EXPECT_EQ(result.status, c.status);
  EXPECT_FALSE(result.error.empty());
  EXPECT_TRUE(result.bytes.empty());
}

// The rows follow the order of the checks: key text, data length, weak key, padding. The weak key
// is eight ASCII control characters, so it passes the key text conversion and is refused only when
// the schedule is set up. Its cipher text is one whole block, so the length check does not answer
// first.
INSTANTIATE_TEST_SUITE_P(
    BadInput, DesCbcDecryptFailureTest,
    testing::Values(
        DecryptFailureCase{"Empty", {}, "abcdefgh", DesCbc::Status::BadLength},
        DecryptFailureCase{"NineBytes", std::vector<uint8_t>(9, 1), "abcdefgh",
                           DesCbc::Status::BadLength},
        // "hello" under abcdefgh deciphered with another key ends in bytes that are no padding.
        DecryptFailureCase{"WrongKey", Hex("0c639a1c336e466f"), "hgfedcba",
                           DesCbc::Status::BadPadding},
        DecryptFailureCase{"SevenCharacterKey", Hex("0c639a1c336e466f"), "abcdefg",
                           DesCbc::Status::InvalidKey},
        DecryptFailureCase{"NineCharacterKey", Hex("0c639a1c336e466f"), "abcdefghi",
                           DesCbc::Status::InvalidKey},
        DecryptFailureCase{"WeakKey", Hex("0c639a1c336e466f"), "\x01\x01\x01\x01\x01\x01\x01\x01",
                           DesCbc::Status::WeakKey}),
    [](const auto& info) { return std::string(info.param.name); });

// The 8 input bytes become 16 when enciphered, and the second block holds nothing but padding.
// Removal must accept a count equal to the block size and return exactly the first 8 bytes.
TEST(DesCbcTest, PaddingBlockOfEightIsRemovedWhole) {
  const auto key = Block("0123456789abcdef");
  const auto enciphered = DesCbc::Encrypt(Bytes("ABCDEFGH"), key, key);
  const auto deciphered = DesCbc::Decrypt(enciphered.bytes, key, key);
  ASSERT_TRUE(deciphered.Ok());
  EXPECT_EQ(deciphered.bytes, Bytes("ABCDEFGH"));
}

// Length is counted in UTF-16 units, not bytes: the text ending in "é" is 9 bytes long yet has 8
// units and is accepted. The one with six letters and a surrogate pair also counts 8, so it passes
// the length check and is refused while its characters are read.
TEST(DesCbcTest, KeyTextTakesCharactersAsAsciiBytes) {
  EXPECT_EQ(DesCbc::KeyFromText("abcdefgh"), Block("6162636465666768"));
  // "é" is one character outside ASCII: it becomes '?'.
  EXPECT_EQ(DesCbc::KeyFromText("abcdefg\xc3\xa9"), Block("616263646566673f"));
  // A character outside the basic plane is two characters long but one byte: no key.
  EXPECT_EQ(DesCbc::KeyFromText("abcdef\xf0\x9f\x98\x80"), std::nullopt);
  EXPECT_EQ(DesCbc::KeyFromText(""), std::nullopt);
}

}  // namespace
}  // namespace KVL
