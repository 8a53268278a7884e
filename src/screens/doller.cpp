/*
 * Fills the money display on being shown, taking the region and the balance from DatabaseEntity.
 */
#include "screens/doller.h"

#include <cstdio>

#include "data/database_entity.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void Doller::OnShown()
{
    const bool indian = DatabaseEntity::isIndian();
    engine::Log::Write(indian ? "True" : "False");
    // The dollar icon set in the scene stays outside the rupee region.
    if (indian) node().At("Icon").Require<ui::Image>().sprite = RupeeIcon;
    node().At("Text").Require<ui::Text>().text = Format(DatabaseEntity::doller());
}

std::string Doller::Format(float money)
{
    char text[32];
    // Seven digits: 2.50 gives "2.5", while 12345678 no longer fits and turns into "1.234568e+07".
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(money));
    return text;
}
