// SPDX-License-Identifier: GPL-3.0-or-later
// What an install of the game holds below its prefix, for the tests of the staged install and
// of the Debian package, which install the same files with the binary in another folder.
#pragma once

#include <string>
#include <vector>

namespace e2e {

inline const std::string appId = POCKET_APP_ID;
inline const int iconSizes[] = {16, 32, 48, 64, 128, 256};

// The icon drawn at this size, below the prefix.
inline std::string pngIcon(int size) {
    std::string square = std::to_string(size) + "x" + std::to_string(size);
    return "/share/icons/hicolor/" + square + "/apps/" + appId + ".png";
}

// Every file, below the prefix, with the binary in `binaryFolder` ("bin", or "games").
inline std::vector<std::string> installedFiles(const std::string& binaryFolder) {
    std::vector<std::string> files{
        "/" + binaryFolder + "/pocketchanger",
        "/share/man/man6/pocketchanger.6.gz",
        "/share/pocketchanger/pocketchanger.html",
        "/share/pocketchanger/screenshots/setup.png",
        "/share/pocketchanger/screenshots/board.png",
        "/share/applications/" + appId + ".desktop",
        "/share/metainfo/" + appId + ".metainfo.xml",
        "/share/icons/hicolor/scalable/apps/" + appId + ".svg",
        "/share/doc/pocketchanger/copyright",
        "/share/doc/pocketchanger/changelog.gz",
    };
    for (int size : iconSizes) {
        files.push_back(pngIcon(size));
    }
    return files;
}

}  // namespace e2e
