#pragma once

#include <string>
#include <vector>

#include "data/database_entity.h"
#include "data/question.h"
#include "platform/engine/behaviour.h"

// The first object of the game to run: holds the question bank, records how many pictures a
// full picture cache holds, and fills the cache from the game web server in the background,
// one folder routine per category the category table downloads at start, in its order.
class Director : public engine::Behaviour {
public:
    static Director* Instance;

    // The question bank every reader goes through (set by the scene before it loads).
    Question question;
    // The store the director works with; the scene creates it before any other component.
    DatabaseEntity* databaseEntity = nullptr;

    void Awake() override;
    void Start() override;

    // Fill one cache folder from a list; nobody waits for them.
    static engine::Task SaveAlphaImage(std::string _folderName, std::vector<AlphabateEntity> alphaQue);
    static engine::Task SaveQueImage(std::string _folderName, std::vector<QuestionEntity> que);

private:
    void StartFolderRoutines();
    // Fetches the missing pictures of a folder one after another, in list order.
    static engine::Task FillFolder(std::string folder, std::vector<std::string> imgNames, bool logPositions);
};
