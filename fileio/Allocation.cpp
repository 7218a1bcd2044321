/*
 * Decides whether an allocation fails by counting calls down against one shared plan, which a
 * scope object sets and its end clears.
 */
#include "fileio/Allocation.h"

namespace fileio {

namespace {

struct FailurePlan {
    bool active = false;
    int remaining = 0;  // allocations still to pass before the one that fails
    bool andLater = false;
};

FailurePlan plan;

}  // namespace

bool AllocationShouldFail() {
    if (!plan.active) {
        return false;
    }
    if (plan.remaining > 0) {
        --plan.remaining;
        return false;
    }
    // Otherwise remaining stays 0, so later calls fail too.
    if (!plan.andLater) {
        plan.active = false;
    }
    return true;
}

ScopedAllocationFailure::ScopedAllocationFailure(int nth, bool andLater) {
    // An nth of 3 lets two calls pass; zero or less acts as 1.
    plan = FailurePlan{true, nth > 0 ? nth - 1 : 0, andLater};
}

ScopedAllocationFailure::~ScopedAllocationFailure() {
    plan = FailurePlan{};
}

}  // namespace fileio
