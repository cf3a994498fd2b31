/*
 * Operations collect in one vector in queueing order until a flush sorts, draws and deletes them
 * or a clear drops them undrawn.
 */
#include "chart/renderqueue.h"

#include <algorithm>

namespace {

// A paint of a full window queues a few thousand operations.
constexpr std::size_t kReserved = 2048;

}  // namespace

RenderQueue::RenderQueue()
{
    operations_.reserve(kReserved);
}

void RenderQueue::push(std::unique_ptr<RenderOperation> operation)
{
    if (operation)
        operations_.push_back(std::move(operation));
}

int RenderQueue::flush(cairo_t* context)
{
    // Taken before the drawing, as the vector is empty by the time the count is returned.
    const int count = static_cast<int>(operations_.size());
    std::stable_sort(
        operations_.begin(), operations_.end(),
        [](const std::unique_ptr<RenderOperation>& a, const std::unique_ptr<RenderOperation>& b) {
            return RenderOperation::layerLess(a.get(), b.get());
        });
    for (auto& operation : operations_) {
        cairo_save(context);
        operation->execute(context);
        cairo_restore(context);
        // Frees each operation once it is drawn; the null entries left behind go with the clear
        // below.
        operation.reset();
    }
    operations_.clear();
    return count;
}

void RenderQueue::clear()
{
    operations_.clear();
}
