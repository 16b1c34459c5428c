/*
 * Three check boxes for a printed list: the date line, row rules and row shading. Their starting
 * states are read from the settings under the list's keys. applied writes the three choices over a
 * given set of options, and store saves them back through StoreListPrintChoices.
 */
#include "listprintchoices.h"

#include "gui/common/boldlabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace kasszel {

ListPrintChoices::ListPrintChoices(const SettingsStore& settings, const ListPrintKeys& keys, QWidget* parent)
    : QWidget(parent), m_keys(keys)
{
    dateBox = new QCheckBox(QStringLiteral("Lista dátumának megjelenítése"), this);
    dateBox->setObjectName(QStringLiteral("CBDatum"));
    rulesBox = new QCheckBox(QStringLiteral("Sor segéd rácsozás"), this);
    rulesBox->setObjectName(QStringLiteral("CBRacsozas"));
    rulesBox->setToolTip(QStringLiteral("Minden sort vízszintes vonallal különít el egymástól."));
    shadingBox = new QCheckBox(QStringLiteral("Sor segéd satírozás"), this);
    shadingBox->setObjectName(QStringLiteral("CBSatirozas"));
    shadingBox->setToolTip(QStringLiteral("Minden második sort halvány szürke színnel jelez."));
    dateBox->setChecked(settings.readFlag(keys.showDate));
    rulesBox->setChecked(settings.readFlag(keys.rules));
    shadingBox->setChecked(settings.readFlag(keys.shading));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BoldLabel(QStringLiteral("Tartalmi beállítások:"), this));
    layout->addWidget(dateBox);
    layout->addSpacing(6);
    layout->addWidget(BoldLabel(QStringLiteral("Stílus beállítások:"), this));
    layout->addWidget(rulesBox);
    layout->addWidget(shadingBox);
}

ListPrintOptions ListPrintChoices::applied(ListPrintOptions options) const
{
    // Only these three fields are overwritten; every other field of options passes through
    // unchanged.
    options.showDate = dateBox->isChecked();
    options.rules = rulesBox->isChecked();
    options.shading = shadingBox->isChecked();
    return options;
}

void ListPrintChoices::store(SettingsStore& settings) const
{
    // Default options with only the three check-box fields set are enough for storing these
    // choices.
    StoreListPrintChoices(settings, m_keys, applied({}));
}

} // namespace kasszel
