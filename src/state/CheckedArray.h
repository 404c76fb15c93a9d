#pragma once

#include "framework/Exceptions.h"

#include <QString>

#include <algorithm>
#include <vector>

// Fixed-size arrays of the shared state. They are created once at their full size and never
// replaced; every access is bounds-checked and an index outside the bounds throws
// OutOfBoundsException, so nothing ever reads or writes past an array.
template <typename T, int Size>
class CheckedArray {
public:
    static_assert(Size > 0);

    CheckedArray()
        : m_values(Size)
    {
    }
    CheckedArray(const CheckedArray&) = delete;
    CheckedArray& operator=(const CheckedArray&) = delete;

    // Highest valid index.
    static constexpr int Ubound() { return Size - 1; }

    T& operator[](int index) { return m_values[Checked(index)]; }
    const T& operator[](int index) const { return m_values[Checked(index)]; }

    void Fill(const T& value) { std::fill(m_values.begin(), m_values.end(), value); }

private:
    static std::size_t Checked(int index)
    {
        if (index < 0 || index >= Size)
            throw OutOfBoundsException(QStringLiteral("array index %1 outside 0..%2").arg(index).arg(Size - 1));
        return static_cast<std::size_t>(index);
    }

    std::vector<T> m_values;
};

// A two-dimensional table with indices 0..Rows-1 by 0..Columns-1, reached as table(row, column).
template <typename T, int Rows, int Columns>
class CheckedGrid {
public:
    static_assert(Rows > 0 && Columns > 0);

    CheckedGrid()
        : m_values(std::size_t(Rows) * Columns)
    {
    }
    CheckedGrid(const CheckedGrid&) = delete;
    CheckedGrid& operator=(const CheckedGrid&) = delete;

    T& operator()(int row, int column) { return m_values[Checked(row, column)]; }
    const T& operator()(int row, int column) const { return m_values[Checked(row, column)]; }

    void Fill(const T& value) { std::fill(m_values.begin(), m_values.end(), value); }

private:
    static std::size_t Checked(int row, int column)
    {
        if (row < 0 || row >= Rows || column < 0 || column >= Columns)
            throw OutOfBoundsException(QStringLiteral("table index (%1, %2) outside (0..%3, 0..%4)")
                                           .arg(row)
                                           .arg(column)
                                           .arg(Rows - 1)
                                           .arg(Columns - 1));
        return std::size_t(row) * Columns + std::size_t(column);
    }

    std::vector<T> m_values;
};
