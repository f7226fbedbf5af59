/*
 * Slides random tips along a strip, where the end of one slide starts the next. ShowNext picks a
 * tip, sizes and places the text, and starts a tween that calls ShowNext again on completion.
 */
#include "screens/TipsTicker.h"

#include <string_view>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scheduler.h"
#include "platform/UiText.h"
#include "services/Helper.h"

// Numbers must run without a gap: with tip_1, tip_2 and tip_4 present, the list ends after two.
std::vector<std::string> TipsTicker::ShippedTips() {
    std::vector<std::string> tips;
    const Localization* texts = Localization::Instance();
    if (texts == nullptr) return tips;
    for (int number = 1;; ++number) {
        const std::string key = std::string(TIP_KEY_PREFIX).append(std::to_string(number));
        if (!texts->Has(key)) return tips;
        tips.push_back(texts->Get(key));
    }
}

std::string TipsTicker::Line(const std::string& tip) {
    return Helper::FormatTranslation(LINE_KEY, tip);
}

// Kills the running slide first, so two tweens cannot move the same text.
void TipsTicker::Start() {
    Stop();
    ShowNext();
}

void TipsTicker::Stop() {
    move_.Kill();
}

void TipsTicker::ShowNext() {
    if (text == nullptr || lstTips.empty() || !isActiveAndEnabled()) return;
    const int pick = engine().random().Range(0, static_cast<int>(lstTips.size()));
    const std::string line = Line(lstTips[static_cast<size_t>(pick)]);
    text->SetText(line);
    RectTransform& rect = text->rectTransform();
    // The width is an estimate: 40 characters at size 20 give 40 * 20 * 0.55 = 440, so the slide
    // runs from 720 to -720.
    const float width = static_cast<float>(line.size()) * text->style().size * GLYPH_WIDTH;
    rect.SetSize({width, rect.size().y});
    startX_ = width * 0.5f + OFFSCREEN;
    rect.SetAnchoredPosition({startX_, 0.0f});
    const float from = startX_;
    move_ = engine()
                .scheduler()
                .TweenFloat(from, -from, timeShowTips, [&rect](float x) { rect.SetAnchoredPosition({x, 0.0f}); })
                .SetEase(Ease::Linear)
                .SetUpdate(true)
                .SetLink(gameObject())
                .OnComplete([this] { ShowNext(); });
}
