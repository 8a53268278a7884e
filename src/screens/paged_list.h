#pragma once

#include "platform/engine/node.h"
#include "platform/ui/layout_group.h"

// Stacks rows top to bottom, `rowsPerPage` to a page; the pages lie side by side and only the
// current one sits inside the node's rect. Showing the list turns back to the first page.
class PagedList : public ui::LayoutGroup {
public:
    int rowsPerPage = 8;
    float rowHeight = 160;
    // The page turners, shown only where there is a page to turn to; set by the layout.
    engine::Node* previous = nullptr;
    engine::Node* next = nullptr;

    void OnShown() override;
    void Update() override;
    void Arrange(engine::Node& node) override;

    void Turn(int pages);
    int Page() const { return page_; }
    int PageCount() const;

private:
    int page_ = 0;
};
