#include "game/cloud_save.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "data/database_entity.h"
#include "data/record/ledger_headers.h"
#include "data/record/record_json.h"
#include "game/game_config.h"
#include "game/show_toast.h"
#include "game/timer.h"
#include "game/ui_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/services/service_locator.h"

CloudSave* CloudSave::_THIS = nullptr;

namespace {

std::string ErrorText(const services::HttpResponse& response)
{
    if (!response.error.empty()) return response.error;
    return "HTTP status " + std::to_string(response.status);
}

// A file:// store keeps no "null" answers: a document file that is not there yet is the
// same as a store that has no record for this device.
bool IsMissingLocalDocument(const std::string& url, const services::HttpResponse& response)
{
    const std::string scheme = "file://";
    if (!response.networkError || url.rfind(scheme, 0) != 0) return false;
    std::string path = url.substr(scheme.size());
    if (path.rfind("localhost/", 0) == 0) path.erase(0, std::string("localhost").size());
    return !services::ServiceLocator::Get().files->Exists(path);
}

services::HttpResponse NoRecordAnswer()
{
    services::HttpResponse answer;
    answer.status = 200;
    answer.body = "null";
    return answer;
}

std::optional<std::int64_t> WholeNumber(const std::optional<std::string>& text)
{
    if (!text) return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc{} || end != text->data() + text->size()) return std::nullopt;
    return value;
}

}  // namespace

std::string CloudSave::apiUrl() { return GameConfig::Current().cloudUrl; }

std::string CloudSave::DocumentUrl()
{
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
    if (IsMissingLocalDocument(DocumentUrl(), response)) response = NoRecordAnswer();
    if (response.Failed()) {
        engine::Log::Error(ErrorText(response));
        loadState_ = LoadState::Failed;
        SetBehind(true);
        co_return;
    }
    if (response.body == "null") {
        engine::Log::Write("Is Null");
        loadState_ = LoadState::Decided;
        // The default record becomes the player's first one, unless this device kept a newer one.
        if (!TakeUnsentCopy()) PostAllData();
        co_return;
    }
    TakeLoadedDocument(response.body, WholeNumber(response.Header(LedgerHeaders::Entry)).value_or(0));
}

void CloudSave::TakeLoadedDocument(const std::string& body, std::int64_t ledgerEntry)
{
    DBEntity record;
    std::string error;
    if (!RecordJson::Read(body, record, error)) {
        // Left for an operator to repair: playing on the default record must not replace it.
        engine::Log::Error("The stored record is not valid and is kept as it is: " + error);
        loadState_ = LoadState::Refused;
        SetBehind(true);
        return;
    }
    loadState_ = LoadState::Decided;
    if (!TakeUnsentCopy()) {
        DatabaseEntity::ReplaceRecord(std::move(record));
        ledgerEntry_ = ledgerEntry;
    }
    // The clocks start as the loading screen hands over; a record that arrives later (a slow
    // or retried load) would otherwise keep its locks for the whole run.
    if (UIManager::Instance && !UIManager::Instance->LoadingScreen->ActiveSelf()) Timer::StartAllTimer();
    if (!saveWaiting_) SetBehind(false);
    SendNextSave();
}

// The copy a launch found wins over the stored record: it is only ever written from a record
// that descends from the stored one, and removed once the store holds it, so it is the newer.
// Its ledger entry lets the server add the balance changes it made meanwhile.
bool CloudSave::TakeUnsentCopy()
{
    std::optional<UnsentCopy> copy = ReadUnsentCopy();
    if (!copy) return false;
    engine::Log::Write("Sending the record this device kept unsent");
    DatabaseEntity::ReplaceRecord(std::move(copy->record));
    ledgerEntry_ = copy->ledgerEntry;
    saveWaiting_ = true;
    SetBehind(true);
    SendNextSave();
    return true;
}

void CloudSave::AskForSave()
{
    if (!DatabaseEntity::_THIS) throw std::logic_error("no player store is registered");
    if (loadState_ == LoadState::Refused) {
        throw std::runtime_error("the stored record could not be read, so it is not overwritten");
    }
    saveWaiting_ = true;
    if (LoadDecided()) KeepUnsentCopy();
    bool retryDue = engine::GameTime::Now() - lastLoadStart_ >= LoadRetrySeconds;
    if (loadState_ == LoadState::Failed && retryDue) StartLoad();
    SendNextSave();
}

void CloudSave::SendNextSave()
{
    if (!LoadDecided() || saveInFlight_ || !saveWaiting_ || holds_ > 0) return;
    saveWaiting_ = false;
    saveInFlight_ = true;
    StartCoroutine(SetData());
}

engine::Routine CloudSave::SetData()
{
    std::string body = RecordJson::Write(DatabaseEntity::_THIS->dB);
    services::HttpHeaders headers = {{LedgerHeaders::Entry, std::to_string(ledgerEntry_)}};
    auto request = services::ServiceLocator::Get().http->Put(DocumentUrl(), body, "application/json", headers);
    services::HttpResponse response = co_await request;
    saveInFlight_ = false;
    if (response.Failed()) {
        engine::Log::Error(ErrorText(response));
        SaveFailed();
        co_return;
    }
    engine::Log::Write("Upload Sucessfull");
    TakeLedgerAnswer(response);
    nextRetrySeconds_ = FirstRetrySeconds;
    if (!saveWaiting_) {
        ForgetUnsentCopy();
        SetBehind(false);
    }
    SendNextSave();
}

void CloudSave::SaveFailed()
{
    // The record in memory goes out whole with the next try; the copy on disk keeps it meanwhile.
    saveWaiting_ = true;
    SetBehind(true);
    if (retryScheduled_) return;
    retryScheduled_ = true;
    StartCoroutine(RetryLater(nextRetrySeconds_));
    nextRetrySeconds_ = std::min(nextRetrySeconds_ * 2, LongestRetrySeconds);
}

engine::Routine CloudSave::RetryLater(double seconds)
{
    co_await engine::WaitForSeconds{static_cast<float>(seconds)};
    retryScheduled_ = false;
    SendNextSave();
}

bool CloudSave::TakeLedgerAnswer(const services::HttpResponse& response)
{
    std::optional<std::int64_t> entry = WholeNumber(response.Header(LedgerHeaders::Entry));
    std::optional<std::int64_t> added = WholeNumber(response.Header(LedgerHeaders::Added));
    if (!entry || !added) return false;
    if (*added != 0) {
        DatabaseEntity::set_doller(DatabaseEntity::doller() + static_cast<float>(*added));
        engine::Log::Write("The server changed the balance by " + std::to_string(*added));
    }
    ledgerEntry_ = *entry;
    return true;
}

void CloudSave::SetBehind(bool behind)
{
    if (behind == behind_) return;
    behind_ = behind;
    if (engine::Node* marker = notSavedMarker.Get()) marker->SetActive(behind);
    if (behind) ShowToast::Toast.Raise(NotSavedMessage);
}

CloudSave::Hold::Hold(CloudSave& cloud) : cloud_(cloud), cloudNode_(cloud.node()) { ++cloud_.holds_; }

CloudSave::Hold::~Hold()
{
    // A hold may end with its routine as the scene goes; the cloud save may be gone by then.
    if (!cloudNode_) return;
    --cloud_.holds_;
    cloud_.SendNextSave();
}

std::string CloudSave::UnsentPath() const
{
    return services::ServiceLocator::Get().files->PersistentDataPath() + "/" + UnsentFileName;
}

void CloudSave::KeepUnsentCopy()
{
    nlohmann::json copy = {
        {"device", services::ServiceLocator::Get().device->UniqueIdentifier()},
        {"ledger", ledgerEntry_},
        {"record", nlohmann::json::parse(RecordJson::Write(DatabaseEntity::_THIS->dB))},
    };
    if (!services::ServiceLocator::Get().files->ReplaceFile(UnsentPath(), copy.dump())) {
        engine::Log::Error("Cannot keep the unsent record in " + UnsentPath());
    }
}

void CloudSave::ForgetUnsentCopy() { services::ServiceLocator::Get().files->RemoveFile(UnsentPath()); }

std::optional<CloudSave::UnsentCopy> CloudSave::ReadUnsentCopy() const
{
    std::optional<std::string> text = services::ServiceLocator::Get().files->ReadFile(UnsentPath());
    if (!text) return std::nullopt;
    auto copy = nlohmann::json::parse(*text, nullptr, false);
    std::string error = "not a kept record";
    UnsentCopy unsent;
    bool valid = copy.is_object() && copy.contains("record") &&
                 copy.value("ledger", nlohmann::json()).is_number_integer() &&
                 copy.value("device", nlohmann::json()).is_string();
    const std::string device = services::ServiceLocator::Get().device->UniqueIdentifier();
    if (valid && copy["device"].get<std::string>() != device) {
        // A data folder copied from another device: that player's record is not this one's.
        engine::Log::Error("The unsent record kept here belongs to device " + copy["device"].get<std::string>() +
                           " and is not sent as " + device + "'s");
        return std::nullopt;
    }
    valid = valid && RecordJson::Read(copy["record"].dump(), unsent.record, error);
    if (!valid) {
        engine::Log::Error("The unsent record kept on this device is damaged and is ignored: " + error);
        return std::nullopt;
    }
    unsent.ledgerEntry = copy["ledger"].get<std::int64_t>();
    return unsent;
}
