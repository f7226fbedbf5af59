/*
 * Draws the bosses' bars by comparing, each frame, the spawner's list with what the rows last
 * showed. A changed pointer rebinds the row without animation, a lower ratio moves the fill at
 * once and sends the band after it, and a higher ratio just moves the fill. Build has to run
 * before a boss is shown or Clear is called, because binding uses the row's objects unchecked.
 */
#include "screens/BossHpPanel.h"

#include <algorithm>
#include <string>

#include "enemies/Boss.h"
#include "enemies/BossHpBar.h"
#include "enemies/EnemySpawner.h"
#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/Transform.h"
#include "platform/TweenHandle.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"

namespace {

// The icon spans 16 to 56 across, so content from 66 leaves a gap of 10; the track spans 36 to 54
// of the row's 64.
constexpr float ICON_SIZE = 40.0f;
constexpr float CONTENT_X = 66.0f;
constexpr float RIGHT_MARGIN = 16.0f;
constexpr float NAME_Y = 6.0f;
constexpr float NAME_HEIGHT = 26.0f;
constexpr float TRACK_Y = 36.0f;
constexpr float TRACK_HEIGHT = 18.0f;
constexpr Color HP_COLOR{0.90f, 0.22f, 0.26f, 1.0f};

float Ratio(const Boss& boss) {
    // The killing hit leaves the hit points below zero; a bar never grows backwards.
    const float maxHp = boss.MaxHP();
    // A maximum of zero or less gives an empty bar instead of a division by zero.
    return maxHp > 0.0f ? std::clamp(boss.CurrentHp() / maxHp, 0.0f, 1.0f) : 0.0f;
}

void SetFraction(Transform& bar, float fraction) {
    bar.SetLocalScale({fraction, 1.0f, 1.0f});
}

}  // namespace

void BossHpPanel::Build(UiCanvas& canvas, float width, const Color& background) {
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i] = BuildRow(canvas, i, width, background);
}

BossHpPanel::Row BossHpPanel::BuildRow(UiCanvas& canvas, size_t index, float width, const Color& background) {
    Row row;
    const float y = static_cast<float>(index) * (ROW_HEIGHT + ROW_SPACING);
    row.root = &ScreenStyle::Panel(canvas, &gameObject(), "boss" + std::to_string(index),
                                   {{0.0f, 0.0f}, {0.0f, y}, {width, ROW_HEIGHT}, {0.0f, 0.0f}}, background)
                    ->gameObject();
    ScreenStyle::Icon(canvas, row.root, "icon", "icon_skull",
                      {{0.0f, 0.5f}, {16.0f, 0.0f}, {ICON_SIZE, ICON_SIZE}, {0.0f, 0.5f}}, HP_COLOR);
    const float contentWidth = width - CONTENT_X - RIGHT_MARGIN;
    row.txtName =
        ScreenStyle::Label(canvas, row.root, "txtName", "",
                           {{0.0f, 0.0f}, {CONTENT_X, NAME_Y}, {contentWidth, NAME_HEIGHT}, {0.0f, 0.0f}},
                           ScreenStyle::SMALL_SIZE + 2.0f, TextAlign::Left, ScreenStyle::TEXT, true);
    GameObject* track =
        &ScreenStyle::Panel(canvas, row.root, "hpTrack",
                            {{0.0f, 0.0f}, {CONTENT_X, TRACK_Y}, {contentWidth, TRACK_HEIGHT}, {0.0f, 0.0f}},
                            ScreenStyle::Darker(ScreenStyle::PANEL_LIGHT))
             ->gameObject();
    // Both scale from their left edge; the band lies under the fill and shows only past its end.
    const UiPlace bar{{0.0f, 0.5f}, {}, {contentWidth, TRACK_HEIGHT}, {0.0f, 0.5f}};
    row.lost = ScreenStyle::Panel(canvas, track, "hpLost", bar, Color::White().WithAlpha(0.0f));
    row.fill = ScreenStyle::Panel(canvas, track, "hpFill", bar, HP_COLOR);
    row.root->SetActive(false);
    return row;
}

void BossHpPanel::Update() {
    const EnemySpawner* spawner = EnemySpawner::Instance();
    const size_t living = spawner != nullptr ? spawner->listActiveBoss.size() : 0;
    // Bosses beyond MAX_ROWS get no row. When the first boss leaves the list, the next one moves
    // up an index and the row it lands on rebinds.
    for (size_t i = 0; i < rows_.size(); ++i)
        Follow(rows_[i], i < living ? spawner->listActiveBoss[i] : nullptr);
}

void BossHpPanel::Follow(Row& row, const Boss* boss) {
    if (boss != row.boss) {
        Bind(row, boss);
        return;
    }
    if (boss == nullptr) return;
    const float ratio = Ratio(*boss);
    if (ratio < row.ratio) {
        Lose(row, ratio);
    } else if (ratio > row.ratio) {
        // A heal, or a pooled boss back for a new life.
        row.ratio = ratio;
        SetFraction(row.fill->transform(), ratio);
    }
}

void BossHpPanel::Bind(Row& row, const Boss* boss) {
    // Tweens left from the previous boss would go on scaling or fading the band after it is reset
    // below.
    KillTweens(row);
    row.boss = boss;
    row.root->SetActive(boss != nullptr);
    row.lost->SetColor(Color::White().WithAlpha(0.0f));
    if (boss == nullptr) return;
    row.txtName->SetText(Helper::GetTranslation(boss->bossName));
    row.ratio = Ratio(*boss);
    SetFraction(row.fill->transform(), row.ratio);
    // Fill and band start equal, so a boss met at 0.6 shows no loss until its next hit.
    SetFraction(row.lost->transform(), row.ratio);
}

// Going from 0.8 to 0.5 snaps the fill to 0.5 while the band shrinks from 0.8; a second hit to
// 0.3, with the band at 0.6 by then, sends it on from 0.6.
void BossHpPanel::Lose(Row& row, float ratio) {
    row.ratio = ratio;
    SetFraction(row.fill->transform(), ratio);
    // A band still catching up from the previous hit would fight the new one; it starts from where it is.
    KillTweens(row);
    UiImage& lost = *row.lost;
    lost.SetColor(Color::White());
    Scheduler& scheduler = engine().scheduler();
    scheduler.TweenScale(lost.transform(), {ratio, 1.0f, 1.0f}, BossHpBar::CATCH_UP_TIME)
        .SetLink(lost.gameObject())
        .OnComplete([this, &lost] {
            engine().scheduler().TweenAlpha(lost, 0.0f, BossHpBar::FADE_TIME).SetLink(lost.gameObject());
        });
}

void BossHpPanel::KillTweens(Row& row) {
    Scheduler& scheduler = engine().scheduler();
    // The fade runs on the image's colour and the catch-up on its transform, so each needs its own
    // kill. The cast passes the address of the ColorTarget base, which can differ from the image's
    // own.
    scheduler.KillTweens(static_cast<const ColorTarget*>(row.lost));
    scheduler.KillTweens(&row.lost->transform());
}

void BossHpPanel::Clear() {
    // If bosses are still in the spawner's list, the next Update binds them again.
    for (Row& row : rows_) Bind(row, nullptr);
}
