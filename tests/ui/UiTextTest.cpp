/*
 * Checks how a label picks its font size so that the text stays inside its box, by shrinking alone
 * or by wrapping first. Each test builds labels at size 40, renders, and then reads the fitted
 * size and style. Any change to text, box, style or canvas scale is followed by another render
 * before the results are read again.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/UiText.h"

namespace {

class UiTextTest : public UiFixture {
protected:
    UiText* Label(const char* text, float w, float h, UiText::Fit fit) {
        TextStyle style;
        style.size = 40.0f;
        auto* label = Box("label", 0.0f, 0.0f, w, h)->AddComponent<UiText>(text, style);
        label->SetFit(fit);
        return label;
    }
    static void ExpectInside(const UiText& label, float w, float h) {
        // A font that measured nothing would pass both limits below, so a positive width is
        // demanded first. The limits themselves allow half a unit of rounding.
        EXPECT_GT(label.fittedSize().x, 0.0f) << "the font must load headless";
        EXPECT_LE(label.fittedSize().x, w + 0.5f);
        EXPECT_LE(label.fittedSize().y, h + 0.5f);
    }
};

TEST_F(UiTextTest, ShortTextKeepsItsSize) {
    UiText* label = Label("Go", 300.0f, 80.0f, UiText::Fit::Shrink);
    engine.renderer().Render();
    EXPECT_FLOAT_EQ(label->fittedStyle().size, 40.0f);
    ExpectInside(*label, 300.0f, 80.0f);
}

TEST_F(UiTextTest, LongTextShrinksIntoItsBox) {
    UiText* label = Label("A very long caption for a narrow button", 200.0f, 60.0f, UiText::Fit::Shrink);
    engine.renderer().Render();
    EXPECT_LT(label->fittedStyle().size, 40.0f);
    EXPECT_GE(label->fittedStyle().size, UiText::MIN_SIZE);
    ExpectInside(*label, 200.0f, 60.0f);

    // The shrunken size must not stick: fitting starts again from the style's 40, which two
    // letters easily fit.
    label->SetText("Ok");
    engine.renderer().Render();
    EXPECT_FLOAT_EQ(label->fittedStyle().size, 40.0f) << "a new text fits afresh";
}

TEST_F(UiTextTest, WrapBreaksLinesBeforeShrinking) {
    UiText* label = Label("Gain ten percent more damage", 260.0f, 200.0f, UiText::Fit::Wrap);
    engine.renderer().Render();
    EXPECT_FLOAT_EQ(label->fittedStyle().size, 40.0f) << "wrapped lines fit at full size";
    // 60 is one and a half times the font size, more than a single line is expected to take.
    EXPECT_GT(label->fittedSize().y, 60.0f) << "more than one line";
    ExpectInside(*label, 260.0f, 200.0f);

    // The text was taller than 60 at full size, so a height of 50 forces it to shrink even though
    // the width is unchanged.
    label->rectTransform().SetSize({260.0f, 50.0f});
    engine.renderer().Render();
    EXPECT_LT(label->fittedStyle().size, 40.0f) << "a smaller box refits";
    ExpectInside(*label, 260.0f, 50.0f);
}

// Smaller wrapped text also takes fewer lines: the size chosen is the largest that fits, not the first
// that fits on the way down.
TEST_F(UiTextTest, WrappedTextShrinksOnlyToTheLargestSizeThatFits) {
    constexpr const char* TEXT = "Percent added to weapon range; melee weapons get a third of it.";
    UiText* label = Label(TEXT, 192.0f, 94.0f, UiText::Fit::Wrap);
    engine.renderer().Render();
    const float chosen = label->fittedStyle().size;
    // If the text fitted at 40 there would be no shrinking to judge, and the comparison below
    // would mean nothing.
    ASSERT_LT(chosen, 40.0f);
    ExpectInside(*label, 192.0f, 94.0f);
    UiText* larger = Label(TEXT, 192.0f, 94.0f, UiText::Fit::Wrap);
    TextStyle oneUp = larger->style();
    // The second label has the same text and box but starts one size above the chosen one. Shrink
    // stops at the starting size when that fits, so ending below it proves that the larger size
    // does not.
    oneUp.size = chosen + 1.0f;
    larger->SetStyle(oneUp);
    engine.renderer().Render();
    EXPECT_LT(larger->fittedStyle().size, chosen + 1.0f) << "one size up no longer fits";
}

TEST_F(UiTextTest, TheCanvasTextScaleGrowsLabelsAsFarAsTheirBoxesAllow) {
    UiText* roomy = Label("Go", 300.0f, 120.0f, UiText::Fit::Shrink);
    UiText* tight = Label("A caption that fills its box", 300.0f, 50.0f, UiText::Fit::Shrink);
    UiText* wrapped = Label("Gain ten percent more damage", 260.0f, 200.0f, UiText::Fit::Wrap);
    engine.renderer().Render();
    const float tightBefore = tight->fittedStyle().size;
    canvas->SetTextScale(1.25f);
    engine.renderer().Render();
    // The box has room to spare, so the whole scale is applied: 40 * 1.25 = 50.
    EXPECT_FLOAT_EQ(roomy->fittedStyle().size, 50.0f);
    EXPECT_LE(tight->fittedStyle().size, tightBefore + 1.0f) << "a full box keeps the text inside";
    ExpectInside(*tight, 300.0f, 50.0f);
    ExpectInside(*wrapped, 260.0f, 200.0f);
    canvas->SetTextScale(1.0f);
    engine.renderer().Render();
    // The scale works on the style's size and not on the last fitted one, so returning to 1 gives
    // exactly 40.
    EXPECT_FLOAT_EQ(roomy->fittedStyle().size, 40.0f) << "back to the normal size";
}

}  // namespace
