// SPDX-License-Identifier: MIT
// picgen DATAROOT [NAME...]: draws every picture of the game into DATAROOT (its assets/ tree, and
// the desktop's icons under scripts/desktop/icons), or only the pictures whose path contains one
// of the NAMEs. Exit status 1 when a file cannot
// be written, 2 for a bad command line.
#include "Pictures.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: picgen DATAROOT [NAME...]\n");
        return 2;
    }
    const std::string root = argv[1];
    int failed = 0;
    for (const picgen::Picture& picture : picgen::pictures()) {
        bool wanted = argc == 2;
        for (int i = 2; i < argc && !wanted; ++i) wanted = std::strstr(picture.path, argv[i]);
        if (!wanted) continue;
        picgen::Canvas canvas(picture.width, picture.height);
        const std::string path = root + "/" + picture.path;
        if (picture.draw(canvas) && canvas.writePng(path)) {
            std::printf("%s %dx%d\n", picture.path, picture.width, picture.height);
        } else {
            ++failed;
        }
    }
    bool svgWanted = argc == 2;
    for (int i = 2; i < argc && !svgWanted; ++i)
        svgWanted = std::strstr(picgen::IconSvgPath, argv[i]);
    if (svgWanted) {
        if (picgen::writeIconSvg(root + "/" + picgen::IconSvgPath)) {
            std::printf("%s scalable\n", picgen::IconSvgPath);
        } else {
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
