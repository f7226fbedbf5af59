#pragma once

#include "platform/PrefStore.h"

// A store batch for one scope: begun on construction, committed by Commit or, at the latest, when the
// scope ends.
class PrefBatch {
public:
    explicit PrefBatch(PrefStore& store) : store_(store) { store_.BeginBatch(); }
    ~PrefBatch();
    PrefBatch(const PrefBatch&) = delete;
    PrefBatch& operator=(const PrefBatch&) = delete;

    // Later calls return the first one's answer.
    bool Commit();

private:
    PrefStore& store_;
    bool open_ = true;
    bool stored_ = false;
};
