/*
 * Builds a picture's local path and its web address from the same folder and image name, so both
 * end alike: folder "Logo" and name "a" give "Logo/a.png" in each.
 */
#include "startup/picture_cache.h"

#include "game/game_config.h"
#include "platform/services/service_locator.h"

std::string PictureCache::FolderPath(const std::string& folder)
{
    return services::ServiceLocator::Get().files->PersistentDataPath() + "/QuizGame/" + folder;
}

std::string PictureCache::PicturePath(const std::string& folder, const std::string& imgName)
{
    return FolderPath(folder) + "/" + imgName + ".png";
}

std::string PictureCache::ServerUrl(const std::string& folder, const std::string& imgName)
{
    return GameConfig::Current().serverUrl + "/Games_and_Apps/trivexa/QuizGame/" + folder + "/" + imgName + ".png";
}
