/*
 * Loads the art style from JSON and keeps it, with a loaded flag, in per-world storage. The first
 * ArtStyle::Get calls Reload, which starts from the struct's defaults and hands the text to Parse.
 * Parse walks three tables that tie a key's name to a member of ArtStyle, one each for colours,
 * sizes and counts, and reads the seed colours apart. It works on a copy, so a faulty file changes
 * nothing.
 */
#include "art/ArtStyle.h"

#include <cctype>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/WorldLocal.h"
#include "platform/resources/Resources.h"

namespace {

using platform::Color;

// Each game reads its own data folder's file.
const platform::WorldLocal<ArtStyle> gCurrent;
// Kept apart from the style because a style full of defaults looks the same whether or not the
// file was tried.
const platform::WorldLocal<bool> gLoaded;

ArtStyle& Current() { return gCurrent.get(); }
bool& Loaded() { return gLoaded.get(); }

// Every key of the file and the value it sets, so the file and the struct cannot drift apart.
struct ColourKey {
    const char* name;
    // A pointer to member: it names the field, not an object, so one table serves whichever
    // ArtStyle is being filled.
    Color ArtStyle::*member;
};
struct SizeKey {
    const char* name;
    float ArtStyle::*member;
};
struct CountKey {
    const char* name;
    int ArtStyle::*member;
};

// A colour added to ArtStyle is read from the file only once it is listed here. The four seed
// colours are missing because they form an array, which ReadSeedColours handles.
const std::vector<ColourKey>& ColourKeys() {
    static const std::vector<ColourKey> keys = {
        {"eyeWhite", &ArtStyle::eyeWhite},
        {"pupil", &ArtStyle::pupil},
        {"cheek", &ArtStyle::cheek},
        {"skyTop", &ArtStyle::skyTop},
        {"skyMiddle", &ArtStyle::skyMiddle},
        {"skyBottom", &ArtStyle::skyBottom},
        {"skyGlow", &ArtStyle::skyGlow},
        {"starLight", &ArtStyle::starLight},
        {"cloud", &ArtStyle::cloud},
        {"boardBack", &ArtStyle::boardBack},
        {"cellFill", &ArtStyle::cellFill},
        {"cellOutline", &ArtStyle::cellOutline},
        {"cellHighlight", &ArtStyle::cellHighlight},
        {"stone", &ArtStyle::stone},
        {"stoneDark", &ArtStyle::stoneDark},
        {"glass", &ArtStyle::glass},
        {"glassEdge", &ArtStyle::glassEdge},
        {"crack", &ArtStyle::crack},
        {"bubble", &ArtStyle::bubble},
        {"bubbleRim", &ArtStyle::bubbleRim},
        {"slide", &ArtStyle::slide},
        {"panel", &ArtStyle::panel},
        {"panelEdge", &ArtStyle::panelEdge},
        {"text", &ArtStyle::text},
        {"textShadow", &ArtStyle::textShadow},
        {"movesLow", &ArtStyle::movesLow},
        {"movesCritical", &ArtStyle::movesCritical},
        {"correct", &ArtStyle::correct},
        {"wrong", &ArtStyle::wrong},
        {"gold", &ArtStyle::gold},
        {"skin", &ArtStyle::skin},
        {"hair", &ArtStyle::hair},
        {"dress", &ArtStyle::dress},
        {"blanket", &ArtStyle::blanket},
        {"horn", &ArtStyle::horn},
        {"petalCentre", &ArtStyle::petalCentre},
        {"leaf", &ArtStyle::leaf},
        {"statueStone", &ArtStyle::statueStone},
    };
    return keys;
}

const std::vector<SizeKey>& SizeKeys() {
    static const std::vector<SizeKey> keys = {
        {"seedRadius", &ArtStyle::seedRadius},
        {"cellCorner", &ArtStyle::cellCorner},
        {"lineWidth", &ArtStyle::lineWidth},
        {"bobHeight", &ArtStyle::bobHeight},
        {"blinkEvery", &ArtStyle::blinkEvery},
        {"counterText", &ArtStyle::counterText},
        {"statueCountText", &ArtStyle::statueCountText},
    };
    return keys;
}

// Separate from the sizes because these must be whole numbers.
const std::vector<CountKey>& CountKeys() {
    static const std::vector<CountKey> keys = {
        {"movesLowAt", &ArtStyle::movesLowAt},
        {"movesCriticalAt", &ArtStyle::movesCriticalAt},
    };
    return keys;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast to unsigned char is needed: std::tolower is undefined for negative values, which a
    // plain char may hold for non-ASCII text.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// The two allowed lengths guarantee that the digits come in pairs, so text[i + 1] stays in range.
// "#80FF00" gives 128 / 255, or about 0.5, then 1 and 0, with alpha left at 1. `out` is written
// only after the last digit has passed.
bool ParseHex(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, part = 0; i < text.size(); i += 2, ++part) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        parts[part] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

bool ParseColour(const nlohmann::json& value, Color& out) {
    if (value.is_string()) return ParseHex(value.get<std::string>(), out);
    // This limit also protects `parts`, which has room for four. With three numbers the alpha
    // stays 1.
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        const float part = value[i].get<float>();
        if (part < 0 || part > 1) return false;
        parts[i] = part;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

// A missing key is no fault and leaves the colours as they are. Entries are written as they are
// read, so a bad one leaves the earlier ones changed; Parse passes its copy for that reason.
bool ReadSeedColours(const nlohmann::json& doc, ArtStyle& style, std::string& error) {
    const auto it = doc.find("seedColours");
    if (it == doc.end()) return true;
    if (!it->is_array() || it->size() != 4) {
        error = "\"seedColours\" must list four colours: red, blue, purple, turquoise";
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (!ParseColour((*it)[i], style.seed[i])) {
            error = "\"seedColours\" entry " + std::to_string(i) + " is not a colour";
            return false;
        }
    }
    return true;
}

}  // namespace

bool ArtStyle::Parse(std::string_view text, ArtStyle& into, std::string& error) {
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, tested
    // next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Starting from `into` lets keys absent from the text keep their present values. Keys in the
    // text that no table knows are ignored.
    ArtStyle style = into;
    if (!ReadSeedColours(doc, style, error)) return false;
    for (const ColourKey& key : ColourKeys()) {
        const auto it = doc.find(key.name);
        if (it == doc.end()) continue;
        if (!ParseColour(*it, style.*key.member)) {
            error = std::string("\"") + key.name + "\" must be a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
            return false;
        }
    }
    for (const SizeKey& key : SizeKeys()) {
        const auto it = doc.find(key.name);
        if (it == doc.end()) continue;
        // The type is tested first because get would throw on a string or another wrong type.
        if (!it->is_number() || it->get<float>() < 0) {
            error = std::string("\"") + key.name + "\" must be a number of at least 0";
            return false;
        }
        style.*key.member = it->get<float>();
    }
    for (const CountKey& key : CountKeys()) {
        const auto it = doc.find(key.name);
        if (it == doc.end()) continue;
        // A number written 5.0 is refused, since the JSON library stores it as floating point.
        if (!it->is_number_integer() || it->get<int>() < 0) {
            error = std::string("\"") + key.name + "\" must be a whole number of at least 0";
            return false;
        }
        style.*key.member = it->get<int>();
    }
    // The one place where `into` changes, reached only when each key present was valid.
    into = style;
    return true;
}

const ArtStyle& ArtStyle::Get() {
    if (!Loaded()) Reload();
    return Current();
}

void ArtStyle::Reload() {
    // Set before the file is read, so a missing or malformed file also counts as loaded; otherwise
    // each Get would try again and repeat the warning.
    Loaded() = true;
    // Back to the defaults first, so a key removed from the file does not keep its old value.
    Current() = ArtStyle{};
    const auto text = platform::Resources::LoadText("scenes/art");
    // A missing file is accepted silently; the warning below is for one that does not parse.
    if (!text) return;
    std::string error;
    if (!Parse(*text, Current(), error)) {
        platform::Log::Warning("scenes/art: " + error + "; the default art style is used");
        Current() = ArtStyle{};
    }
}
