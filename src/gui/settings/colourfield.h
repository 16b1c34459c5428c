#pragma once

#include <QColor>
#include <QFrame>

namespace kasszel {

// A coloured shape standing for a colour option; a click opens the colour dialog with its
// colour and takes the chosen one.
class ColourField : public QFrame {
    Q_OBJECT
  public:
    explicit ColourField(QWidget* parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor& colour);

  Q_SIGNALS:
    void colourChanged(const QColor& colour);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void choose();

    QColor m_colour = Qt::white;
};

} // namespace kasszel
