/*
 * Paints one look onto an answer button, going on without a caption or mark the button does not
 * have.
 */
#include "quiz/answer_look.h"

#include "platform/engine/node.h"
#include "platform/ui/text.h"

void AnswerLook::ApplyTo(ui::Image& button) const
{
    button.color = face;
    button.outline = outline;
    button.outlineWidth = outlineWidth;
    if (engine::Node* label = button.node().Find("Label")) {
        if (auto* caption = label->Get<ui::Text>()) caption->color = text;
    }
    engine::Node* markNode = button.node().Find("Mark");
    if (!markNode) return;
    if (engine::Node* icon = markNode->Find("Icon")) icon->Require<ui::Image>().sprite = mark;
    // A look without a mark hides the node, so the tick or cross of an earlier look does not
    // linger.
    markNode->SetActive(!mark.empty());
}
