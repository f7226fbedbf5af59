/*
 * Reads the tutorial file: the enemy to spawn, the first level's experience and the list of steps.
 * The enemy id is looked up in enemies, which must be loaded first. Steps are stored in file
 * order, and that order is kept because it is the order they are shown in.
 */
#include "data/DataTutorial.h"

#include "data/JsonObject.h"

namespace {

Vector2 ReadAnchor(const JsonValue& value) {
    if (value.IsMissing()) return {};
    // Exactly two numbers are required, so [0.5, 1] gives x 0.5 and y 1, while [0.5] fails and
    // yields the default anchor.
    if (value.ArraySize() != 2) {
        value.Fail("must be [x, y]");
        return {};
    }
    return {value.At(0).AsFloat(), value.At(1).AsFloat()};
}

TutorialStepConfig ReadStep(const JsonValue& value) {
    JsonObject entry = value.AsObject();
    TutorialStepConfig step;
    step.textKey = entry.Field("text").AsNonEmptyString();
    step.showBlackBG = entry.Optional("showBlackBG").AsBool(step.showBlackBG);
    step.WaitCondition = entry.Optional("WaitCondition").AsBool(step.WaitCondition);
    step.overideAnchor = entry.Optional("overideAnchor").AsBool(step.overideAnchor);
    // The anchor is read and checked whether or not overideAnchor is set.
    step.anchor = ReadAnchor(entry.Optional("anchor"));
    step.targetAnchor = entry.Optional("targetAnchor").AsString();
    step.interactButton = entry.Optional("interactButton").AsString();
    step.activeHand = entry.Optional("activeHand").AsBool(step.activeHand);
    step.hideOnClick = entry.Optional("hideOnClick").AsBool(step.hideOnClick);
    entry.RejectUnknownFields();
    return step;
}

}  // namespace

void DataTutorial::Read(const JsonValue& root, const DataEnemy& enemies, DataTutorial& out) {
    JsonObject file = root.AsObject();
    const JsonValue enemy = file.Field("enemyToSpawn");
    out.enemyToSpawn = enemy.AsNonEmptyString();
    // An empty id skips the lookup, so it is not also reported as a missing enemy.
    if (!out.enemyToSpawn.empty() && enemies.Find(out.enemyToSpawn) == nullptr)
        enemy.Fail("no enemy \"" + out.enemyToSpawn + "\" in enemies.json");
    out.levelExp = file.Field("levelExp").AsPositiveFloat(out.levelExp);
    const JsonValue steps = file.Field("tutorialSteps");
    out.tutorialSteps.clear();
    for (size_t i = 0; i < steps.ArraySize(); ++i) out.tutorialSteps.push_back(ReadStep(steps.At(i)));
    file.RejectUnknownFields();
}
