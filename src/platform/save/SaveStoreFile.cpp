/*
 * Turns the text of a save file into a map of raw JSON entries and back. On the way in, the header
 * is checked first, then its "encryption" field decides whether the values are read directly or
 * decrypted first; both routes end in the same "values" object. Serialise runs the same steps
 * backwards, and its header strings and field names have to match what Parse looks for. The salt
 * found while opening stays in the object for the next sealed write. Failures come back as an
 * empty optional with a reason in error, and entries are checked for type only when Get asks for
 * one.
 */
#include "platform/save/SaveStoreFile.h"

#include <openssl/crypto.h>

#include "platform/save/SaveFileHeader.h"

namespace platform {
namespace {

constexpr std::string_view kPlain = "none";
constexpr std::string_view kAes = "aes-256-gcm";
constexpr std::string_view kKdf = "pbkdf2-hmac-sha256";

// Binds the clear header to the sealed values: editing the round count or salt breaks the tag.
std::string AssociatedData(std::int64_t version, int iterations, std::string_view saltHex) {
    // Serialise and OpenSealed must build exactly the same string, or the tag check fails and the
    // file no longer opens. With version 1 and 20000 rounds it reads
    // "tamo-save|1|aes-256-gcm|pbkdf2-hmac-sha256|20000|" followed by the salt in hex. Changing
    // the order, a separator or a constant shuts out every file sealed before.
    return std::string(SaveStoreFile::kFormat) + "|" + std::to_string(version) + "|" + std::string(kAes) + "|" +
           std::string(kKdf) + "|" + std::to_string(iterations) + "|" + std::string(saltHex);
}

// A missing field, a field that is not a string and malformed hex all give nothing, so callers
// need one test. The type is checked before get, which would throw on a number or an object.
std::optional<std::string> HexField(const nlohmann::json& document, const char* name) {
    const auto found = document.find(name);
    if (found == document.end() || !found->is_string()) return std::nullopt;
    return FromHex(found->get<std::string>());
}

std::optional<nlohmann::json> ValuesOf(const nlohmann::json& holder, std::string& error) {
    const auto values = holder.find("values");
    if (values == holder.end() || !values->is_object()) {
        error = "no values";
        return std::nullopt;
    }
    return *values;
}

// The salt and round count a sealed file's key is derived from, when its header holds sound ones.
std::optional<std::pair<std::string, int>> KeyFields(const nlohmann::json& document) {
    const auto kdf = document.find("kdf");
    const auto iterations = document.find("iterations");
    // The count is read as 64 bits and held to 1..kMaxIterations before it is narrowed to int
    // below. It also sets how long key derivation runs, so an edited header cannot ask for an
    // endless one. A count written as 20000.0 is refused, because it is not an integer in JSON.
    if (kdf == document.end() || *kdf != kKdf || iterations == document.end() || !iterations->is_number_integer() ||
        iterations->get<std::int64_t>() < 1 || iterations->get<std::int64_t>() > SaveCipher::kMaxIterations) {
        return std::nullopt;
    }
    std::optional<std::string> salt = HexField(document, "salt");
    if (!salt) return std::nullopt;
    return std::pair{std::move(*salt), iterations->get<int>()};
}

std::optional<nlohmann::json> OpenSealed(const nlohmann::json& document, const SaveSettings& settings,
                                         SaveCipher& cipher, std::optional<std::string>& salt, std::string& error) {
    if (settings.password.empty()) {
        error = "encrypted, and no password was given";
        return std::nullopt;
    }
    // The header fields are gathered before any is judged, so one message covers whichever is
    // missing or malformed.
    const std::optional<std::pair<std::string, int>> key = KeyFields(document);
    std::optional<std::string> iv = HexField(document, "iv");
    std::optional<std::string> tag = HexField(document, "tag");
    std::optional<std::string> data = HexField(document, "data");
    if (!key || !iv || !tag || !data) {
        error = "damaged encryption header";
        return std::nullopt;
    }
    SealedBytes sealed;
    sealed.salt = key->first;
    sealed.iterations = key->second;
    sealed.iv = *iv;
    sealed.tag = *tag;
    sealed.ciphertext = *data;
    // The salt is encoded again from its bytes instead of being copied from the header. ToHex
    // writes lower case, so a header holding the same salt in capitals still gives the string it
    // was sealed with.
    const std::string associated =
        AssociatedData(document["version"].get<std::int64_t>(), sealed.iterations, ToHex(sealed.salt));
    std::optional<std::string> plaintext = cipher.Open(sealed, settings.password, associated, error);
    if (!plaintext) return std::nullopt;
    // With exceptions turned off, a failed parse returns a discarded value, which is not an object
    // and so falls into the check below.
    nlohmann::json inner = nlohmann::json::parse(*plaintext, nullptr, false);
    OPENSSL_cleanse(plaintext->data(), plaintext->size());
    if (!inner.is_object()) {
        error = "damaged encrypted contents";
        return std::nullopt;
    }
    // Reached only once the cipher has opened the data, so a salt from a file that failed to open
    // is never kept.
    salt = sealed.salt;
    return ValuesOf(inner, error);
}

}  // namespace

std::optional<SaveStoreFile> SaveStoreFile::Parse(std::string_view text, const SaveSettings& settings,
                                                  SaveCipher& cipher, std::string& error) {
    std::optional<nlohmann::json> document = SaveFileHeader::Check(text, kFormat, kVersion, error);
    if (!document) return std::nullopt;
    const auto encryption = document->find("encryption");
    // OpenSealed fills file.salt_ directly, so for a plain file it stays empty, and WasSealed
    // depends on that.
    SaveStoreFile file;
    std::optional<nlohmann::json> values;
    if (encryption != document->end() && *encryption == kPlain) {
        values = ValuesOf(*document, error);
    } else if (encryption != document->end() && *encryption == kAes) {
        values = OpenSealed(*document, settings, cipher, file.salt_, error);
    } else {
        error = "unknown encryption";
    }
    if (!values) return std::nullopt;
    // Entries are copied without looking inside them; a malformed one shows up in Get for its own
    // key and leaves the others readable.
    for (const auto& [key, value] : values->items()) file.values_.emplace(key, value);
    return file;
}

// Reads the header alone, with no password and no decryption. A true answer therefore does not
// promise that Parse will succeed: the salt or the data may still be damaged.
bool SaveStoreFile::IsSealed(std::string_view text) {
    std::string error;
    std::optional<nlohmann::json> document = SaveFileHeader::Check(text, kFormat, kVersion, error);
    if (!document) return false;
    const auto encryption = document->find("encryption");
    return encryption != document->end() && *encryption == kAes;
}

// Unlike IsSealed, this also needs a sound salt and round count, so a file can count as sealed and
// still give nothing here.
std::optional<std::pair<std::string, int>> SaveStoreFile::KeyOf(std::string_view text) {
    std::string error;
    std::optional<nlohmann::json> document = SaveFileHeader::Check(text, kFormat, kVersion, error);
    if (!document) return std::nullopt;
    const auto encryption = document->find("encryption");
    if (encryption == document->end() || *encryption != kAes) return std::nullopt;
    return KeyFields(*document);
}

std::optional<std::string> SaveStoreFile::Serialise(const SaveSettings& settings, SaveCipher& cipher,
                                                    std::string& error) const {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : values_) values[key] = value;
    nlohmann::json document = SaveFileHeader::Make(kFormat, kVersion);
    // The settings passed in decide the form, not the one the file was read in: contents opened
    // from a sealed file are written in the clear here, and the kept salt is ignored.
    if (settings.encryption == SaveEncryption::None) {
        document["encryption"] = kPlain;
        document["values"] = std::move(values);
        return document.dump(2) + "\n";
    }
    if (settings.password.empty()) {
        error = "encryption asked for without a password";
        return std::nullopt;
    }
    // The values are wrapped in an object of their own, {"values":{...}}, because OpenSealed hands
    // the decrypted text to ValuesOf, which looks for that name.
    std::string plaintext = nlohmann::json{{"values", std::move(values)}}.dump();
    std::optional<std::string> salt = salt_ ? salt_ : SaveCipher::NewSalt();
    if (!salt) {
        error = "no random bytes";
        return std::nullopt;
    }
    // The round count bound here has to equal the one stored from sealed->iterations below, since
    // a reader rebuilds this string from the header.
    const std::string associated = AssociatedData(kVersion, SaveCipher::kDefaultIterations, ToHex(*salt));
    std::optional<SealedBytes> sealed = cipher.Seal(plaintext, settings.password, associated, *salt, error);
    OPENSSL_cleanse(plaintext.data(), plaintext.size());
    if (!sealed) return std::nullopt;
    document["encryption"] = kAes;
    document["kdf"] = kKdf;
    document["iterations"] = sealed->iterations;
    document["salt"] = ToHex(sealed->salt);
    document["iv"] = ToHex(sealed->iv);
    document["tag"] = ToHex(sealed->tag);
    document["data"] = ToHex(sealed->ciphertext);
    return document.dump(2) + "\n";
}

void SaveStoreFile::Set(const std::string& key, const SaveValue& value) {
    // Replaces the whole entry, so a key may change type: saving 4 over a boolean leaves
    // {"type":"int","value":4}.
    values_[key] = {{"type", TypeName(TypeOf(value))}, {"value", ValueToJson(value)}};
}

std::optional<SaveValue> SaveStoreFile::Get(const std::string& key, SaveValueType type, std::string& error) const {
    // Cleared first because an empty error is how the caller tells an absent key from a damaged
    // one.
    error.clear();
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    const nlohmann::json& stored = found->second;
    const auto typeName = stored.is_object() ? stored.find("type") : stored.end();
    if (typeName == stored.end() || !stored.contains("value")) {
        error = "damaged value";
        return std::nullopt;
    }
    // An unrecognised type name gives an empty optional, which differs from every type, so it is
    // reported the same way as a mismatch.
    if (!typeName->is_string() || TypeFromName(typeName->get<std::string>()) != type) {
        error = "holds a different type than " + std::string(TypeName(type));
        return std::nullopt;
    }
    std::optional<SaveValue> value = ValueFromJson(type, stored.at("value"));
    if (!value) error = "damaged " + std::string(TypeName(type)) + " value";
    return value;
}

// Takes the type from the entry itself and then lets Get do the reading. An absent key is reported
// as "unknown type" here, whereas Get leaves the error empty for it.
std::optional<SaveValue> SaveStoreFile::GetAny(const std::string& key, std::string& error) const {
    const auto found = values_.find(key);
    const nlohmann::json* typeName = nullptr;
    if (found != values_.end() && found->second.is_object() && found->second.contains("type")) {
        typeName = &found->second.at("type");
    }
    const std::optional<SaveValueType> type =
        typeName != nullptr && typeName->is_string() ? TypeFromName(typeName->get<std::string>()) : std::nullopt;
    if (!type) {
        error = "unknown type";
        return std::nullopt;
    }
    return Get(key, *type, error);
}

}  // namespace platform
