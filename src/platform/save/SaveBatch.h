#pragma once
// While a batch lives on a thread, the save stores of that thread read each file from the disk
// once and look at each folder on the way to it once. One frame may ask for the same few files
// hundreds of times (the map reads every level's progress key by key, each read resolving its
// folders and opening its file), and nothing but the game changes the save folder within one of
// its frames. What the stores write meanwhile is seen at once, as always: the writer answers it.
// Batches nest; when the outermost ends, everything it read is forgotten.
#include <cstdint>

namespace platform {

class SaveBatch {
public:
    SaveBatch();
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    // The outermost batch now living on this thread (0: none). Each has a number of its own, so
    // what was kept for one is never taken for another.
    static std::uint64_t Current();
};

// What a reader keeps for the batch living on this thread: nothing while none lives, and empty
// again whenever another one begins.
template <class T>
class KeptForBatch {
public:
    T* Get() {
        const std::uint64_t batch = SaveBatch::Current();
        if (batch == 0) return nullptr;
        if (batch != batch_) {
            kept_ = T{};
            batch_ = batch;
        }
        return &kept_;
    }

private:
    std::uint64_t batch_ = 0;
    T kept_{};
};

}  // namespace platform
