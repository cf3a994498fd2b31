// The queue into which a paint's passes put their render operations. The
// flush draws them from the greatest layer down (further back first);
// operations of one layer are drawn in the order they were queued, so a
// later one covers an earlier one.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <cairo.h>

#include "chart/renderoperation.h"

class RenderQueue {
public:
    RenderQueue();
    // Operations never flushed are deleted undrawn.
    ~RenderQueue() = default;
    RenderQueue(const RenderQueue&) = delete;
    RenderQueue& operator=(const RenderQueue&) = delete;

    // The queue owns the operation from here on.
    void push(std::unique_ptr<RenderOperation> operation);

    // Makes an operation in place and queues it; the reference stays valid
    // until the next flush or clear.
    template <class Operation, class... Args>
    Operation& add(Args&&... args)
    {
        auto operation = std::make_unique<Operation>(std::forward<Args>(args)...);
        Operation& made = *operation;
        push(std::move(operation));
        return made;
    }

    bool empty() const { return operations_.empty(); }
    std::size_t size() const { return operations_.size(); }
    // The queued operations in queueing order, for inspection.
    const std::vector<std::unique_ptr<RenderOperation>>& operations() const { return operations_; }

    // Draws every operation into `context` in layer order, each in a
    // cairo_save/cairo_restore pair, whatever context it was made with;
    // then deletes them and empties the queue. Returns how many it drew.
    int flush(cairo_t* context);

    // Deletes the queued operations without drawing them.
    void clear();

private:
    std::vector<std::unique_ptr<RenderOperation>> operations_;
};
