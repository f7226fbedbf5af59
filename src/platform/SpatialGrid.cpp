#include "platform/SpatialGrid.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t LARGE = UINT32_MAX;
// Widening that keeps rounding from dropping an entry that only touches the search.
constexpr float EDGE_SLACK = 1e-3f;

// For every pattern of hits among four lanes: the hit lanes, lowest first, and how many there are.
// A block's hits are written as its first slot plus these offsets, so picking them out costs one
// store and one table read however the block came out.
struct LaneTable {
    alignas(16) int32_t lanes[1u << SpatialGrid::LANES][SpatialGrid::LANES];
    uint32_t count[1u << SpatialGrid::LANES];
};

constexpr LaneTable MakeLaneTable() {
    LaneTable table{};
    for (uint32_t bits = 0; bits < (1u << SpatialGrid::LANES); ++bits) {
        uint32_t n = 0;
        for (uint32_t lane = 0; lane < SpatialGrid::LANES; ++lane) {
            if ((bits >> lane) & 1u) table.lanes[bits][n++] = static_cast<int32_t>(lane);
        }
        table.count[bits] = n;
    }
    return table;
}

constexpr LaneTable LANE_TABLE = MakeLaneTable();

__m128i Load(const uint32_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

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

void SpatialGrid::Store(uint32_t slot, const GridEntry& e) {
    x_[slot] = e.x;
    y_[slot] = e.y;
    radius_[slot] = e.radius;
    layerBit_[slot] = e.layerBit;
    flags_[slot] = e.flags;
    record_[slot] = e.record;
}

void SpatialGrid::Build(std::span<const GridEntry> entries) {
    size_t total = entries.size();
    size_t padded = total + LANES - 1;
    x_.resize(padded);
    y_.resize(padded);
    radius_.resize(padded);
    layerBit_.resize(padded);
    flags_.resize(padded);
    record_.resize(total);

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

    // Counting sort: it keeps the build order inside each cell. The table gets room for the largest grid
    // at once, so a crowd or a volley spreading out never makes it grow in mid-fight.
    size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    cellStart_.reserve(MAX_CELLS + 1);
    cellStart_.assign(cells + 1, 0);
    slotOf_.resize(total);
    for (size_t i = 0; i < total; ++i) {
        const GridEntry& e = entries[i];
        uint32_t cell = IsLarge(e) ? LARGE : static_cast<uint32_t>(CellY(e.y) * width_ + CellX(e.x));
        slotOf_[i] = cell;
        if (cell != LARGE) ++cellStart_[cell + 1];
    }
    for (size_t c = 1; c <= cells; ++c) cellStart_[c] += cellStart_[c - 1];
    uint32_t nextLarge = small;
    for (size_t i = 0; i < total; ++i) {
        uint32_t cell = slotOf_[i];
        slotOf_[i] = cell == LARGE ? nextLarge++ : cellStart_[cell]++;
        Store(slotOf_[i], entries[i]);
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

// Written with SSE2, which every x86-64 has: the compiler vectorises the distance tests by itself
// but not the picking out of the hits.
size_t SpatialGrid::Scan(std::span<const Span> spans, const Query& query, uint32_t* out,
                         uint32_t& flagsSeen) const {
    const __m128 centerX = _mm_set1_ps(query.center.x);
    const __m128 centerY = _mm_set1_ps(query.center.y);
    const __m128 radius = _mm_set1_ps(query.radius);
    const __m128i layerMask = _mm_set1_epi32(static_cast<int32_t>(query.layerMask));
    const __m128i zero = _mm_setzero_si128();
    const __m128i laneIndex = _mm_setr_epi32(0, 1, 2, 3);
    const float* xs = x_.data();
    const float* ys = y_.data();
    const float* radii = radius_.data();
    const uint32_t* layerBits = layerBit_.data();
    const uint32_t* flags = flags_.data();
    __m128i seen = zero;
    size_t count = 0;
    for (const Span& span : spans) {
        // A lane lies inside the span while block + lane < end, that is while end - lane > block.
        const __m128i limit = _mm_sub_epi32(_mm_set1_epi32(static_cast<int32_t>(span.end)), laneIndex);
        for (uint32_t block = span.begin; block < span.end; block += LANES) {
            __m128 dx = _mm_sub_ps(_mm_loadu_ps(xs + block), centerX);
            __m128 dy = _mm_sub_ps(_mm_loadu_ps(ys + block), centerY);
            __m128 reach = _mm_add_ps(_mm_loadu_ps(radii + block), radius);
            __m128 near =
                _mm_cmple_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(reach, reach));
            __m128i first = _mm_set1_epi32(static_cast<int32_t>(block));
            __m128i inSpan = _mm_cmpgt_epi32(limit, first);
            __m128i offLayer = _mm_cmpeq_epi32(_mm_and_si128(Load(layerBits + block), layerMask), zero);
            __m128i hit = _mm_andnot_si128(offLayer, _mm_and_si128(inSpan, _mm_castps_si128(near)));
            auto bits = static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(hit)));
            __m128i lanes = _mm_load_si128(reinterpret_cast<const __m128i*>(LANE_TABLE.lanes[bits]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + count), _mm_add_epi32(first, lanes));
            count += LANE_TABLE.count[bits];
            seen = _mm_or_si128(seen, _mm_and_si128(hit, Load(flags + block)));
        }
    }
    seen = _mm_or_si128(seen, _mm_shuffle_epi32(seen, _MM_SHUFFLE(1, 0, 3, 2)));
    seen = _mm_or_si128(seen, _mm_shuffle_epi32(seen, _MM_SHUFFLE(2, 3, 0, 1)));
    flagsSeen |= static_cast<uint32_t>(_mm_cvtsi128_si32(seen));
    return count;
}

size_t SpatialGrid::Collect(const Query& query, uint32_t* out, uint32_t& flagsSeen) const {
    flagsSeen = 0;
    size_t count = 0;
    if (width_ > 0) {
        float reach = smallRadius_ + EDGE_SLACK;
        int firstRow = CellY(query.center.y - query.extents.y - reach);
        int lastRow = CellY(query.center.y + query.extents.y + reach);
        // A batch of spans is worked out before any of it is scanned, so that their arithmetic runs
        // side by side instead of holding up each scan in turn.
        Span spans[ROWS_PER_BATCH];
        for (int row = firstRow; row <= lastRow; row += ROWS_PER_BATCH) {
            int rows = std::min(ROWS_PER_BATCH, lastRow - row + 1);
            for (int k = 0; k < rows; ++k) spans[k] = RowSpan(row + k, query, reach);
            count += Scan({spans, static_cast<size_t>(rows)}, query, out + count, flagsSeen);
        }
    }
    Span large{smallCount_, static_cast<uint32_t>(record_.size())};
    count += Scan({&large, 1}, query, out + count, flagsSeen);
    return count;
}
