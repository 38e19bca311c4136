#include "platform/save/CborNesting.h"

#include <cstdint>
#include <vector>

namespace platform {
namespace {

constexpr std::uint64_t kIndefinite = UINT64_MAX;

// Walks the bytes item by item, keeping for each open container how many items it still holds.
class CborWalker {
public:
    explicit CborWalker(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::size_t> Run() {
        do {
            if (!Item()) return std::nullopt;
            while (!open_.empty() && open_.back() == 0) open_.pop_back();
        } while (!open_.empty());
        return pos_ == bytes_.size() ? std::optional(deepest_) : std::nullopt;
    }

private:
    bool Byte(std::uint8_t& out) {
        if (pos_ >= bytes_.size()) return false;
        out = static_cast<std::uint8_t>(bytes_[pos_++]);
        return true;
    }

    // The argument of an item head: its length, count or value.
    bool Argument(std::uint8_t info, std::uint64_t& out) {
        if (info < 24) {
            out = info;
            return true;
        }
        if (info == 31) {
            out = kIndefinite;
            return true;
        }
        if (info > 27) return false;
        const int size = 1 << (info - 24);
        out = 0;
        for (int i = 0; i < size; ++i) {
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            out = (out << 8) | b;
        }
        return true;
    }

    void Open(std::uint64_t items) {
        open_.push_back(items);
        if (open_.size() > deepest_) deepest_ = open_.size();
    }

    // One item head (and a string's bytes); a container's items follow as items of their own.
    bool Item() {
        std::uint8_t head = 0;
        if (!Byte(head)) return false;
        const std::uint8_t major = head >> 5;
        std::uint64_t argument = 0;
        if (!Argument(head & 0x1f, argument)) return false;
        if (major == 7 && argument == kIndefinite) return Break();
        if (!open_.empty() && open_.back() != kIndefinite) open_.back() -= 1;
        switch (major) {
            case 2:
            case 3:
                if (argument == kIndefinite) {
                    Open(kIndefinite);  // chunks up to a break
                    return true;
                }
                if (argument > bytes_.size() - pos_) return false;
                pos_ += static_cast<std::size_t>(argument);
                return true;
            case 4:
                if (argument != kIndefinite && argument > bytes_.size() - pos_) return false;
                Open(argument);
                return true;
            case 5:
                if (argument == kIndefinite) {
                    Open(kIndefinite);
                    return true;
                }
                if (argument > (bytes_.size() - pos_) / 2) return false;  // more pairs than bytes left
                Open(argument * 2);
                return true;
            case 6: Open(1); return true;
            default: return true;  // numbers and simple values
        }
    }

    bool Break() {
        if (open_.empty() || open_.back() != kIndefinite) return false;
        open_.pop_back();
        return true;
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::vector<std::uint64_t> open_;
    std::size_t deepest_ = 0;
};

}  // namespace

std::optional<std::size_t> CborNestingDepth(std::string_view bytes) { return CborWalker(bytes).Run(); }

}  // namespace platform
