#pragma once
// AES-256-GCM sealing of save files. The key comes from the password through PBKDF2-HMAC-SHA256
// with a salt of the file's own; the GCM tag makes a damaged, tampered or wrongly keyed file
// fail to open instead of being misread.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct SealedBytes {
    std::string salt;    // kSaltBytes
    int iterations = 0;  // PBKDF2 rounds the key was derived with
    std::string iv;      // kIvBytes, new for every seal
    std::string tag;     // kTagBytes
    std::string ciphertext;
};

class SaveCipher {
public:
    static constexpr std::size_t kSaltBytes = 16;
    static constexpr std::size_t kIvBytes = 12;
    static constexpr std::size_t kTagBytes = 16;
    // Enough to make guessing slow while a fresh game, which seals some eighty files, still
    // starts at once. Each file records its own count, so it can be raised later.
    static constexpr int kDefaultIterations = 20000;
    static constexpr int kMaxIterations = 10'000'000;

    SaveCipher() = default;
    ~SaveCipher();
    SaveCipher(const SaveCipher&) = delete;
    SaveCipher& operator=(const SaveCipher&) = delete;
    SaveCipher(SaveCipher&&) = default;
    SaveCipher& operator=(SaveCipher&&) = default;

    // A new file's salt (the same for every file this run creates); a file keeps its salt when
    // rewritten, so its derived key stays cached.
    static std::optional<std::string> NewSalt();

    // Starts deriving the key of a password with a salt on a thread of its own, for the next
    // cipher that needs that key: a derivation takes many rounds on purpose, and a game derives
    // the key of its saves while its window opens. The key is handed over, never kept here.
    static void DeriveAhead(std::string password, std::string salt, int iterations);

    // Seals under a fresh random IV. `associated` is authenticated but not encrypted.
    std::optional<SealedBytes> Seal(std::string_view plaintext, std::string_view password, std::string_view associated,
                                    const std::string& salt, std::string& error);
    std::optional<std::string> Open(const SealedBytes& sealed, std::string_view password, std::string_view associated,
                                    std::string& error);

private:
    using Key = std::array<std::uint8_t, 32>;
    static std::optional<Key> Derive(std::string_view password, const std::string& salt, int iterations);
    // The key derived ahead under that id, waited for; nothing when none was.
    static std::optional<std::optional<Key>> TakeAhead(const std::string& id);
    std::optional<Key> DeriveKey(std::string_view password, const std::string& salt, int iterations);

    // Keyed by a digest of the password with the salt and round count, so no password is kept.
    std::map<std::string, Key> keys_;
};

}  // namespace platform
