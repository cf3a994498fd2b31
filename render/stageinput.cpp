// Mouse input: each event reaches the actors whose indexed rectangles hold
// the point, back to front, then the stage's own signals. Candidates are
// held weakly, so a handler that destroys an actor never leaves the
// dispatch with a dangling pointer.
#include <vector>

#include "render/stage.h"

namespace quelb {

void Stage::mouseDown(double x, double y, int button)
{
    const double sx = deviceToSceneX(x);
    const double sy = deviceToSceneY(y);
    // A rectangle of no size asks for the actors at the one point. The list is fixed before the
    // first handler runs, so an actor that a handler adds does not get this press.
    const std::vector<boost::weak_ptr<Actor>> candidates = weakly(actorsIn(sx, sy, sx, sy));
    for (size_t i = 0; i < candidates.size(); ++i) {
        const ActorPtr actor = candidates[i].lock();
        if (!actor)
            continue;
        // The list runs back to front, so its last entry is the topmost: of three candidates,
        // index 2 gets this extra call ahead of its ordinary press.
        if (i + 1 == candidates.size())
            actor->dispatchMousePressedOnTop(sx, sy, button);
        actor->dispatchMousePressed(sx, sy, button);
    }
    // Held across both signals, so a background handler that drops the last other reference cannot
    // destroy the stage before the second one.
    const Ptr self = shared_from_this();
    if (candidates.empty())
        onBackgroundMouseDown(self, sx, sy, button);
    onMouseDown(self, sx, sy, button);
}

void Stage::mouseUp(double x, double y, int button)
{
    const double sx = deviceToSceneX(x);
    const double sy = deviceToSceneY(y);
    for (const boost::weak_ptr<Actor>& weak : weakly(actorsIn(sx, sy, sx, sy)))
        if (const ActorPtr actor = weak.lock())
            actor->dispatchMouseReleased(sx, sy, button);
    onMouseUp(shared_from_this(), sx, sy, button);
}

void Stage::mouseMove(double x, double y)
{
    const double sx = deviceToSceneX(x);
    const double sy = deviceToSceneY(y);
    std::vector<boost::weak_ptr<Actor>> entered;
    // Tested in device units with the far edges excluded: in a window 200 wide, x = 199 is inside
    // and x = 200 is not. Outside, no actor is entered.
    if (x >= 0 && x < width() && y >= 0 && y < height()) {
        for (const boost::weak_ptr<Actor>& weak : weakly(actorsIn(sx, sy, sx, sy))) {
            const ActorPtr actor = weak.lock();
            if (!actor || !actor->dispatchMouseMoved(sx, sy))
                continue;
            actor->setHover(true);
            entered.push_back(weak);
            // What stays in hovered_ after the loop has been left. With A and B hovered and B and
            // C accepting this move, A remains and loses its hover.
            hovered_.erase(actor.get());
        }
    }

    std::vector<Actor*> left(hovered_.begin(), hovered_.end());
    for (const boost::weak_ptr<Actor>& weak : weakly(left))
        if (const ActorPtr actor = weak.lock())
            actor->setHover(false);

    hovered_.clear();
    for (const boost::weak_ptr<Actor>& weak : entered)
        if (const ActorPtr actor = weak.lock())
            hovered_.insert(actor.get());
    onMouseMove(shared_from_this(), sx, sy);
}

void Stage::mouseCaptureLost()
{
    onMouseCaptureLost(shared_from_this());
}

}  // namespace quelb
