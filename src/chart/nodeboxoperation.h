// The end boxes of the network diagram's nodes. A screen of the diagram
// holds a thousand of them, all of one or two sizes and styles, and the
// curves of a rounded box are what the flush spends most of its time on.
// So each different box is drawn once into a small image and then copied
// wherever the same box goes, as long as the drawing is neither scaled nor
// shifted by a fraction of a unit (the screen); otherwise (printing) it is
// drawn as any rounded rectangle. The picture is the same either way.
#pragma once

#include "chart/renderoperations.h"

class RO_NodeBox : public RO_RoundedRectangle {
public:
    using RO_RoundedRectangle::RO_RoundedRectangle;

    // How many different boxes are kept now; for tests.
    static std::size_t cachedBoxes();

protected:
    void draw(cairo_t* context) const override;
};
