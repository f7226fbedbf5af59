#pragma once

class GameObject;
class UiButton;
class UiCanvas;
class UiText;

// The result popup's offer to keep the run's replay: a button under the card and a line that names
// the saved file (or why it was not saved). Shown only when the world has a replay shelf; one save per
// result.
class ReplaySaveBlock {
public:
    void Build(UiCanvas& canvas, GameObject& screen);
    void Reset();

private:
    void Save();

    GameObject* root_ = nullptr;
    UiButton* button_ = nullptr;
    UiText* status_ = nullptr;
};
