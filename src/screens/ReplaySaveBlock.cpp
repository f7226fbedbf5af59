/*
 * Offers to save the replay of a finished run and reports how it went. Build creates the parts
 * once, Reset prepares them for each new result, and a press on the button runs Save. Reset does
 * nothing until Build has run.
 */
#include "screens/ReplaySaveBlock.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiText.h"
#include "screens/IReplayShelf.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"

void ReplaySaveBlock::Build(UiCanvas& canvas, GameObject& screen) {
    root_ = ScreenStyle::Child(canvas, &screen, "replaySave",
                               {{0.5f, 1.0f}, {0.0f, -40.0f}, {640.0f, 150.0f}, {0.5f, 1.0f}});
    button_ =
        ScreenStyle::Button(canvas, root_, "btnSaveReplay", Helper::GetTranslation("result_save_replay"),
                            {{0.5f, 0.0f}, {}, {320.0f, 70.0f}, {0.5f, 0.0f}}, ScreenStyle::PANEL_LIGHT);
    button_->onClick().Connect([this] { Save(); });
    status_ = ScreenStyle::Label(
        canvas, root_, "txtReplay", "", {{0.5f, 0.0f}, {0.0f, 80.0f}, {640.0f, 60.0f}, {0.5f, 0.0f}},
        ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM, false, true);
}

void ReplaySaveBlock::Reset() {
    if (root_ == nullptr) return;
    // Without a shelf the whole block is hidden, so its button cannot be pressed.
    root_->SetActive(Engine::Current<IReplayShelf>() != nullptr);
    button_->SetInteractable(true);
    status_->SetText("");
}

void ReplaySaveBlock::Save() {
    IReplayShelf* shelf = Engine::Current<IReplayShelf>();
    if (shelf == nullptr) return;
    IReplayShelf::Saved saved = shelf->SaveReplay();
    status_->SetText(saved.ok ? Helper::FormatTranslation("result_replay_saved", saved.text)
                              : Helper::FormatTranslation("result_replay_not_saved", saved.text));
    // The button goes dead after a failed save too, and only the next Reset enables it again.
    button_->SetInteractable(false);
}
