/*
 * Checks the user interface pieces on the headless driver: taps, cloned templates, tweens, layout,
 * overlap triggers and text entry. Most tests build nodes under the scene's root, call Load, act
 * through the driver and then compare positions, texts or counts. Layout and triggers are checked
 * after a step, once a frame has taken up the changed rects. The input field is tested on its own,
 * without a scene.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/ui/box_collider_2d.h"
#include "platform/ui/button.h"
#include "platform/ui/circle_collider_2d.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"

namespace {

class UiTest : public EngineTest {
protected:
    // The listener keeps the pointer, so the counter must live as long as the button can be
    // pressed.
    engine::Node& MakeButton(engine::Node& parent, const std::string& name, int* presses)
    {
        auto& node = parent.AddChild(name);
        node.Add<ui::Image>();
        node.Add<ui::Button>().AddListener([presses] { ++*presses; });
        return node;
    }
};

TEST_F(UiTest, OnlyAShownEnabledUncoveredButtonAnswersATap)
{
    int presses = 0;
    auto& button = MakeButton(scene.Root(), "Button", &presses);
    // Added after the button, so once shown it lies on top; hidden at first to let the first tap
    // through.
    auto& cover = scene.Root().AddChild("Cover");
    cover.rect.Stretch();
    cover.Add<ui::Image>();
    cover.Hide();
    Load();

    driver.Tap("Button");
    button.Get<ui::Button>()->interactable = false;
    // Tap throws when the button cannot answer, and the count at the end shows that none of these
    // failed taps pressed it.
    EXPECT_THROW(driver.Tap("Button"), std::runtime_error);
    button.Get<ui::Button>()->interactable = true;
    cover.Show();
    EXPECT_THROW(driver.Tap("Button"), std::runtime_error);
    cover.Hide();
    button.Hide();
    EXPECT_THROW(driver.Tap("Button"), std::runtime_error);
    EXPECT_EQ(presses, 1);
}

TEST_F(UiTest, TemplatesCloneIntoTheContainerAsLastChild)
{
    auto& templ = scene.Root().AddChild("Row");
    templ.AddChild("Label").Add<ui::Text>().text = "template";
    templ.Add<Recorder>(&journal, "row");
    // Hidden before Load, so the template writes nothing and the single OnShown below belongs to
    // the copy.
    templ.Hide();
    auto& list = scene.Root().AddChild("List");
    list.AddChild("Header");
    Load();

    engine::Node& row = scene.Instantiate(templ, list);
    row.Show();
    row.At("Label").Get<ui::Text>()->text = "copy";
    // The header is child 0, so the copy comes right after it.
    EXPECT_EQ(&list.Child(1), &row);
    EXPECT_EQ(templ.At("Label").Get<ui::Text>()->text, "template");
    EXPECT_EQ(journal, (std::vector<std::string>{"row:OnShown"}));

    row.Destroy();
    // The list drops the row at once, without waiting for the end of the frame; the step below
    // lets that frame finish.
    EXPECT_EQ(list.ChildCount(), 1);
    EXPECT_EQ(journal.back(), "row:OnHidden");
    driver.Step();
}

TEST_F(UiTest, TweensMoveAndFillThenReportCompletion)
{
    auto& coin = scene.Root().AddChild("Coin");
    auto& bar = scene.Root().AddChild("Bar").Add<ui::Image>();
    bar.fillAmount = 0;
    Load();
    bool moved = false;
    scene.Tweens().Move(coin, {100, -200}, 1.0f).OnComplete([&] { moved = true; });
    scene.Tweens().Fill(bar, 1.0f, 2.0f);

    driver.Advance(0.5);
    // Ease-out: past half way at half time.
    EXPECT_GT(coin.rect.anchoredPosition.x, 50);
    EXPECT_FALSE(moved);
    // Now at 1.1 seconds: the move of 1 second is over, the fill of 2 seconds is not. The last
    // advance brings it to 2.1.
    driver.Advance(0.6);
    EXPECT_TRUE(moved);
    // Compared exactly: the move must land on its target, with no rest left by the frame times.
    EXPECT_EQ(coin.rect.anchoredPosition, (engine::Vec2{100, -200}));
    driver.Advance(1.0);
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);
}

TEST_F(UiTest, RectsAnchorInsideTheirParentAndLayoutGroupsPlaceChildren)
{
    auto& panel = scene.Root().AddChild("Panel");
    panel.rect.Stretch(40, 100, 40, 100);
    auto& corner = panel.AddChild("Corner");
    corner.rect.Place({1, 0}, {-10, 10}, {50, 60});
    auto& column = panel.AddChild("Column");
    column.rect.Stretch();
    auto& stack = column.Add<ui::VerticalLayoutGroup>();
    stack.spacing = 10;
    for (const char* name : {"A", "B"}) column.AddChild(name).rect.sizeDelta = {0, 100};
    auto& grid = panel.AddChild("Grid");
    grid.rect.Stretch();
    auto& cells = grid.Add<ui::GridLayoutGroup>();
    cells.cellSize = {100, 100};
    cells.cellSpacing = {0, 0};
    cells.columns = 2;
    for (const char* name : {"1", "2", "3"}) grid.AddChild(name);
    Load();

    // The margins take 40 from both sides and 100 from top and bottom of a 1080 by 1920 root.
    EXPECT_EQ(panel.WorldRect(), (engine::Rect{40, 100, 1000, 1720}));
    // The anchor is the panel's right edge, 40 + 1000 = 1040. Ten to the left is 1030, and the
    // width of 50 puts x at 980; y is 100 + 10.
    EXPECT_EQ(corner.WorldRect(), (engine::Rect{980, 110, 50, 60}));
    // B follows A and the spacing: 100 + 100 + 10 = 210.
    EXPECT_EQ(column.At("B").WorldRect(), (engine::Rect{40, 210, 1000, 100}));
    // Two cells take 200 of 1000, so the row is centred from 40 + 400 = 440 and its second cell
    // starts at 540.
    EXPECT_EQ(grid.At("2").WorldRect(), (engine::Rect{540, 100, 100, 100}));
    // A row that is not full is centred by itself: one cell leaves 900, half of which is 450, so x
    // is 490.
    EXPECT_EQ(grid.At("3").WorldRect(), (engine::Rect{490, 200, 100, 100}));
}

TEST_F(UiTest, LayoutGroupsThatShrinkToFitShareOutTheHeightOnlyWhenTheyWouldOverflow)
{
    struct Case {
        float height;
        float rowHeight;    // the grid's rows of 2 cells, 3 rows
        float stackHeight;  // the stack's 4 children of 100
    };
    // 3 rows of 200 with 20 between take 640; 4 of 100 with 10 between take 430.
    auto& grid = scene.Root().AddChild("Grid");
    auto& cells = grid.Add<ui::GridLayoutGroup>();
    cells.cellSize = {200, 200};
    cells.cellSpacing = {0, 20};
    cells.columns = 2;
    cells.shrinkRowsToFit = true;
    for (int i = 0; i < 6; ++i) grid.AddChild(std::to_string(i));
    auto& column = scene.Root().AddChild("Column");
    auto& stack = column.Add<ui::VerticalLayoutGroup>();
    stack.spacing = 10;
    stack.shrinkToFit = true;
    for (int i = 0; i < 4; ++i) column.AddChild(std::to_string(i)).rect.sizeDelta = {0, 100};
    Load();
    // At 1000 both groups fit and keep their sizes. At 340 the gaps stay whole and the rest is
    // shared: (340 - 2 * 20) / 3 = 100 for a grid row and (340 - 3 * 10) / 4 = 77.5 for a stack
    // child.
    for (Case c : {Case{1000, 200, 100}, Case{340, 100, 77.5f}}) {
        SCOPED_TRACE(c.height);
        grid.rect.Place({0, 0}, {0, 0}, {400, c.height});
        column.rect.Place({0, 0}, {500, 0}, {400, c.height});
        // The new heights reach the children when the next frame lays them out.
        driver.Step();

        EXPECT_FLOAT_EQ(grid.At("5").WorldRect().height, c.rowHeight);
        // Cell 5 is in the third row, below two rows and two gaps: 2 * (100 + 20) = 240 in the
        // small case.
        EXPECT_FLOAT_EQ(grid.At("5").WorldRect().y, 2 * (c.rowHeight + 20));
        EXPECT_FLOAT_EQ(column.At("3").WorldRect().height, c.stackHeight);
        EXPECT_FLOAT_EQ(column.At("3").WorldRect().y, 3 * (c.stackHeight + 10));
    }
}

class Hits : public engine::Behaviour {
public:
    std::vector<std::string> entered;
    void OnTriggerEnter2D(engine::Node& other) override { entered.push_back(other.Name()); }
};

TEST_F(UiTest, TriggersReportEachNewOverlapOnce)
{
    auto& brush = scene.Root().AddChild("Brush");
    brush.Add<ui::CircleCollider2D>().radius = 30;
    auto& hits = brush.Add<Hits>();
    auto& cell = scene.Root().AddChild("Cell");
    cell.rect.Place({0, 0}, {0, 0}, {100, 100});
    cell.Add<ui::BoxCollider2D>();
    Load();

    driver.Step();
    EXPECT_TRUE(hits.entered.empty());
    brush.rect.Place({0, 0}, {50, 50}, {10, 10});
    driver.Step();
    // The second step with the brush still inside must add nothing, as this overlap was already
    // reported.
    driver.Step();
    brush.rect.Place({0, 0}, {500, 500}, {10, 10});
    driver.Step();
    // The brush's rect now lies beyond the cell's edge at 100, but its radius of 30 still reaches
    // over it. Having left in between, it counts as a new overlap, hence the second "Cell".
    brush.rect.Place({0, 0}, {120, 50}, {10, 10});
    driver.Step();
    EXPECT_EQ(hits.entered, (std::vector<std::string>{"Cell", "Cell"}));
}

TEST(InputFieldTest, KeepsToItsContentTypeAndLimit)
{
    ui::InputField field;
    field.contentType = ui::ContentType::Phone;
    field.characterLimit = 5;
    // The letter and the space are dropped and do not count towards the limit, so +, 9, 1, 2 and 3
    // fill the five places and 456 is ignored.
    field.Type("+9a1 23456");
    EXPECT_EQ(field.text, "+9123");
    field.Backspace();
    EXPECT_EQ(field.text, "+912");
}

}  // namespace
