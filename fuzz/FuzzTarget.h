#pragma once
// Every fuzz target defines this one entry: it takes any bytes, must never crash, hang or leak,
// whatever the bytes are. Built with clang's -fsanitize=fuzzer it is a libFuzzer program;
// otherwise ReplayMain.cpp runs it over the seed corpus as an ordinary test.
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
