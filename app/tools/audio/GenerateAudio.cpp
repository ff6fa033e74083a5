// starling-generate-audio [DIR]: writes every sound of the game (music loops and effects) as 16-bit PCM
// WAV files into DIR (default assets/audio). The sounds are synthesized from fixed scores: every run
// writes the same bytes.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/tools/audio/AudioCatalog.h"

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "assets/audio";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "cannot create " << dir << ": " << ec.message() << "\n";
        return 1;
    }
    for (const auto& clip : tools::AudioCatalog::clips()) {
        const std::string path = dir + "/" + clip.name + ".wav";
        const std::string tmp = path + ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << tools::WavFile::encode(tools::AudioCatalog::make(clip.name));
            if (!out.flush()) {
                std::cerr << "cannot write " << tmp << "\n";
                return 1;
            }
        }
        std::filesystem::rename(tmp, path, ec);
        if (ec) {
            std::cerr << "cannot move " << tmp << " to " << path << ": " << ec.message() << "\n";
            return 1;
        }
        std::cout << path << "\n";
    }
    return 0;
}
