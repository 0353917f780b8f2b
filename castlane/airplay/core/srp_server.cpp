#include "airplay/core/srp_server.h"

#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace zephcastlane::airplay_core {

namespace {

constexpr std::size_t kGroupBytes = 256;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kPrivateBytes = 32;

// The 2048-bit SRP group (generator 2).
constexpr const char* kGroupPrime =
    "AC6BDB41324A9A9BF166DE5E1389582FAF72B6651987EE07FC3192943DB56050A37329CBB4A099ED8193E075"
    "7767A13DD52312AB4B03310DCD7F48A9DA04FD50E8083969EDB767B0CF6095179A163AB3661A05FBD5FAAAE8"
    "2918A9962F0B93B855F97993EC975EEAA80D740ADBF4FF747359D041D5C33EA71D281E446B14773BCA97B43A"
    "23FB801676BD207A436C6481F1D2B9078717461A5B9D32E688F87748544523B524B0D57D5EA77A2775D2ECFA"
    "032CFBDBF52FB3786160279004E57AE6AF874E7303CE53299CCC041C7BC308D82A5698F3A8D0C38271AE35F8"
    "E9DBFBB694B5C803D89F7AE435DE236D525F54759B65E372FCD68EF20FA7111F9E4AFF73";

using Bytes = std::vector<std::uint8_t>;
struct BnDeleter { void operator()(BIGNUM* n) const { BN_clear_free(n); } };
using Bn = std::unique_ptr<BIGNUM, BnDeleter>;
struct BnCtxDeleter { void operator()(BN_CTX* c) const { BN_CTX_free(c); } };

Bn FromBytes(const std::uint8_t* data, std::size_t length) {
  return Bn(BN_bin2bn(data, static_cast<int>(length), nullptr));
}
Bn FromBytes(const Bytes& data) { return FromBytes(data.data(), data.size()); }

Bytes ToBytes(const BIGNUM* n) {
  Bytes out(static_cast<std::size_t>(BN_num_bytes(n)));
  BN_bn2bin(n, out.data());
  return out;
}

Bytes Padded(const BIGNUM* n) {
  Bytes out(kGroupBytes);
  BN_bn2binpad(n, out.data(), static_cast<int>(out.size()));
  return out;
}

class Sha1 {
 public:
  Sha1() : ctx_(EVP_MD_CTX_new()) { ok_ = ctx_ && EVP_DigestInit_ex(ctx_, EVP_sha1(), nullptr) == 1; }
  ~Sha1() { EVP_MD_CTX_free(ctx_); }
  Sha1& Add(const void* data, std::size_t length) {
    if (ok_ && length) ok_ = EVP_DigestUpdate(ctx_, data, length) == 1;
    return *this;
  }
  Sha1& Add(const Bytes& data) { return Add(data.data(), data.size()); }
  std::optional<Bytes> Done() {
    Bytes out(20);
    unsigned int length = 0;
    if (!ok_ || EVP_DigestFinal_ex(ctx_, out.data(), &length) != 1) return std::nullopt;
    return out;
  }

 private:
  EVP_MD_CTX* ctx_;
  bool ok_ = false;
};

struct Group {
  Bn n, g, k;
};

std::optional<Group> MakeGroup() {
  Group group;
  BIGNUM* n = nullptr;
  if (!BN_hex2bn(&n, kGroupPrime)) return std::nullopt;
  group.n.reset(n);
  group.g.reset(BN_new());
  if (!group.g || !BN_set_word(group.g.get(), 2)) return std::nullopt;
  auto k = Sha1().Add(ToBytes(group.n.get())).Add(Padded(group.g.get())).Done();
  if (!k) return std::nullopt;
  group.k = FromBytes(*k);
  return group;
}

}  // namespace

SrpServer::~SrpServer() {
  OPENSSL_cleanse(private_b_.data(), private_b_.size());
  if (session_key_) OPENSSL_cleanse(session_key_->data(), session_key_->size());
}

int SrpServer::NewUser(const std::string& user, const std::string& password,
                       std::unique_ptr<SrpServer>* server, Bytes* salt, Bytes* public_b) {
  if (user.size() > kMaxUserName) return -1;
  auto group = MakeGroup();
  std::unique_ptr<BN_CTX, BnCtxDeleter> ctx(BN_CTX_new());
  if (!group || !ctx) return -2;
  std::unique_ptr<SrpServer> srp(new SrpServer());
  srp->user_ = user;
  srp->private_b_.resize(kPrivateBytes);
  srp->salt_.resize(kSaltBytes);
  // A salt with a leading zero byte would be hashed differently by clients that strip it.
  do {
    if (!crypto::RandomBytes(srp->salt_.data(), srp->salt_.size())) return -2;
  } while (srp->salt_[0] == 0);
  if (!crypto::RandomBytes(srp->private_b_.data(), srp->private_b_.size())) return -2;

  const std::string identity = user + ":" + password;
  auto inner = Sha1().Add(identity.data(), identity.size()).Done();
  if (!inner) return -2;
  auto x_bytes = Sha1().Add(srp->salt_).Add(*inner).Done();
  if (!x_bytes) return -2;
  Bn x = FromBytes(*x_bytes);
  Bn v(BN_new()), b = FromBytes(srp->private_b_), gb(BN_new()), kv(BN_new()), big_b(BN_new());
  if (!x || !v || !b || !gb || !kv || !big_b ||
      !BN_mod_exp(v.get(), group->g.get(), x.get(), group->n.get(), ctx.get()) ||
      !BN_mod_exp(gb.get(), group->g.get(), b.get(), group->n.get(), ctx.get()) ||
      !BN_mod_mul(kv.get(), group->k.get(), v.get(), group->n.get(), ctx.get()) ||
      !BN_mod_add(big_b.get(), kv.get(), gb.get(), group->n.get(), ctx.get()))
    return -2;
  srp->verifier_ = Padded(v.get());
  srp->public_b_ = ToBytes(big_b.get());
  *salt = srp->salt_;
  *public_b = srp->public_b_;
  *server = std::move(srp);
  return 0;
}

int SrpServer::ValidateProof(crypto::Bytes public_a, crypto::Bytes client_proof,
                             Proof* server_proof) {
  auto group = MakeGroup();
  std::unique_ptr<BN_CTX, BnCtxDeleter> ctx(BN_CTX_new());
  if (!group || !ctx || public_a.empty() || public_a.size() > kGroupBytes) return -1;
  Bn a = FromBytes(public_a.data(), public_a.size());
  Bn a_mod(BN_new());
  if (!a || !a_mod || !BN_nnmod(a_mod.get(), a.get(), group->n.get(), ctx.get()) ||
      BN_is_zero(a_mod.get()))
    return -1;
  Bn big_b = FromBytes(public_b_), v = FromBytes(verifier_), b = FromBytes(private_b_);
  auto u_bytes = Sha1().Add(Padded(a.get())).Add(Padded(big_b.get())).Done();
  if (!u_bytes) return -1;
  Bn u = FromBytes(*u_bytes);
  Bn vu(BN_new()), avu(BN_new()), s(BN_new());
  if (!u || BN_is_zero(u.get()) || !vu || !avu || !s ||
      !BN_mod_exp(vu.get(), v.get(), u.get(), group->n.get(), ctx.get()) ||
      !BN_mod_mul(avu.get(), a.get(), vu.get(), group->n.get(), ctx.get()) ||
      !BN_mod_exp(s.get(), avu.get(), b.get(), group->n.get(), ctx.get()))
    return -1;
  const Bytes s_bytes = ToBytes(s.get());
  static constexpr std::uint8_t kZero[4] = {0, 0, 0, 0};
  static constexpr std::uint8_t kOne[4] = {0, 0, 0, 1};
  auto k1 = Sha1().Add(s_bytes).Add(kZero, 4).Done();
  auto k2 = Sha1().Add(s_bytes).Add(kOne, 4).Done();
  auto hn = Sha1().Add(ToBytes(group->n.get())).Done();
  auto hg = Sha1().Add(ToBytes(group->g.get())).Done();
  auto hu = Sha1().Add(user_.data(), user_.size()).Done();
  if (!k1 || !k2 || !hn || !hg || !hu) return -1;
  Bytes key(*k1);
  key.insert(key.end(), k2->begin(), k2->end());
  Bytes hng(20);
  for (int i = 0; i < 20; ++i) hng[i] = (*hn)[i] ^ (*hg)[i];
  const Bytes a_bytes = ToBytes(a.get());
  auto m1 = Sha1().Add(hng).Add(*hu).Add(salt_).Add(a_bytes).Add(public_b_).Add(key).Done();
  if (!m1) return -1;
  if (client_proof.size() != m1->size() ||
      CRYPTO_memcmp(client_proof.data(), m1->data(), m1->size()) != 0)
    return -1;
  auto m2 = Sha1().Add(a_bytes).Add(*m1).Add(key).Done();
  if (!m2 || key.size() != 40) return -2;
  SessionKey session_key;
  std::copy(key.begin(), key.end(), session_key.begin());
  session_key_ = session_key;
  std::copy(m2->begin(), m2->end(), server_proof->begin());
  OPENSSL_cleanse(key.data(), key.size());
  return 0;
}

}  // namespace zephcastlane::airplay_core
