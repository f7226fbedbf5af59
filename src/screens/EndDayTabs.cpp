/*
 * Creates the two tab buttons, both in the idle colour, and recolours them in Select. Switching
 * the pages and handling clicks is left to the caller.
 */
#include "screens/EndDayTabs.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "services/Helper.h"

namespace {

UiButton* Tab(UiCanvas& canvas, GameObject* parent, const char* name, const char* labelKey, float x) {
    return ScreenStyle::Button(
        canvas, parent, name, Helper::GetTranslation(labelKey),
        UiPlace{{0.5f, 0.0f}, {x, EndDayTabs::TAB_Y}, {EndDayTabs::TAB_WIDTH, EndDayTabs::TAB_HEIGHT}, {0.5f, 0.0f}},
        EndDayTabs::IDLE, EndDayTabs::LABEL_SIZE);
}

}  // namespace

void EndDayTabs::Build(UiCanvas& canvas, GameObject* parent) {
    // Centres at -175 and 175 with a width of 330 leave 20 between the tabs, and the outer edges
    // reach 340 either side of the middle.
    tabSkill = Tab(canvas, parent, "tabSkill", "end_day_tab_skills", -TAB_OFFSET);
    tabItem = Tab(canvas, parent, "tabItem", "end_day_tab_shop", TAB_OFFSET);
}

void EndDayTabs::Select(bool skills) {
    tabSkill->gameObject().GetComponent<UiImage>()->SetColor(skills ? ScreenStyle::ACCENT : IDLE);
    tabItem->gameObject().GetComponent<UiImage>()->SetColor(skills ? IDLE : ScreenStyle::ACCENT);
}
