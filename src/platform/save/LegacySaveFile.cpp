/*
 * Keeps named, typed values in one JSON document, each entry holding a type name and a value that
 * is either plain JSON or bytes XORed with a password and written as hex. Parse checks only the
 * header and that entries is an object; a single entry is checked when Get reads it, so one
 * damaged entry leaves the others readable. Set and Serialise build the same layout in the other
 * direction.
 */
#include "platform/save/LegacySaveFile.h"

#include "platform/save/SaveFileHeader.h"

namespace platform {
namespace {

// XOR undoes itself, so Set and Get both use this with the same password. The password repeats:
// with two characters, bytes 0 and 2 meet the first and byte 1 the second. The empty case must
// return early, as the remainder by a size of zero is undefined.
std::string Obfuscate(std::string bytes, std::string_view password) {
    if (password.empty()) return bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ password[i % password.size()]);
    return bytes;
}

}  // namespace

std::optional<LegacySaveFile> LegacySaveFile::Parse(std::string_view text, std::string& error) {
    std::optional<nlohmann::json> document = SaveFileHeader::Check(text, kFormat, kVersion, error);
    if (!document) return std::nullopt;
    const auto entries = document->find("entries");
    if (entries == document->end() || !entries->is_object()) {
        error = "no entries";
        return std::nullopt;
    }
    LegacySaveFile file;
    for (const auto& [name, entry] : entries->items()) file.entries_.emplace(name, entry);
    return file;
}

std::string LegacySaveFile::Serialise() const {
    nlohmann::json document = SaveFileHeader::Make(kFormat, kVersion);
    // Created even when there are no entries, since Parse refuses a document without this object.
    document["entries"] = nlohmann::json::object();
    for (const auto& [name, entry] : entries_) document["entries"][name] = entry;
    return document.dump(2) + "\n";
}

void LegacySaveFile::Set(const std::string& entry, const SaveValue& value, bool obfuscated, std::string_view password) {
    nlohmann::json stored = {{"type", TypeName(TypeOf(value))}};
    if (obfuscated) {
        stored["obfuscated"] = true;
        // The XORed bytes need not be valid text, so they are stored as hex, which a JSON string
        // can hold.
        stored["value"] = ToHex(Obfuscate(ValueToBytes(value), password));
    } else {
        stored["value"] = ValueToJson(value);
    }
    entries_[entry] = std::move(stored);
}

std::optional<SaveValue> LegacySaveFile::Get(const std::string& entry, SaveValueType type, bool obfuscated,
                                             std::string_view password, std::string& error) const {
    // Cleared first so that the caller can tell the empty results apart: no error text means the
    // entry is absent, a text means it is there but cannot be used.
    error.clear();
    const auto found = entries_.find(entry);
    if (found == entries_.end()) return std::nullopt;
    const nlohmann::json& stored = found->second;
    if (!stored.is_object() || !stored.contains("value")) {
        error = "damaged entry";
        return std::nullopt;
    }
    const auto typeName = stored.find("type");
    // An unknown type name gives an empty optional, which differs from every type and so ends here
    // too.
    if (typeName == stored.end() || !typeName->is_string() || TypeFromName(typeName->get<std::string>()) != type) {
        error = "holds a different type than " + std::string(TypeName(type));
        return std::nullopt;
    }
    const auto flag = stored.find("obfuscated");
    // Set writes the flag only when it is true, so a missing flag, or one that is not a boolean,
    // means a plain value.
    const bool storedObfuscated = flag != stored.end() && flag->is_boolean() && flag->get<bool>();
    if (storedObfuscated != obfuscated) {
        error = storedObfuscated ? "is obfuscated but the key does not say so"
                                 : "is not obfuscated but the key asks for it";
        return std::nullopt;
    }
    std::optional<SaveValue> value;
    if (obfuscated) {
        const nlohmann::json& hex = stored.at("value");
        std::optional<std::string> bytes = hex.is_string() ? FromHex(hex.get<std::string>()) : std::nullopt;
        if (bytes) value = ValueFromBytes(type, Obfuscate(*bytes, password));
    } else {
        value = ValueFromJson(type, stored.at("value"));
    }
    if (!value) error = "damaged " + std::string(TypeName(type)) + " value";
    return value;
}

// For callers that do not know the type: type and flag come from the entry itself, then Get
// decodes it. Unlike in Get, an absent entry sets an error here.
std::optional<SaveValue> LegacySaveFile::GetAny(const std::string& entry, std::string_view password,
                                                std::string& error) const {
    const auto found = entries_.find(entry);
    if (found == entries_.end() || !found->second.is_object()) {
        error = "damaged entry";
        return std::nullopt;
    }
    const nlohmann::json& stored = found->second;
    const auto typeName = stored.find("type");
    const std::optional<SaveValueType> type =
        typeName != stored.end() && typeName->is_string() ? TypeFromName(typeName->get<std::string>()) : std::nullopt;
    if (!type) {
        error = "unknown type";
        return std::nullopt;
    }
    const auto flag = stored.find("obfuscated");
    const bool obfuscated = flag != stored.end() && flag->is_boolean() && flag->get<bool>();
    return Get(entry, *type, obfuscated, password, error);
}

}  // namespace platform
