#pragma once
// A static event: handlers are added and removed by the id Add gave; Invoke calls them in the
// order they were added. A handler may add or remove handlers while it runs: removed ones are
// not called afterwards, added ones wait for the next Invoke.
//
// Connect gives a Connection instead of an id: the handler is removed when the connection goes
// (or is disconnected), so a subscriber that keeps its connections as members cannot leave a
// handler behind. A connection outliving its event does nothing when it goes.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// One handler's subscription to an event; movable, not copyable.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<std::function<void(int)>> remover, int id) : remover_(std::move(remover)), id_(id) {}
    Connection(Connection&& other) noexcept : remover_(std::move(other.remover_)), id_(std::exchange(other.id_, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            remover_ = std::move(other.remover_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    // Removes the handler now; nothing when it is gone already or its event no longer exists.
    void Disconnect() {
        if (auto remover = remover_.lock()) (*remover)(id_);
        remover_.reset();
        id_ = 0;
    }
    bool connected() const { return id_ != 0 && !remover_.expired(); }

private:
    // Owned by the event: it expires with the event, which is how a connection knows.
    std::weak_ptr<std::function<void(int)>> remover_;
    int id_ = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Connections hold on to this event's address.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    int Add(Handler handler) {
        const int id = ++lastId_;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }

    [[nodiscard]] Connection Connect(Handler handler) {
        if (!remover_) remover_ = std::make_shared<std::function<void(int)>>([this](int id) { Remove(id); });
        return Connection(remover_, Add(std::move(handler)));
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
    std::shared_ptr<std::function<void(int)>> remover_;
};

}  // namespace platform
