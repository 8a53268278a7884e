#pragma once

#include <string>

#include "platform/engine/behaviour.h"

// Keeps the player record in the cloud document store: one GET when the game first sees a
// network, one PUT of the whole record each time a screen closes.
//
// A stored record is never overwritten by a record that was not loaded from it: saves asked
// for before the load has decided (loaded, or the store answered "null") are held, a failed
// load is tried again when a save is asked for, and a stored document that is not a valid
// record is left alone for the whole run. Saves go out in the order asked for, one at a time;
// the ones waiting are merged, since each carries the whole record as it is when it is sent.
class CloudSave : public engine::Behaviour {
public:
    static CloudSave* _THIS;
    // A failed load is tried again at most this often, when a save is asked for.
    static constexpr double LoadRetrySeconds = 5.0;

    // The cloud store's base address, ending in "/".
    static std::string apiUrl();
    // apiUrl + the device's identifier + ".json".
    static std::string DocumentUrl();

    static void RetriveAllData();
    static void PostAllData();

    void Awake() override;

    engine::Routine GetData();
    engine::Routine SetData();

private:
    enum class LoadState { NotStarted, Loading, Failed, Decided, Refused };

    void StartLoad();
    void AskForSave();
    void SendNextSave();
    void TakeLoadedDocument(const std::string& body);

    LoadState loadState_ = LoadState::NotStarted;
    double lastLoadStart_ = 0;
    bool saveWaiting_ = false;
    bool saveInFlight_ = false;
};
