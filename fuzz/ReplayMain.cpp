// Runs a fuzz target over files and folders of inputs, as the fuzzer would replay them: the
// seed corpus checked on every test run, and a crash file checked once it is fixed.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace {

int Replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
                if (entry.is_regular_file()) inputs += Replay(entry.path());
            }
        } else if (std::filesystem::is_regular_file(path)) {
            inputs += Replay(path);
        } else {
            std::cerr << "replay: no such input: " << path << "\n";
            return 1;
        }
    }
    // An empty input is the first thing a fuzzer tries; try it here too.
    LLVMFuzzerTestOneInput(nullptr, 0);
    std::cout << "replayed " << inputs << " inputs\n";
    return inputs > 0 ? 0 : 1;
}
