#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/record/db_entity.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/node_handle.h"
#include "platform/services/http_response.h"

// Keeps the player record in the cloud document store: one GET when the game first sees a
// network, one PUT of the whole record each time a screen closes.
//
// A stored record is never overwritten by a record that was not loaded from it: saves asked
// for before the load has decided (loaded, or the store answered "null") are held, a failed
// load is tried again when a save is asked for, and a stored document that is not a valid
// record is left alone for the whole run. Saves go out in the order asked for, one at a time;
// the ones waiting are merged, since each carries the whole record as it is when it is sent.
// A failed save is tried again on its own, after 1 s, then 2, 4, ... up to 30 s, until stored.
//
// Nothing unsent is lost with the process: the newest record asked for is kept in the data
// folder ("unsent_record.json", replaced atomically) until the store has it, and a launch that
// finds it sends it once its load has decided, in place of the stored record. Each record
// carries the money-ledger entry it holds, so the server's own balance changes since are added.
class CloudSave : public engine::Behaviour {
public:
    static CloudSave* _THIS;
    // A failed load is tried again at most this often, when a save is asked for.
    static constexpr double LoadRetrySeconds = 5.0;
    // A failed save is tried again after this, doubled after each failure up to the longest.
    static constexpr double FirstRetrySeconds = 1.0;
    static constexpr double LongestRetrySeconds = 30.0;
    static constexpr const char* UnsentFileName = "unsent_record.json";
    static constexpr const char* NotSavedMessage = "Your progress is not saved yet. The game keeps trying.";

    // Shown while the cloud copy is behind the record in memory (scene data; may be absent).
    engine::NodeHandle notSavedMarker;

    // The cloud store's base address, ending in "/".
    static std::string apiUrl();
    // apiUrl + the device's identifier + ".json".
    static std::string DocumentUrl();

    static void RetriveAllData();
    static void PostAllData();

    void Awake() override;

    engine::Routine GetData();
    engine::Routine SetData();

    // Whether the record in memory descends from the stored one (the load has decided).
    bool LoadDecided() const { return loadState_ == LoadState::Decided; }
    bool SaveInFlight() const { return saveInFlight_; }
    bool Behind() const { return behind_; }
    // The last money-ledger entry the record in memory holds.
    std::int64_t LedgerEntry() const { return ledgerEntry_; }
    // Takes an answer's ledger headers: adds what the server added to the balance and holds its
    // entry from now on. False when the answer has none.
    bool TakeLedgerAnswer(const services::HttpResponse& response);

    // Saves asked for while held wait, and go out merged once the last hold ends. For an
    // exchange with the server about money, which must not cross a save.
    class Hold {
    public:
        explicit Hold(CloudSave& cloud);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        CloudSave& cloud_;
        engine::NodeHandle cloudNode_;
    };

private:
    enum class LoadState { NotStarted, Loading, Failed, Decided, Refused };
    struct UnsentCopy {
        std::int64_t ledgerEntry = 0;
        DBEntity record;
    };

    void StartLoad();
    void AskForSave();
    void SendNextSave();
    void TakeLoadedDocument(const std::string& body, std::int64_t ledgerEntry);
    engine::Routine RetryLater(double seconds);
    void SaveFailed();
    void SetBehind(bool behind);

    std::string UnsentPath() const;
    void KeepUnsentCopy();
    void ForgetUnsentCopy();
    std::optional<UnsentCopy> ReadUnsentCopy() const;
    bool TakeUnsentCopy();

    LoadState loadState_ = LoadState::NotStarted;
    double lastLoadStart_ = 0;
    bool saveWaiting_ = false;
    bool saveInFlight_ = false;
    bool retryScheduled_ = false;
    double nextRetrySeconds_ = FirstRetrySeconds;
    int holds_ = 0;
    bool behind_ = false;
    std::int64_t ledgerEntry_ = 0;
};
