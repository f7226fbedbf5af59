/*
 * Exercises an index that lists tween entries by target address. Entries are added for thousands
 * of targets, then taken back target by target, and the tests compare the slot numbers that come
 * out. Adding a slot again under another target moves it there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/TweenTargetIndex.h"

namespace {

// Taking removes the target's entries, so a second call for the same target returns nothing.
// Sorting makes the result independent of list order.
std::vector<uint32_t> Indices(TweenTargetIndex& index, const void* target) {
    std::vector<TweenTargetIndex::Entry> out;
    index.Take(target, out);
    std::vector<uint32_t> ids;
    for (const auto& e : out) ids.push_back(e.index);
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(TweenTargetIndexTest, KeepsEachTargetsTweensThroughGrowthAndRelinking) {
    TweenTargetIndex index;
    std::vector<int> targets(3000);
    for (uint32_t i = 0; i < targets.size(); ++i) index.Add(&targets[i], {i, 1});
    index.Add(&targets[7], {3000, 1});
    // Slot 5 is reused by a tween on another target: it leaves its old list.
    index.Add(&targets[9], {5, 2});

    EXPECT_EQ(Indices(index, &targets[7]), (std::vector<uint32_t>{7, 3000}));
    EXPECT_TRUE(Indices(index, &targets[7]).empty()) << "taking empties the list";
    EXPECT_TRUE(Indices(index, &targets[5]).empty());
    EXPECT_EQ(Indices(index, &targets[9]), (std::vector<uint32_t>{5, 9}));
    // Starts at 10 because lists 5, 7 and 9 were changed or taken above.
    for (uint32_t i = 10; i < targets.size(); ++i) {
        ASSERT_EQ(Indices(index, &targets[i]), std::vector<uint32_t>{i}) << i;
    }
    // Emptied lists leave tombstones behind; new targets still find room.
    std::vector<int> more(3000);
    for (uint32_t i = 0; i < more.size(); ++i) index.Add(&more[i], {i, 3});
    EXPECT_EQ(Indices(index, &more[2999]), std::vector<uint32_t>{2999});
}

}  // namespace
