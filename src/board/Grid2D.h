/*
 * Stores a table in one vector, row after row, and turns each row and column pair into an offset.
 * Element access does no range check, so callers ask Contains first when a position may lie
 * outside.
 */
#pragma once
// A rows × columns table indexed [row, column], row 0 at the bottom.
#include <cstddef>
#include <vector>

template <class T>
class Grid2D {
public:
    Grid2D() = default;
    Grid2D(int rows, int cols, T fill = T{})
        : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), fill) {}

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool Contains(int row, int col) const { return row >= 0 && col >= 0 && row < rows_ && col < cols_; }
    T& operator()(int row, int col) { return cells_[Index(row, col)]; }
    const T& operator()(int row, int col) const { return cells_[Index(row, col)]; }
    bool empty() const { return cells_.empty(); }

private:
    // With 6 columns, row 2 and column 3 give 2 * 6 + 3 = 15.
    std::size_t Index(int row, int col) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col);
    }
    int rows_ = 0;
    int cols_ = 0;
    std::vector<T> cells_;
};
