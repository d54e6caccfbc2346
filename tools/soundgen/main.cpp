// SPDX-License-Identifier: MIT
// soundgen DATAROOT [NAME...]: makes every sound of the game under DATAROOT (its assets/ tree),
// or only those whose path contains one of the NAMEs. Effects are written as WAV; music is
// written as WAV to a temporary file and encoded to MP3 by `lame`, which records the encoder
// delay and padding so a gapless decoder loops it without a gap. Exit status 1 when a file
// cannot be made, 2 for a bad command line.
#include "Pieces.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

bool endsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Runs lame on the two paths without a shell, so no path is ever read as a command.
bool encodeMp3(const std::string& wav, const std::string& mp3) {
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return false;
    }
    if (pid == 0) {
        execlp("lame", "lame", "--quiet", "--noreplaygain", "-q", "2", "-b", "128", wav.c_str(),
               mp3.c_str(), static_cast<char*>(nullptr));
        std::perror("lame");
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return false;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: lame failed (is it installed?)\n", mp3.c_str());
        return false;
    }
    return true;
}

bool make(const soundgen::Piece& piece, const std::string& path) {
    const soundgen::Audio audio = piece.make();
    if (!endsWith(path, ".mp3")) return audio.writeWav(path);
    char temp[] = "/tmp/soundgen-XXXXXX.wav";
    const int fd = mkstemps(temp, 4);
    if (fd < 0) {
        std::perror("mkstemps");
        return false;
    }
    close(fd);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const bool ok = audio.writeWav(temp) && encodeMp3(temp, path);
    std::remove(temp);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: soundgen DATAROOT [NAME...]\n");
        return 2;
    }
    const std::string root = argv[1];
    int failed = 0;
    for (const soundgen::Piece& piece : soundgen::pieces()) {
        bool wanted = argc == 2;
        for (int i = 2; i < argc && !wanted; ++i) wanted = std::strstr(piece.path, argv[i]);
        if (!wanted) continue;
        // A bad note in a piece's score is the generator's own mistake: say which and stop.
        try {
            if (make(piece, root + "/" + piece.path)) {
                std::printf("%s\n", piece.path);
            } else {
                ++failed;
            }
        } catch (const std::invalid_argument& e) {
            std::fprintf(stderr, "soundgen: %s\n", e.what());
            return 3;
        }
    }
    return failed ? 1 : 0;
}
