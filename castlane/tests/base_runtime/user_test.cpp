#include <gtest/gtest.h>

#include <openssl/bn.h>

#include <string>

#include "base/crypto/big_num.h"
#include "base/crypto/srp_constants.h"
#include "base/crypto/srp_math.h"
#include "base/records/user.h"
#include "proto/router_admin.pb.h"

namespace base {
namespace {

TEST(User, NameAndPasswordRules) {
  struct Case {
    std::u16string text;
    bool name;
    bool password;
    bool safe;
  } cases[] = {
      {u"", false, false, false},
      {std::u16string(64, u'a'), true, true, false},
      {std::u16string(65, u'a'), false, false, false},
      {u"ab c", false, true, false},
      {u"a+b", false, true, false},
      {u"a#b", false, true, false},
      {u" ", false, true, false},
      {u"Mix-3.user@host_9", true, true, true},
      {u"Abcdef1", true, true, false},   // 7 units with all three kinds
      {u"Abcdefgh", true, true, false},  // no digit
      {u"abcdefg1", true, true, false},  // no upper-case letter
      {u"ABCDEFG1", true, true, false},  // no lower-case letter
      {u"Abcdefg1", true, true, true},
  };
  for (const Case& c : cases) {
    const std::string shown(c.text.begin(), c.text.end());
    EXPECT_EQ(User::isValidUserName(c.text), c.name) << shown;
    EXPECT_EQ(User::isValidPassword(c.text), c.password) << shown;
    EXPECT_EQ(User::isSafePassword(c.text), c.safe) << shown;
  }
}

TEST(User, CreateMakesAVerifierOfItsOwnSaltInThe4096Group) {
  const User first = User::create(u"Alice", u"pass word");
  const User second = User::create(u"Alice", u"pass word");
  ASSERT_TRUE(first.isValid() && second.isValid());
  EXPECT_NE(first.salt, second.salt);
  EXPECT_NE(first.verifier, second.verifier);
  const SrpNgPair group = *pairByGroup("4096");
  const BigNum N(group.N.data, group.N.size);
  const BigNum g(group.g.data, group.g.size);
  for (const User* user : {&first, &second}) {
    EXPECT_EQ(user->group, "4096");
    EXPECT_EQ(user->salt.size(), 64u);
    EXPECT_EQ(user->entryId, 0);
    EXPECT_EQ(user->sessions, 0u);
    EXPECT_EQ(user->flags, 1u);
    // v = g^x mod N, computed here independently of calc_v.
    const BigNum x = SrpMath::calc_x(BigNum::fromByteArray(user->salt), u"alice",
                                     fromStdString("pass word"));
    BigNum v = BigNum::create();
    BN_CTX* context = BN_CTX_new();
    ASSERT_EQ(BN_mod_exp(v.get(), g.get(), x.get(), N.get(), context), 1);
    BN_CTX_free(context);
    EXPECT_EQ(v.toByteArray(), user->verifier);
  }
}

TEST(User, CreateWithoutNameOrPasswordGivesTheEmptyAccount) {
  for (const User& user : {User::create(u"alice", u""), User::create(u"", u"pw")}) {
    EXPECT_FALSE(user.isValid());
    EXPECT_EQ(user.flags, 1u);
    EXPECT_EQ(user, User::kInvalidUser);
  }
}

TEST(User, MessageRoundTrip) {
  User user = User::create(u"J\u00fcrgen", u"pw");
  user.entryId = -42;
  user.sessions = 31;
  user.flags = 3;
  const proto::User message = user.serialize();
  EXPECT_EQ(message.name(), "J\xc3\xbcrgen");
  EXPECT_EQ(User::parseFrom(message), user);

  const proto::User invalid = User::kInvalidUser.serialize();
  EXPECT_EQ(invalid.SerializeAsString(), std::string("\x38\x01", 2)) << "only flags = 1";
  const User empty = User::parseFrom(proto::User());
  EXPECT_EQ(empty.flags, 0u);
  EXPECT_FALSE(empty.isValid());
}

}  // namespace
}  // namespace base
