/*
 * Shows the program's messages as modal message boxes. Each box is parented to the active modal
 * widget, or else to the active window. Its text is shown as plain text with normalised line
 * breaks, and the box is widened to fit its title. A non-arrow override cursor turns into the
 * arrow while the box is open. ask adds its own Igen and Nem buttons, and Escape answers Nem.
 */
#include "dialogmessages.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

namespace kasszel {

QString DisplayLines(const QString& text)
{
    QString t = text;
    // Pairs are replaced before a lone "\r", so "a\r\nb" gives one break, not two.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

int TitleWidth(const QString& title)
{
    QString shown = title;
    const QString program = QGuiApplication::applicationDisplayName();
    if (!program.isEmpty() && program != title) {
        // The program name is added unless it is empty or equal to the title. Example: a text 300
        // pixels wide gives 300+140 = 440.
        shown += QStringLiteral(" — ") + program;
    }
    QFont font = QApplication::font();
    font.setBold(true);
    // Room for the window's icon and its buttons on the title bar.
    constexpr int kTitleBarControls = 140;
    return QFontMetrics(font).horizontalAdvance(shown) + kTitleBarControls;
}

namespace {

// A message box sizes itself to its text; a long caption gets the width it needs.
void fitTitle(QMessageBox& box)
{
    // The spacer spans every column in a new bottom row, so the box cannot get narrower than the
    // title needs; a box whose layout is not a grid is left as it is.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(
            new QSpacerItem(TitleWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
}

// Shows the arrow while the box is open, then gives back whatever cursor was showing.
class ArrowWhileAsking {
  public:
    ArrowWhileAsking()
    {
        const QCursor* c = QApplication::overrideCursor();
        // The arrow is pushed only over another override, such as the wait cursor, and popped only
        // if pushed, so the override stack stays balanced.
        m_pushed = c && c->shape() != Qt::ArrowCursor;
        if (m_pushed) {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        }
    }
    ~ArrowWhileAsking()
    {
        if (m_pushed) {
            QApplication::restoreOverrideCursor();
        }
    }

  private:
    bool m_pushed = false;
};

QWidget* parentForBox()
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return QApplication::activeWindow();
}

void showBox(QMessageBox::Icon icon, const QString& text, const QString& caption)
{
    ArrowWhileAsking arrow;
    QMessageBox box(icon, caption, DisplayLines(text), QMessageBox::Ok, parentForBox());
    box.setTextFormat(Qt::PlainText);
    fitTitle(box);
    box.exec();
}

} // namespace

void DialogMessages::showWarning(const QString& text, const QString& caption)
{
    showBox(QMessageBox::Warning, text, caption);
}

void DialogMessages::showInfo(const QString& text, const QString& caption)
{
    showBox(QMessageBox::Information, text, caption);
}

void DialogMessages::showError(const QString& text, const QString& caption)
{
    showBox(QMessageBox::Critical, text, caption);
}

MessageInterface::Answer DialogMessages::ask(const QString& text, const QString& caption,
                                             Answer defaultAnswer)
{
    ArrowWhileAsking arrow;
    QMessageBox box(QMessageBox::Question, caption, DisplayLines(text), QMessageBox::NoButton,
                    parentForBox());
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QStringLiteral("&Igen"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nem"), QMessageBox::NoRole);
    box.setDefaultButton(defaultAnswer == Answer::Yes ? yes : no);
    box.setEscapeButton(no);
    fitTitle(box);
    box.exec();
    // A box closed by anything other than Igen, Escape included, counts as No.
    return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

} // namespace kasszel
