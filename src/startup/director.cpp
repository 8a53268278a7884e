/*
 * Starts one background task per category that the table lists for download, and each task walks
 * its list of image names and fetches the files that are not on disk yet. Awake claims the single
 * instance and registers its teardown; Start does its work only in the instance that made the
 * claim. Both kinds of question list are reduced to plain image names, so one coroutine serves
 * them all.
 */
#include "startup/director.h"

#include <stdexcept>

#include "data/database.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/services/service_locator.h"
#include "startup/picture_cache.h"

Director* Director::Instance = nullptr;

namespace {

template <class Entity>
std::vector<std::string> ImgNames(const std::vector<Entity>& list)
{
    std::vector<std::string> names;
    names.reserve(list.size());
    for (const Entity& entry : list) names.push_back(entry.IMGName);
    return names;
}

void Run(engine::Task task) { engine::Scene::Current().RunTask(std::move(task)); }

}  // namespace

void Director::Awake()
{
    if (Instance) return;
    Instance = this;
    // The bank points into this director: it goes with it.
    engine::Scene::Current().AddTeardown([] {
        Instance = nullptr;
        Database::SetQuestionBank(nullptr);
    });
}

void Director::Start()
{
    if (Instance != this) return;
    databaseEntity = DatabaseEntity::_THIS;
    DatabaseEntity::set_downloadSize(Database::TotleNoOfQuestion());
    auto& platform = services::ServiceLocator::Get();
    engine::Log::Write("ADV : " + platform.files->PersistentDataPath());
    engine::Log::Write("ADV : " + platform.device->Region());
    StartFolderRoutines();
}

void Director::StartFolderRoutines()
{
    const CategoryTable* categories = Database::Categories();
    if (categories == nullptr) return;
    for (const CategoryEntity* category : categories->Downloads()) {
        // The two styles come from different lists with different entity types, so the style picks
        // both the getter and the wrapper.
        if (category->style == QuizStyle::Spelling) {
            Run(SaveAlphaImage(category->folder, question.Spellings(category->bank)));
        } else {
            Run(SaveQueImage(category->folder, question.Pictures(category->bank)));
        }
    }
}

engine::Task Director::SaveAlphaImage(std::string _folderName, std::vector<AlphabateEntity> alphaQue)
{
    return FillFolder(std::move(_folderName), ImgNames(alphaQue), true);
}

engine::Task Director::SaveQueImage(std::string _folderName, std::vector<QuestionEntity> que)
{
    return FillFolder(std::move(_folderName), ImgNames(que), false);
}

// Folder and names are taken by value because the coroutine can outlive the call that started it,
// and references into the caller would dangle at the first co_await.
engine::Task Director::FillFolder(std::string folder, std::vector<std::string> imgNames, bool logPositions)
{
    auto& platform = services::ServiceLocator::Get();
    const std::string directory = PictureCache::FolderPath(folder);
    if (!platform.files->Exists(directory) && !platform.files->CreateDirectories(directory)) {
        throw std::runtime_error("cannot create the picture folder " + directory);
    }
    for (std::size_t i = 0; i < imgNames.size(); ++i) {
        if (logPositions) engine::Log::Write(std::to_string(i));
        const std::string path = PictureCache::PicturePath(folder, imgNames[i]);
        // Only presence is checked, so a later start carries on where the last one ended: with 3
        // of 10 pictures on disk, 7 are requested.
        if (platform.files->Exists(path)) continue;
        auto download = platform.downloads->Download(PictureCache::ServerUrl(folder, imgNames[i]), path);
        co_await download;
        engine::Log::Write("Download Sucess : ");
    }
}
