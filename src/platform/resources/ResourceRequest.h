#pragma once
// A text resource being loaded in the background. The read runs on another thread, but the
// request only changes at a frame's end (Phase::Loads), on the main thread, so game code never
// sees it half done:
//
//   auto request = Resources::LoadTextAsync("lang/English");
//   co_await Until([request] { return request->isDone(); });
//   if (request->text()) ...
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ResourceRequest {
public:
    using Callback = std::function<void(const ResourceRequest&)>;

    explicit ResourceRequest(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // The text once done; none when the resource is missing, refused or not text.
    const std::optional<std::string>& text() const { return text_; }

    // Runs on the main thread when the request completes; at once if it already has.
    void OnComplete(Callback callback);

private:
    friend class ResourceSystem;
    friend class Resources;
    void Complete(std::optional<std::string> text);

    std::string path_;
    bool done_ = false;
    std::optional<std::string> text_;
    std::vector<Callback> callbacks_;
};

}  // namespace platform
