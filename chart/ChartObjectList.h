// An owning, doubly linked list of chart objects with a cursor that makes an
// ascending walk by index (or a repeated index) cost constant time per step.
#pragma once

#include <memory>

#include "chart/ChartObject.h"

class CChartObjectList {
public:
    CChartObjectList() = default;
    ~CChartObjectList();
    CChartObjectList(const CChartObjectList&) = delete;
    CChartObjectList& operator=(const CChartObjectList&) = delete;

    // Appends the object and takes it over; a null object is not added.
    void AddTail(std::unique_ptr<CChartObject> object);
    // The object at a 0-based index, or null; moves the cursor there.
    CChartObject* GetAt(int index);
    // Deletes every object, from the head on.
    void RemoveAll();
    int GetCount() const { return m_nCount; }

private:
    struct Node {
        std::unique_ptr<CChartObject> object;
        std::unique_ptr<Node> next;
        Node* prev = nullptr;
    };

    std::unique_ptr<Node> m_pHead;
    Node* m_pTail = nullptr;
    Node* m_pCursor = nullptr;
    int m_nCursorIndex = -1;
    int m_nCount = 0;
};
