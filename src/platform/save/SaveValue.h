#pragma once
// The three kinds of value the game keeps between runs, and their two encodings: readable JSON
// for plain entries, and little-endian bytes for entries that get obfuscated or encrypted.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

enum class SaveValueType { Bool, Int, IntList };

using SaveValue = std::variant<bool, std::int32_t, std::vector<std::int32_t>>;

SaveValueType TypeOf(const SaveValue& value);
std::string_view TypeName(SaveValueType type);
std::optional<SaveValueType> TypeFromName(std::string_view name);

nlohmann::json ValueToJson(const SaveValue& value);
// Refuses anything that is not exactly the declared type (a float, an int beyond 32 bits, ...).
std::optional<SaveValue> ValueFromJson(SaveValueType type, const nlohmann::json& json);

// A boolean is one byte (0 or 1); an int four bytes; a list four bytes per entry.
std::string ValueToBytes(const SaveValue& value);
std::optional<SaveValue> ValueFromBytes(SaveValueType type, std::string_view bytes);

std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view hex);

}  // namespace platform
