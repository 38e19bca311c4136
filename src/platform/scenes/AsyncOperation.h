#pragma once
// A scene loading in the background. Progress runs from 0 to 0.9 while the scene loads; at
// 0.9 it is ready and activates at the next frame's end unless `allowSceneActivation` is false,
// in which case it waits there until allowed. Activation sets progress to 1 and isDone.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class AsyncOperation {
public:
    using Callback = std::function<void(AsyncOperation&)>;

    explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    bool allowSceneActivation = true;

    const std::string& sceneName() const { return sceneName_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

    // Runs on the main thread once the scene is active; at once if it already is.
    void OnComplete(Callback callback);

private:
    friend class SceneManager;
    void SetProgress(float progress) { progress_ = progress; }
    // Done before the scene events fire (so their handlers see it), callbacks after them.
    void MarkDone();
    void RunCallbacks();

    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    std::vector<Callback> callbacks_;
};

}  // namespace platform
