/*
 * The base fixture of the physics tests: it owns an engine and gives short names to its scene and
 * physics world. Tests build colliders through the Add helpers, move them, and advance time with
 * StepFrame before they look at events or results.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/Time.h"

// A world with the game's kind of layers and helpers to place colliders in it.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr int PLAYER = 0;
    static constexpr int ENEMY = 1;
    static constexpr int PLAYER_BULLET = 3;

    std::vector<std::string> log;  // declared first, so it outlives the engine and its teardown
    Engine engine;
    // The references are taken from the engine, so they have to be declared after it.
    Scene& scene = engine.scene();
    Physics2D& physics = engine.physics();

    static uint32_t Bit(int layer) { return CollisionMatrix::LayerBit(layer); }

    CircleCollider2D* AddCircle(const std::string& name, Vector2 at, float radius, int layer,
                                bool trigger = false) {
        // Layer and position are set before the collider is added; the trigger flag can only
        // follow once the collider exists.
        GameObject* go = scene.CreateGameObject(name);
        go->SetLayer(layer);
        go->transform().SetPosition(at.ToVector3());
        auto* c = go->AddComponent<CircleCollider2D>(radius);
        c->SetIsTrigger(trigger);
        return c;
    }

    BoxCollider2D* AddBox(const std::string& name, Vector2 at, Vector2 size, float degrees, int layer,
                          bool trigger = false) {
        GameObject* go = scene.CreateGameObject(name);
        go->SetLayer(layer);
        go->transform().SetPosition(at.ToVector3());
        go->transform().SetRotation(degrees);
        auto* c = go->AddComponent<BoxCollider2D>(size);
        c->SetIsTrigger(trigger);
        return c;
    }

    // Changes the transform alone. The tests run a frame afterwards before they expect queries or
    // events to see the move.
    static void MoveTo(Collider2D* c, Vector2 at) { c->transform().SetPosition(at.ToVector3()); }

    // One frame of exactly one physics step.
    void StepFrame() { engine.Frame(Time::FIXED_STEP); }
};
