#pragma once

#include "platform/DisposableGroup.h"
#include "screens/UIBase.h"

class GameObject;
class UiButton;

// The home screen's settings: sound, music and vibration, each a row that flips the profile's setting
// and shows an "on" or an "off" mark. The rows are hooked while the popup is up and unhooked when it
// goes away, so a click toggles exactly once however often the popup was opened.
class UIHomeSetting : public UIBase {
public:
    UiButton* MusicButton = nullptr;
    UiButton* SoundButton = nullptr;
    UiButton* VibrateButton = nullptr;
    GameObject* msBtnOn = nullptr;
    GameObject* msBtnOff = nullptr;
    GameObject* sbtnOn = nullptr;
    GameObject* sbtnOff = nullptr;
    GameObject* vbtnOn = nullptr;
    GameObject* vbtnOff = nullptr;

    // The display options page, opened by "btnOptions".
    UIBase* optionsScreen = nullptr;
    // The controls page, opened over the settings by "btnControls".
    UIBase* controlsScreen = nullptr;

    void OnDisable() override;

    void SetIcon();
    void ToggleSound();
    void ToggleVibratrion();
    void ToggleMusic();
    // Leaves home for a run that starts with the tutorial, whether or not it was played before.
    void PlayTutorial();
    void OpenOptions();

protected:
    void BuildUI() override;
    void InitUI() override;

private:
    void BuildOptionsButton();
    void BuildControlsButton();
    UiButton* Row(GameObject& parent, const char* name, const std::string& label, const char* icon, float y,
                  GameObject*& on, GameObject*& off);

    DisposableGroup hooks_;
};
