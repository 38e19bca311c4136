#pragma once
// Names a kept picture by everything that shapes it, and calls a painter without owning it.
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace platform {

// FNV-1a over the values added: equal inputs give equal keys in any run.
class PictureKey {
public:
    explicit PictureKey(std::uint64_t kind) { Add(kind); }

    PictureKey& Add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            value_ ^= (v >> (8 * i)) & 0xffu;
            value_ *= 0x100000001b3ULL;
        }
        return *this;
    }
    PictureKey& AddInt(int v) { return Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    // A value in steps: nearby values share a picture, so a slowly moving one makes few.
    PictureKey& AddStep(float v, float step) { return AddInt(static_cast<int>(std::lround(v / step))); }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

template <class Signature>
class FunctionRef;

// A callable borrowed for the length of a call.
template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef>>>
    FunctionRef(F&& f)  // NOLINT: converts implicitly, like a function pointer
        : object_(const_cast<void*>(static_cast<const void*>(&f))), call_([](void* o, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<Args>(args)...);
          }) {}

    R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

private:
    void* object_;
    R (*call_)(void*, Args...);
};

}  // namespace platform
