/*
 * Holds the state of the printer settings dialog. The constructor splits the setup's page range
 * into a page choice and from/to fields. The setters clamp each edit and cross-check margins
 * against the page choice. accept() tidies the fields and confirms large margins, and setup() and
 * margins() build the result. Moving a margin away from its starting value forces "All" pages,
 * because m_marginChanged overrides every page choice made while it is set.
 */
#include "printersettingsform.h"

#include "common/messages.h"

#include <cmath>

namespace kasszel {

PrinterSettingsForm::PrinterSettingsForm(const PrinterSetup& setup, const QMarginsF& margins)
    : m_base(setup), m_margins(margins), m_printer(PrinterDisplayName(setup.printer)),
      m_tray(PrinterDisplayName(setup.tray)), m_copies(std::max(setup.copies, 1)), m_duplex(setup.duplex),
      m_top(int(std::lround(margins.top()))), m_bottom(int(std::lround(margins.bottom())))
{
    // Examples: "2-5" gives Range from "2" to "5"; "-4" gives Range with an empty from; "3" gives
    // Current, where the number itself is not kept and setup() substitutes the current page; empty
    // gives All.
    const QString range = setup.pageRange.trimmed();
    const qsizetype dash = range.indexOf(QLatin1Char('-'));
    if (dash >= 0) {
        m_choice = PageChoice::Range;
        m_from = range.left(dash).trimmed();
        m_to = range.mid(dash + 1).trimmed();
    } else if (!range.isEmpty()) {
        m_choice = PageChoice::Current;
    }
}

void PrinterSettingsForm::setCopies(int copies)
{
    m_copies = std::max(copies, 1);
}

void PrinterSettingsForm::setTopMargin(int mm)
{
    m_top = std::max(mm, 0);
    // The comparison is with the rounded starting margins. Setting the original values again
    // clears the flag and enables the page choices, but the choice stays All.
    m_marginChanged =
        m_top != int(std::lround(m_margins.top())) || m_bottom != int(std::lround(m_margins.bottom()));
    if (m_marginChanged) {
        m_choice = PageChoice::All;
    }
}

void PrinterSettingsForm::setBottomMargin(int mm)
{
    m_bottom = std::max(mm, 0);
    // Calling setTopMargin with the unchanged top recomputes the changed flag with the new bottom.
    setTopMargin(m_top);
}

void PrinterSettingsForm::setPageChoice(PageChoice choice)
{
    m_choice = m_marginChanged ? PageChoice::All : choice;
}

QString PrinterSettingsForm::pageField(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return t;
    }
    bool ok = false;
    // Examples: " 7 " becomes "7", "-3" and "abc" become "1", and "0" stays "0".
    const int n = t.toInt(&ok);
    // "0" stays until "&Rendben" empties it; a negative or unreadable number becomes 1.
    return !ok || n < 0 ? QStringLiteral("1") : QString::number(n);
}

bool PrinterSettingsForm::accept(MessageInterface& messages)
{
    if (m_from == QLatin1String("0")) {
        m_from.clear();
    }
    if (m_to == QLatin1String("0")) {
        m_to.clear();
    }
    // A range whose ends were both emptied here means every page.
    if (m_choice == PageChoice::Range && m_from.isEmpty() && m_to.isEmpty()) {
        m_choice = PageChoice::All;
    }
    // The two margins are checked together: e.g. 60 + 50 = 110 asks, with No as the default
    // answer.
    if (m_top + m_bottom > 100 &&
        !messages.askYes(kExtremeMarginQuestion, captions::warning, MessageInterface::Answer::No)) {
        return false;
    }
    return true;
}

PrinterSetup PrinterSettingsForm::setup(int currentPage) const
{
    PrinterSetup s = m_base;
    s.printer = PrinterDisplayName(m_printer);
    s.tray = PrinterDisplayName(m_tray);
    s.copies = m_copies;
    s.duplex = m_duplex;
    // Collation is set on every result, whatever the starting setup held.
    s.collate = true;
    switch (m_choice) {
    case PageChoice::All:
        s.pageRange.clear();
        break;
    case PageChoice::Current:
        s.pageRange = QString::number(currentPage);
        break;
    case PageChoice::Range:
        // An empty end gives e.g. "-5" or "3-", which PagesOfRange reads as an open end.
        s.pageRange = m_from + QLatin1Char('-') + m_to;
        break;
    }
    return s;
}

QMarginsF PrinterSettingsForm::margins() const
{
    QMarginsF m = m_margins;
    // Left and right stay as they were at the start; only top and bottom can be edited.
    m.setTop(m_top);
    m.setBottom(m_bottom);
    return m;
}

} // namespace kasszel
