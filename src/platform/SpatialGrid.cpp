#include "platform/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t LARGE = UINT32_MAX;
// Widening that keeps rounding from dropping an entry that only touches the search.
constexpr float EDGE_SLACK = 1e-3f;
constexpr uint32_t SCAN_BLOCK = 64;

}  // namespace

void SpatialGrid::SetCellSize(float size) {
    if (!(size > 0.0f) || !std::isfinite(size)) return;
    cellSize_ = size;
    inverseCell_ = 1.0f / size;
}

int SpatialGrid::Clamp(float cell, int count) {
    // Written to compile to min/max rather than branches; the first comparison turns NaN into 0.
    float low = cell > 0.0f ? cell : 0.0f;
    float top = static_cast<float>(count - 1);
    return static_cast<int>(low < top ? low : top);
}

void SpatialGrid::Store(uint32_t at, const GridEntry& e) {
    x_[at] = e.x;
    y_[at] = e.y;
    radius_[at] = e.radius;
    layerBit_[at] = e.layerBit;
    record_[at] = e.record;
    flags_[at] = e.flags;
}

void SpatialGrid::Build(std::span<const GridEntry> entries) {
    size_t total = entries.size();
    x_.resize(total);
    y_.resize(total);
    radius_.resize(total);
    layerBit_.resize(total);
    record_.resize(total);
    flags_.resize(total);

    smallRadius_ = 0.0f;
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    uint32_t small = 0;
    for (const GridEntry& e : entries) {
        if (IsLarge(e)) continue;
        ++small;
        minX = std::min(minX, e.x);
        maxX = std::max(maxX, e.x);
        minY = std::min(minY, e.y);
        maxY = std::max(maxY, e.y);
        smallRadius_ = std::max(smallRadius_, e.radius);
    }
    smallCount_ = small;
    width_ = height_ = 0;
    if (small > 0) {
        originX_ = minX;
        originY_ = minY;
        width_ = Clamp((maxX - minX) * inverseCell_ + 1.0f, MAX_CELLS_PER_AXIS + 1);
        height_ = Clamp((maxY - minY) * inverseCell_ + 1.0f, MAX_CELLS_PER_AXIS + 1);
    }

    // Counting sort: it keeps the build order inside each cell.
    size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    cellStart_.assign(cells + 1, 0);
    cellOf_.resize(total);
    for (size_t i = 0; i < total; ++i) {
        const GridEntry& e = entries[i];
        uint32_t cell = IsLarge(e) ? LARGE : static_cast<uint32_t>(CellY(e.y) * width_ + CellX(e.x));
        cellOf_[i] = cell;
        if (cell != LARGE) ++cellStart_[cell + 1];
    }
    for (size_t c = 1; c <= cells; ++c) cellStart_[c] += cellStart_[c - 1];
    uint32_t nextLarge = small;
    for (size_t i = 0; i < total; ++i) {
        uint32_t cell = cellOf_[i];
        Store(cell == LARGE ? nextLarge++ : cellStart_[cell]++, entries[i]);
    }
    // The placement loop advanced every start to the next cell's; shift them back.
    for (size_t c = cells; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;
}

float SpatialGrid::DistanceToRow(int row, float y) const {
    // The border rows also hold whatever was clamped into them.
    float bottom = row == 0 ? -INFINITY : originY_ + static_cast<float>(row) * cellSize_;
    float top = row == height_ - 1 ? INFINITY : originY_ + static_cast<float>(row + 1) * cellSize_;
    return std::max({bottom - y, y - top, 0.0f});
}

SpatialGrid::Span SpatialGrid::RowSpan(int row, const Query& query, float reach) const {
    float dy = DistanceToRow(row, query.center.y);
    float circleReach = query.radius + reach;
    if (!(dy <= circleReach)) return {};
    float halfWidth = std::min(std::sqrt(circleReach * circleReach - dy * dy), query.extents.x + reach);
    size_t rowStart = static_cast<size_t>(row) * static_cast<size_t>(width_);
    return {cellStart_[rowStart + static_cast<size_t>(CellX(query.center.x - halfWidth - EDGE_SLACK))],
            cellStart_[rowStart + static_cast<size_t>(CellX(query.center.x + halfWidth + EDGE_SLACK)) + 1]};
}

size_t SpatialGrid::Scan(Span span, const Query& query, uint32_t* out, uint32_t& flagsSeen) const {
    size_t count = 0;
    uint32_t seen = 0;
    for (uint32_t block = span.begin; block < span.end; block += SCAN_BLOCK) {
        uint32_t blockEnd = std::min(block + SCAN_BLOCK, span.end);
        uint8_t near[SCAN_BLOCK];
        for (uint32_t i = block; i < blockEnd; ++i) {
            float dx = x_[i] - query.center.x;
            float dy = y_[i] - query.center.y;
            float reach = radius_[i] + query.radius;
            uint32_t hit = ((layerBit_[i] & query.layerMask) != 0) & (dx * dx + dy * dy <= reach * reach);
            near[i - block] = static_cast<uint8_t>(hit);
            seen |= flags_[i] & (0u - hit);
        }
        // Picked out without branching on the outcome, which is a coin toss near the edge.
        for (uint32_t i = block; i < blockEnd; ++i) {
            out[count] = record_[i];
            count += near[i - block];
        }
    }
    flagsSeen |= seen;
    return count;
}

size_t SpatialGrid::Collect(const Query& query, uint32_t* out, uint32_t& flagsSeen) const {
    flagsSeen = 0;
    size_t count = 0;
    if (width_ > 0) {
        float reach = smallRadius_ + EDGE_SLACK;
        int firstRow = CellY(query.center.y - query.extents.y - reach);
        int lastRow = CellY(query.center.y + query.extents.y + reach);
        for (int row = firstRow; row <= lastRow; ++row) {
            count += Scan(RowSpan(row, query, reach), query, out + count, flagsSeen);
        }
    }
    count += Scan({smallCount_, static_cast<uint32_t>(x_.size())}, query, out + count, flagsSeen);
    return count;
}
