#include "platform/save/SaveCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <future>
#include <memory>
#include <mutex>

#include "platform/core/WorldLocal.h"

namespace platform {
namespace {

constexpr std::size_t kMaxCachedKeys = 512;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

int Length(std::string_view text) { return static_cast<int>(text.size()); }

// Salts and IVs always come from the system's generator, never from the game's seeded random
// numbers: a replayed run must not reuse an IV under the same key.
std::optional<std::string> RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(Bytes(bytes), static_cast<int>(count)) != 1) return std::nullopt;
    return bytes;
}

std::string CacheId(std::string_view password, const std::string& salt, int iterations) {
    std::string id(SHA256_DIGEST_LENGTH, '\0');
    SHA256(Bytes(password), password.size(), Bytes(id));
    return id + salt + std::to_string(iterations);
}

}  // namespace

SaveCipher::~SaveCipher() {
    for (auto& [id, key] : keys_) OPENSSL_cleanse(key.data(), key.size());
}

namespace {

// One derivation started ahead. Made after OpenSSL is set up, so at exit it is waited for
// before OpenSSL is torn down.
struct KeyAhead {
    std::mutex mutex;
    std::string id;
    std::future<std::optional<std::array<std::uint8_t, 32>>> key;
    ~KeyAhead() {
        if (key.valid()) key.wait();
    }
};

KeyAhead& Ahead() {
    // OpenSSL registers its teardown at exit only when asked to set up something (with no
    // options it returns at once): set up as its first use would, it is torn down after this.
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr);
    static KeyAhead ahead;
    return ahead;
}

}  // namespace

std::optional<SaveCipher::Key> SaveCipher::Derive(std::string_view password, const std::string& salt, int iterations) {
    Key key{};
    if (PKCS5_PBKDF2_HMAC(password.data(), Length(password), Bytes(salt), Length(salt), iterations, EVP_sha256(),
                          static_cast<int>(key.size()), key.data()) != 1) {
        return std::nullopt;
    }
    return key;
}

void SaveCipher::DeriveAhead(std::string password, std::string salt, int iterations) {
    if (iterations < 1 || iterations > kMaxIterations) return;
    KeyAhead& ahead = Ahead();
    std::lock_guard lock(ahead.mutex);
    if (ahead.key.valid()) ahead.key.wait();  // one at a time; an untaken one gives way
    ahead.id = CacheId(password, salt, iterations);
    ahead.key = std::async(std::launch::async, [password = std::move(password), salt = std::move(salt), iterations] {
        return Derive(password, salt, iterations);
    });
}

std::optional<std::optional<SaveCipher::Key>> SaveCipher::TakeAhead(const std::string& id) {
    KeyAhead& ahead = Ahead();
    std::lock_guard lock(ahead.mutex);
    if (!ahead.key.valid() || ahead.id != id) return std::nullopt;
    ahead.id.clear();
    return ahead.key.get();
}

std::optional<SaveCipher::Key> SaveCipher::DeriveKey(std::string_view password, const std::string& salt,
                                                     int iterations) {
    if (iterations < 1 || iterations > kMaxIterations) return std::nullopt;
    const std::string id = CacheId(password, salt, iterations);
    if (auto found = keys_.find(id); found != keys_.end()) return found->second;
    std::optional<std::optional<Key>> ahead = TakeAhead(id);
    std::optional<Key> key = ahead ? *ahead : Derive(password, salt, iterations);
    if (ahead && *ahead) OPENSSL_cleanse((*ahead)->data(), (*ahead)->size());
    if (!key) return std::nullopt;
    if (keys_.size() >= kMaxCachedKeys) {
        for (auto& [oldId, oldKey] : keys_) OPENSSL_cleanse(oldKey.data(), oldKey.size());
        keys_.clear();
    }
    keys_.emplace(id, *key);
    OPENSSL_cleanse(key->data(), key->size());
    return keys_.at(id);
}

std::optional<std::string> SaveCipher::NewSalt() {
    // One random salt for the files this run creates: each file still carries its salt, and
    // the salt still makes every save folder's keys its own, but a fresh game that writes some
    // eighty files derives one key instead of eighty. A file keeps its salt when rewritten.
    // Each game draws its own, from its own (maybe seeded) generator.
    static const WorldLocal<std::optional<std::string>> gRunSalt;
    std::optional<std::string>& runSalt = gRunSalt;
    if (!runSalt) runSalt = RandomBytes(kSaltBytes);  // tried again next time if it failed
    return runSalt;
}

std::optional<SealedBytes> SaveCipher::Seal(std::string_view plaintext, std::string_view password,
                                            std::string_view associated, const std::string& salt, std::string& error) {
    SealedBytes sealed;
    sealed.iterations = kDefaultIterations;
    std::optional<std::string> iv = RandomBytes(kIvBytes);
    if (!iv || salt.size() != kSaltBytes) {
        error = iv ? "bad salt" : "no random bytes";
        return std::nullopt;
    }
    sealed.iv = *iv;
    sealed.salt = salt;
    std::optional<Key> key = DeriveKey(password, sealed.salt, sealed.iterations);
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!key || !context) {
        error = "cannot set up encryption";
        return std::nullopt;
    }
    sealed.ciphertext.resize(plaintext.size());
    sealed.tag.resize(kTagBytes);
    int written = 0;
    int unused = 0;
    const bool ok =
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kIvBytes), nullptr) == 1 &&
        EVP_EncryptInit_ex(context.get(), nullptr, nullptr, key->data(), Bytes(sealed.iv)) == 1 &&
        EVP_EncryptUpdate(context.get(), nullptr, &unused, Bytes(associated), Length(associated)) == 1 &&
        EVP_EncryptUpdate(context.get(), Bytes(sealed.ciphertext), &written, Bytes(plaintext), Length(plaintext)) ==
            1 &&
        EVP_EncryptFinal_ex(context.get(), Bytes(sealed.ciphertext) + written, &unused) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), sealed.tag.data()) == 1;
    if (!ok) {
        error = "encryption failed";
        return std::nullopt;
    }
    return sealed;
}

std::optional<std::string> SaveCipher::Open(const SealedBytes& sealed, std::string_view password,
                                            std::string_view associated, std::string& error) {
    if (sealed.salt.size() != kSaltBytes || sealed.iv.size() != kIvBytes || sealed.tag.size() != kTagBytes) {
        error = "damaged encryption header";
        return std::nullopt;
    }
    std::optional<Key> key = DeriveKey(password, sealed.salt, sealed.iterations);
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!key || !context) {
        error = "cannot set up decryption";
        return std::nullopt;
    }
    std::string plaintext(sealed.ciphertext.size(), '\0');
    std::string tag = sealed.tag;
    int written = 0;
    int unused = 0;
    const bool ok =
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kIvBytes), nullptr) == 1 &&
        EVP_DecryptInit_ex(context.get(), nullptr, nullptr, key->data(), Bytes(sealed.iv)) == 1 &&
        EVP_DecryptUpdate(context.get(), nullptr, &unused, Bytes(associated), Length(associated)) == 1 &&
        EVP_DecryptUpdate(context.get(), Bytes(plaintext), &written, Bytes(sealed.ciphertext),
                          Length(sealed.ciphertext)) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()) == 1 &&
        EVP_DecryptFinal_ex(context.get(), Bytes(plaintext) + written, &unused) == 1;
    if (!ok) {
        OPENSSL_cleanse(plaintext.data(), plaintext.size());
        error = "wrong password, or the file was damaged or tampered with";
        return std::nullopt;
    }
    return plaintext;
}

}  // namespace platform
