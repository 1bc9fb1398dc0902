// The framework's growable array. TYPE is the element type, ARG_TYPE the type
// elements are passed in as (kept for the described declarations).
#pragma once

#include <cstddef>
#include <vector>

// Wraps std::vector behind int sizes and indexes. Element access goes through at(), so an index
// outside the array, negative ones included, throws std::out_of_range. GetData hands out the
// vector's own storage, which growing the array can move.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    // -1 for an empty array, so a loop up to and including this bound does not run.
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }
    // New elements are value-initialized; a negative size empties the array.
    void SetSize(int size) { m_items.resize(size > 0 ? static_cast<size_t>(size) : 0); }
    int Add(ARG_TYPE item) {
        m_items.push_back(item);
        return GetUpperBound();
    }
    void RemoveAll() { m_items.clear(); }
    // Stops at the end: with five elements, index 3 and count 10 remove the last two.
    void RemoveAt(int index, int count = 1) {
        if (index < 0 || count <= 0 || index >= GetSize()) return;
        const int end = index + count > GetSize() ? GetSize() : index + count;
        m_items.erase(m_items.begin() + index, m_items.begin() + end);
    }
    TYPE& GetAt(int index) { return m_items.at(static_cast<size_t>(index)); }
    const TYPE& GetAt(int index) const { return m_items.at(static_cast<size_t>(index)); }
    void SetAt(int index, ARG_TYPE item) { m_items.at(static_cast<size_t>(index)) = item; }
    TYPE& ElementAt(int index) { return GetAt(index); }
    TYPE& operator[](int index) { return GetAt(index); }
    const TYPE& operator[](int index) const { return GetAt(index); }
    TYPE* GetData() { return m_items.data(); }

private:
    std::vector<TYPE> m_items;
};
