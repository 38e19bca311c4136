/*
 * Converts save values between their variant form, JSON and raw bytes, and bytes to and from hex
 * text. Each writer has a strict reader: input that does not fit the requested type or length
 * gives an empty optional, never a partly converted value. Neither encoding of a value records its
 * type, so the caller must supply it, and TypeName and TypeFromName give the text by which it can
 * be stored alongside.
 */
#include "platform/save/SaveValue.h"

#include <limits>

namespace platform {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

// Writes the lowest byte first whatever the machine's own order: 258 becomes 02 01 00 00 and -2
// becomes FE FF FF FF.
void AppendInt(std::string& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((bits >> shift) & 0xFFu));
}

// The caller makes sure four bytes exist from offset on; ValueFromBytes does so by checking the
// size first.
std::int32_t ReadInt(std::string_view bytes, std::size_t offset) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The step through unsigned char matters where char is signed: FE would otherwise widen to
        // FFFFFFFE and overwrite the higher bytes.
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

std::optional<std::int32_t> IntFromJson(const nlohmann::json& json) {
    // Unsigned numbers go first, because is_number_integer accepts them too and a value beyond the
    // 64-bit signed range would wrap: 18446744073709551615 would read as -1 and pass the range
    // check below.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(value);
    }
    if (!json.is_number_integer()) return std::nullopt;
    const auto value = json.get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// Capitals are accepted although ToHex writes lower case. The -1 is for FromHex to test before it
// combines two digits.
int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

}  // namespace

SaveValueType TypeOf(const SaveValue& value) {
    // The indexes follow the order of the alternatives in SaveValue; reordering or adding one
    // there means changing this switch as well.
    switch (value.index()) {
        case 0: return SaveValueType::Bool;
        case 1: return SaveValueType::Int;
        default: return SaveValueType::IntList;
    }
}

// These names are written into save files, so renaming one makes the entries already stored under
// it unreadable.
std::string_view TypeName(SaveValueType type) {
    switch (type) {
        case SaveValueType::Bool: return "bool";
        case SaveValueType::Int: return "int";
        case SaveValueType::IntList: return "intList";
    }
    return "unknown";
}

std::optional<SaveValueType> TypeFromName(std::string_view name) {
    // Searching through TypeName keeps both directions in step, but a new type has to be added to
    // this list or its name is never recognised.
    for (SaveValueType type : {SaveValueType::Bool, SaveValueType::Int, SaveValueType::IntList}) {
        if (TypeName(type) == name) return type;
    }
    return std::nullopt;
}

nlohmann::json ValueToJson(const SaveValue& value) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

std::optional<SaveValue> ValueFromJson(SaveValueType type, const nlohmann::json& json) {
    switch (type) {
        case SaveValueType::Bool:
            if (!json.is_boolean()) return std::nullopt;
            return SaveValue(json.get<bool>());
        case SaveValueType::Int:
            if (auto value = IntFromJson(json)) return SaveValue(*value);
            return std::nullopt;
        case SaveValueType::IntList: {
            if (!json.is_array()) return std::nullopt;
            std::vector<std::int32_t> list;
            list.reserve(json.size());
            for (const auto& item : json) {
                auto value = IntFromJson(item);
                // One bad entry refuses the whole list: [1, 2.5, 3] gives nothing rather than [1,
                // 3]. An empty array is a valid empty list.
                if (!value) return std::nullopt;
                list.push_back(*value);
            }
            return SaveValue(std::move(list));
        }
    }
    return std::nullopt;
}

// No length or type is written: {1, 2} gives eight bytes, and an empty list gives none.
std::string ValueToBytes(const SaveValue& value) {
    std::string out;
    if (const bool* flag = std::get_if<bool>(&value)) {
        out.push_back(*flag ? '\x01' : '\x00');
    } else if (const std::int32_t* number = std::get_if<std::int32_t>(&value)) {
        AppendInt(out, *number);
    } else {
        for (std::int32_t item : std::get<std::vector<std::int32_t>>(value)) AppendInt(out, item);
    }
    return out;
}

// Four bytes are valid both as an int and as a list of one, so the type passed in settles the
// meaning. A boolean byte of 2 or a list of six bytes is refused.
std::optional<SaveValue> ValueFromBytes(SaveValueType type, std::string_view bytes) {
    switch (type) {
        case SaveValueType::Bool:
            if (bytes.size() != 1 || (bytes[0] != '\x00' && bytes[0] != '\x01')) return std::nullopt;
            return SaveValue(bytes[0] == '\x01');
        case SaveValueType::Int:
            if (bytes.size() != 4) return std::nullopt;
            return SaveValue(ReadInt(bytes, 0));
        case SaveValueType::IntList: {
            if (bytes.size() % 4 != 0) return std::nullopt;
            std::vector<std::int32_t> list;
            for (std::size_t offset = 0; offset < bytes.size(); offset += 4) list.push_back(ReadInt(bytes, offset));
            return SaveValue(std::move(list));
        }
    }
    return std::nullopt;
}

std::string ToHex(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        // A char above 7F may be negative, which would make the shifted index negative too; as
        // unsigned, AF splits into 10 and 15, giving "af".
        const auto byte = static_cast<unsigned char>(c);
        out.push_back(kHexDigits[byte >> 4]);
        out.push_back(kHexDigits[byte & 0x0F]);
    }
    return out;
}

std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexValue(hex[i]);
        const int low = HexValue(hex[i + 1]);
        // Tested before the digits are joined, since a -1 would blend into a wrong byte. With
        // valid digits, "2f" gives 2 * 16 + 15 = 47.
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(static_cast<char>((high << 4) | low));
    }
    return out;
}

}  // namespace platform
