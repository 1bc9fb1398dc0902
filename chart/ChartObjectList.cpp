/*
 * Links nodes forward by ownership and backward by plain pointers, and remembers the node last
 * looked up. GetAt answers from that cursor for the same or the following index and otherwise
 * walks from the head. Appending leaves the cursor valid, since existing nodes stay where they
 * are.
 */
#include "chart/ChartObjectList.h"

#include <utility>

CChartObjectList::~CChartObjectList() { RemoveAll(); }

void CChartObjectList::AddTail(std::unique_ptr<CChartObject> object) {
    if (!object) return;
    auto node = std::make_unique<Node>();
    node->object = std::move(object);
    node->prev = m_pTail;
    // Taken before the move below, which leaves node empty.
    Node* added = node.get();
    if (m_pTail) m_pTail->next = std::move(node);
    else m_pHead = std::move(node);
    m_pTail = added;
    ++m_nCount;
}

CChartObject* CChartObjectList::GetAt(int index) {
    if (index < 0 || index >= m_nCount) return nullptr;
    if (m_pCursor && index == m_nCursorIndex) return m_pCursor->object.get();
    if (m_pCursor && m_nCursorIndex >= 0 && index == m_nCursorIndex + 1) {
        m_pCursor = m_pCursor->next.get();
        if (!m_pCursor) {
            m_nCursorIndex = -1;
            return nullptr;
        }
        m_nCursorIndex = index;
        return m_pCursor->object.get();
    }
    // Going back costs a walk from the head: after index 5, index 4 takes four steps.
    Node* node = m_pHead.get();
    for (int step = 0; step < index && node; ++step) node = node->next.get();
    if (!node) return nullptr;
    m_pCursor = node;
    m_nCursorIndex = index;
    return node->object.get();
}

void CChartObjectList::RemoveAll() {
    // One node at a time: a chain of owning links would otherwise be torn down
    // recursively, one stack frame per element.
    while (m_pHead) m_pHead = std::move(m_pHead->next);
    m_pTail = nullptr;
    m_pCursor = nullptr;
    m_nCursorIndex = -1;
    m_nCount = 0;
}
