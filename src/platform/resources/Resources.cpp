/*
 * Answers a resource path from memory when it can and from disk otherwise. Text is looked for in
 * what this world was provided, then in its own cache, then in a store shared by the whole
 * process; a file read after that goes through AcceptText, which fills both caches. Bytes are
 * cached per world only. The shared store locks its own mutex, while the per-world maps have no
 * lock. Loads answer none until a root is set, since it is part of both file names and shared
 * keys.
 */
#include "platform/resources/Resources.h"

#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/WorldLocal.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/ResourceSystem.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

struct ResourceCache {
    // Empty until SetRoot; CheckedPath refuses every load while it is.
    std::string root;
    std::map<std::string, std::string, std::less<>> texts;
    // Apart from `texts`, so that unloading leaves it alone.
    std::map<std::string, std::string, std::less<>> provided;
    // Keyed by normalised path, then extension: Unload drops every form of a path at once.
    std::map<std::string, std::map<std::string, std::vector<std::uint8_t>, std::less<>>, std::less<>> bytes;
};

// Each world reads its own data folder.
const WorldLocal<ResourceCache> gCache;

ResourceCache& Cache() { return gCache.get(); }

// The texts read from disk, shared by every game of the process and keyed by data folder and
// path: a game made after another (the bot's next game, a test's next engine) finds its files
// without reading and the disk is asked once. What a game is provided stays its own.
class SharedTexts {
public:
    // Answers a copy, so the caller holds nothing inside the map once the lock is released.
    std::optional<std::string> Find(const std::string& key) {
        const std::lock_guard lock(guard_);
        const auto it = texts_.find(key);
        return it != texts_.end() ? std::optional<std::string>(it->second) : std::nullopt;
    }
    void Keep(std::string key, std::string text) {
        const std::lock_guard lock(guard_);
        texts_.insert_or_assign(std::move(key), std::move(text));
    }
    // Forgets `key`, or every text whose key begins with it.
    void Forget(const std::string& key, bool prefix) {
        const std::lock_guard lock(guard_);
        if (!prefix) {
            texts_.erase(key);
            return;
        }
        // Keys are sorted, so those with the same beginning stand together from lower_bound on,
        // and the first that differs ends the loop.
        for (auto it = texts_.lower_bound(key); it != texts_.end() && it->first.compare(0, key.size(), key) == 0;) {
            it = texts_.erase(it);
        }
    }

private:
    std::mutex guard_;
    std::map<std::string, std::string, std::less<>> texts_;
};

SharedTexts& Shared() {
    static SharedTexts texts;
    return texts;
}

// The NUL marks where the folder ends: forgetting all of "data" looks for "data" plus NUL, which
// does not match the keys of "data2".
std::string SharedKey(const std::string& normalPath) { return Cache().root + '\0' + normalPath; }

// Control bytes in a path are shown as \xNN: a NUL would cut the message short.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // Without the cast, bytes of 0x80 and above would be negative where char is signed and be
        // taken for control bytes. A line feed (0x0A) comes out as \x0a.
        if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            quoted += "\\x";
            quoted += kHex[(c >> 4) & 0xF];
            quoted += kHex[c & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// True when a message was logged. Missing stays silent, and so does Refused, because CheckedPath
// has already told why.
bool ReportProblem(const ResourceRead& read) {
    switch (read.outcome) {
        case ResourceRead::Outcome::NotText:
        case ResourceRead::Outcome::Unreadable:
        case ResourceRead::Outcome::NotRegular:
        case ResourceRead::Outcome::TooLarge:
            Log::Error("Resource file " + Quoted(read.file) + " " + ResourceFile::Problem(read.outcome));
            return true;
        default: return false;
    }
}

}  // namespace

void Resources::SetRoot(std::string dataDir) { Cache().root = std::move(dataDir); }

const std::string& Resources::Root() { return Cache().root; }

std::optional<std::string> Resources::CheckedPath(std::string_view path) {
    auto normal = ResourcePath::Normalize(path);
    if (!normal && (path.empty() || path == ".")) {
        Log::Error("Resource path " + Quoted(path) + " names no resource; refused");
        return std::nullopt;
    }
    if (!normal) {
        Log::Error("Resource path " + Quoted(path) + " is outside the data folder; refused");
        return std::nullopt;
    }
    if (Cache().root.empty()) {
        Log::Error("Resource " + Quoted(path) + " was not loaded: no data folder is set");
        return std::nullopt;
    }
    return normal;
}

std::vector<std::filesystem::path> Resources::TextCandidates(const std::string& normalPath) {
    const std::filesystem::path base = std::filesystem::path(Cache().root) / normalPath;
    // The extension is appended to the string rather than replaced, so a dot in the name survives:
    // "Level.1" gives "Level.1.json". The order decides which file wins when both exist.
    return {std::filesystem::path(base.string() + ".json"), std::filesystem::path(base.string() + ".txt")};
}

std::optional<std::string> Resources::AcceptText(const std::string& normalPath, ResourceRead read) {
    if (ReportProblem(read)) return std::nullopt;
    // Not stored again: the text may be a provided one, which must not reach the store other
    // worlds read from.
    if (read.outcome == ResourceRead::Outcome::Cached) return std::move(read.content);
    if (read.outcome != ResourceRead::Outcome::Found) return std::nullopt;
    Cache().texts[normalPath] = read.content;
    Shared().Keep(SharedKey(normalPath), read.content);
    return std::move(read.content);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto normal = CheckedPath(path);
    if (!normal) return std::nullopt;
    auto& provided = Cache().provided;
    // Looked up first, so a provided text wins over a file of the same path that is already
    // cached.
    if (auto it = provided.find(*normal); it != provided.end()) return it->second;
    auto& texts = Cache().texts;
    if (auto it = texts.find(*normal); it != texts.end()) return it->second;
    // A shared hit is copied into this world's texts: IsLoaded then answers true, and the next
    // load needs no lock.
    if (auto shared = Shared().Find(SharedKey(*normal))) return texts[*normal] = std::move(*shared);
    return AcceptText(*normal, ResourceFile::Read(TextCandidates(*normal), true));
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path, std::string_view extension) {
    if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    // A separator would let the extension lead to another folder, and a NUL would cut the file
    // name short.
    if (extension.empty() || extension.find_first_of("/\\") != std::string_view::npos ||
        extension.find('\0') != std::string_view::npos) {
        Log::Error("Resource " + Quoted(path) + " was not loaded: " + Quoted(extension) + " is not a file extension");
        return std::nullopt;
    }
    auto normal = CheckedPath(path);
    if (!normal) return std::nullopt;
    // Creates an empty entry when the path is new; a failed read below has to remove it again.
    auto& forms = Cache().bytes[*normal];
    if (auto it = forms.find(extension); it != forms.end()) return it->second;

    const std::string file = (std::filesystem::path(Cache().root) / *normal).string() + "." + std::string(extension);
    ResourceRead read = ResourceFile::Read({file}, false);
    if (ReportProblem(read) || read.outcome != ResourceRead::Outcome::Found) {
        // Only when no other extension of this path is cached, so a missing ".ogg" does not throw
        // away a loaded ".wav".
        if (forms.empty()) Cache().bytes.erase(*normal);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(read.content.begin(), read.content.end());
    forms[std::string(extension)] = bytes;
    return bytes;
}

std::shared_ptr<ResourceRequest> Resources::LoadTextAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest>(std::string(path));
    World* world = World::CurrentOrNull();
    if (world == nullptr) {
        // The request is already done when the caller gets it, so a callback added afterwards runs
        // inside OnComplete.
        request->Complete(LoadText(path));
        return request;
    }
    world->Get<ResourceSystem>().Begin(request);
    return request;
}

void Resources::Provide(std::string_view path, std::string text) {
    // Asks for no root, unlike CheckedPath, so texts can be provided before SetRoot. Loading them
    // still needs one.
    auto normal = ResourcePath::Normalize(path);
    if (!normal) {
        Log::Error("Resource path " + Quoted(path) + " cannot be provided; refused");
        return;
    }
    Cache().provided[*normal] = std::move(text);
}

void Resources::ClearProvided() { Cache().provided.clear(); }

void Resources::Unload(std::string_view path) {
    auto normal = ResourcePath::Normalize(path);
    if (!normal) return;
    auto& cache = Cache();
    if (auto it = cache.texts.find(*normal); it != cache.texts.end()) cache.texts.erase(it);
    if (auto it = cache.bytes.find(*normal); it != cache.bytes.end()) cache.bytes.erase(it);
    // Without this the next LoadText would find the old text in the shared store and never look at
    // the disk.
    Shared().Forget(SharedKey(*normal), false);
}

void Resources::UnloadAll() {
    Cache().texts.clear();
    Cache().bytes.clear();
    // An empty path leaves just the root and its NUL, so the texts of other data folders stay.
    Shared().Forget(SharedKey(""), true);
}

bool Resources::IsLoaded(std::string_view path) {
    auto normal = ResourcePath::Normalize(path);
    // The shared store is not asked: a text that is only there answers false.
    return normal && (Cache().texts.count(*normal) > 0 || Cache().provided.count(*normal) > 0);
}

}  // namespace platform
