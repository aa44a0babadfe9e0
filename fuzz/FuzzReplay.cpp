// SPDX-License-Identifier: MIT
// Runs a fuzz target once over each file given and each file in each folder given,
// as libFuzzer does with a corpus, without libFuzzer: a test of the corpus and the
// regression inputs that any compiler can build.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Replay(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const fs::path given = argv[i];
        if (fs::is_regular_file(given)) {
            files.push_back(given);
        } else if (fs::is_directory(given)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(given)) {
                if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
                    files.push_back(entry.path());
                }
            }
        } else {
            std::cerr << "fuzz replay: '" << given.string() << "' is neither a file nor a folder\n";
            return 2;
        }
    }
    if (files.empty()) {
        std::cerr << "fuzz replay: no inputs\n";
        return 2;
    }
    std::sort(files.begin(), files.end());
    // The name first, so that the input that fails is the last one named.
    for (const fs::path& file : files) {
        std::cout << file.string() << std::endl;
        Replay(file);
    }
    std::cout << "replayed " << files.size() << " inputs\n";
    return 0;
}
