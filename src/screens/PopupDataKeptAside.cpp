/*
 * Shows a warning message and reports its dismissal once. SetMessage fills the text and marks it
 * pending; Hide clears the mark and runs onAcknowledged.
 */
#include "screens/PopupDataKeptAside.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UiButton.h"
#include "platform/UiText.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"

void PopupDataKeptAside::BuildUI() {
    IsGameplayUI = true;
    CloseButton = ScreenStyle::MessagePopup(canvas(), &gameObject(),
                                            {.panelSize = {640.0f, 760.0f},
                                             .icon = "icon_warning",
                                             .title = Helper::GetTranslation("data_kept_title"),
                                             .text = "",
                                             .textHeight = 360.0f,
                                             .button = Helper::GetTranslation("common_ok")});
    // MessagePopup returns just the close button, so the text label is looked up by name among the
    // root's direct children. The name has to match the one given there; otherwise message_ stays
    // null and SetMessage changes only pending_.
    for (const Transform* child : gameObject().transform().children()) {
        if (child->gameObject().name() == "txtMessage") message_ = child->gameObject().GetComponent<UiText>();
    }
}

void PopupDataKeptAside::SetMessage(std::string_view text) {
    if (message_ != nullptr) message_->SetText(text);
    pending_ = !text.empty();
}

void PopupDataKeptAside::Hide() {
    UIBase::Hide();
    pending_ = false;
    if (!onAcknowledged) return;
    // Emptied before the call, so a callback that hides the popup again can't run itself twice,
    // and one that assigns a new callback doesn't have it wiped afterwards.
    std::function<void()> acknowledge = std::move(onAcknowledged);
    onAcknowledged = nullptr;
    acknowledge();
}
