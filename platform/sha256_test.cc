/*
 * Hashes known messages and compares each digest as hex text through HexDigits, so a mismatch
 * prints readably.
 */
#include "platform/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::array<uint8_t, 32> Sha256Of(const std::string& text) {
  return Sha256({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

}  // namespace

// The examples of FIPS 180-2, appendix B.
TEST(Sha256, GivesTheStandardsExamples) {
  struct Case {
    std::string message;
    const char* digest;
  };
  // The messages have 3, 0, 56 and 1000000 bytes; at 56 the padding no longer fits the same
  // 64-byte block and spills into a second.
  for (const Case& c : std::initializer_list<Case>{
           {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
           {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
           {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
           {std::string(1000000, 'a'),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}}) {
    // Twenty characters name the case without printing the million-byte message.
    EXPECT_EQ(HexDigits(Sha256Of(c.message)), c.digest) << c.message.substr(0, 20);
  }
}
