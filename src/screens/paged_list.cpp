/*
 * Lays out the shown children in pages and keeps the current page within range as rows come and
 * go. Turn and Update change page_, and Arrange turns it into positions.
 */
#include "screens/paged_list.h"

#include <algorithm>

#include "platform/engine/scene.h"

void PagedList::OnShown() { page_ = 0; }

int PagedList::PageCount() const
{
    const int rows = static_cast<int>(ui::ShownChildren(node()).size());
    // Rounds up: 9 rows at 8 per page give (9 + 7) / 8 = 2. An empty list still has one page,
    // which keeps the clamp in Turn valid.
    return std::max(1, (rows + rowsPerPage - 1) / rowsPerPage);
}

void PagedList::Turn(int pages) { page_ = std::clamp(page_ + pages, 0, PageCount() - 1); }

void PagedList::Update()
{
    page_ = std::min(page_, PageCount() - 1);
    if (previous) previous->SetActive(page_ > 0);
    if (next) next->SetActive(page_ < PageCount() - 1);
}

void PagedList::Arrange(engine::Node& node)
{
    const engine::Rect area = node.WorldRect();
    // Far enough that no part of another page reaches the screen.
    const float pageWidth = 2 * engine::Scene::kReferenceWidth;
    int index = 0;
    for (engine::Node* row : ui::ShownChildren(node)) {
        const int page = index / rowsPerPage;
        const int line = index % rowsPerPage;
        const float x = area.x + padding.left + (page - page_) * pageWidth;
        const float y = area.y + padding.top + line * (rowHeight + spacing);
        row->SetWorldRect({x, y, area.width - padding.left - padding.right, rowHeight});
        ++index;
    }
}
