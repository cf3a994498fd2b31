// The depth of an actor: absolute, or relative to another actor's depth.
#pragma once

#include <boost/weak_ptr.hpp>

namespace quelb {

class Actor;

struct zpos_t {
    enum Kind { Relative = 0, Absolute = 1 };

    int kind = Absolute;
    boost::weak_ptr<Actor> reference;  // used by Relative
    int offset = 0;                    // added to the reference's depth
    int depth = 0;                     // used by Absolute

    // An absolute depth.
    zpos_t(int d = 0) : depth(d) {}
    // A depth `offset` above the reference actor's.
    zpos_t(const boost::weak_ptr<Actor>& ref, int off) : kind(Relative), reference(ref), offset(off)
    {
    }

    // The effective depth: an absolute depth is its value, a relative one
    // the reference actor's effective depth plus the offset, any other kind
    // 0. Throws boost::bad_weak_ptr when a reference actor no longer
    // exists. A chain of references that comes back to an actor already
    // visited is logged and ends there, counting that actor's depth as 0.
    static int resolve(const zpos_t& z);
};

}  // namespace quelb
