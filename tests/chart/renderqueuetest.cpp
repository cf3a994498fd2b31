/*
 * Checks the queue that owns render operations until they are drawn or dropped. Operations are
 * kept as they were added; a flush draws them from the greatest layer down, shields the caller's
 * context from their changes, then deletes them. Probes record the drawing order and deletions,
 * and coloured rectangles show the resulting overlap in pixels.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/brush.h>
#include <wx/pen.h>

#include "canvas.h"
#include "chart/renderoperations.h"
#include "chart/renderqueue.h"

namespace renderqueuetest {

using charttest::Canvas;

namespace {

// Logs its name when drawn and counts its deletion.
class Probe : public RenderOperation {
public:
    // The log and the counter are borrowed and must outlive the probe, whose destructor still
    // writes to the counter. The tests therefore declare both before the queue.
    Probe(std::int32_t layer, std::string name, std::vector<std::string>* log, int* deleted)
        : RenderOperation(nullptr, layer), name_(std::move(name)), log_(log), deleted_(deleted)
    {
    }
    ~Probe() override { ++*deleted_; }

protected:
    void draw(cairo_t* context) const override
    {
        log_->push_back(name_);
        // Leave changes behind that must not reach the next operation.
        cairo_translate(context, 100, 100);
        cairo_set_line_width(context, 17);
        cairo_rectangle(context, 0, 0, 1, 1);
        cairo_clip(context);
    }

private:
    std::string name_;
    std::vector<std::string>* log_;
    int* deleted_;
};

}  // namespace

TEST(RenderQueue, DrawsGreaterLayersFirstAndEqualLayersInQueueOrder)
{
    std::vector<std::string> log;
    int deleted = 0;
    RenderQueue queue;
    const std::pair<int, const char*> queued[] = {
        {150, "a"}, {5, "b"}, {150, "c"}, {0, "d"}, {5, "e"}, {-2, "f"}, {652, "g"}, {150, "h"},
    };
    for (const auto& [layer, name] : queued)
        queue.add<Probe>(layer, name, &log, &deleted);
    ASSERT_EQ(queue.size(), 8u);
    // Still the second one added: the order by layer does not show before the flush.
    EXPECT_EQ(queue.operations()[1]->layer(), 5);

    Canvas c(4, 4);
    EXPECT_EQ(queue.flush(c.context()), 8);
    // Layer 652 comes first, then a, c and h of layer 150 as queued, then b and e of layer 5, and
    // the negative layer last.
    EXPECT_EQ(log, (std::vector<std::string>{"g", "a", "c", "h", "b", "e", "d", "f"}));
    EXPECT_EQ(deleted, 8);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.flush(c.context()), 0);

    // Nothing an operation did stays on the caller's context.
    cairo_matrix_t m;
    cairo_get_matrix(c.context(), &m);
    EXPECT_EQ(m.x0, 0.0);
    // 2.0 is cairo's default width, not the 17 each probe sets.
    EXPECT_EQ(cairo_get_line_width(c.context()), 2.0);
    double x0, y0, x1, y1;
    cairo_clip_extents(c.context(), &x0, &y0, &x1, &y1);
    EXPECT_EQ(x1 - x0, 4.0);
}

TEST(RenderQueue, SmallerLayersCoverGreaterOnesAndLaterCoverEarlier)
{
    const wxBrush red(*wxRED), blue(*wxBLUE), green(*wxGREEN);
    RenderQueue queue;
    queue.add<RO_Rectangle>(nullptr, 0, 0, 10, 10, 5, *wxTRANSPARENT_PEN, red);
    queue.add<RO_Rectangle>(nullptr, 0, 0, 10, 10, 150, *wxTRANSPARENT_PEN, blue);
    queue.add<RO_Rectangle>(nullptr, 5, 0, 5, 10, 5, *wxTRANSPARENT_PEN, green);
    // Queued last but in the greater layer, so it is painted before red and green, and pixel (7,
    // 7) stays green.
    queue.add<RO_Rectangle>(nullptr, 0, 5, 10, 5, 150, *wxTRANSPARENT_PEN, blue);

    Canvas c(10, 10);
    // The flush draws into the context it is given, not the creator's.
    queue.flush(c.context());
    EXPECT_EQ(c.pixel(2, 2), 0xffff0000u);
    EXPECT_EQ(c.pixel(7, 2), 0xff00ff00u);
    EXPECT_EQ(c.pixel(7, 7), 0xff00ff00u);
}

TEST(RenderQueue, OperationsNotDrawnAreStillDeleted)
{
    std::vector<std::string> log;
    int deleted = 0;
    {
        RenderQueue queue;
        queue.push(std::make_unique<Probe>(1, "x", &log, &deleted));
        // A null operation is ignored, which is why the size below is 2.
        queue.push(nullptr);
        queue.add<Probe>(2, "y", &log, &deleted);
        EXPECT_EQ(queue.size(), 2u);
        queue.clear();
        EXPECT_EQ(deleted, 2);
        // Left in the queue on purpose: its deletion must come from the queue's destructor at the
        // closing brace.
        queue.add<Probe>(3, "z", &log, &deleted);
    }
    EXPECT_EQ(deleted, 3);
    EXPECT_TRUE(log.empty());
}

}  // namespace renderqueuetest
