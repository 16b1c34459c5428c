/*
 * Builds the match-mode combo box; item index 0, 1 and 2 are read as the TextMatch value, so the
 * order of the three items matters.
 */
#include "matchmodecombo.h"

#include <QComboBox>

namespace kasszel {

QComboBox* MakeMatchModeCombo(QWidget* parent, const QString& objectName)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->addItems(
        {QStringLiteral("kezdődik:"), QStringLiteral("pontosan:"), QStringLiteral("tartalmazza:")});
    return combo;
}

} // namespace kasszel
