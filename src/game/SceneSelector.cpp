/*
 * Passes an index on unchecked; with an empty loader it leaves just a warning.
 */
#include "game/SceneSelector.h"

#include <string>

#include "platform/DebugCustom.h"

void SceneSelector::LoadScene(int index) const {
    if (sceneLoader) {
        sceneLoader(index);
        return;
    }
    DebugCustom::LogWarning("No scene loader for scene " + std::to_string(index));
}
