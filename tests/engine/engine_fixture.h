/*
 * Supplies the engine tests with a scene that runs without a window and with a behaviour that
 * records its callbacks. A test adds nodes to the scene, calls Load, then moves time on through
 * the driver and checks the nodes, the log or the journal.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/headless_platform.h"

// A behaviour that writes what happens to it into a shared journal.
class Recorder : public engine::Cloneable<Recorder, engine::Behaviour> {
public:
    // The journal is borrowed and must outlive the recorder. A copy holds the same pointer, so
    // clones write into the same list.
    Recorder(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnShown() override { Note("OnShown"); }
    void OnHidden() override { Note("OnHidden"); }
    void Note(const std::string& what) { journal_->push_back(tag_ + ":" + what); }

private:
    std::vector<std::string>* journal_;
    std::string tag_;
};

// A bare scene on the headless platform, with a fresh log.
class EngineTest : public ::testing::Test {
protected:
    EngineTest()
    {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
    }

    void Load() { scene.Load(); }

    headless::HeadlessPlatform platform;
    engine::Scene scene;
    // Built from the scene and the platform, so it has to be declared after both.
    headless::HeadlessDriver driver{scene, platform.Services()};
    std::vector<std::string> journal;
};
