#pragma once
// A static whose value lives in the current world, so two games in one process (two engines,
// maybe on two threads) keep apart what the game publishes as statics: its instances, counters,
// caches. A thread with no current world has values of its own. Reading one is a thread-local
// load and an index: cheap enough for instances the game reads every frame.
//
//     static platform::WorldLocal<Game*> instance;   // instead of: static Game* instance;
//     instance = this; if (instance != nullptr) instance->Foo();
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// The values of every WorldLocal for one world, or for one thread while it has no world.
class WorldSlots {
public:
    WorldSlots() = default;
    WorldSlots(const WorldSlots&) = delete;
    WorldSlots& operator=(const WorldSlots&) = delete;
    ~WorldSlots() { Clear(); }

    // The current world's slots, else the calling thread's own.
    static WorldSlots& Current() { return current_ != nullptr ? *current_ : ThreadFallback(); }
    // The world calls it as it becomes current (null: none is).
    static void SetCurrent(WorldSlots* slots) { current_ = slots; }
    static std::size_t NewIndex();

    template <class T, class Make>
    T& Get(std::size_t index, Make&& make) {
        if (index < slots_.size() && slots_[index]) return static_cast<Holder<T>&>(*slots_[index]).value;
        if (index >= slots_.size()) slots_.resize(index + 1);
        auto holder = std::make_unique<Holder<T>>(make());
        T& value = holder->value;
        slots_[index] = std::move(holder);
        madeOrder_.push_back(index);
        return value;
    }

    // Frees every value, the latest made first (a later one may still refer to an earlier one).
    void Clear();

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T>
    struct Holder final : Slot {
        explicit Holder(T v) : value(std::move(v)) {}
        T value;
    };

    static WorldSlots& ThreadFallback();

    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<std::size_t> madeOrder_;
    static constinit inline thread_local WorldSlots* current_ = nullptr;
};

template <class T>
class WorldLocal {
public:
    // Each world starts with a freshly made T (a generator seeded anew, an empty cache)...
    WorldLocal() = default;
    // ...or with a copy of `initial`.
    explicit WorldLocal(T initial) : initial_(std::move(initial)), hasInitial_(true) {}
    WorldLocal(const WorldLocal&) = delete;

    T& get() const {
        return WorldSlots::Current().Get<T>(index_, [this] { return FirstValue(); });
    }
    operator T&() const { return get(); }
    auto operator->() const {
        if constexpr (std::is_pointer_v<T>) {
            return get();
        } else {
            return &get();
        }
    }

    WorldLocal& operator=(T value) {
        get() = std::move(value);
        return *this;
    }
    WorldLocal& operator=(const WorldLocal&) = delete;
    // Built-in compound assignments do not look through conversions, so these forward them.
    template <class U>
    WorldLocal& operator+=(U&& value) {
        get() += std::forward<U>(value);
        return *this;
    }
    template <class U>
    WorldLocal& operator-=(U&& value) {
        get() -= std::forward<U>(value);
        return *this;
    }

private:
    T FirstValue() const {
        if constexpr (std::is_copy_constructible_v<T>) {
            if (hasInitial_) return T(initial_);
        }
        return T{};
    }
    std::size_t index_ = WorldSlots::NewIndex();
    T initial_{};
    bool hasInitial_ = false;
};

}  // namespace platform
