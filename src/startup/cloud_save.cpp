/*
 * Loads the player's record over HTTP and saves it back, with loadState_ deciding whether a save
 * may go out. Nothing is sent until a load has settled what the stored record is, so a default
 * record cannot replace one that has not been read. PostAllData only notes that a save is wanted;
 * SendNextSave starts it once the load is decided and no other save is running. Requests made in
 * the meantime merge into one.
 */
#include "startup/cloud_save.h"

#include <stdexcept>

#include "data/database_entity.h"
#include "data/record/record_json.h"
#include "economy/timer.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/node.h"
#include "platform/services/service_locator.h"
#include "screens/ui_manager.h"
#include "startup/game_config.h"

CloudSave* CloudSave::_THIS = nullptr;

namespace {

// The transport's own message wins; the status is used only when there is none.
std::string ErrorText(const services::HttpResponse& response)
{
    if (!response.error.empty()) return response.error;
    return "HTTP status " + std::to_string(response.status);
}

} // namespace

std::string CloudSave::apiUrl() { return GameConfig::Current().cloudUrl; }

std::string CloudSave::DocumentUrl()
{
    // No separator is added, so the configured address has to end with its own.
    return apiUrl() + services::ServiceLocator::Get().device->UniqueIdentifier() + ".json";
}

void CloudSave::Awake()
{
    if (_THIS) return;
    _THIS = this;
    engine::Scene::Current().AddTeardown([] { _THIS = nullptr; });
}

void CloudSave::RetriveAllData()
{
    if (!_THIS) {
        engine::Log::Error("Retrive Error : no cloud save is registered");
        return;
    }
    _THIS->StartLoad();
}

// Screens call this while hiding, so standard exceptions end here as log entries instead of
// reaching them.
void CloudSave::PostAllData()
{
    try {
        if (!_THIS) throw std::logic_error("no cloud save is registered");
        _THIS->AskForSave();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Upload Error : ") + error.what());
    }
}

void CloudSave::StartLoad()
{
    // A second request during a load is dropped, so two answers cannot compete for the record.
    if (loadState_ == LoadState::Loading) return;
    engine::Log::Write("Retrive Start");
    loadState_ = LoadState::Loading;
    lastLoadStart_ = engine::GameTime::Now();
    StartCoroutine(GetData());
}

engine::Routine CloudSave::GetData()
{
    auto request = services::ServiceLocator::Get().http->Get(DocumentUrl());
    services::HttpResponse response = co_await request;
    if (response.Failed()) {
        engine::Log::Error(ErrorText(response));
        loadState_ = LoadState::Failed;
        co_return;
    }
    // The body "null" means nothing is stored yet, so the local record may be written.
    if (response.body == "null") {
        engine::Log::Write("Is Null");
        // Set before PostAllData, because SendNextSave sends nothing in any other state.
        loadState_ = LoadState::Decided;
        PostAllData();
        co_return;
    }
    TakeLoadedDocument(response.body);
}

void CloudSave::TakeLoadedDocument(const std::string& body)
{
    DBEntity record;
    std::string error;
    // Parsed into a separate record, so a bad document leaves the player's current one untouched.
    if (!RecordJson::Read(body, record, error)) {
        // Left for an operator to repair: playing on the default record must not replace it.
        engine::Log::Error("The stored record is not valid and is kept as it is: " + error);
        loadState_ = LoadState::Refused;
        return;
    }
    DatabaseEntity::ReplaceRecord(std::move(record));
    loadState_ = LoadState::Decided;
    // The clocks start as the loading screen hands over; a record that arrives later (a slow
    // or retried load) would otherwise keep its locks for the whole run.
    if (UIManager::Instance && !UIManager::Instance->LoadingScreen->ActiveSelf()) Timer::StartAllTimer();
    // Sends a save that was asked for during the load, now with the loaded record.
    SendNextSave();
}

void CloudSave::AskForSave()
{
    if (!DatabaseEntity::_THIS) throw std::logic_error("no player store is registered");
    if (loadState_ == LoadState::Refused) {
        throw std::runtime_error("the stored record could not be read, so it is not overwritten");
    }
    // Noted before any retry, so the request survives until that load succeeds.
    saveWaiting_ = true;
    bool retryDue = engine::GameTime::Now() - lastLoadStart_ >= LoadRetrySeconds;
    // After a failed load, a save request also triggers the next attempt, once LoadRetrySeconds
    // have passed since the last one started.
    if (loadState_ == LoadState::Failed && retryDue) StartLoad();
    SendNextSave();
}

void CloudSave::SendNextSave()
{
    if (loadState_ != LoadState::Decided || saveInFlight_ || !saveWaiting_) return;
    // Cleared before sending, so a request made during the upload sets it again and gets its own
    // save.
    saveWaiting_ = false;
    saveInFlight_ = true;
    StartCoroutine(SetData());
}

engine::Routine CloudSave::SetData()
{
    // Written when the upload starts, so it holds the changes made since the save was asked for.
    std::string body = RecordJson::Write(DatabaseEntity::_THIS->dB);
    auto request = services::ServiceLocator::Get().http->Put(DocumentUrl(), body, "application/json");
    services::HttpResponse response = co_await request;
    if (response.Failed()) {
        engine::Log::Error(ErrorText(response));
    } else {
        engine::Log::Write("Upload Sucessfull");
    }
    // Cleared after a failure too, or no later save could start.
    saveInFlight_ = false;
    SendNextSave();
}
