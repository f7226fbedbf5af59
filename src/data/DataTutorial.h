#pragma once

#include <string>
#include <vector>

#include "data/DataEnemy.h"
#include "data/JsonValue.h"
#include "data/TutorialStepConfig.h"

// tutorial.json: the hint steps of the guided first run, in the order they are shown, and the enemy
// kind it places on the screen.
class DataTutorial {
public:
    std::string enemyToSpawn;
    // Experience of the first level during the tutorial, so that its three level hints come within the
    // first day whatever the character.
    float levelExp = 2.0f;
    std::vector<TutorialStepConfig> tutorialSteps;

    static void Read(const JsonValue& root, const DataEnemy& enemies, DataTutorial& out);
};
