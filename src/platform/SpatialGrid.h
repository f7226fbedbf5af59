#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Vector2.h"

// One collider as the broadphase sees it: its bounding circle, layer bit, flags and the index of
// its record.
struct GridEntry {
    static constexpr uint32_t BOX = 1u;

    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;
    uint32_t layerBit = 0;
    uint32_t record = 0;
    uint32_t flags = 0;
};

// A uniform grid over the bounds of the entries it was built from. Each entry sits in the one cell
// that holds its centre, so searches widen by the largest radius present; entries larger than a
// cell are kept apart and every search walks them. The entries are stored field by field in grid
// order, and a search reports them by their slot, their place in that order: row by row from the
// lowest y, cell by cell from the lowest x, in build order inside a cell, then the large ones in
// build order. The cells a search covers in one row are one contiguous run of slots, tested four at
// a time. Building allocates only while the entry arrays grow.
class SpatialGrid {
public:
    static constexpr float DEFAULT_CELL_SIZE = 2.0f;
    // Far-flung entries pile into the border cells rather than growing the grid without bound.
    static constexpr int MAX_CELLS_PER_AXIS = 256;
    static constexpr size_t MAX_CELLS = static_cast<size_t>(MAX_CELLS_PER_AXIS) * MAX_CELLS_PER_AXIS;
    // Entries tested at once. A search may write past the last slot it reports, within
    // collectCapacity().
    static constexpr uint32_t LANES = 4;

    // A search: a bounding circle, the half extents of the box around the searched shape, and the
    // layers wanted.
    struct Query {
        Vector2 center;
        float radius = 0.0f;
        Vector2 extents;
        uint32_t layerMask = 0;
    };

    float cellSize() const { return cellSize_; }
    // Takes effect at the next Build; sizes that are not positive and finite are ignored.
    void SetCellSize(float size);

    // Entries must have finite centres.
    void Build(std::span<const GridEntry> entries);
    // How many slots a search may write: one per entry plus the lanes it may spill.
    size_t collectCapacity() const { return record_.size() + LANES; }
    // Where the entry at this index of the last Build went.
    uint32_t SlotOf(size_t entry) const { return slotOf_[entry]; }
    uint32_t RecordAt(uint32_t slot) const { return record_[slot]; }
    // The entry in this slot matches no search until the next Build.
    void Remove(uint32_t slot) { layerBit_[slot] = 0; }

    // Writes the slot of every entry on a wanted layer whose circle reaches the query's, in grid
    // order, and returns how many; out must hold collectCapacity(). flagsSeen receives the union of
    // their flags.
    size_t Collect(const Query& query, uint32_t* out, uint32_t& flagsSeen) const;

private:
    // A run of slots.
    struct Span {
        uint32_t begin = 0;
        uint32_t end = 0;
    };
    static constexpr int ROWS_PER_BATCH = 16;

    bool IsLarge(const GridEntry& e) const { return e.radius > cellSize_; }
    int CellX(float x) const { return Clamp((x - originX_) * inverseCell_, width_); }
    int CellY(float y) const { return Clamp((y - originY_) * inverseCell_, height_); }
    // Truncates a cell coordinate into 0..count-1; NaN lands in cell 0.
    static int Clamp(float cell, int count);
    // How far y lies from the band of centres a row may hold.
    float DistanceToRow(int row, float y) const;
    // The entries of a row that may reach the query: its box, narrowed to the chord of its circle.
    Span RowSpan(int row, const Query& query, float reach) const;
    // Writes the hits of the spans to out and returns how many; adds their flags to flagsSeen.
    size_t Scan(std::span<const Span> spans, const Query& query, uint32_t* out, uint32_t& flagsSeen) const;
    void Store(uint32_t slot, const GridEntry& e);

    float cellSize_ = DEFAULT_CELL_SIZE;
    float inverseCell_ = 1.0f / DEFAULT_CELL_SIZE;
    float originX_ = 0.0f;
    float originY_ = 0.0f;
    int width_ = 0;
    int height_ = 0;
    float smallRadius_ = 0.0f;
    uint32_t smallCount_ = 0;
    std::vector<uint32_t> slotOf_;
    std::vector<uint32_t> cellStart_;
    // The tested fields run LANES - 1 past the last slot, so that the last block reads inside them.
    std::vector<float> x_;
    std::vector<float> y_;
    std::vector<float> radius_;
    std::vector<uint32_t> layerBit_;
    std::vector<uint32_t> flags_;
    std::vector<uint32_t> record_;
};
