#pragma once
// Scenes by name. A scene is a builder that makes its objects; loading one swaps it in at the
// end of a frame (Phase::Loads), after that frame's destroyed objects have gone:
//   1. every object not kept across scene changes (World::DontDestroyOnLoad) is destroyed,
//   2. the scene id advances and the new scene's name becomes the active one,
//   3. the builder runs (its objects Start at the next frame),
//   4. activeSceneChanged(old, new), then sceneLoaded(new), then the async operation's callbacks.
//
// The game's first scene needs no frame to load: LoadFirstScene activates it at once (the same
// steps), so its objects start at the first frame.
//
// One load at a time: a request made while another load is pending or held back is refused
// with a message and returns false / null, and the pending load goes on untouched. The same
// goes for a name that was never registered. A load asked for while a scene is being built or
// announced is accepted and runs at a later frame.
//
//   world.Get<SceneManager>().Register("GameScene", BuildGameScene);
//   auto op = SceneManager::Current().LoadSceneAsync("GameScene");
//   if (op) op->allowSceneActivation = false;
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/scene/World.h"
#include "platform/scenes/AsyncOperation.h"

namespace platform {

class SceneManager : public System {
public:
    using Builder = std::function<void(World&)>;

    explicit SceneManager(World& world) : world_(world) {}

    // The current world's scene manager.
    static SceneManager& Current() { return World::Current().Get<SceneManager>(); }
    // Shorthands on the current world's scene manager.
    static bool Load(std::string_view name) { return Current().LoadScene(name); }
    [[nodiscard]] static std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name) {
        return Current().LoadSceneAsync(name);
    }
    static const std::string& ActiveName() { return Current().ActiveSceneName(); }

    void Register(std::string name, Builder builder);
    bool HasScene(std::string_view name) const;

    // The scene replaces the present one at this frame's end.
    bool LoadScene(std::string_view name);
    // The game's first scene, activated at once, before any frame: its objects start at the
    // first frame, as a game's first scene does. Refused (with a message) once a scene is
    // active or loading, or a frame has run: later scenes come through LoadScene.
    bool LoadFirstScene(std::string_view name);
    // The scene loads over the next `loadingFrames` frames; null when refused.
    [[nodiscard]] std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    const std::string& ActiveSceneName() const { return activeScene_; }
    bool IsLoading() const { return pending_.has_value(); }

    // Frames a background load takes to reach 0.9 (default 3; 0 makes it ready at the first poll).
    void SetLoadingFrames(int frames) { loadingFrames_ = frames < 0 ? 0 : frames; }
    int loadingFrames() const { return loadingFrames_; }

    Event<const std::string&, const std::string&> activeSceneChanged;  // (old name, new name)
    Event<const std::string&> sceneLoaded;

    void OnPhase(Phase phase, World& world) override;

private:
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
        int framesNeeded = 0;
        int framesLoaded = 0;
    };

    bool Accepts(std::string_view name) const;
    void Advance();
    void Activate(const PendingLoad& load);

    World& world_;
    std::map<std::string, Builder, std::less<>> scenes_;
    std::optional<PendingLoad> pending_;
    std::string activeScene_;
    int loadingFrames_ = 3;
};

}  // namespace platform
