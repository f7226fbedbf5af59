#include "platform/DisposableGroup.h"

#include <utility>

void DisposableGroup::Add(Disposable d) {
    if (disposed_) {
        d.Dispose();
        return;
    }
    if (inlineCount_ < INLINE_CAPACITY) {
        inline_[inlineCount_++] = std::move(d);
    } else {
        overflow_.push_back(std::move(d));
    }
}

void DisposableGroup::Dispose() {
    if (disposed_) return;
    // Set first: a disposal callback that adds to this group has its newcomer disposed at once.
    disposed_ = true;
    for (size_t i = 0; i < inlineCount_; ++i) inline_[i].Dispose();
    for (Disposable& d : overflow_) d.Dispose();
    inlineCount_ = 0;
    overflow_.clear();
}

void DisposableGroup::Reset() {
    Dispose();
    disposed_ = false;
}
