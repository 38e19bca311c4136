/*
 * Hands out parsed controllers by resource path and finds their states and parameters by name.
 * Load asks the current world's map first; on a miss it reads the text and asks the process-wide
 * store, and it parses when that store holds no controller for the same key and text. A success
 * ends up in both places, a failure in neither. The store locks on each access because games share
 * it.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/anim/AnimatorControllerParser.h"
#include "platform/core/Log.h"
#include "platform/core/WorldLocal.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {

// Each world loads from its own data folder.
const WorldLocal<std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>> gCache;

std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() { return gCache.get(); }

// Parsed controllers are immutable: every game of the process that reads the same text from the
// same data folder shares one, so a new game does not parse its controllers again.
class SharedControllers {
public:
    std::shared_ptr<const AnimatorController> Find(const std::string& key, const std::string& text) {
        const std::lock_guard lock(guard_);
        const auto it = parsed_.find(key);
        // The whole text is compared, so an edited file misses here and Keep then replaces its
        // entry; holders of the old controller keep it alive through their shared_ptr.
        return it != parsed_.end() && it->second.text == text ? it->second.controller : nullptr;
    }
    void Keep(std::string key, std::string text, std::shared_ptr<const AnimatorController> controller) {
        const std::lock_guard lock(guard_);
        parsed_.insert_or_assign(std::move(key), Parsed{std::move(text), std::move(controller)});
    }

private:
    struct Parsed {
        std::string text;
        std::shared_ptr<const AnimatorController> controller;
    };
    std::mutex guard_;
    std::map<std::string, Parsed, std::less<>> parsed_;
};

SharedControllers& Shared() {
    static SharedControllers controllers;
    return controllers;
}

}  // namespace

int AnimatorLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    if (parameterOrder_.size() != parameters_.size()) {  // still being parsed
        for (std::size_t i = 0; i < parameters_.size(); ++i) {
            if (parameters_[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }
    // With parameters pop, color the order is 1, 0: a search for color stops at the first entry
    // and returns 1. The name is compared again below because lower_bound also stops at the next
    // larger name.
    auto it = std::lower_bound(parameterOrder_.begin(), parameterOrder_.end(), name,
                               [&](int index, std::string_view key) { return parameters_[index].name < key; });
    return it != parameterOrder_.end() && parameters_[*it].name == name ? *it : -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view json, std::string_view source) {
    return AnimatorControllerParser(source).Parse(json);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Error("Animator controller '" + std::string(resourcePath) + "' not found");
        return nullptr;
    }
    // The zero byte keeps root and path apart: without it, root "a" with path "bc" and root "ab"
    // with path "c" would share a key.
    const std::string sharedKey = Resources::Root() + '\0' + std::string(resourcePath);
    auto controller = Shared().Find(sharedKey, *text);
    if (!controller) {
        controller = Parse(*text, resourcePath);
        // Faulty files are not kept, so a corrected file is read again on the next load.
        if (controller) Shared().Keep(sharedKey, *text, controller);
    }
    if (controller) cache.emplace(std::string(resourcePath), controller);
    return controller;
}

// Empties the current world's map, after which Load reads the files again and notices edits. The
// shared store stays, so unchanged text is not parsed again.
void AnimatorController::ClearCache() { Cache().clear(); }

}  // namespace platform
