#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Vector2.h"

// One collider as the broadphase sees it: its bounding circle, layer bit, flags and the index of
// its record (which is also its rank by registration serial).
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
// order (row by row, cell by cell, in build order inside a cell, then the large ones), so the cells
// a search covers in one row are one contiguous span, tested in blocks that vectorise. Building
// allocates only while the arrays grow.
class SpatialGrid {
public:
    static constexpr float DEFAULT_CELL_SIZE = 2.0f;
    // Far-flung entries pile into the border cells rather than growing the grid without bound.
    static constexpr int MAX_CELLS_PER_AXIS = 256;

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

    // Writes the record of every entry on a wanted layer whose circle reaches the query's, in grid
    // order, and returns how many; out must hold one per entry. flagsSeen receives the union of
    // their flags.
    size_t Collect(const Query& query, uint32_t* out, uint32_t& flagsSeen) const;

private:
    // Indices into the field arrays.
    struct Span {
        uint32_t begin = 0;
        uint32_t end = 0;
    };

    bool IsLarge(const GridEntry& e) const { return e.radius > cellSize_; }
    int CellX(float x) const { return Clamp((x - originX_) * inverseCell_, width_); }
    int CellY(float y) const { return Clamp((y - originY_) * inverseCell_, height_); }
    // Truncates a cell coordinate into 0..count-1; NaN lands in cell 0.
    static int Clamp(float cell, int count);
    // How far y lies from the band of centres a row may hold.
    float DistanceToRow(int row, float y) const;
    // The entries of a row that may reach the query: its box, narrowed to the chord of its circle.
    Span RowSpan(int row, const Query& query, float reach) const;
    size_t Scan(Span span, const Query& query, uint32_t* out, uint32_t& flagsSeen) const;
    void Store(uint32_t at, const GridEntry& e);

    float cellSize_ = DEFAULT_CELL_SIZE;
    float inverseCell_ = 1.0f / DEFAULT_CELL_SIZE;
    float originX_ = 0.0f;
    float originY_ = 0.0f;
    int width_ = 0;
    int height_ = 0;
    float smallRadius_ = 0.0f;
    uint32_t smallCount_ = 0;
    std::vector<uint32_t> cellOf_;
    std::vector<uint32_t> cellStart_;
    std::vector<float> x_;
    std::vector<float> y_;
    std::vector<float> radius_;
    std::vector<uint32_t> layerBit_;
    std::vector<uint32_t> record_;
    std::vector<uint32_t> flags_;
};
