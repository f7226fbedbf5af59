#include "platform/DisposableGroup.h"

#include <utility>

void DisposableGroup::Add(Disposable d) {
    if (disposed_) {
        d.Dispose();
        return;
    }
    items_.push_back(std::move(d));
}

void DisposableGroup::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    // Index loop: a disposal callback may add to this group, which then disposes the newcomer.
    for (size_t i = 0; i < items_.size(); ++i) items_[i].Dispose();
    items_.clear();
}

void DisposableGroup::Reset() {
    Dispose();
    disposed_ = false;
}
