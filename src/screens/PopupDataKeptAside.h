#pragma once

#include <functional>
#include <string_view>

#include "screens/UIBase.h"

class UiText;

// Tells the player that saved data could not be used and was kept, untouched, under the name the message
// gives, and that play goes on from a new profile. Closing it, by its button or the back key, is the
// player's acknowledgement.
class PopupDataKeptAside : public UIBase {
public:
    // Called once, when the popup first closes after it was shown.
    std::function<void()> onAcknowledged;

    // Set at launch, before the home screen shows, so that the home screen can tell a lost profile from
    // a new player.
    void SetMessage(std::string_view text);
    // A message is waiting to be acknowledged.
    bool Pending() const { return pending_; }
    void Hide() override;

protected:
    void BuildUI() override;
    void InitUI() override {}

private:
    UiText* message_ = nullptr;
    bool pending_ = false;
};
