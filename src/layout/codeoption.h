// The display options of one activity code in a layout: whether its values
// group the activities, and how its group headings look.
#pragma once

#include <vector>

#include <wx/colour.h>
#include <wx/string.h>

#include "layout/fontdescription.h"
#include "model/activitycode.h"

// The heading colours that new options take by the position of their code,
// repeating from the sixth code on: RGB 180,231,24; 142,183,242;
// 245,117,98; 64,255,163; 255,192,64.
const std::vector<wxColour>& codeOptionPalette();
// Fills the palette; nothing when it is filled already. The palette is
// filled on first use anyway; layouts call this when they are made.
void initCodeOptionPalette();

class CodeOption {
public:
    // No code; Arial 8 point with its italic and small forms; black text on
    // white; shown.
    CodeOption();

    // Every accessor first copies the live code's name into the cached
    // name, so that after the code is gone the option still knows the name
    // it had last.
    void setCode(const ActivityCodeRef& code);
    ActivityCodeRef code() const;
    wxString codeName() const;
    // True while the code exists.
    bool isValid() const;

    // Sets the font and derives the italic font (same font, style italic)
    // and the small font (0.7 of the size rounded half up, at least 8
    // points) from it.
    void setFont(const FontDescription& font);
    FontDescription font() const;
    FontDescription italicFont() const;
    FontDescription smallFont() const;

    void setFontColour(const wxColour& colour);
    wxColour fontColour() const;
    // The group heading's background.
    void setColour(const wxColour& colour);
    wxColour colour() const;

    void show();
    void hide();
    bool isShown() const;

    // The size of the small font for a font of `points`.
    static int smallPoints(int points);
    // "Arial", 8 points, default family, normal style and weight.
    static FontDescription defaultFont();

    // The same code (by name), fonts, colours and shown flag.
    bool operator==(const CodeOption& other) const;
    bool operator!=(const CodeOption& other) const { return !(*this == other); }

private:
    void refresh() const { code_.refreshName(); }

    ActivityCodeRef code_;
    FontDescription font_;
    FontDescription italicFont_;
    FontDescription smallFont_;
    wxColour fontColour_;
    wxColour colour_;
    bool shown_ = true;
};
