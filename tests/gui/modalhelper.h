#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace kasszel::test {

// Acts on the next modal window of type W once it is open (a modal window blocks the test
// until it closes, so the test's steps run from the event loop). A window the action left
// open is closed with Cancel, so a failed check cannot hang the test. Gives up after ~5
// seconds; `seen` (optional) tells whether the window ever came.
template <class W> void WhenModal(std::function<void(W*)> act, bool* seen = nullptr)
{
    if (seen) {
        *seen = false;
    }
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, seen, tries, poll] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
            if (seen) {
                *seen = true;
            }
            QPointer<W> guard(w);
            // Offscreen, a window opened from a key handler is not made active by itself.
            w->activateWindow();
            QApplication::processEvents();
            act(w);
            if (guard && guard->isVisible()) {
                guard->reject();
            }
            *poll = nullptr; // breaks the self-reference
            return;
        }
        if (++*tries < 500) {
            QTimer::singleShot(10, *poll);
        } else {
            *poll = nullptr;
        }
    };
    QTimer::singleShot(0, *poll);
}

// Types `path` into a file dialog's name field and accepts it, as a user would (selectFile()
// leaves the name field alone while it has the focus).
inline void AcceptFileDialog(QFileDialog* dialog, const QString& path)
{
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        name->setText(path);
    }
    static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides it
}

} // namespace kasszel::test
