/*
 * open_ lets either Commit or the destructor close the batch, never both.
 */
#include "platform/PrefBatch.h"

PrefBatch::~PrefBatch() {
    if (open_) store_.CommitBatch();
}

bool PrefBatch::Commit() {
    if (open_) {
        open_ = false;
        stored_ = store_.CommitBatch();
    }
    return stored_;
}
