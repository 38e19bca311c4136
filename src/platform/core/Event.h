#pragma once
// A static event: handlers are added and removed by the id Add gave; Invoke calls them in the
// order they were added. A handler may add or remove handlers while it runs: removed ones are
// not called afterwards, added ones wait for the next Invoke.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        const int id = ++lastId_;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }

    void Remove(int id) {
        for (auto& entry : handlers_) {
            if (entry.id == id) entry.id = 0;
        }
        if (depth_ == 0) Compact();
    }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (handlers_[i].id != 0) {
                Handler handler = handlers_[i].handler;  // a copy survives its own removal
                handler(args...);
            }
        }
        if (--depth_ == 0) Compact();
    }

    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return e.id != 0; }));
    }
    void Clear() {
        for (auto& entry : handlers_) entry.id = 0;
        if (depth_ == 0) Compact();
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    void Compact() {
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return e.id == 0; }),
                        handlers_.end());
    }
    std::vector<Entry> handlers_;
    int lastId_ = 0;
    int depth_ = 0;
};

}  // namespace platform
