// Text actors. They name their font by family and size and let cairo pick
// the face, measure themselves whenever the text or font changes, and grow
// (never shrink) to fit what they measure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <cairo.h>

#include "render/actor.h"
#include "render/colour.h"

namespace quelb {

class Text : public Actor {
public:
    const std::string& getText() const { return text_; }
    const std::string& getFamily() const { return family_; }
    double getSize() const { return size_; }
    int32_t getWeight() const { return weight_; }
    const Colour& getColour() const { return colour_; }

    // Each stores its value and measures again.
    virtual void setText(const std::string& text);
    virtual void setFamily(const std::string& family);
    // In user-space units of the drawing context, not points.
    virtual void setSize(double size);
    // 1 selects the bold face, anything else the normal one.
    virtual void setWeight(int32_t weight);
    virtual void relayout() = 0;

    // Sets the natural width to the ink's right edge plus 1 and the natural
    // height to the ink's height.
    void measureNaturalSize();

    // The closed box of the actor.
    bool contains(double x, double y) override;

protected:
    Text(const ActorProperties& properties, const std::string& text, const std::string& family,
         double size, const Colour& colour);

    // Selects the family, the weight and the size on a context.
    void selectFont(cairo_t* cr) const;
    // Extents of a text in this actor's font, on a throw-away 1 x 1 image.
    cairo_text_extents_t measure(const std::string& text) const;

    std::string text_;

private:
    std::string family_;
    double size_;
    int32_t weight_ = 0;
    Colour colour_;
};

// One line whose baseline lies on the bottom edge of the box, optionally
// with a white halo.
class SimpleText : public Text {
public:
    SimpleText(const ActorProperties& properties, const std::string& text,
               const std::string& family, double size, const Colour& colour, bool halo);

    int draw(SurfaceBase& surface) override;
    // Raises the minimum size to the ink's right edge and height.
    void relayout() override;

    bool halo;
};

// Text broken into lines at draw time to fit the current width, aligned
// inside the box.
class WrappedText : public Text {
public:
    enum VerticalAlignment { Top = 0, Middle = 1, Bottom = 2, Spread = 3 };
    enum HorizontalAlignment { Left = 0, Center = 1, Right = 2 };

    struct Word {
        std::string text;
        double inkWidth;  // x bearing + width
        double advance;
    };
    struct Line {
        std::string text;
        double width;
    };

    WrappedText(const ActorProperties& properties, const std::string& text,
                const std::string& family, double size, const Colour& colour);

    int draw(SurfaceBase& surface) override;
    // Splits the text into runs and single space, tab and newline tokens
    // (empty runs kept) and measures each; the minimum width becomes the
    // widest ink.
    void relayout() override;

    // Both start at Top and Left; a change shows at the next draw.
    void setVerticalAlignment(VerticalAlignment a) { verticalAlignment_ = a; }
    void setHorizontalAlignment(HorizontalAlignment a) { horizontalAlignment_ = a; }

    const std::vector<Word>& words() const { return words_; }
    // Breaks the measured words into lines for a box `width` wide.
    std::vector<Line> breakLines(double width) const;
    // The tokens of a text: runs alternating with single delimiters.
    static std::vector<std::string> tokenize(const std::string& text);

private:
    int32_t verticalAlignment_ = Top;
    int32_t horizontalAlignment_ = Left;
    std::vector<Word> words_;
};

}  // namespace quelb
