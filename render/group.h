// What the stage and the group actors share: children added with a
// placement record.
#pragma once

#include <boost/shared_ptr.hpp>

namespace quelb {

class Actor;

// How a child is placed. Stages read the offsets, margins and the two
// modes; boxes read the proportion, the margins, the cross alignment and
// the depth rule in `flags`.
//
// Stage modes per axis: 0 offset from the near edge at the minimum size,
// 1 centred at the minimum size, 2 against the far edge at the minimum
// size, 3 stretched between the margins; anything else leaves that axis
// alone. Box depth rule: 0 one above the box, 1 at the box's depth, 2 one
// below, anything else leaves the child's depth alone.
struct Placement {
    int proportion = 0;
    double top = 0.0;
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    int horizontal = 0;
    int vertical = 0;
    int flags = 0;

    Placement& setMargins(double value)
    {
        top = left = right = bottom = value;
        return *this;
    }
    Placement& alignRight()
    {
        horizontal = 2;
        return *this;
    }
    Placement& alignBottom()
    {
        vertical = 2;
        return *this;
    }
    int getVertical() const { return vertical; }
};

class Group {
public:
    // Appends the child with a copy of the placement.
    virtual void add(const boost::shared_ptr<Actor>& child, const Placement& placement) = 0;
    // Removes the first entry of the child; nothing when it has none.
    virtual void remove(const boost::shared_ptr<Actor>& child) = 0;
    // Puts a new entry for the child in front of the first entry of
    // `before`; false, and nothing done, when `before` has none.
    virtual bool insert(const boost::shared_ptr<Actor>& child,
                        const boost::shared_ptr<Actor>& before, const Placement& placement) = 0;
    virtual void clear() = 0;

protected:
    ~Group() = default;
};

}  // namespace quelb
