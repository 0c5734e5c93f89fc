// Replays a fuzz corpus through its target, so the corpus is a regression test in every build.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse);

int main(int argc, char** argv) {
    int anzahl = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<std::filesystem::path> dateien;
        // Each argument is either a folder, whose regular files are taken but not its subfolders,
        // or a single file.
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& e : std::filesystem::directory_iterator(argv[i]))
                if (e.is_regular_file()) dateien.push_back(e.path());
        } else {
            dateien.emplace_back(argv[i]);
        }
        for (const auto& d : dateien) {
            std::ifstream f(d, std::ios::binary);
            // The whole file is read as raw bytes; a file that cannot be opened gives an empty
            // input, which still goes through the target.
            const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++anzahl;
        }
    }
    std::printf("%d Eingaben ohne Fehler\n", anzahl);
    // No input run gives exit code 1, so an empty or wrong corpus path does not count as a pass.
    return anzahl > 0 ? 0 : 1;
}
