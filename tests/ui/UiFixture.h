#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputListener.h"
#include "platform/PointerEvent.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/UiCanvas.h"

// Stands in for the world joystick: takes every pointer that reaches it (downs only when takesDowns).
struct WorldListener : InputListener {
    bool OnPointerEvent(const PointerEvent& event) override {
        phases.push_back(event.phase);
        return takesDowns || event.phase != PointerPhase::Down;
    }
    std::vector<PointerPhase> phases;
    bool takesDowns = true;
};

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        root = engine.scene().CreateGameObject("Canvas");
        canvas = root->AddComponent<UiCanvas>();
        engine.input().AddListener(world, Input::WORLD_PRIORITY);
    }

    // A child with point anchors at the top-left corner, so its rect is exactly (x, y, w, h).
    GameObject* Box(const std::string& name, float x, float y, float w, float h,
                    GameObject* parent = nullptr) {
        GameObject* go = canvas->CreateChild(name, parent);
        auto* rect = go->GetComponent<RectTransform>();
        rect->SetAnchor({0.0f, 0.0f});
        rect->SetPivot({0.0f, 0.0f});
        rect->SetAnchoredPosition({x, y});
        rect->SetSize({w, h});
        return go;
    }

    void Pointer(PointerPhase phase, float x, float y, int id = PointerEvent::MOUSE_POINTER) {
        engine.input().InjectPointer(phase, id, x, y);
        engine.input().Dispatch();
    }
    void Tap(float x, float y) {
        Pointer(PointerPhase::Down, x, y);
        Pointer(PointerPhase::Up, x, y);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60.0f);
    }

    WorldListener world;  // outlives the engine's input
    Engine engine;
    GameObject* root = nullptr;
    UiCanvas* canvas = nullptr;
};
