#include "organize/rowsize.h"

#include <algorithm>
#include <initializer_list>

#include "layout/layoutdata.h"
#include "render/textmeasure.h"

namespace {

// Bottom labels sit this far above the foot of their band.
constexpr int32_t kBottomLabelLift = 3;
// The label's light backing reaches one unit past the text on every side.
constexpr int32_t kLabelBacking = 2;
// Space left between rows.
constexpr int32_t kRowGap = 2;

int32_t labelHeight(const BarTextInfo& label)
{
    if (label.field == BarLabelField::None)
        return 0;
    return quelb::measureText("Ag", makeWxFont(label.font)).GetHeight() + kLabelBacking;
}

int32_t tallest(std::initializer_list<const BarTextInfo*> labels)
{
    int32_t height = 0;
    for (const BarTextInfo* label : labels)
        height = std::max(height, labelHeight(*label));
    return height;
}

int32_t styleHeight(const BarDrawingInfo& style)
{
    int32_t middle = style.bar.shape == BarShape::Rectangle ? style.bar.height : 0;
    middle = std::max({middle, style.leftEndpoint.effectiveSize().y,
                       style.rightEndpoint.effectiveSize().y,
                       tallest({&style.middleLeftText, &style.middleRightText})});
    const int32_t top = tallest({&style.topLeftText, &style.topCenterText, &style.topRightText});
    int32_t bottom =
        tallest({&style.bottomLeftText, &style.bottomCenterText, &style.bottomRightText});
    if (bottom > 0)
        bottom += kBottomLabelLift;
    // The bar is centred: what one side needs, the other gets too.
    return middle + 2 * std::max(top, bottom) + kRowGap;
}

}  // namespace

int32_t automaticRowSize(const LayoutData& layout)
{
    int32_t height = kMinRowSize;
    for (const auto& style : layout.bars())
        height = std::max(height, styleHeight(*style));
    return std::min(height, kMaxRowSize);
}

double laneHeightOf(const LayoutData& layout)
{
    return layout.autoRowSizing() ? automaticRowSize(layout) : layout.customRowSize();
}
