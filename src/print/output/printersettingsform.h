#pragma once

#include "printersetup.h"

#include <QMarginsF>
#include <QString>

namespace kasszel {

class MessageInterface;

inline const QString kExtremeMarginQuestion =
    QStringLiteral("A szélsőséges margó beállítás hibás nyomtatáshoz vezethet! Biztos benne, hogy elfogadja "
                   "a beállításokat?");

// Which pages the next print takes: "Összes oldal", "Aktuális oldal" or "Rész:" from-to.
enum class PageChoice { All, Current, Range };

// The rules of the printer settings dialog of the preview, without its widgets. It starts from
// the printout's setup and margins; the dialog pushes every edit in and shows what it holds.
class PrinterSettingsForm {
  public:
    PrinterSettingsForm(const PrinterSetup& setup, const QMarginsF& margins);

    QString printer() const { return m_printer; } // as shown: "Alapértelmezett" for the default
    QString tray() const { return m_tray; }
    int copies() const { return m_copies; }
    bool duplex() const { return m_duplex; }
    int topMargin() const { return m_top; }
    int bottomMargin() const { return m_bottom; }
    PageChoice pageChoice() const { return m_choice; }
    QString fromPage() const { return m_from; }
    QString toPage() const { return m_to; }
    // A changed margin lays the pages out again: only "Összes oldal" can be chosen then.
    bool pageChoicesEnabled() const { return !m_marginChanged; }
    bool rangeFieldsEnabled() const { return m_choice == PageChoice::Range && !m_marginChanged; }

    void setPrinter(const QString& shownName) { m_printer = shownName; }
    void setTray(const QString& shownName) { m_tray = shownName; }
    void setCopies(int copies); // below 1 becomes 1
    void setDuplex(bool on) { m_duplex = on; }
    void setTopMargin(int mm); // a negative margin becomes 0
    void setBottomMargin(int mm);
    void setPageChoice(PageChoice choice);
    // An empty field stays empty, a negative number becomes "1"; "0" is emptied by accept().
    void setFromPage(const QString& text) { m_from = pageField(text); }
    void setToPage(const QString& text) { m_to = pageField(text); }

    // "&Rendben": tidies the page fields and asks about margins over 100 mm together. False
    // when the user answered No (the dialog stays open).
    bool accept(MessageInterface& messages);

    // The setup the dialog ended with; the page range takes the current page for "Aktuális oldal".
    PrinterSetup setup(int currentPage) const;
    // The margins with the new top and bottom.
    QMarginsF margins() const;
    bool marginsChanged() const { return m_marginChanged; }

  private:
    static QString pageField(const QString& text);

    PrinterSetup m_base;
    QMarginsF m_margins;
    QString m_printer;
    QString m_tray;
    int m_copies = 1;
    bool m_duplex = false;
    int m_top = 0;
    int m_bottom = 0;
    bool m_marginChanged = false;
    PageChoice m_choice = PageChoice::All;
    QString m_from;
    QString m_to;
};

} // namespace kasszel
