#pragma once
// Small tools shared by the board's routines.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

class StaticGameTools {
public:
    // An unbiased Fisher–Yates shuffle on the cryptographic byte source (seeded under --seed):
    // bytes are drawn one at a time until one falls below the largest multiple of n that fits,
    // so every order is equally likely.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = DrawBelow(n);
            n -= 1;
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }
    // One index in [0, n) by rejection sampling on random bytes (n from 2 to 255).
    static int DrawBelow(int n);
};
