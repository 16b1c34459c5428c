#include "dialogmessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kasszel {

QString DisplayLines(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

namespace {

// Shows the arrow while the box is open, then gives back whatever cursor was showing.
class ArrowWhileAsking {
public:
    ArrowWhileAsking()
    {
        const QCursor* c = QApplication::overrideCursor();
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

MessageInterface::Answer DialogMessages::ask(const QString& text, const QString& caption, Answer defaultAnswer)
{
    ArrowWhileAsking arrow;
    QMessageBox box(QMessageBox::Question, caption, DisplayLines(text), QMessageBox::NoButton, parentForBox());
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QStringLiteral("&Igen"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nem"), QMessageBox::NoRole);
    box.setDefaultButton(defaultAnswer == Answer::Yes ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

} // namespace kasszel
