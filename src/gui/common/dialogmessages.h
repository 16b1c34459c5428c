#pragma once

#include "common/messages.h"

namespace kasszel {

// Message boxes for the desktop: the warning, information and error icons, Yes/No questions
// with the default button the caller names, and the arrow cursor while a box is open.
class DialogMessages : public MessageInterface {
  public:
    void showWarning(const QString& text, const QString& caption = captions::warning) override;
    void showInfo(const QString& text, const QString& caption = captions::info) override;
    void showError(const QString& text, const QString& caption = captions::error) override;
    Answer ask(const QString& text, const QString& caption = captions::question,
               Answer defaultAnswer = Answer::Yes) override;
};

// Message texts keep "\r" and "\r\n" line breaks; a box shows each as one new line.
QString DisplayLines(const QString& text);

// The width a window needs so that its title bar shows the whole title with the program's name
// ("Törlés (2026-K00012) — KALVERIONT Kasszel") instead of cutting it in the middle.
int TitleWidth(const QString& title);

} // namespace kasszel
