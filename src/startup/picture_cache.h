#pragma once

#include <string>

// Where question pictures live: below "QuizGame" the tree is the same in the app's persistent
// data folder and on the game web server.
class PictureCache {
public:
    // The persistent data folder + "/QuizGame/" + folder.
    static std::string FolderPath(const std::string& folder);
    // The cached file of one picture.
    static std::string PicturePath(const std::string& folder, const std::string& imgName);
    // The picture's address on the game web server.
    static std::string ServerUrl(const std::string& folder, const std::string& imgName);
};
