// A bar style: how the bar chart draws one kind of activity bar. A centre
// bar between start and finish, a symbol at each end and up to eight text
// labels around the bar. Plain values, copied field by field; fonts, pens
// and brushes are descriptions, turned into toolkit objects only to draw.
#pragma once

#include <cstdint>
#include <optional>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "layout/barstyletexts.h"
#include "layout/fontdescription.h"
#include "layout/pendescription.h"

// One label.
struct BarTextInfo {
    explicit BarTextInfo(BarLabelField field = BarLabelField::None);

    // 8-point Arial, default family, normal style and weight, not
    // underlined.
    static FontDescription defaultFont();

    void setField(BarLabelField value) { field = value; }
    void setColour(const wxColour& value) { colour = value; }
    void setFont(const FontDescription& value) { font = value; }
    // Keeps the description of the toolkit font, never the font itself.
    void setFont(const wxFont& value) { font = describeFont(value); }

    bool operator==(const BarTextInfo& other) const
    {
        return field == other.field && colour == other.colour && font == other.font;
    }
    bool operator!=(const BarTextInfo& other) const { return !(*this == other); }

    BarLabelField field;
    wxColour colour{0, 0, 0};
    FontDescription font;
};

// The symbol at one end of the bar.
struct BarEndpointInfo {
    static constexpr int32_t kDefaultSize = 12;

    explicit BarEndpointInfo(BarFillKind fill = BarFillKind::None) : fillKind(fill) {}

    void setFillKind(BarFillKind value) { fillKind = value; }
    void setShape(EndpointShape value) { shape = value; }
    void setOutline(const std::optional<PenDescription>& value) { outline = value; }
    void setBody(const std::optional<BrushDescription>& value) { body = value; }

    // Refused (false, size kept) only when both values are negative; a
    // single negative value is stored as given.
    bool setSize(const wxSize& size);

    // The room the symbol takes: its size, or 0 x 0 when the end has no
    // symbol (fill None). The stored size is kept for when a fill returns.
    wxSize effectiveSize() const;

    bool operator==(const BarEndpointInfo& other) const
    {
        return fillKind == other.fillKind && width == other.width && height == other.height &&
               shape == other.shape && outline == other.outline && body == other.body;
    }
    bool operator!=(const BarEndpointInfo& other) const { return !(*this == other); }

    BarFillKind fillKind;
    int32_t width = kDefaultSize;
    int32_t height = kDefaultSize;
    EndpointShape shape = EndpointShape::Rectangle;
    std::optional<PenDescription> outline;
    std::optional<BrushDescription> body;
};

// The centre bar. Until someone sets them it has no pen, no brush and
// height 0: every built-in style and every stored one with a centre bar
// sets all three.
struct BarInfo {
    explicit BarInfo(BarShape value = BarShape::None) : shape(value) {}

    void setShape(BarShape value) { shape = value; }
    void setOutline(const std::optional<PenDescription>& value) { outline = value; }
    void setBody(const std::optional<BrushDescription>& value) { body = value; }
    void setHeight(int32_t value) { height = value; }

    bool operator==(const BarInfo& other) const
    {
        return shape == other.shape && outline == other.outline && body == other.body &&
               height == other.height;
    }
    bool operator!=(const BarInfo& other) const { return !(*this == other); }

    BarShape shape;
    std::optional<PenDescription> outline;
    std::optional<BrushDescription> body;
    int32_t height = 0;
};

// One bar style. Temporary styles are the comparison styles derived for
// compared storepoints: rebuilt at every synchronisation, yet saved and read
// like any other.
struct BarDrawingInfo {
    BarDrawingInfo() : name("Unnamed") {}
    BarDrawingInfo(const wxString& styleName, const wxString& styleDescription)
        : name(styleName), description(styleDescription)
    {
    }

    void setName(const wxString& value) { name = value; }
    void setDescription(const wxString& value) { description = value; }

    void setTopLeftText(const BarTextInfo& value) { topLeftText = value; }
    void setTopCenterText(const BarTextInfo& value) { topCenterText = value; }
    void setTopRightText(const BarTextInfo& value) { topRightText = value; }
    void setMiddleLeftText(const BarTextInfo& value) { middleLeftText = value; }
    void setMiddleRightText(const BarTextInfo& value) { middleRightText = value; }
    void setBottomLeftText(const BarTextInfo& value) { bottomLeftText = value; }
    void setBottomCenterText(const BarTextInfo& value) { bottomCenterText = value; }
    void setBottomRightText(const BarTextInfo& value) { bottomRightText = value; }

    void setLeftEndpoint(const BarEndpointInfo& value) { leftEndpoint = value; }
    void setRightEndpoint(const BarEndpointInfo& value) { rightEndpoint = value; }
    void setBarInfo(const BarInfo& value) { bar = value; }

    bool operator==(const BarDrawingInfo& other) const;
    bool operator!=(const BarDrawingInfo& other) const { return !(*this == other); }

    wxString name;
    wxString description;
    bool temporary = false;
    BarTextInfo topLeftText;
    BarTextInfo topCenterText;
    BarTextInfo topRightText;
    BarTextInfo middleLeftText;
    BarEndpointInfo leftEndpoint;
    BarInfo bar;  // the centre bar
    BarEndpointInfo rightEndpoint;
    BarTextInfo middleRightText;
    BarTextInfo bottomLeftText;
    BarTextInfo bottomCenterText;
    BarTextInfo bottomRightText;
};
